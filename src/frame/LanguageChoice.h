#pragma once
// The player's choice of language: "lang = en" in quellrun.conf, --lang on
// the command line, the first-run page's "English" button and the settings
// screen's language line. Japanese stays the default whatever the desktop's
// locale; a choice is remembered in quellrun.conf for the next start.
#include <iosfwd>
#include <optional>

#include "frame/Paths.h"
#include "frame/UserConfig.h"
#include "util/Language.h"

namespace qr {

inline constexpr std::string_view kLanguageKey = "lang";

// quellrun.conf's language; nothing (with a message on `problems`) for a code
// the game does not know, and nothing when the file names none.
std::optional<Language> ConfiguredLanguage(const UserConfig& config, std::ostream& problems);

// Switches the game's texts to `language` with the catalogues of `paths`.
// False, and the game stays as it was, when that language's catalogue is
// missing.
bool UseLanguage(const GamePaths& paths, Language language);

// UseLanguage, then the choice written into quellrun.conf; false when the
// language could not be used (nothing is written then).
bool ChooseLanguage(const GamePaths& paths, Language language);

}  // namespace qr
