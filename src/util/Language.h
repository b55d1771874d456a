#pragma once
// The language the game speaks. Japanese is the game's own: its texts are
// written in the code and serve as the message ids of the translations,
// which GNU gettext reads from compiled catalogues (po/*.po in the source).
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace qr {

enum class Language { Japanese, English };

Language CurrentLanguage();
bool InEnglish();

// "ja" or "en" (the code a player types after --lang or in quellrun.conf).
std::optional<Language> LanguageByCode(std::string_view code);
std::string_view LanguageCode(Language language);

// Switches the game's texts. `catalogues` is the folder that holds
// <code>/LC_MESSAGES/quellrun.mo. Returns false, and stays in Japanese, when
// the language's catalogue is not there.
bool SetLanguage(Language language, const std::filesystem::path& catalogues);

// The current language's text for a Japanese text: the text itself in
// Japanese, or where the catalogue has no translation for it.
const char* Tr(const char* japanese);
std::string Tr(const std::string& japanese);

// A name the player typed, as the current language shows it: Japanese as
// typed, English with its full-width Latin letters, digits and marks in their
// half-width forms, beside which English reads naturally ("Ｓａｍ" is "Sam").
// What is stored keeps the name as typed.
std::string ShownTyped(std::string_view typed);

// A text with numbered places, "{1}" to "{9}", filled in by `values` in
// order; a translation may put the places in any order. "{{" is a brace.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace qr
