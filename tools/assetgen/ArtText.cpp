/*
 * Parses a line-based art text into an ArtBook of palettes, grids and settings, and paints a grid
 * onto a Surface through a palette. Parser reads the text one right-trimmed line at a time. Each
 * top-level line opens a palette block or a grid block, both closed by "end", or stores a "set"
 * key with its remaining words. Every parse error throws with the source name and line number.
 * Lookups by name and the setting accessors throw when a name, key or index is missing, and
 * PaintGrid throws on any grid character the palette neither colours nor treats as clear.
 */
#include "ArtText.h"

#include <sstream>
#include <stdexcept>

#include "SourceText.h"

namespace qr::assetgen {

namespace {

// Trailing CR, space and tab are dropped, so CRLF files and padded lines parse alike; grid row
// widths are measured after this trim.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

class Parser {
public:
    Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    ArtBook Run() {
        while (NextLine()) {
            const auto words = Words(line_);
            // Blank lines, and lines whose first word starts with '#', are skipped.
            if (words.empty() || words[0][0] == '#') continue;
            if (words[0] == "palette") ReadPalette(words);
            else if (words[0] == "grid") ReadGrid(words);
            else if (words[0] == "set" && words.size() >= 2) book_.settings[words[1]] = {words.begin() + 2, words.end()};
            else Fail("unknown line '" + std::string(line_) + "'");
        }
        return std::move(book_);
    }

private:
    bool NextLine() {
        if (pos_ >= text_.size()) return false;
        const size_t end = text_.find('\n', pos_);
        // A last line without a newline runs to the end of the text; pos_ then equals the size, so
        // the next call returns false. lineNumber_ holds the number, counted from 1, of the line
        // just read.
        line_ = TrimRight(text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_));
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        return true;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(source_ + ":" + std::to_string(lineNumber_) + ": " + what);
    }

    void ReadPalette(const std::vector<std::string>& header) {
        if (header.size() < 2) Fail("palette without a name");
        Palette palette;
        palette.name = header[1];
        // Words after the name are joined with single spaces to form the title.
        for (size_t i = 2; i < header.size(); ++i) palette.title += (i > 2 ? " " : "") + header[i];
        palette.clear.clear();
        while (true) {
            if (!NextLine()) Fail("palette " + palette.name + " has no end");
            const auto words = Words(line_);
            if (words.empty() || words[0][0] == '#') continue;  // so '#' is never a palette character
            if (words[0] == "end") break;
            if (words[0].size() != 1 || words.size() < 2) Fail("palette entry must be: CHAR #rrggbb|none");
            const char c = words[0][0];
            // Each character may be given only once, either as a colour or as clear.
            if (palette.colours.count(c) || palette.IsClear(c)) Fail(std::string("character '") + c + "' given twice");
            if (words[1] == "none") palette.clear += c;
            else {
                try {
                    palette.colours[c] = ParseColour(words[1]);
                } catch (const std::exception& e) {
                    // A bad colour is rethrown with the file name and line number.
                    Fail(e.what());
                }
            }
        }
        // If no entry says "none", '.' becomes the only clear character.
        if (palette.clear.empty()) palette.clear.push_back('.');
        book_.palettes.push_back(std::move(palette));
    }

    void ReadGrid(const std::vector<std::string>& header) {
        // The header is either "grid NAME" or "grid NAME at X Y"; std::stoi throws on text that is
        // not a number.
        if (header.size() != 2 && !(header.size() == 5 && header[2] == "at")) Fail("grid NAME [at X Y]");
        Grid grid;
        grid.name = header[1];
        if (header.size() == 5) {
            grid.x = std::stoi(header[3]);
            grid.y = std::stoi(header[4]);
        }
        while (true) {
            if (!NextLine()) Fail("grid " + grid.name + " has no end");
            // Grid lines are not split into words, so '#' is an ordinary pixel here and only a
            // line that is exactly "end" closes the grid.
            if (line_ == "end") break;
            // Every row must be as wide as the first row.
            if (!grid.rows.empty() && line_.size() != grid.rows.front().size())
                Fail("grid " + grid.name + ": row is " + std::to_string(line_.size()) + " wide, not " +
                     std::to_string(grid.rows.front().size()));
            grid.rows.emplace_back(line_);
        }
        // A grid needs at least one row, and its rows must not be empty.
        if (grid.rows.empty() || grid.rows.front().empty()) Fail("grid " + grid.name + " is empty");
        book_.grids.push_back(std::move(grid));
    }

