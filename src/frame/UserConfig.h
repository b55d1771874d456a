#pragma once
// The player's own settings beyond those of the save data, in a small text
// file in the writable data folder: `key = value` lines, `#` comments. Keys
// the game does not know are kept (a newer or older copy may use them) and
// ignored; a line that is not `key = value` is named and skipped.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qr {

inline constexpr std::string_view kUserConfigFile = "quellrun.conf";

struct UserConfig {
    // Every key and value read, in file order; a later line wins.
    std::vector<std::pair<std::string, std::string>> entries;

    std::optional<std::string> Value(std::string_view key) const;
    // A yes-or-no setting: "true" or "false" (also yes/no, on/off, 1/0, any
    // case). Missing: the fallback; anything else is named on `problems`
    // and the fallback holds.
    bool Flag(std::string_view key, bool fallback, std::ostream& problems) const;
};

// Reads the lines of `in`; `source` names the file in the messages.
UserConfig ParseUserConfig(std::istream& in, std::string_view source, std::ostream& problems);
// The file, or no settings when it does not exist or cannot be read.
UserConfig LoadUserConfig(const std::filesystem::path& file, std::ostream& problems);

// The file's text with `key = value` in place of the key's first line (its
// later lines dropped), or added at the end; every other line as it was.
std::string WithUserSetting(std::string_view text, std::string_view key, std::string_view value);
// Writes WithUserSetting into the file whole (never half-written); false
// when it could not be written.
bool StoreUserSetting(const std::filesystem::path& file, std::string_view key, std::string_view value);

}  // namespace qr
