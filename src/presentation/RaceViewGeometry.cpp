#include "presentation/RaceViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "presentation/CourseSheetLayout.h"
#include "presentation/RaceFrame.h"
#include "util/Rounding.h"

namespace qr {

int PixelOf(double metres) { return static_cast<int>(std::lround(kPixelsPerMetre * metres)); }

int BackgroundShift(double followedPosition, int viewOffset) {
    if (followedPosition < 0) return 0;
    const int shift = (PixelOf(followedPosition) + kCentredViewOffset - viewOffset) % course::kStripPeriod;
    return shift < 0 ? shift + course::kStripPeriod : shift;
}

// --- runners ------------------------------------------------------------------

namespace {

// Sprite rows by riding action (rows) and stride (columns): the hands move
// with the stride when pushing and driving, the whip comes down in the second
// half of the stride, and a restrained horse has its own four rows.
constexpr int kGallopRows[6][4] = {
    {0, 1, 2, 3},      // hands still
    {4, 5, 2, 3},      // push
    {6, 5, 2, 3},      // drive
    {7, 8, 9, 10},     // shoulder whip
    {7, 8, 11, 12},    // whip
    {13, 14, 15, 16},  // restrain (and eased up past the line)
};

}  // namespace

int GallopRow(int urgeState, int strideFrame) {
    const int action = urgeState >= kHandsStill && urgeState <= kRestrain ? urgeState : kHandsStill;
    return kGallopRows[action][strideFrame & 3];
}

int SpriteRowOf(const Runner& r, int mode) {
    if (r.position == 0) return kStandingRow;
    // A horse led by an attendant walks (its stride counts 0..2 then).
    if (mode == kViewParade && r.motivation == 100) return kStandingRow + (r.strideFrame % 3 + 3) % 3;
    return GallopRow(r.urgeState, r.strideFrame);
}

RunnerOrder BackToFront(int venue, const std::array<int, kMaxRunners>& lanes, int count) {
    RunnerOrder order;
    const bool farSideLow = venue == 0;
    for (int i = 0; i < count && i < kMaxRunners; ++i) {
        const int lane = lanes[static_cast<size_t>(i)];
        // After every runner already listed in front of it or level with it.
        int at = order.count;
        while (at > 0) {
            const int before = lanes[static_cast<size_t>(order.runner[static_cast<size_t>(at - 1)])];
            if (farSideLow ? before <= lane : before >= lane) break;
            --at;
        }
        for (int k = order.count; k > at; --k) order.runner[static_cast<size_t>(k)] = order.runner[static_cast<size_t>(k - 1)];
        order.runner[static_cast<size_t>(at)] = i;
        ++order.count;
    }
    return order;
}

RunnerOrder BackToFront(const RaceField& field) {
    std::array<int, kMaxRunners> lanes{};
    const int count = std::min(field.lastRunner + 1, kMaxRunners);
    for (int i = 0; i < count; ++i) lanes[static_cast<size_t>(i)] = field[i].lane;
    return BackToFront(field.venue, lanes, count);
}

// --- the depth sweep ------------------------------------------------------------

namespace {

// Gate stalls stand every ten lanes, one in front of each starting lane.
constexpr int kStallSpacing = 10;
constexpr int kLastStallLane = 150;

int WholeLane(double lane) { return static_cast<int>(std::lround(lane)); }

class DepthSweep {
public:
    DepthSweep(const RaceFrame& frame, std::vector<ViewItem>& items) : frame_(frame), items_(items) {
        venue_ = frame.venue;
        step_ = venue_ == 0 ? 1 : -1;
        viewOffset_ = static_cast<int>(std::lround(frame.viewOffset));
        const double followedPosition =
            frame.followed >= 0 ? frame.runners[static_cast<size_t>(frame.followed)].position : 0;
        camera_ = CameraPosition(followedPosition);
        // The parade shows every attendant; the race only the catchers by the
        // gate, until the field is well away.
        if (frame.mode == kViewParade) lastSlot_ = kAttendantSlots - 1;
        else lastSlot_ = followedPosition < kAttendantsUntil ? frame.lastRunner : -1;
        stalls_ = frame.mode == kViewParade || followedPosition < kStallsUntil;
        const int gate = frame.mode == kViewParade ? kParadeGatePosition : 0;
        stallX_ = viewOffset_ - 4 + kPixelsPerMetre * gate - PixelOf(followedPosition);
        for (int i = 0; i <= frame.lastRunner; ++i)
            lanes_[static_cast<size_t>(i)] = WholeLane(frame.runners[static_cast<size_t>(i)].lane);
        for (size_t s = 0; s < slotLanes_.size(); ++s) slotLanes_[s] = WholeLane(frame.attendants[s].lane);
    }

