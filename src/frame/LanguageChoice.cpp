#include "frame/LanguageChoice.h"

#include <ostream>

namespace qr {

std::optional<Language> ConfiguredLanguage(const UserConfig& config, std::ostream& problems) {
    const std::optional<std::string> code = config.Value(kLanguageKey);
    if (!code) return std::nullopt;
    const std::optional<Language> language = LanguageByCode(*code);
    if (!language) problems << "quellrun: " << kLanguageKey << " takes ja or en, not \"" << *code << "\"\n";
    return language;
}

bool UseLanguage(const GamePaths& paths, Language language) { return SetLanguage(language, paths.catalogues); }

bool ChooseLanguage(const GamePaths& paths, Language language) {
    if (!UseLanguage(paths, language)) return false;
    // The game goes on in the language chosen even when the file cannot be written.
    StoreUserSetting(paths.Writable(kUserConfigFile), kLanguageKey, LanguageCode(language));
    return true;
}

}  // namespace qr
