/*
 * Loads a stroke font from a text file and renders strings as smooth pen strokes. LoadLettering
 * turns each glyph into straight segments, with arcs broken into chords. PlaceText lays a string
 * out in pixels with advance, spacing and slant and returns its bounding box. DrawLettering walks
 * that box in 16-pixel tiles, keeps only nearby strokes for each tile, and blends shadow, outline
 * and a vertically graded fill by each pixel's coverage, found from its distance to the nearest
 * stroke. LetteringWidth uses the same layout, so measured and drawn widths agree.
 */
#include "Lettering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "Drawing.h"
#include "SourceText.h"

namespace qr::assetgen {

namespace {

constexpr int kSamples = 4;  // 4 x 4 samples per pixel

// Reads numbers until the first token that is not one; the caller's count checks then decide
// whether the line is accepted.
std::vector<double> Numbers(std::istringstream& in) {
    std::vector<double> values;
    for (double v; in >> v;) values.push_back(v);
    return values;
}

void AddArc(Glyph& glyph, const std::vector<double>& v) {
    const double cx = v[0], cy = v[1], rx = v[2], ry = v[3], from = v[4], to = v[5];
    // About one chord per 7.5 degrees and never fewer than four: a full circle gives 48 chords, 90
    // degrees gives 12, and 20 degrees gives 4.
    const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 7.5));
    for (int i = 0; i < steps; ++i) {
        const double a1 = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        const double a2 = (from + (to - from) * (i + 1) / steps) * std::numbers::pi / 180;
        // Angles are in degrees with y pointing down, so 90 is straight down; each chord joins two
        // consecutive points on the ellipse.
        glyph.strokes.push_back({cx + rx * std::cos(a1), cy + ry * std::sin(a1), cx + rx * std::cos(a2), cy + ry * std::sin(a2)});
    }
}

double SegmentDistance2(double px, double py, const Stroke& s) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double length2 = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps to its ends; a zero-length segment is
    // measured from its start point. The squared distance spares a root per stroke.
    double t = length2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = s.x1 + t * dx - px, qy = s.y1 + t * dy - py;
    return qx * qx + qy * qy;
}

struct Placed {
    std::vector<Stroke> strokes;  // in pixels, slant applied
    double left, top, right, bottom;
};

Placed PlaceText(const LetteringFont& font, const std::string& text, double unit, double x, double y) {
    // The box starts inverted so the first stroke sets it; text with no strokes leaves it at ±1e9.
    Placed placed{{}, 1e9, 1e9, -1e9, -1e9};
    double pen = 0;
    constexpr double kBaseline = 18;
    for (const char c : text) {
        const auto it = font.glyphs.find(c);
        // A character missing from the font throws, naming the character.
        if (it == font.glyphs.end()) throw std::runtime_error(std::string("lettering has no glyph '") + c + "'");
        for (const Stroke& s : it->second.strokes) {
            // Slant moves x by slant · (18 − y) units, leaning about the baseline at 18: with
            // slant 0.18 a point at y 0 moves 3.24 units right, and one on the baseline does not
            // move.
            auto px = [&](double gx, double gy) { return x + (pen + gx + font.slant * (kBaseline - gy)) * unit; };
            Stroke p{px(s.x1, s.y1), y + s.y1 * unit, px(s.x2, s.y2), y + s.y2 * unit};
            placed.strokes.push_back(p);
            placed.left = std::min({placed.left, p.x1, p.x2});
            placed.right = std::max({placed.right, p.x1, p.x2});
            placed.top = std::min({placed.top, p.y1, p.y2});
            placed.bottom = std::max({placed.bottom, p.y1, p.y2});
        }
        // A glyph with no strokes still moves the pen on by its advance.
        pen += it->second.advance + font.spacing;
    }
    return placed;
}

// Distance from a point to the nearest stroke.
double NearestDistance(const std::vector<Stroke>& strokes, double x, double y) {
    double best = 1e18;
    for (const Stroke& s : strokes) best = std::min(best, SegmentDistance2(x, y, s));
    return std::sqrt(best);
}

// Share of a pixel's samples that lie within radius of the strokes. Pixels
// well inside or well outside need no samples: only the edges are smoothed.
double Coverage(const std::vector<Stroke>& strokes, int px, int py, double radius, double shift = 0) {
    const double cx = px + 0.5 - shift, cy = py + 0.5 - shift;
    const double centre = NearestDistance(strokes, cx, cy);
    // A pixel's corners lie about 0.707 from its centre, so when the centre is 0.75 beyond the
    // radius every sample is too, and likewise inside; only edge pixels pay for the 16 samples.
    if (centre >= radius + 0.75) return 0;
    if (centre <= radius - 0.75) return 1;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            // shift moves the samples up and left, which reads the strokes as moved right and down
            // by shift, giving the shadow's offset.
            const double x = px + (sx + 0.5) / kSamples - shift, y = py + (sy + 0.5) / kSamples - shift;
            if (NearestDistance(strokes, x, y) <= radius) ++inside;
        }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

// The strokes that can reach a pixel of the box, so each pixel tests only a few.
std::vector<Stroke> StrokesNear(const std::vector<Stroke>& strokes, double left, double top, double right, double bottom,
                                double reach) {
    std::vector<Stroke> near;
    // Keeps strokes whose bounding box, widened by reach, overlaps the tile's box; a stroke
    // farther away than reach cannot colour any pixel of the tile.
    for (const Stroke& s : strokes)
        if (std::max(s.x1, s.x2) >= left - reach && std::min(s.x1, s.x2) <= right + reach &&
            std::max(s.y1, s.y2) >= top - reach && std::min(s.y1, s.y2) <= bottom + reach)
            near.push_back(s);
    return near;
}

}  // namespace