    void Run() {
        items_.clear();
        const RunnerOrder order = BackToFront(venue_, lanes_, frame_.lastRunner + 1);
        int from = kBackDepth[venue_];
        for (int k = 0; k < order.count; ++k) {
            const int runner = order.runner[static_cast<size_t>(k)];
            int depth = lanes_[static_cast<size_t>(runner)];
            // Level runners: the later gate goes in front, so the earlier one
            // is drawn a step further back, before the pieces of their lane.
            if (k + 1 < order.count && lanes_[static_cast<size_t>(order.runner[static_cast<size_t>(k + 1)])] == depth)
                depth -= step_;
            SweepTo(from, depth);
            from = depth;
            AddRunner(runner);
        }
        SweepTo(from, kFrontDepth[venue_]);
    }

private:
    void SweepTo(int from, int to) {
        for (int v = from; step_ > 0 ? v <= to : v >= to; v += step_) AddLayer(v);
    }

    void AddLayer(int depth) {
        for (int s = 0; s <= lastSlot_; ++s) {
            if (slotLanes_[static_cast<size_t>(s)] != depth) continue;
            const AttendantPose& slot = frame_.attendants[static_cast<size_t>(s)];
            items_.push_back({ViewPiece::Attendant, s, TrackX(viewOffset_, camera_, slot.x), AttendantY(venue_, depth),
                              slot.frame % course::kAttendantFrames});
        }
        const int stallLane = depth - step_;
        if (stalls_ && stallLane >= 0 && stallLane <= kLastStallLane && stallLane % kStallSpacing == 0) {
            const int y = venue_ == 0 ? stallLane - 2 : 150 - stallLane;
            items_.push_back({ViewPiece::Stall, stallLane, stallX_, y, 0});
        }
    }

    void AddRunner(int i) {
        const RunnerPose& r = frame_.runners[static_cast<size_t>(i)];
        items_.push_back({ViewPiece::Runner, i, TrackX(viewOffset_, camera_, r.position),
                          RunnerY(venue_, lanes_[static_cast<size_t>(i)]), r.row});
    }

