/*
 * Checks the built course sheet picture pixel by pixel. Sheet() decodes the sheet once per
 * process, and every test reads that one Surface. The first test runs the followed runner's
 * marker, placed by Marker's per-section formulas, over each section's span of metres to go. Each
 * marker position must land on the map track that GeneratedCourseArt built for that venue. Further
 * tests check that the strip repeats with its period, that masked pieces have exact
 * black-and-white masks, and that opaque pieces hold no black.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CourseSheet.h"
#include "GeneratedAssets.h"
#include "presentation/SheetFiles.h"

namespace qr {
namespace {

using namespace course;
using test::Generated;

// Decoded once, on the first call, from the Data file the build wrote; a missing or undecodable
// file gives an empty Surface.
const Surface& Sheet() {
    static const Surface sheet = Generated().Picture(sheetfiles::kCourseSheet);
    return sheet;
}

// Under the default rounding mode std::nearbyint sends halves to the even neighbour, so 2.5 gives
// 2 and 3.5 gives 4, unlike std::round.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Where the status panel puts the followed runner's marker on the window,
// for each venue and course section, with r metres to go.
std::pair<int, int> Marker(int venue, int section, double r) {
    // Venue 0 gives window coordinates directly, at 5 metres a pixel across and 8.3 or 6.7 down:
    // section 0 at r = 1400 gives (239, 401), and at r = 0 gives (239 + 280, 401) = (519, 401).
    if (venue == 0) {
        switch (section) {
        case 0: return {239 + RoundEven((1400 - r) / 5), 401};
        case 1: return {419 + RoundEven((500 - r) / 5), 401};
        case 2: return {419, 341 + RoundEven((1000 - r) / 8.3)};
        case 3: return {419 + RoundEven((r - 1000) / 5), 341};
        case 4: return {379, 341 + RoundEven((1200 - r) / 8.3)};
        case 5: return {379 + RoundEven((r - 1200) / 5), 341};
        case 6: return {339, 341 + RoundEven((1400 - r) / 8.3)};
        case 7: return {339 + RoundEven((r - 1400) / 5), 341};
        case 8: return {539, 341 + RoundEven((r - 1600) / 6.7)};
        default: return {419 + RoundEven((2600 - r) / 5), 401};
        }
    }
    // Venue 1 adds an offset within the map to 239 or 331, then moves every x left by 52; section
    // 0 at r = 1800 gives (239 + 120 - 52, 341) = (307, 341).
    std::pair<int, int> p;
    switch (section) {
    case 0: p = {239 + RoundEven(120 + (1800 - r) / 5), 341}; break;
    case 1: p = {539, 331 + RoundEven(10 + (900 - r) / 6.7)}; break;
    case 2: p = {239 + RoundEven(300 - (500 - r) / 5), 401}; break;
    case 3: p = {379, 331 + RoundEven(70 - (2000 - r) / 5)}; break;
    case 4: p = {239 + RoundEven(320 - (2500 - r) / 5), 401}; break;
    case 5: p = {419, 331 + RoundEven(70 - (1800 - r) / 6.7)}; break;
    case 6: p = {239 + RoundEven(180 + (1400 - r) / 4.2), 341}; break;
    case 7: p = {239 + RoundEven(120 + (3700 - r) / 5), 341}; break;
    default: p = {539, 331 + RoundEven(10 + (2800 - r) / 6.7)}; break;
    }
    return {p.first - 52, p.second};
}

// The metres to go over which each section can be current: from where a
// race starts in it, or where the runner enters it, to where it is left, and
// a few metres beyond, because the section moves on only after the marker
// of a tick is drawn.
struct SectionSpan {
    int venue, section, fromR, toR;
};
// Only the low end of a span is widened, because metres to go shrink as the runner goes and that
// end is where the section is left.
constexpr int kOvershoot = 8;
constexpr SectionSpan kSpans[] = {
    {0, 0, 0, 1300},     {0, 1, 0, 906},      {0, 2, 506 - kOvershoot, 1002},  {0, 3, 1002 - kOvershoot, 1603},
    {0, 4, 706 - kOvershoot, 1202},           {0, 5, 1202 - kOvershoot, 2000}, {0, 6, 906 - kOvershoot, 1402},
    {0, 7, 1402 - kOvershoot, 2400},          {0, 8, 1603 - kOvershoot, 2002}, {0, 9, 2002 - kOvershoot, 3200},
    {1, 0, 902 - kOvershoot, 1800},           {1, 1, 501 - kOvershoot, 902},   {1, 2, 0, 501},
    {1, 3, 1702 - kOvershoot, 2000},          {1, 4, 1802 - kOvershoot, 2500}, {1, 5, 1401 - kOvershoot, 1802},
    {1, 6, 898 - kOvershoot, 1401},           {1, 7, 2802 - kOvershoot, 3200}, {1, 8, 2401 - kOvershoot, 2802},
};

TEST(CourseSheet, MapMarkersOfEverySectionFallOnTheDrawnTrack) {
    const auto& art = test::GeneratedCourseArt();
    for (const auto& span : kSpans) {
        // Venue 1's map lies kMapHeight below venue 0's on the sheet, and the map's top-left pixel
        // is taken as its ground colour.
        const int mapY = kMapY + kMapHeight * span.venue;
        const Pixel ground = Sheet().Get(kMapX, mapY);
        for (int r = span.fromR; r <= span.toR; ++r) {
            const auto [x, y] = Marker(span.venue, span.section, r);
            const int mx = x - 239, my = y - 331;  // the map is drawn at (239, 331)
            ASSERT_TRUE(mx >= 0 && my >= 0 && mx < kMapWidth && my < kMapHeight)
                << "venue " << span.venue << " section " << span.section << " r " << r;
            EXPECT_TRUE(art.mapTrack[static_cast<size_t>(span.venue)][static_cast<size_t>(my * kMapWidth + mx)])
                << "venue " << span.venue << " section " << span.section << " r " << r << " at " << mx << "," << my;
            // Besides the art's track mask, the sheet's own pixel there must differ from the
            // ground, so the track is visibly drawn under the marker.
            EXPECT_NE(Sheet().Get(kMapX + mx, mapY + my), ground);
        }
    }
}

// Each strip pixel must equal the one kStripPeriod to its right; the x bound stops before the
// shifted pixel would leave the strip.
TEST(CourseSheet, StripRepeatsEvery48Pixels) {
    for (int y = kStripY; y < kStripY + kStripHeight; ++y)
        for (int x = kStripX; x + kStripPeriod < kStripX + kStripWidth; ++x)
            ASSERT_EQ(Sheet().Get(x, y), Sheet().Get(x + kStripPeriod, y)) << x << "," << y;
}

// Where the mask at (mx, my) is white the picture at (ix, iy) must be black, and where it is black
// the picture must not be; a mask pixel of any other colour is a fault. At least one black mask
// pixel is required, so an all-white mask over a blank picture fails.
void ExpectExactMask(int ix, int iy, int mx, int my, int w, int h, const std::string& what) {
    int faults = 0, figure = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel m = Sheet().Get(mx + x, my + y), p = Sheet().Get(ix + x, iy + y);
            figure += m == kBlack;
            faults += !((m == kWhite && p == kBlack) || (m == kBlack && p != kBlack));
        }
    EXPECT_EQ(faults, 0) << what;
    EXPECT_GT(figure, 0) << what;
}

TEST(CourseSheet, MaskedPiecesHaveExactMasks) {
    // All signs share the one mask at kSignMaskX, each attendant frame has its own mask straight
    // below at kAttendantMaskY, and both lights share one mask.
    for (int k = 0; k < kSigns; ++k)
        ExpectExactMask(kSignX + kSignWidth * k, kSignY, kSignMaskX, kSignY, kSignWidth, kSignHeight, "sign " + std::to_string(k));
    for (int k = 0; k < kAttendantFrames; ++k)
        ExpectExactMask(kAttendantX + kAttendantWidth * k, kAttendantY, kAttendantX + kAttendantWidth * k, kAttendantMaskY,
                        kAttendantWidth, kAttendantHeight, "attendant " + std::to_string(k));
    ExpectExactMask(kStallX, kStallY, kStallMaskX, kStallY, kStallWidth, kStallHeight, "gate stall");
    ExpectExactMask(kLightX, kLightY, kLightMaskX, kLightY, kLightSize, kLightSize, "light off");
    ExpectExactMask(kLightX + kLightSize, kLightY, kLightMaskX, kLightY, kLightSize, kLightSize, "light on");
    ExpectExactMask(kMarkerX, kMarkerY, kMarkerMaskX, kMarkerY, kMarkerSize, kMarkerSize, "map marker");
    for (int venue = 0; venue < 2; ++venue)
        ExpectExactMask(kStartPointerX[venue], kStartPointerY, kStartPointerX[venue], kStartPointerMaskY, kStartPointerSize,
                        kStartPointerSize, "start pointer " + std::to_string(venue));
}

TEST(CourseSheet, OpaquePiecesAreFullyDrawn) {
    struct Region {
        const char* what;
        int x, y, w, h;
    };
    const Region regions[] = {
        {"finishing post", kPostX, kPostY, kPostWidth, kPostHeight},
        {"stamina full", kBarX, kBarFullY, kBarWidth, kBarHeight},
        {"stamina empty", kBarX, kBarEmptyY, kBarWidth, kBarHeight},
        {"steering icons", kSteerX, kSteerY, kSteerSize * kSteerIcons, kSteerSize},
        {"map of venue 0", kMapX, kMapY, kMapWidth, kMapHeight},
        {"map of venue 1", kMapX, kMapY + kMapHeight, kMapWidth, kMapHeight},
        {"progress fill", kProgressFillX, kProgressFillY, kProgressFillWidth, kProgressFillHeight},
        {"gauge panel", kGaugePanelX, kGaugePanelY, kGaugePanelWidth, kGaugePanelHeight},
        {"pace target", kTargetX, kTargetY, kTargetWidth, kTargetHeight},
        {"gauge bar", kGaugeBarX, kGaugeBarY, kGaugeBarWidth, kGaugeBarHeight},
    };
    for (const auto& r : regions) {
        int black = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) black += Sheet().Get(x, y) == kBlack;
        EXPECT_EQ(black, 0) << r.what;
    }
    // The progress frame: a border two pixels wide around the black 200 x 20
    // that the fill is copied into at (220, 230) when the frame is at (218, 228).
    for (int y = 0; y < kProgressFrameHeight; ++y)
        for (int x = 0; x < kProgressFrameWidth; ++x) {
            const bool inside = x >= 2 && y >= 2 && x < kProgressFrameWidth - 2 && y < kProgressFrameHeight - 2;
            EXPECT_EQ(Sheet().Get(kProgressFrameX + x, kProgressFrameY + y) == kBlack, inside) << x << "," << y;
        }
}

TEST(CourseSheet, StaminaBarsFillTheirWholeLength) {
    // A horse after two whip stages has 199 pixels of bar.
    EXPECT_NE(Sheet().Get(kBarX + 198, kBarFullY + 4), kBlack);
    // The empty bar must differ from the full one at column 198, so each bar is drawn out to its
    // 199th pixel.
    EXPECT_NE(Sheet().Get(kBarX + 198, kBarEmptyY + 4), Sheet().Get(kBarX + 198, kBarFullY + 4));
}

}  // namespace
}  // namespace qr