LetteringFont LoadLettering(const std::filesystem::path& path) {
    const std::string text = ReadSource(path);
    LetteringFont font;
    std::istringstream lines(text);
    Glyph* glyph = nullptr;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // number counts every line, blank ones included, so error messages point at real file
        // lines.
        ++number;
        std::istringstream in(line);
        std::string word;
        // Blank lines and lines whose first word starts with # are skipped.
        if (!(in >> word) || word[0] == '#') continue;
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + what);
        };
        if (word == "set") {
            std::string key;
            double value;
            if (!(in >> key >> value)) fail("set KEY NUMBER");
            if (key == "stroke") font.stroke = value;
            else if (key == "slant") font.slant = value;
            else if (key == "spacing") font.spacing = value;
            else fail("unknown setting " + key);
        } else if (word == "glyph") {
            std::string c;
            double advance;
            if (!(in >> c >> advance) || c.size() != 1) fail("glyph CHAR ADVANCE");
            // Repeating a glyph reuses its entry: the advance is replaced and the new strokes are
            // appended to the old ones.
            glyph = &font.glyphs[c[0]];
            glyph->advance = advance;
        } else if (word == "end") {
            // Once a glyph has ended, stroke lines are errors until the next glyph line.
            glyph = nullptr;
        } else {
            if (!glyph) fail("stroke outside a glyph");
            const auto v = Numbers(in);
            if (word == "line" && v.size() == 4) glyph->strokes.push_back({v[0], v[1], v[2], v[3]});
            else if (word == "path" && v.size() >= 4 && v.size() % 2 == 0)
                for (size_t i = 0; i + 3 < v.size(); i += 2) glyph->strokes.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
            else if (word == "arc" && v.size() == 6) AddArc(*glyph, v);
            else fail("bad stroke '" + line + "'");
        }
    }
    return font;
}

int LetteringWidth(const LetteringFont& font, const std::string& text, double unit) {
    const Placed placed = PlaceText(font, text, unit, 0, 0);
    // Adds the full pen width, half for each outer round end; left counts only when strokes reach
    // left of the origin.
    return static_cast<int>(std::ceil(placed.right - std::min(0.0, placed.left) + font.stroke * unit));
}

void DrawLettering(Surface& dst, const LetteringFont& font, const std::string& text, int x, int y,
                   const LetteringStyle& style) {
    // pen is half the stroke width in pixels; the text is shifted by it so the round ends start at
    // (x, y).
    const double pen = font.stroke * style.unit / 2;
    const Placed placed = PlaceText(font, text, style.unit, x + pen, y + pen);
    // reach covers every pixel that the pen, outline or shadow can touch, plus one pixel for
    // rounding.
    const double reach = pen + style.outlineWidth + style.shadowOffset + 1;
    const int x0 = static_cast<int>(std::floor(placed.left - reach)), x1 = static_cast<int>(std::ceil(placed.right + reach));
    const int y0 = static_cast<int>(std::floor(placed.top - reach)), y1 = static_cast<int>(std::ceil(placed.bottom + reach));
    // The fill gradient spans the inked height, both pen ends included; the floor of 1 avoids
    // dividing by zero for flat text.
    const double height = std::max(1.0, placed.bottom - placed.top + 2 * pen);
    constexpr int kTile = 16;
    for (int ty = std::max(0, y0); ty <= std::min(dst.Height() - 1, y1); ty += kTile)
        for (int tx = std::max(0, x0); tx <= std::min(dst.Width() - 1, x1); tx += kTile) {
            // The strokes are culled per tile with a margin beyond reach, and tiles with no stroke
            // nearby are skipped.
            const auto near = StrokesNear(placed.strokes, tx, ty, tx + kTile, ty + kTile, reach + 2);
            if (near.empty()) continue;
            for (int py = ty; py < std::min({ty + kTile, y1 + 1, dst.Height()}); ++py)
                for (int px = tx; px < std::min({tx + kTile, x1 + 1, dst.Width()}); ++px) {
                    Pixel c = dst.Get(px, py);
                    // Layers blend in order: the shadow darkens what is already there, the outline
                    // covers it by its coverage, and the fill covers the outline within the pen
                    // radius.
                    if (style.shadowOffset > 0) {
                        const double shadow = Coverage(near, px, py, pen + style.outlineWidth, style.shadowOffset);
                        if (shadow > 0) c = Mix(c, kBlack, shadow * style.shadowStrength);
                    }
                    const double rim = Coverage(near, px, py, pen + style.outlineWidth);
                    // The body is tested only where the rim has coverage; with a non-negative
                    // outline width the body lies inside the rim.
                    if (rim > 0) {
                        c = Mix(c, style.outline, rim);
                        const double body = Coverage(near, px, py, pen);
                        if (body > 0) {
                            // t runs from 0 at the top of the ink to 1 at its bottom and picks the
                            // fill between fillTop and fillBottom.
                            const double t = std::clamp((py - (placed.top - pen)) / height, 0.0, 1.0);
                            c = Mix(c, Mix(style.fillTop, style.fillBottom, t), body);
                        }
                    }
                    dst.SetPixel(px, py, c);
                }
        }
}

}  // namespace qr::assetgen
