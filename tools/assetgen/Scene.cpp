/*
 * Reads a scene script into tokenised commands and replays them in order on a Painter, which owns
 * the canvas. ReadScene numbers every line, drops blank lines and lines whose first word starts
 * with '#', and peels off a leading language code into SceneLine::only. RenderScene loads the
 * screen art book, skips commands tagged for another language, runs the rest and prefixes any
 * error with the script path and line number. SceneTwins reads the same script only to list its
 * non-Japanese languages. Only a size command gives the canvas its size, so it belongs before any
 * drawing command.
 */
#include "Scene.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ArtText.h"
#include "Drawing.h"
#include "SourceText.h"
#include "gfx/Text.h"

namespace qr::assetgen {

namespace {

// Words of a line, a "quoted text" counting as one word.
std::vector<std::string> Tokens(const std::string& line) {
    // Example: `text 4 8 12 #fff "two words"` gives six words, the last being "two words" without
    // its quotes; a quote inside a word, as in `ab"c"`, does not start a quoted text, so that
    // whole run is one word.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // A '\r' counts as a blank, so a script with CRLF line ends (which getline leaves on each
        // line) tokenises the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            // The message has no place in it; ReadScene prefixes the script and line.
            if (end == std::string::npos) throw std::runtime_error("unclosed quote");
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Keeps references to the context and the art book, so both must outlive the Painter; words_
// points at the caller's words for the current command.
class Painter {
public:
    Painter(const SceneContext& context, const ArtBook& art) : context_(context), art_(art) {}

    // Handlers read their values by index from words_; where Need comes first in a comma
    // expression, a wrong word count throws before any pixel is drawn.
    void Run(const std::vector<std::string>& w) {
        words_ = &w;
        const std::string& c = w[0];
        if (c == "size") Need(3), canvas_.Reset(Int(1), Int(2), kBlack);
        else if (c == "gradient") Gradient(false);
        else if (c == "hgradient") Gradient(true);
        else if (c == "fill") Need(6), FillRect(canvas_, Int(1), Int(2), Int(3), Int(4), Colour(5));
        else if (c == "tint") Tint();
        else if (c == "pinstripe") Pinstripe();
        else if (c == "grain") Grain();
        else if (c == "vignette") Vignette();
        else if (c == "glow") Glow();
        else if (c == "frame") Frame();
        else if (c == "panel") Panel();
        else if (c == "stamp") Need(6), Stamp(art_.FindPalette(w[2]), Int(3), Int(4), Int(5), false, 0);
        else if (c == "silhouette") Need(6), Stamp(Palette{}, Int(2), Int(3), Int(4), true, Colour(5));
        else if (c == "tile") Tile();
        else if (c == "rider") Rider(false);
        else if (c == "ridershadow") Rider(true);
        else if (c == "windows") Windows();
        else if (c == "stars") Stars();
        else if (c == "letters") Letters();
        else if (c == "text") Text(false);
        else if (c == "outlined") Text(true);
        else if (c == "ptext") ProportionalText();
        else throw std::runtime_error("unknown command " + c);
    }

    // Moves the canvas out, so the Painter holds no picture afterwards and this is called once,
    // after the last command.
    Surface Result() { return std::move(canvas_); }

private:
    // The count includes the command word: fill needs 6 words, so its message reads "fill takes 5
    // values".
    void Need(size_t count) const {
        if (words_->size() != count) throw std::runtime_error((*words_)[0] + " takes " + std::to_string(count - 1) + " values");
    }
    // std::stoi throws std::invalid_argument on a non-number, which RenderScene's handler reports
    // with the line; "12px" reads as 12 because stoi stops at the first non-digit.
    int Int(size_t i) const { return std::stoi(Word(i)); }
    double Number(size_t i) const { return std::stod(Word(i)); }
    Pixel Colour(size_t i) const { return ParseColour(Word(i)); }
    // The bounds check matters for gradient and frame, which take any number of words and never
    // call Need.
    const std::string& Word(size_t i) const {
        if (i >= words_->size()) throw std::runtime_error((*words_)[0] + ": too few values");
        return (*words_)[i];
    }

    // Colour at t in 0..1 along stops spread evenly.
    static Pixel Along(const std::vector<Pixel>& stops, double t) {
        // Example with 3 stops: t = 0.75 gives at = 1.5, i = 1, half way from stops[1] to
        // stops[2]; t = 1 gives at = 2, the min pulls i back to 1 and the fraction 1 lands exactly
        // on stops[2]. Needs at least two stops, which Gradient checks.
        const double at = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
        const size_t i = std::min(stops.size() - 2, static_cast<size_t>(at));
        return Mix(stops[i], stops[i + 1], at - static_cast<double>(i));
    }

    // Words 1 to 4 are the area, every later word a stop; dividing by max(1, w - 1) puts t = 0 on
    // the first column and t = 1 on the last, and a one-pixel area divides by 1 rather than 0.
    void Gradient(bool horizontal) {
        const Area a = AreaAt(1);
        const int x = a.x, y = a.y, w = a.w, h = a.h;
        std::vector<Pixel> stops;
        for (size_t i = 5; i < words_->size(); ++i) stops.push_back(Colour(i));
        if (stops.size() < 2) throw std::runtime_error("a gradient needs two colours");
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                const double t = horizontal ? px / std::max(1.0, w - 1.0) : py / std::max(1.0, h - 1.0);
                canvas_.SetPixel(x + px, y + py, Along(stops, t));
            }
    }

    // Points outside the canvas are ignored, so tint, glow, stars and the rest may reach past the
    // edges; t is the share of the new colour.
    void MixAt(int x, int y, Pixel colour, double t) {
        if (canvas_.Contains(x, y)) canvas_.SetPixel(x, y, Mix(canvas_.Get(x, y), colour, t));
    }

    // Left, top, width and height, read from four consecutive words.
    struct Area {
        int x, y, w, h;
    };
    Area AreaAt(size_t first) const { return {Int(first), Int(first + 1), Int(first + 2), Int(first + 3)}; }

    void Tint() {
        Need(7);
        const Pixel c = Colour(5);
        // PERCENT 50 mixes each pixel half way towards the colour.
        const double t = Number(6) / 100;
        const Area a = AreaAt(1);
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) MixAt(x, y, c, t);
    }