    std::string_view text_;
    // source_ is a reference, so the string passed in must outlive the Parser; ParseArt only uses
    // the Parser within the call.
    const std::string& source_;
    size_t pos_ = 0;
    int lineNumber_ = 0;
    std::string_view line_;
    ArtBook book_;
};

template <typename T>
const T& FindNamed(const std::vector<T>& items, std::string_view name, const char* kind) {
    for (const T& item : items)
        if (item.name == name) return item;
    throw std::runtime_error(std::string("no ") + kind + " named '" + std::string(name) + "'");
}

}  // namespace

Pixel Palette::Colour(char c) const {
    const auto it = colours.find(c);
    if (it == colours.end())
        throw std::runtime_error("palette " + name + " has no colour for '" + std::string(1, c) + "'");
    return it->second;
}

char Grid::At(int px, int py) const {
    // Reads outside the grid return '.', whether or not this palette treats '.' as clear.
    if (px < 0 || py < 0 || py >= Height() || px >= Width()) return '.';
    return rows[static_cast<size_t>(py)][static_cast<size_t>(px)];
}

const Palette& ArtBook::FindPalette(std::string_view name) const { return FindNamed(palettes, name, "palette"); }
const Grid& ArtBook::FindGrid(std::string_view name) const { return FindNamed(grids, name, "grid"); }


const std::vector<std::string>& ArtBook::Setting(std::string_view key) const {
    const auto it = settings.find(std::string(key));
    if (it == settings.end()) throw std::runtime_error("no setting '" + std::string(key) + "'");
    return it->second;
}

int ArtBook::IntSetting(std::string_view key, size_t index) const {
    const auto& values = Setting(key);
    if (index >= values.size()) throw std::runtime_error("setting '" + std::string(key) + "' is too short");
    // std::stoi throws on a value that is not a number.
    return std::stoi(values[index]);
}

Pixel ArtBook::ColourSetting(std::string_view key, size_t index) const {
    const auto& values = Setting(key);
    if (index >= values.size()) throw std::runtime_error("setting '" + std::string(key) + "' is too short");
    return ParseColour(values[index]);
}

ArtBook ParseArt(std::string_view text, const std::string& source) { return Parser(text, source).Run(); }

ArtBook LoadArt(const std::filesystem::path& path) {
    return ParseArt(ReadSource(path), path.string());
}

Pixel ParseColour(std::string_view text) {
    // Accepts '#' followed by exactly six hex digits of either case. Each digit shifts the value
    // left four bits, so "#ff8000" gives 0xff8000.
    if (text.size() != 7 || text[0] != '#') throw std::runtime_error("colour must be #rrggbb: " + std::string(text));
    Pixel value = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else throw std::runtime_error("colour must be #rrggbb: " + std::string(text));
        value = value * 16 + static_cast<Pixel>(digit);
    }
    return value;
}

void PaintGrid(Surface& dst, const Grid& grid, const Palette& palette, int x, int y) {
    for (int gy = 0; gy < grid.Height(); ++gy)
        for (int gx = 0; gx < grid.Width(); ++gx) {
            const char c = grid.rows[static_cast<size_t>(gy)][static_cast<size_t>(gx)];
            if (palette.IsClear(c)) continue;
            // Grid cells land at (x + gx, y + gy); no bounds check is done here.
            dst.SetPixel(x + gx, y + gy, palette.Colour(c));
        }
}

}  // namespace qr::assetgen
