/*
 * Keeps the chosen interface language in one global and translates texts through gettext. Japanese
 * is the source language, so Tr returns it unchanged and needs no catalogue. Another language is
 * set only once its ".mo" catalogue exists under the given folder. Only then are the environment,
 * message locale and text domain bound to it. Fill then puts values into a translated pattern, so
 * the word order can differ between languages.
 */
#include "util/Language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

#include "util/Utf8.h"

namespace qr {

namespace {

constexpr const char* kTextDomain = "quellrun";

// Stays Japanese until SetLanguage succeeds for another language.
Language gLanguage = Language::Japanese;

struct LanguageCodeEntry {
    Language language;
    std::string_view code;
};
constexpr LanguageCodeEntry kLanguageCodes[] = {
    {Language::Japanese, "ja"},
    {Language::English, "en"},
};

// gettext ignores the catalogues in the plain "C" locale, which is all that a
// bare system or a container may have; C.UTF-8 is always there since glibc
// 2.35 and lets LANGUAGE choose the catalogue whatever the desktop's locale.
void ChooseCatalogueLanguage(std::string_view code) {
    setenv("LANGUAGE", std::string(code).c_str(), 1);
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "");
}

}  // namespace

Language CurrentLanguage() { return gLanguage; }
bool InEnglish() { return gLanguage == Language::English; }

std::optional<Language> LanguageByCode(std::string_view code) {
    for (const LanguageCodeEntry& entry : kLanguageCodes)
        if (entry.code == code) return entry.language;
    return std::nullopt;
}

std::string_view LanguageCode(Language language) {
    for (const LanguageCodeEntry& entry : kLanguageCodes)
        if (entry.language == language) return entry.code;
    // A language missing from the table falls back to the Japanese code.
    return "ja";
}

bool SetLanguage(Language language, const std::filesystem::path& catalogues) {
    // Bindings made by an earlier call remain, but Tr no longer consults them.
    if (language == Language::Japanese) {
        gLanguage = language;
        return true;
    }
    const std::string_view code = LanguageCode(language);
    std::error_code error;
    const std::filesystem::path catalogue =
        catalogues / std::string(code) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
    // Example: English needs catalogues/en/LC_MESSAGES/quellrun.mo. Without it the call returns
    // false and the current language is kept.
    if (!std::filesystem::is_regular_file(catalogue, error)) return false;
    ChooseCatalogueLanguage(code);
    bindtextdomain(kTextDomain, catalogues.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    gLanguage = language;
    return true;
}

const char* Tr(const char* japanese) {
    // Empty texts are passed through because gettext maps the empty message to the catalogue
    // header.
    if (gLanguage == Language::Japanese || japanese == nullptr || *japanese == '\0') return japanese;
    return dgettext(kTextDomain, japanese);
}

std::string Tr(const std::string& japanese) { return Tr(japanese.c_str()); }

std::string ShownTyped(std::string_view typed) {
    return InEnglish() ? utf8::HalfWidthForms(typed) : std::string(typed);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // "{{" writes a single "{". A lone "}" is copied as it stands.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        // A place is one digit 1 to 9 between braces. Example: Fill("{1}年目", {"3"}) gives "3年目". A
        // place with no value, such as "{4}" with three values, is copied literally.
        const bool isPlace = c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                             pattern[i + 1] <= '9' && pattern[i + 2] == '}';
        const std::size_t index = isPlace ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (isPlace && index < values.size()) {
            text += *(values.begin() + index);
            i += 2;
            continue;
        }
        text += c;
    }
    return text;
}

}  // namespace qr