    void Pinstripe() {
        Need(8);
        const Pixel c = Colour(5);
        const double t = Number(6) / 100;
        const int period = Int(7);
        const Area a = AreaAt(1);
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x)
                if ((x + y) % period == 0) MixAt(x, y, c, t);
    }

    void Grain() {
        Need(7);
        const double t = Number(5) / 100;
        const auto seed = static_cast<uint32_t>(Int(6));
        const Area a = AreaAt(1);
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) {
                // The noise depends only on position and seed; the seed is spread by 7919 so
                // nearby seeds shift the pattern far apart.
                const uint32_t h = Hash(static_cast<uint32_t>(x) + seed * 7919u, static_cast<uint32_t>(y));
                // h % 1000 scaled to 0..1 sets each pixel's strength up to t, and bit 16 of the
                // hash picks lightening or darkening.
                const double amount = t * ((h % 1000) / 999.0);
                MixAt(x, y, (h >> 16) & 1 ? kWhite : kBlack, amount);
            }
    }

    void Vignette() {
        Need(2);
        const double t = Number(1) / 100;
        const double cx = canvas_.Width() / 2.0, cy = canvas_.Height() / 2.0;
        for (int y = 0; y < canvas_.Height(); ++y)
            for (int x = 0; x < canvas_.Width(); ++x) {
                // dx and dy are 0 at the centre, ±1 at the middle of each edge, so corners reach
                // dx² + dy² = 2.
                const double dx = (x - cx) / cx, dy = (y - cy) / cy;
                // Below 0.35 there is no darkening and the corners get the full amount: the middle
                // of an edge gets (1 - 0.35) / 1.65 ≈ 0.39 of t.
                const double d = std::clamp((dx * dx + dy * dy - 0.35) / 1.65, 0.0, 1.0);
                MixAt(x, y, kBlack, t * d);
            }
    }

    void Glow() {
        Need(6);
        const int cx = Int(1), cy = Int(2), r = Int(3);
        const Pixel c = Colour(4);
        const double t = Number(5) / 100;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const double d = std::hypot(x - cx, y - cy) / r;
                // The falloff is quadratic: half way out the mix is t * 0.25, and at the rim it
                // reaches zero.
                if (d < 1) MixAt(x, y, c, t * (1 - d) * (1 - d));
            }
    }

    void Frame() {
        int x1 = Int(1), y1 = Int(2), x2 = Int(3), y2 = Int(4);
        // Each colour draws one box, then every side moves one pixel inwards: `frame 0 0 9 9 #a
        // #b` draws 0..9 in #a and 1..8 in #b.
        for (size_t i = 5; i < words_->size(); ++i, ++x1, ++y1, --x2, --y2) DrawBox(canvas_, x1, y1, x2, y2, Colour(i));
    }

    // Unlike tint, the four values are inclusive corners, so x1 = x2 still covers one column.
    void Panel() {
        Need(8);
        const int x1 = Int(1), y1 = Int(2), x2 = Int(3), y2 = Int(4);
        const Pixel c = Colour(5);
        const double t = Number(6) / 100;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) MixAt(x, y, c, t);
        DrawBox(canvas_, x1, y1, x2, y2, Colour(7));
    }

    // Both stamp and silhouette read the grid's name from word 1; each grid cell becomes a scale x
    // scale block at x + gx * scale, and cells the palette calls clear leave the canvas as it was.
    void Stamp(const Palette& palette, int x, int y, int scale, bool flat, Pixel colour) {
        const Grid& grid = art_.FindGrid(Word(1));
        for (int gy = 0; gy < grid.Height(); ++gy)
            for (int gx = 0; gx < grid.Width(); ++gx) {
                const char c = grid.At(gx, gy);
                if (palette.IsClear(c)) continue;
                FillRect(canvas_, x + gx * scale, y + gy * scale, scale, scale, flat ? colour : palette.Colour(c));
            }
    }

    void Tile() {
        Need(6);
        const Grid& grid = art_.FindGrid(Word(1));
        const Palette& palette = art_.FindPalette(Word(2));
        // Copies start at X and step by the grid's width while they start before X + WIDTH, so the
        // last may run past it: a 10-wide grid with X 0 and WIDTH 25 is painted at 0, 10 and 20,
        // reaching column 29.
        for (int x = Int(3); x < Int(3) + Int(5); x += grid.Width()) PaintGrid(canvas_, grid, palette, x, Int(4));
    }

    // A horse and rider from the sprite sheets: a bay in red and white silks.
    Surface RiderSprite(int row, int coat) const {
        if (!context_.sprites) throw std::runtime_error("rider needs the sprite sheets");
        SpriteLook look;
        look.coat = coat;
        look.silks = {2, 0, 0, 0, 5, 0};
        // Composes the sprite twice, once over the key colour and once over white; a pixel that
        // differs between the two is ground showing through.
        const Surface field = ComposedSurface(*context_.sprites, {&look, 1}, "2");
        Surface cell(kSpriteCellWidth, kSpriteCellHeight, Rgb(1, 2, 3));  // a key colour no sprite uses
        DrawComposedSprite(cell, field, 0, row, 0, 0);
        Surface masked(kSpriteCellWidth, kSpriteCellHeight, kWhite);
        DrawComposedSprite(masked, field, 0, row, 0, 0);
        // Figure pixels: where the sprite shows over both grounds alike.
        Surface figure(kSpriteCellWidth, kSpriteCellHeight, kBlack);
        for (int y = 0; y < kSpriteCellHeight; ++y)
            for (int x = 0; x < kSpriteCellWidth; ++x)
                if (cell.Get(x, y) == masked.Get(x, y)) figure.SetPixel(x, y, cell.Get(x, y) | 0x1000000);
        return figure;
    }

    void Rider(bool shadow) {
        // rider takes COAT as word 5; ridershadow takes #c and #rim as words 5 and 6 and draws
        // coat 0, whose colours it replaces anyway.
        Need(shadow ? 7 : 6);
        const int row = Int(1), x = Int(2), y = Int(3), scale = Int(4);
        const Surface figure = RiderSprite(row, shadow ? 0 : Int(5));
        for (int gy = 0; gy < kSpriteCellHeight; ++gy)
            for (int gx = 0; gx < kSpriteCellWidth; ++gx) {
                const Pixel p = figure.Get(gx, gy);
                if (!(p & 0x1000000)) continue;
                Pixel c = p & 0xFFFFFF;
                if (shadow) {
                    // A figure pixel whose upper neighbour is not figure takes the rim colour, so
                    // the shape looks lit along its top edge.
                    const bool top = !(figure.Get(gx, gy - 1) & 0x1000000);
                    c = top ? Colour(6) : Colour(5);
                }
                FillRect(canvas_, x + gx * scale, y + gy * scale, scale, scale, c);
            }
    }

    void Windows() {
        Need(9);
        const int x = Int(1), y = Int(2), w = Int(3), h = Int(4), columns = Int(5), rows = Int(6);
        const Pixel c = Colour(7);
        const auto seed = static_cast<uint32_t>(Int(8));
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < columns; ++k) {
                const uint32_t hsh = Hash(static_cast<uint32_t>(k) + seed, static_cast<uint32_t>(r));
                // Residues 0, 1 and 2 of ten leave about three windows in ten dark; lit ones range
                // from 0.55 to 1.0 strength.
                if (hsh % 10 < 3) continue;  // a few rooms unlit
                const double t = 0.55 + 0.45 * ((hsh >> 8) % 100) / 99.0;
                // Window cells are spaced by integer division and drawn one pixel short of the
                // cell (at least one pixel), leaving a gap: W 100 with 10 columns gives 9-pixel
                // windows every 10 pixels.
                const int wx = x + k * w / columns, wy = y + r * h / rows;
                for (int py = wy; py < wy + std::max(1, h / rows - 1); ++py)
                    for (int px = wx; px < wx + std::max(1, w / columns - 1); ++px) MixAt(px, py, c, t);
            }
    }

    void Stars() {
        Need(8);
        const int x = Int(1), y = Int(2), w = Int(3), h = Int(4), count = Int(5);
        const Pixel c = Colour(6);
        const auto seed = static_cast<uint32_t>(Int(7));
        for (int i = 0; i < count; ++i) {
            // Two hashes per star, one for x and one for y, so the same seed and count place the
            // same stars.
            const uint32_t a = Hash(seed, static_cast<uint32_t>(i) * 2), b = Hash(seed, static_cast<uint32_t>(i) * 2 + 1);
            const int sx = x + static_cast<int>(a % static_cast<uint32_t>(w)), sy = y + static_cast<int>(b % static_cast<uint32_t>(h));
            const double t = 0.3 + 0.7 * ((a >> 16) % 100) / 99.0;
            MixAt(sx, sy, c, t);
            // About one star in seven (bits 20 and up of b, modulo 7) gets its four neighbours at
            // 35% of its own strength.
            if ((b >> 20) % 7 == 0) {  // the odd bright star with a faint cross
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) MixAt(sx + dx, sy + dy, c, t * 0.35);
            }
        }
    }

    void Letters() {
        Need(10);
        if (!context_.lettering) throw std::runtime_error("letters needs the lettering font");
        LetteringStyle style;
        style.unit = Number(3);
        style.fillTop = Colour(4);
        style.fillBottom = Colour(5);
        style.outline = Colour(6);
        style.outlineWidth = Number(7);
        style.shadowOffset = Int(8);
        const std::string& text = Word(9);
        // Word(1) is tested before Int(1), so "center" never reaches stoi; the centred x is the
        // canvas width less the text's lettering width, halved.
        const int x = Word(1) == "center"
                          ? (canvas_.Width() - LetteringWidth(*context_.lettering, text, style.unit)) / 2
                          : Int(1);
        DrawLettering(canvas_, *context_.lettering, text, x, Int(2), style);
    }

    void Text(bool outlined) {
        // outlined has no colour word, so it takes 5 words to text's 6; Need runs before the font
        // check, so a malformed line throws even when the font is null.
        Need(outlined ? 5 : 6);
        if (!context_.font) return;
        if (outlined) PrintOutlined(*context_.font, canvas_, Word(4), Number(3), Int(1), Int(2));
        else context_.font->Print(canvas_, Word(5), Number(3), Colour(4), Int(1), Int(2));
    }

    void ProportionalText() {
        Need(6);
        // Falls back to the main face, and draws nothing when both are null.
        Font* font = context_.proportionalFont ? context_.proportionalFont : context_.font;
        if (font) font->Print(canvas_, Word(5), Number(3), Colour(4), Int(1), Int(2));
    }

    const SceneContext& context_;
    const ArtBook& art_;
    // Set afresh by each Run.
    const std::vector<std::string>* words_ = nullptr;
    Surface canvas_;
};

