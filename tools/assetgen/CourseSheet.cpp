/*
 * Paints the course sheet piece by piece onto one surface: the tiling turf strip, the race-view
 * figures, the status-panel parts, the gauge panel and the two course maps. Each Draw function
 * reads its colours, grids and palettes from the ArtBook loaded from course.txt and writes at
 * fixed positions from the layout constants, so the painters share only the sheet and the art.
 * Masked figures are painted twice, once as the picture on black and once as its mask at a second
 * position. BuildCourseArt runs every painter once on a sheet cleared to black and keeps a track
 * mask per venue. CourseSheetTwin repaints only the gauge panel on a copy, with labels in another
 * language.
 */
#include "CourseSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ArtText.h"
#include "Drawing.h"

namespace qr::assetgen {

namespace {

using namespace course;

// --- The turf strip ---------------------------------------------------------
//
// Rows of the strip (0 = the far side): infield and hedge beyond the far rail,
// the far rail, the turf the field runs on, the near rail at the bottom. Every
// row repeats every 48 pixels, so the race view can scroll it by copying.

constexpr int kFarRailTop = 10, kTurfTop = 12, kNearRailTop = 196;

// Colours are read once per strip so the per-pixel functions need no lookups; ReadTurfColours
// fills the fields by position, so their order must match its initialiser.
struct TurfColours {
    Pixel light, dark, speckLight, speckDark, infield, infieldShade, hedge, hedgeLight, rail, railShade, railShadow;
};

// Aggregate initialisation is positional: adding a field to TurfColours without the matching
// setting here shifts every later colour.
TurfColours ReadTurfColours(const ArtBook& art) {
    return {art.ColourSetting("turf_light"),  art.ColourSetting("turf_dark"),     art.ColourSetting("turf_speck_light"),
            art.ColourSetting("turf_speck_dark"), art.ColourSetting("infield"),    art.ColourSetting("infield_shade"),
            art.ColourSetting("hedge"),       art.ColourSetting("hedge_light"),   art.ColourSetting("rail"),
            art.ColourSetting("rail_shade"),  art.ColourSetting("rail_shadow")};
}

// The hedge's ragged top, a sum of waves that all repeat within 48 pixels.
int HedgeTop(int column) {
    constexpr double kTau = 6.283185307179586;
    // Three and five whole cycles per strip period keep the ragged edge seamless where the strip
    // wraps.
    const double wave = 1.2 * std::sin(kTau * 3 * column / kStripPeriod) + 0.8 * std::sin(kTau * 5 * column / kStripPeriod + 1.0);
    // The two waves together stay within ±2, so the top lies in rows 2 to 6, always above the far
    // rail at row 10. Column 0: 0.8·sin(1.0) ≈ 0.67 rounds to 1, giving top row 5.
    return 4 + static_cast<int>(std::lround(wave));
}

// Builds a turf pixel in layers: band colour, then specks replace it, then rows 12, 13 and 198
// (just under each rail's two rail rows) go 60% toward the rail shadow, then all is darkened by up
// to 10%, fading with depth: row 12 darkens by 9.4%, row 195 by 0.25%.
Pixel TurfPixel(const TurfColours& c, int column, int row) {
    // Mowing bands, slanting gently so the ground reads as a surface, not a wall.
    const int band = ((column + row / 6) % kStripPeriod) < kStripPeriod / 2;
    Pixel colour = band ? c.light : c.dark;
    // Hashing the position gives the same specks on every build: values 0 to 2 (3%) become light
    // specks and 3 to 5 (3%) dark ones.
    const uint32_t speck = Hash(static_cast<uint32_t>(column), static_cast<uint32_t>(row)) % 100;
    if (speck < 3) colour = c.speckLight;
    else if (speck < 6) colour = c.speckDark;
    // The ground under each rail lies in the rail's shadow.
    if (row == kTurfTop || row == kTurfTop + 1 || row == kNearRailTop + 2) colour = Mix(colour, c.railShadow, 0.6);
    // Far turf a shade darker than near turf: a little depth.
    return Mix(colour, kBlack, 0.10 * (1.0 - row / 200.0));
}

// Posts stand every half period from firstPost, two columns wide (rail colour, then shade) and
// postRows tall from top; between posts only rows top and top + 1 are drawn. Adding kStripPeriod
// keeps the remainder non-negative when column lies left of firstPost, as for near-rail column 5
// with firstPost 12.
Pixel RailPixel(const TurfColours& c, int column, int row, int top, int firstPost, int postRows) {
    const int inPost = (column - firstPost + kStripPeriod) % (kStripPeriod / 2);
    if (inPost < 2 && row < top + postRows) return inPost == 0 ? c.rail : c.railShade;
    if (row == top) return c.rail;
    if (row == top + 1) return c.railShade;
    // StripPixel compares against this value to fall through to whatever lies behind the rail.
    return 0xFFFFFFFF;  // no rail here
}

// Rail rows are tested first so posts and rails cover hedge and turf: rows 10 to 17 hold the far
// rail's posts (rails on 10 and 11), rows from 196 the near rail, rows 0 to 9 infield and hedge,
// and everything left, including rows between posts, is turf.
Pixel StripPixel(const TurfColours& c, int column, int row) {
    if (row >= kFarRailTop && row < kFarRailTop + 8) {
        const Pixel rail = RailPixel(c, column, row, kFarRailTop, 0, 8);
        if (rail != 0xFFFFFFFF) return rail;
        if (row < kTurfTop) return Mix(c.hedge, kBlack, 0.2);
    }
    if (row >= kNearRailTop) {
        const Pixel rail = RailPixel(c, column, row, kNearRailTop, 12, 4);
        if (rail != 0xFFFFFFFF) return rail;
    }
    if (row < kFarRailTop) {
        // Above the hedge top is infield, one pixel in five shaded by a hash whose column input is
        // offset by 77 from the turf's; the top row itself is the hedge's light edge.
        const int top = HedgeTop(column);
        if (row < top) {
            const bool shade = Hash(static_cast<uint32_t>(column) + 77, static_cast<uint32_t>(row)) % 5 == 0;
            return shade ? c.infieldShade : c.infield;
        }
        return row == top ? c.hedgeLight : c.hedge;
    }
    return TurfPixel(c, column, row);
}

void DrawStrip(Surface& sheet, const ArtBook& art) {
    const TurfColours colours = ReadTurfColours(art);
    // Columns are taken modulo the period, so the strip is one pattern repeated and any
    // period-aligned slice can be copied to scroll.
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) sheet.SetPixel(kStripX + x, kStripY + y, StripPixel(colours, x % kStripPeriod, y));
}

// --- Masked pictures ----------------------------------------------------------

void DrawMasked(Surface& sheet, const Grid& grid, const Palette& palette, int imageX, int imageY, int maskX, int maskY) {
    // Picture and mask come from the same grid and palette, so the mask's figure lines up pixel
    // for pixel with the picture.
    PaintImage(sheet, grid, palette, imageX, imageY);
    PaintFigureMask(sheet, grid, palette, maskX, maskY);
}

void DrawPostsAndSigns(Surface& sheet, const ArtBook& art) {
    PaintGrid(sheet, art.FindGrid("post"), art.FindPalette("post"), kPostX, kPostY);
    // The signs share one palette and sit side by side, kSignWidth apart.
    const Palette& palette = art.FindPalette("sign");
    const char* names[kSigns] = {"sign1000", "sign800", "sign600", "sign400", "sign200"};
    for (int k = 0; k < kSigns; ++k) {
        const Grid& sign = art.FindGrid(names[k]);
        PaintImage(sheet, sign, palette, kSignX + kSignWidth * k, kSignY);
        // All five signs have one outline, so any of them gives the shared mask.
        PaintFigureMask(sheet, sign, palette, kSignMaskX, kSignY);
    }
}

void DrawAttendantsAndStall(Surface& sheet, const ArtBook& art) {
    // Each attendant frame's mask sits straight below its picture at the same x; the stall's mask
    // sits beside the stall on the same row.
    const Palette& people = art.FindPalette("attendant");
    for (int k = 0; k < kAttendantFrames; ++k)
        DrawMasked(sheet, art.FindGrid("attendant" + std::to_string(k)), people, kAttendantX + kAttendantWidth * k,
                   kAttendantY, kAttendantX + kAttendantWidth * k, kAttendantMaskY);
    DrawMasked(sheet, art.FindGrid("stall"), art.FindPalette("stall"), kStallX, kStallY, kStallMaskX, kStallY);
}

// --- Status panel -------------------------------------------------------------

// Stamina runs from red when nearly spent through yellow to green at a
// fresh horse's 99 pixels, and on into cyan for what the whip adds.
Pixel StaminaColour(int x) {
    struct Stop {
        int x;
        Pixel colour;
    };
    static constexpr Stop kStops[] = {{0, Rgb(200, 30, 20)},   {35, Rgb(240, 120, 20)}, {65, Rgb(240, 220, 40)},
                                      {98, Rgb(80, 210, 60)}, {148, Rgb(40, 200, 160)}, {198, Rgb(60, 170, 255)}};
    // Linear interpolation between neighbouring stops: x = 50 lies between 35 and 65, t = 15 / 30
    // = 0.5, halfway from orange to yellow. x = 0 gives the first stop's colour, and x past 198
    // reaches the return below with the last colour.
    for (size_t i = 1; i < std::size(kStops); ++i)
        if (x <= kStops[i].x)
            return Mix(kStops[i - 1].colour, kStops[i].colour,
                       static_cast<double>(x - kStops[i - 1].x) / (kStops[i].x - kStops[i - 1].x));
    return kStops[std::size(kStops) - 1].colour;
}

void DrawStaminaBars(Surface& sheet, const ArtBook& art) {
    const Pixel empty = art.ColourSetting("bar_empty"), edge = art.ColourSetting("bar_empty_edge");
    const Pixel tick = art.ColourSetting("bar_tick"), major = art.ColourSetting("bar_tick_major");
    // Every row of a column shares one gradient colour from StaminaColour, so both bars have the
    // same colour scale.
    for (int x = 0; x < kBarWidth; ++x) {
        const Pixel base = StaminaColour(x);
        for (int y = 0; y < kBarHeight; ++y) {
            // Full bar: a lit top edge, a shaded bottom edge.
            Pixel full = base;
            // Row 0 is darkened 55% and row 1 lightened 45%; the last row is darkened 55% and the
            // one above it 25%, and the rows between keep the plain colour.
            if (y == 0) full = Mix(base, kBlack, 0.55);
            else if (y == 1) full = Mix(base, kWhite, 0.45);
            else if (y >= kBarHeight - 2) full = Mix(base, kBlack, y == kBarHeight - 1 ? 0.55 : 0.25);
            sheet.SetPixel(kBarX + x, kBarFullY + y, full);
            // Empty bar: a dark groove with a tick every ten pixels and a long
            // one where each whip stage ends (99 and 149 pixels).
            Pixel groove = (y == 0 || y == kBarHeight - 1) ? edge : empty;
            // Columns 98 and 148 are the 99th and 149th pixels; ticks at x % 10 == 9 fall on the
            // 10th, 20th and so on, only on the two rows above the bottom edge, while a stage end
            // fills every interior row.
            const bool stageEnd = x == 98 || x == 148;
            if (stageEnd && y > 0 && y < kBarHeight - 1) groove = major;
            else if (x % 10 == 9 && y >= kBarHeight - 3 && y < kBarHeight - 1) groove = tick;
            sheet.SetPixel(kBarX + x, kBarEmptyY + y, groove);
        }
    }
}

void DrawLightsAndSteering(Surface& sheet, const ArtBook& art) {
    const Grid& light = art.FindGrid("light");
    // One light grid painted with two palettes gives the off and on lamps; the mask uses the on
    // palette, so that palette's clear cells decide the outline.
    PaintImage(sheet, light, art.FindPalette("light_off"), kLightX, kLightY);
    PaintImage(sheet, light, art.FindPalette("light_on"), kLightX + kLightSize, kLightY);
    PaintFigureMask(sheet, light, art.FindPalette("light_on"), kLightMaskX, kLightY);
    const char* arrows[3] = {"steer_up", "steer_down", "steer_straight"};
    // Arrows cycle up, down, straight; the first three icons use the steer palette and any later
    // ones the restrain palette.
    for (int k = 0; k < kSteerIcons; ++k)
        PaintGrid(sheet, art.FindGrid(arrows[k % 3]), art.FindPalette(k < 3 ? "steer" : "steer_restrain"),
                  kSteerX + kSteerSize * k, kSteerY);
    DrawMasked(sheet, art.FindGrid("marker"), art.FindPalette("marker"), kMarkerX, kMarkerY, kMarkerMaskX, kMarkerY);
    // Both venues use the same low start-pointer grid, each at its own x, with its mask on a
    // separate row.
    for (int venue = 0; venue < 2; ++venue)
        DrawMasked(sheet, art.FindGrid("start_pointer_low"), art.FindPalette("start_pointer"), kStartPointerX[venue],
                   kStartPointerY, kStartPointerX[venue], kStartPointerMaskY);
}

void DrawProgressBar(Surface& sheet, const ArtBook& art) {
    const Pixel light = art.ColourSetting("progress_frame_light"), dark = art.ColourSetting("progress_frame_dark");
    // Three nested fills leave a one-pixel light border, a one-pixel dark border inside it, and
    // black within.
    FillRect(sheet, kProgressFrameX, kProgressFrameY, kProgressFrameWidth, kProgressFrameHeight, light);
    FillRect(sheet, kProgressFrameX + 1, kProgressFrameY + 1, kProgressFrameWidth - 2, kProgressFrameHeight - 2, dark);
    FillRect(sheet, kProgressFrameX + 2, kProgressFrameY + 2, kProgressFrameWidth - 4, kProgressFrameHeight - 4, kBlack);
    const Pixel fillDark = art.ColourSetting("progress_fill_dark"), fillLight = art.ColourSetting("progress_fill_light");
    for (int y = 0; y < kProgressFillHeight; ++y)
        for (int x = 0; x < kProgressFillWidth; ++x) {
            // A rounded tube: light along the upper third, dark at the edges,
            // with faint diagonal stripes that show it moving as it grows.
            const double across = std::abs((y - 6.5) / 13.5);
            Pixel c = Mix(fillLight, fillDark, std::min(1.0, across));
            // (x + y) % 16 < 3 brightens 3 of every 16 diagonals by 18%.
            if ((x + y) % 16 < 3) c = Mix(c, kWhite, 0.18);
            sheet.SetPixel(kProgressFillX + x, kProgressFillY + y, c);
        }
}

// The labels of the parade's two gauges: the horse's willingness and its pace.
struct GaugeLabels {
    const char* willingness;
    const char* pace;
};

GaugeLabels GaugeLabelsIn(Language language) {
    // Any language other than English gets the Japanese labels.
    if (language == Language::English) return {"Spirit", "Pace"};
    return {"やる気", "加速度"};
}

// The panel's ground is filled first, so a second call on a finished sheet paints over the earlier
// labels inside the panel before printing new ones; CourseSheetTwin depends on this. A null font
// skips only the labels.
void DrawGaugePanel(Surface& sheet, const ArtBook& art, Font* font, Language language = Language::Japanese) {
    const Pixel ground = art.ColourSetting("panel_ground"), edge = art.ColourSetting("panel_edge");
    const Pixel slot = art.ColourSetting("panel_slot");
    const int x0 = kGaugePanelX, y0 = kGaugePanelY;
    FillRect(sheet, x0, y0, kGaugePanelWidth, kGaugePanelHeight, ground);
    DrawBox(sheet, x0, y0, x0 + kGaugePanelWidth - 1, y0 + kGaugePanelHeight - 1, edge);
    // The inner box takes the edge colour 60% of the way toward the ground, a softer second line.
    DrawBox(sheet, x0 + 1, y0 + 1, x0 + kGaugePanelWidth - 2, y0 + kGaugePanelHeight - 2, Mix(edge, ground, 0.6));
    const int bars[2][2] = {{kWillingnessBarX, kWillingnessBarY}, {kPaceBarX, kPaceBarY}};
    for (const auto& bar : bars) {
        // A box one pixel outside each slot, 45% toward the ground, frames the slot filled just
        // after it.
        DrawBox(sheet, x0 + bar[0] - 1, y0 + bar[1] - 1, x0 + bar[0] + kGaugeBarWidth, y0 + bar[1] + kGaugeBarHeight,
                Mix(edge, ground, 0.45));
        FillRect(sheet, x0 + bar[0], y0 + bar[1], kGaugeBarWidth, kGaugeBarHeight, slot);
    }
    if (font) {
        const GaugeLabels labels = GaugeLabelsIn(language);
        // Labels are printed at size 9, ten pixels in from the panel's left and two pixels above
        // the top of their bar.
        font->Print(sheet, labels.willingness, 9, edge, x0 + 10, y0 + bars[0][1] - 2);
        font->Print(sheet, labels.pace, 9, edge, x0 + 10, y0 + bars[1][1] - 2);
    }
    PaintGrid(sheet, art.FindGrid("target"), art.FindPalette("target"), kTargetX, kTargetY);
    const Pixel left = art.ColourSetting("gauge_left"), right = art.ColourSetting("gauge_right");
    // The gauge fill is placed at its own sheet position, not relative to the panel, as a gradient
    // with t = x / 100: column 50 is halfway between the two colours. Row 1 is lightened 50%, and
    // the last two rows are darkened 25% and 50%.
    for (int x = 0; x < kGaugeBarWidth; ++x) {
        const Pixel base = Mix(left, right, x / 100.0);
        for (int y = 0; y < kGaugeBarHeight; ++y) {
            Pixel c = base;
            if (y == 1) c = Mix(base, kWhite, 0.5);
            else if (y >= kGaugeBarHeight - 2) c = Mix(base, kBlack, y == kGaugeBarHeight - 1 ? 0.5 : 0.25);
            sheet.SetPixel(kGaugeBarX + x, kGaugeBarY + y, c);
        }
    }
}

// --- Course maps -------------------------------------------------------------

constexpr int kTrackHalfWidth = 3;

// Segments are horizontal or vertical, so their bounding box widened by halfWidth is the band
// itself: {300, 10, 300, 70} with halfWidth 3 fills x 297 to 303 and y 7 to 73, a 7 x 67
// rectangle.
void FillSegment(Surface& s, const MapSegment& seg, int halfWidth, Pixel colour, int x0, int y0) {
    const int left = std::min(seg.x1, seg.x2) - halfWidth, top = std::min(seg.y1, seg.y2) - halfWidth;
    const int right = std::max(seg.x1, seg.x2) + halfWidth, bottom = std::max(seg.y1, seg.y2) + halfWidth;
    FillRect(s, x0 + left, y0 + top, right - left + 1, bottom - top + 1, colour);
}

// Venue 1's map sits one map height below venue 0's. The returned mask marks the same track bands,
// clipped to the map.
std::vector<bool> DrawMap(Surface& sheet, const ArtBook& art, int venue) {
    const int x0 = kMapX, y0 = kMapY + kMapHeight * venue;
    FillRect(sheet, x0, y0, kMapWidth, kMapHeight, art.ColourSetting("map_ground"));
    const auto segments = MapTrackSegments(venue);
    // The infield: the loop's inside, between its outermost straights.
    int left = kMapWidth, right = 0;
    // Only vertical segments count: venue 0's verticals at 100, 140, 180 and 300 give an infield
    // from x 100 to 300, and venue 1's at 88, 128 and 248 give 88 to 248, each over rows 10 to 70.
    for (const auto& s : segments)
        if (s.x1 == s.x2) left = std::min(left, s.x1), right = std::max(right, s.x1);
    FillRect(sheet, x0 + left, y0 + 10, right - left + 1, 61, art.ColourSetting("map_infield"));
    // Stands along the home straight, on the side away from the infield.
    const int finish = MapFinishX(venue);
    // Venue 0's stand runs left of its finish (280, so x 210 to 286) and venue 1's to the right
    // (148, so x 142 to 218), on rows 75 to 78, with darker dots every four pixels on row 76.
    const int standLeft = venue == 0 ? finish - 70 : finish - 6, standRight = venue == 0 ? finish + 6 : finish + 70;
    const Pixel stand = art.ColourSetting("map_stand");
    FillRect(sheet, x0 + standLeft, y0 + 75, standRight - standLeft + 1, 4, stand);
    for (int x = standLeft + 2; x < standRight; x += 4) sheet.SetPixel(x0 + x, y0 + 76, Mix(stand, kBlack, 0.5));
    // The edge colour goes down one pixel wider first and the track colour over it, leaving a
    // one-pixel border round the whole circuit, joins included.
    for (const auto& s : segments) FillSegment(sheet, s, kTrackHalfWidth + 1, art.ColourSetting("map_track_edge"), x0, y0);
    for (const auto& s : segments) FillSegment(sheet, s, kTrackHalfWidth, art.ColourSetting("map_track"), x0, y0);
    // The mask uses the track's half width, not the edge's, so it marks only the track-coloured
    // pixels.
    std::vector<bool> track(static_cast<size_t>(kMapWidth * kMapHeight));
    for (const auto& s : segments)
        for (int y = std::min(s.y1, s.y2) - kTrackHalfWidth; y <= std::max(s.y1, s.y2) + kTrackHalfWidth; ++y)
            for (int x = std::min(s.x1, s.x2) - kTrackHalfWidth; x <= std::max(s.x1, s.x2) + kTrackHalfWidth; ++x)
                if (x >= 0 && y >= 0 && x < kMapWidth && y < kMapHeight) track[static_cast<size_t>(y * kMapWidth + x)] = true;
    // The finishing line across the home straight, with its post.
    for (int y = 70 - kTrackHalfWidth - 1; y <= 70 + kTrackHalfWidth + 1; ++y)
        sheet.SetPixel(x0 + finish, y0 + y, art.ColourSetting("map_finish"));
    // The finishing line covers rows 66 to 74, the band of the straight at y 70 plus its edge
    // rows; the 3 x 3 post at rows 62 to 64 is centred on the line.
    FillRect(sheet, x0 + finish - 1, y0 + 62, 3, 3, art.ColourSetting("map_finish_mark"));
    return track;
}

}  // namespace

