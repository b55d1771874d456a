#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qr::files {

// Writes data to path so that a crash or a full disk never leaves a
// half-written file: a temporary file in the same folder is written, flushed
// and renamed over the old one. Creates the folder when missing.
bool WriteAtomic(const std::filesystem::path& path, std::string_view data);

// The whole file, or nothing when it cannot be read or holds more than `limit` bytes.
std::optional<std::string> ReadAll(const std::filesystem::path& path, size_t limit = SIZE_MAX);
// The same into a buffer the caller keeps, reusing its storage; false when
// the file cannot be read or is too large, and the buffer's contents then unspecified.
bool ReadInto(const std::filesystem::path& path, std::string& text, size_t limit = SIZE_MAX);

}  // namespace qr::files
