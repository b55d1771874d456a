#include "util/Language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

namespace qr {

namespace {

constexpr const char* kTextDomain = "quellrun";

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
    return "ja";
}

bool SetLanguage(Language language, const std::filesystem::path& catalogues) {
    if (language == Language::Japanese) {
        gLanguage = language;
        return true;
    }
    const std::string_view code = LanguageCode(language);
    std::error_code error;
    const std::filesystem::path catalogue =
        catalogues / std::string(code) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
    if (!std::filesystem::is_regular_file(catalogue, error)) return false;
    ChooseCatalogueLanguage(code);
    bindtextdomain(kTextDomain, catalogues.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    gLanguage = language;
    return true;
}

const char* Tr(const char* japanese) {
    if (gLanguage == Language::Japanese || japanese == nullptr || *japanese == '\0') return japanese;
    return dgettext(kTextDomain, japanese);
}

std::string Tr(const std::string& japanese) { return Tr(japanese.c_str()); }

}  // namespace qr