// Map coordinates have y pointing down; each list holds a straight at y 70, a straight at y 10 and
// vertical links between them.
std::vector<MapSegment> MapTrackSegments(int venue) {
    if (venue == 0)
        return {{20, 70, 300, 70},  {300, 10, 300, 70}, {100, 10, 300, 10},
                {100, 10, 100, 70}, {140, 10, 140, 70}, {180, 10, 180, 70}};
    return {{68, 10, 248, 10}, {248, 10, 248, 70}, {88, 70, 268, 70}, {88, 10, 88, 70}, {128, 10, 128, 70}};
}

// In both maps the finish lies on the y 70 straight.
int MapFinishX(int venue) { return venue == 0 ? 280 : 148; }

// The painters run in this order on a sheet cleared to black, and where pieces overlap the later
// one wins. The gauge panel gets its default Japanese labels, and each venue's track mask is kept
// beside the sheet.
CourseArt BuildCourseArt(const std::filesystem::path& artDir, Font* font) {
    const ArtBook art = LoadArt(artDir / "course.txt");
    CourseArt out;
    out.sheet.Reset(kWidth, kHeight, kBlack);
    DrawStrip(out.sheet, art);
    DrawPostsAndSigns(out.sheet, art);
    DrawAttendantsAndStall(out.sheet, art);
    DrawStaminaBars(out.sheet, art);
    DrawLightsAndSteering(out.sheet, art);
    DrawProgressBar(out.sheet, art);
    DrawGaugePanel(out.sheet, art, font);
    for (int venue = 0; venue < 2; ++venue) out.mapTrack[static_cast<size_t>(venue)] = DrawMap(out.sheet, art, venue);
    return out;
}

Surface CourseSheetTwin(const Surface& sheet, const std::filesystem::path& artDir, Font* font, Language language) {
    Surface twin = sheet;
    // The art is loaded again from disk; only the gauge panel is redrawn, so the rest of the copy
    // matches the given sheet.
    DrawGaugePanel(twin, LoadArt(artDir / "course.txt"), font, language);
    return twin;
}

}  // namespace qr::assetgen
