/*
 * Reads and rewrites the player's key = value settings file. Parsing trims each line, skips blanks
 * and # comments, and reports malformed lines by file and line number. Every entry is kept in
 * order, and Value searches from the end, so the last one wins. WithUserSetting edits the raw text
 * rather than the parsed entries, so comments and unknown keys survive, and StoreUserSetting
 * rewrites the file atomically.
 */
#include "frame/UserConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "util/Files.h"

namespace qr {

namespace {

std::string Trimmed(std::string_view text) {
    // Carriage returns are trimmed too, so files with CRLF line endings parse like LF ones.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The key of a `key = value` line; "" for comments, blank and other lines.
std::string KeyOf(std::string_view line) {
    const std::string text = Trimmed(line);
    if (text.empty() || text.front() == '#') return "";
    const size_t equals = text.find('=');
    // Splits at the first '=', so a value may itself contain '='; a line such as "= x" gives an
    // empty key and counts as malformed.
    return equals == std::string::npos ? "" : Trimmed(std::string_view(text).substr(0, equals));
}

std::string Lowered(std::string text) {
    // The unsigned char parameter keeps std::tolower's argument in range for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<std::string> UserConfig::Value(std::string_view key) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->first == key) return it->second;
    return std::nullopt;
}

bool UserConfig::Flag(std::string_view key, bool fallback, std::ostream& problems) const {
    const std::optional<std::string> value = Value(key);
    if (!value) return fallback;
    static constexpr std::array<std::string_view, 4> kYes = {"true", "yes", "on", "1"};
    static constexpr std::array<std::string_view, 4> kNo = {"false", "no", "off", "0"};
    const std::string word = Lowered(*value);
    if (std::find(kYes.begin(), kYes.end(), word) != kYes.end()) return true;
    if (std::find(kNo.begin(), kNo.end(), word) != kNo.end()) return false;
    // The value is compared in lower case, so "YES" and "Off" are accepted; the message shows the
    // value as written.
    problems << "quellrun: " << key << " takes true or false, not \"" << *value << "\"\n";
    return fallback;
}

UserConfig ParseUserConfig(std::istream& in, std::string_view source, std::ostream& problems) {
    UserConfig config;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = Trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        const std::string key = KeyOf(text);
        if (key.empty()) {
            problems << source << ":" << number << ": not a \"key = value\" line, skipped: " << text << "\n";
            continue;
        }
        // The value is everything after the first '=', trimmed; it may be empty.
        config.entries.emplace_back(key, Trimmed(std::string_view(text).substr(text.find('=') + 1)));
    }
    return config;
}

UserConfig LoadUserConfig(const std::filesystem::path& file, std::ostream& problems) {
    std::ifstream in(file);
    if (!in) return {};
    return ParseUserConfig(in, file.string(), problems);
}

std::string WithUserSetting(std::string_view text, std::string_view key, std::string_view value) {
    const std::string setting = std::string(key) + " = " + std::string(value) + "\n";
    std::string result;
    bool placed = false;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (KeyOf(line) == key) {
            // Only the key's first line is replaced; its later lines are dropped. For example,
            // lines "a = 1", "b = 2", "a = 3" with a set to 9 give "a = 9", "b = 2".
            if (!placed) result += setting;
            placed = true;
            continue;
        }
        result += line + "\n";
    }
    if (!placed) result += setting;
    return result;
}

bool StoreUserSetting(const std::filesystem::path& file, std::string_view key, std::string_view value) {
    // A settings file far beyond any the game writes is not this game's: left alone.
    constexpr size_t kLargestSettingsFile = 1 << 20;
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    // A missing file is edited from empty text; a file that exists but cannot be read, or is too
    // large, gives nullopt and nothing is written.
    const std::optional<std::string> text = exists ? files::ReadAll(file, kLargestSettingsFile) : std::string();
    return text && files::WriteAtomic(file, WithUserSetting(*text, key, value));
}

}  // namespace qr
