#pragma once
// Reading the generator's text sources.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qr::assetgen {

// The whole source file; throws, naming the file, when it cannot be read.
std::string ReadSource(const std::filesystem::path& path);

// The blank-separated words of a line.
std::vector<std::string> Words(std::string_view line);

}  // namespace qr::assetgen
