#include "gfx/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "util/Utf8.h"

namespace qr {

namespace {

// Larger than any text of the game (72 pt is 96 px); beyond it nothing is drawn
// rather than rasterising absurd glyphs.
constexpr int kMaxPixelSize = 1024;
// Glyphs kept before the cache starts afresh; the game's texts use a few
// hundred characters at a handful of sizes.
constexpr size_t kMaxCachedGlyphs = 16384;

constexpr const char* kFamily = "IPAGothic";
// Where Debian puts IPAGothic, tried when fontconfig offers nothing usable.
constexpr const char* kKnownPaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// A horizontal run of set pixels in a glyph's bitmap.
struct Run {
    int row;
    int column;
    int length;
};

struct Glyph {
    int left = 0;     // from the pen position to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top row
    int advance = 0;  // pen movement in whole pixels
    std::vector<Run> runs;
};

bool BitSet(const FT_Bitmap& bitmap, const unsigned char* row, unsigned column) {
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[column >> 3] & (0x80 >> (column & 7))) != 0;
    return row[column] >= 128;  // a grey strike, read as one bit per pixel
}

std::vector<Run> RunsOf(const FT_Bitmap& bitmap) {
    std::vector<Run> runs;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return runs;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        unsigned x = 0;
        while (x < bitmap.width) {
            if (!BitSet(bitmap, row, x)) {
                ++x;
                continue;
            }
            const unsigned start = x;
            while (x < bitmap.width && BitSet(bitmap, row, x)) ++x;
            runs.push_back({static_cast<int>(y), static_cast<int>(start), static_cast<int>(x - start)});
        }
    }
    return runs;
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

class FreeTypeFont final : public Font {
public:
    static std::unique_ptr<FreeTypeFont> Open(const std::string& path) {
        std::unique_ptr<FreeTypeFont> font(new FreeTypeFont);
        if (FT_Init_FreeType(&font->library_) != 0) {
            font->library_ = nullptr;
            return nullptr;
        }
        if (FT_New_Face(font->library_, path.c_str(), 0, &font->face_) != 0) {
            font->face_ = nullptr;
            return nullptr;
        }
        if (!FT_IS_SCALABLE(font->face_) || FT_Select_Charmap(font->face_, FT_ENCODING_UNICODE) != 0) return nullptr;
        return font;
    }

    ~FreeTypeFont() override {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Covers(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }

    void Print(Surface& dst, std::string_view text, double points, Pixel colour, int x, int y) override {
        const int size = PixelSize(points);
        if (!Drawable(size)) return;
        const long long baseline = static_cast<long long>(y) + Ascent(size);
        long long pen = x;
        for (char32_t cp : utf8::Decode(text)) {
            if (IsControl(cp)) continue;
            const Glyph& glyph = GlyphFor(size, cp);
            Draw(dst, glyph, pen + glyph.left, baseline - glyph.top, colour);
            pen += glyph.advance;
        }
    }

    int TextWidth(std::string_view text, double points) override {
        const int size = PixelSize(points);
        if (!Drawable(size)) return 0;
        int width = 0;
        for (char32_t cp : utf8::Decode(text))
            if (!IsControl(cp)) width += GlyphFor(size, cp).advance;
        return width;
    }

    int LineHeight(double points) override {
        const int size = PixelSize(points);
        return Drawable(size) ? Ascent(size) + Descent(size) : 0;
    }

private:
    FreeTypeFont() = default;

    static bool Drawable(int size) { return size >= 1 && size <= kMaxPixelSize; }

    // The font's own ascender and descender scaled to the size and rounded, so
    // that a line is as high as the size in pixels (IPAGothic's two add up to
    // one em), as the game's layout expects.
    int Ascent(int size) const { return ScaledUnits(face_->ascender, size); }
    int Descent(int size) const { return ScaledUnits(-face_->descender, size); }
    int ScaledUnits(long units, int size) const {
        return static_cast<int>(std::lround(static_cast<double>(units) * size / face_->units_per_EM));
    }

    const Glyph& GlyphFor(int size, char32_t cp) {
        const uint64_t key = (static_cast<uint64_t>(size) << 32) | cp;
        if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
        if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
        return glyphs_.emplace(key, Render(size, cp)).first->second;
    }

    // One bit per pixel, hinted for monochrome, so strokes stay crisp and even.
    Glyph Render(int size, char32_t cp) {
        Glyph glyph;
        if (size != currentSize_) {
            if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) != 0) return glyph;
            currentSize_ = size;
        }
        const FT_UInt index = FT_Get_Char_Index(face_, cp);
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
        const FT_GlyphSlot slot = face_->glyph;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.runs = RunsOf(slot->bitmap);
        return glyph;
    }

    static void Draw(Surface& dst, const Glyph& glyph, long long left, long long top, Pixel colour) {
        for (const Run& run : glyph.runs) {
            const long long y = top + run.row;
            if (y < 0 || y >= dst.Height()) continue;
            const long long begin = std::max<long long>(left + run.column, 0);
            const long long end = std::min<long long>(left + run.column + run.length, dst.Width());
            if (begin >= end) continue;
            Pixel* row = dst.Row(static_cast<int>(y));
            std::fill(row + begin, row + end, colour);
        }
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int currentSize_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

bool CoversJapanese(const FreeTypeFont& font) {
    for (char32_t cp : {U'あ', U'ア', U'日', U'０'})
        if (!font.Covers(cp)) return false;
    return true;
}

bool IsWantedFamily(FcPattern* match) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0) return true;
    return false;
}

bool SupportsJapanese(FcPattern* match) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// The file fontconfig picks for IPAGothic in Japanese. Fontconfig always
// offers some font; it is taken only when it is IPAGothic or at least a
// Japanese font, never a Latin fallback that would print boxes. The search
// uses a configuration of its own, released afterwards, so that nothing of
// fontconfig stays allocated once the font is open.
std::optional<std::string> MatchWithFontconfig() {
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    if (!config || !pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    if (FcLangSet* languages = FcLangSetCreate()) {
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
        FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
        FcLangSetDestroy(languages);
    }
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
    if (!match || !(IsWantedFamily(match.get()) || SupportsJapanese(match.get()))) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

std::unique_ptr<FreeTypeFont> OpenJapanese(const std::string& path) {
    std::unique_ptr<FreeTypeFont> font = FreeTypeFont::Open(path);
    if (font && CoversJapanese(*font)) return font;
    return nullptr;
}

}  // namespace

int Font::PixelSize(double points) {
    const double pixels = points * 4.0 / 3.0;
    if (!(pixels >= 0.0 && pixels <= kMaxPixelSize)) return 0;  // also NaN
    return static_cast<int>(std::lround(pixels));
}

std::unique_ptr<Font> Font::OpenDefault() {
    // Fonts are not installed or removed under a running game: one search
    // serves every font the game opens.
    static const std::optional<std::string> matched = MatchWithFontconfig();
    if (matched)
        if (auto font = OpenJapanese(*matched)) return font;
    for (const char* path : kKnownPaths)
        if (auto font = OpenJapanese(path)) return font;
    return nullptr;
}

std::unique_ptr<Font> Font::OpenFile(const std::string& path) { return FreeTypeFont::Open(path); }

}  // namespace qr
