/*
 * Reads generator sources: ReadSource returns a whole file or throws naming it, and Words splits a
 * line on whitespace, so runs of blanks yield no empty words.
 */
#include "SourceText.h"

#include <sstream>
#include <stdexcept>

#include "util/Files.h"

namespace qr::assetgen {

std::string ReadSource(const std::filesystem::path& path) {
    auto text = files::ReadAll(path);
    if (!text) throw std::runtime_error("cannot read " + path.string());
    return std::move(*text);
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace qr::assetgen