// The script's commands with their line numbers, each with the language it
// is painted in (none: every language).
struct SceneLine {
    // The script's 1-based line, counting blank and comment lines too, so error messages match the
    // file.
    int number;
    std::vector<std::string> words;
    std::optional<Language> only;
};

// Every parse fault, from Tokens or a missing command after a language code, is rethrown as
// "script:line: message".
std::vector<SceneLine> ReadScene(const std::filesystem::path& script) {
    std::vector<SceneLine> scene;
    std::istringstream lines(ReadSource(script));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        try {
            SceneLine command{number, Tokens(line), std::nullopt};
            // Only the first word is tested for '#', so colour words later on the line are
            // untouched.
            if (command.words.empty() || command.words[0][0] == '#') continue;
            // A tagged line such as `en text ...` keeps `text ...` as its words and only = the
            // language; an untagged line keeps only empty and is painted in every language.
            if ((command.only = LanguageByCode(command.words[0]))) {
                command.words.erase(command.words.begin());
                if (command.words.empty()) throw std::runtime_error("a language's code leads no command");
            }
            scene.push_back(std::move(command));
        } catch (const std::exception& e) {
            throw std::runtime_error(script.string() + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return scene;
}

}  // namespace

// The art book is read from artDir/screen_art.txt on every call, after the script has parsed.
Surface RenderScene(const std::filesystem::path& script, const SceneContext& context, Language language) {
    const std::vector<SceneLine> scene = ReadScene(script);
    const ArtBook art = LoadArt(context.artDir / "screen_art.txt");
    Painter painter(context, art);
    for (const SceneLine& line : scene) {
        // Untagged lines always run; a tagged line runs only for its own language.
        if (line.only && *line.only != language) continue;
        try {
            painter.Run(line.words);
        } catch (const std::exception& e) {
            throw std::runtime_error(script.string() + ":" + std::to_string(line.number) + ": " + e.what());
        }
    }
    return painter.Result();
}

// Japanese is the picture every script makes, so it is left out; each further language appears
// once, in the order its first tagged line comes.
std::vector<Language> SceneTwins(const std::filesystem::path& script) {
    std::vector<Language> twins;
    for (const SceneLine& line : ReadScene(script))
        if (line.only && *line.only != Language::Japanese &&
            std::find(twins.begin(), twins.end(), *line.only) == twins.end())
            twins.push_back(*line.only);
    return twins;
}

}  // namespace qr::assetgen