    const RaceFrame& frame_;
    std::vector<ViewItem>& items_;
    int venue_ = 0;
    int step_ = 1;
    int viewOffset_ = 0;
    double camera_ = 0;
    int lastSlot_ = -1;
    bool stalls_ = false;
    int stallX_ = 0;
    std::array<int, kMaxRunners> lanes_{};
    std::array<int, kAttendantSlots> slotLanes_{};
};

}  // namespace

void PlanDepthSweep(const RaceFrame& frame, std::vector<ViewItem>& items) { DepthSweep(frame, items).Run(); }

void PlanDepthSweep(const RaceField& field, int mode, int viewOffset, std::vector<ViewItem>& items) {
    CaptureView view;
    view.mode = mode;
    view.viewOffset = viewOffset;
    PlanDepthSweep(Capture(field, view), items);
}

// --- spread chart ---------------------------------------------------------------

int SpreadChartWidth(double smallest, double largest) {
    return 3 + static_cast<int>(Int((largest - smallest) / kChartMetresPerPixel));
}

StripPoint SpreadDot(int venue, double position, double lane, double smallest) {
    const int x = static_cast<int>(Int((position - smallest) / kChartMetresPerPixel));
    const double y = venue == 0 ? lane / 3.0 + 145 : 195 - lane / 3.0;
    return {x, static_cast<int>(Int(y))};
}

// --- status panel ---------------------------------------------------------------

int SteeringIcon(int venue, int steer, int urgeState) {
    // Icon 0 points up the screen, icon 1 down: inward is up on venue 0 and
    // down on venue 1.
    int icon = 2;
    if (steer == kInward) icon = venue == 0 ? 0 : 1;
    else if (steer == kOutward) icon = venue == 0 ? 1 : 0;
    return urgeState == kRestrain ? icon + 3 : icon;
}

int StaminaBarWidth(int whipLevel) {
    const int stages = whipLevel < 0 ? 0 : whipLevel > 2 ? 2 : whipLevel;
    return 99 + 50 * stages;
}

int StaminaFillWidth(double stamina, int whipLevel) {
    if (!(stamina > 0)) return 0;
    const long long width = RoundEven(stamina - 1);
    const int bar = StaminaBarWidth(whipLevel);
    return width < 0 ? 0 : width > bar ? bar : static_cast<int>(width);
}

std::string DistanceText(int32_t metres) {
    char text[16];
    std::snprintf(text, sizeof text, "%4d", static_cast<int>(metres));
    return text;
}

namespace {

int Along(double metres) { return static_cast<int>(RoundEven(metres)); }

// The map of venue 0: the home straight along the bottom (y 401), the back
// straights along the top (y 341) and the bends between them.
std::optional<StripPoint> MarkerVenue0(int section, double r) {
    switch (section) {
    case 0: return StripPoint{239 + Along((1400 - r) / 5), 401};
    case 1: return StripPoint{419 + Along((500 - r) / 5), 401};
    case 2: return StripPoint{419, 341 + Along((1000 - r) / 8.3)};
    case 3: return StripPoint{419 + Along((r - 1000) / 5), 341};
    case 4: return StripPoint{379, 341 + Along((1200 - r) / 8.3)};
    case 5: return StripPoint{379 + Along((r - 1200) / 5), 341};
    case 6: return StripPoint{339, 341 + Along((1400 - r) / 8.3)};
    case 7: return StripPoint{339 + Along((r - 1400) / 5), 341};
    case 8: return StripPoint{539, 341 + Along((r - 1600) / 6.7)};
    case 9: return StripPoint{419 + Along((2600 - r) / 5), 401};
    default: return std::nullopt;
    }
}

// The map of venue 1 as drawn on the sheet, before it is moved into place.
std::optional<StripPoint> MarkerVenue1(int section, double r) {
    switch (section) {
    case 0: return StripPoint{239 + Along(120 + (1800 - r) / 5), 341};
    case 1: return StripPoint{539, 331 + Along(10 + (900 - r) / 6.7)};
    case 2: return StripPoint{239 + Along(300 - (500 - r) / 5), 401};
    case 3: return StripPoint{379, 331 + Along(70 - (2000 - r) / 5)};
    case 4: return StripPoint{239 + Along(320 - (2500 - r) / 5), 401};
    case 5: return StripPoint{419, 331 + Along(70 - (1800 - r) / 6.7)};
    case 6: return StripPoint{239 + Along(180 + (1400 - r) / 4.2), 341};
    case 7: return StripPoint{239 + Along(120 + (3700 - r) / 5), 341};
    case 8: return StripPoint{539, 331 + Along(10 + (2800 - r) / 6.7)};
    default: return std::nullopt;  // 255: no marker
    }
}

constexpr int kVenue1MapShift = -52;

}  // namespace

std::optional<StripPoint> CourseMarker(int venue, int section, double togo) {
    if (venue == 0) return MarkerVenue0(section, togo);
    std::optional<StripPoint> marker = MarkerVenue1(section, togo);
    if (marker) marker->x += kVenue1MapShift;
    return marker;
}

}  // namespace qr
