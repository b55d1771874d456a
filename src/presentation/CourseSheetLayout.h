#pragma once
// Regions of the course sheet (picBACK, copied into CourseSurface at
// start-up): the race view and its panels read them, tools/assetgen draws
// them, so both sides take them from here.

namespace qr {

namespace course {
constexpr int kWidth = 950, kHeight = 254;
constexpr int kStripX = 0, kStripY = 12, kStripWidth = 335, kStripHeight = 200, kStripPeriod = 48;
constexpr int kPostX = 0, kPostY = 212, kPostWidth = 5, kPostHeight = 22;
constexpr int kSignX = 34, kSignY = 212, kSignWidth = 11, kSignHeight = 22, kSigns = 5, kSignMaskX = 89;
constexpr int kAttendantX = 100, kAttendantY = 212, kAttendantMaskY = 233, kAttendantWidth = 13, kAttendantHeight = 21,
              kAttendantFrames = 4;
constexpr int kStallX = 152, kStallMaskX = 202, kStallY = 212, kStallWidth = 50, kStallHeight = 42;
constexpr int kBarX = 280, kBarFullY = 212, kBarEmptyY = 221, kBarWidth = 199, kBarHeight = 9;
constexpr int kLightX = 280, kLightY = 230, kLightMaskX = 308, kLightSize = 14;
constexpr int kSteerX = 322, kSteerY = 230, kSteerSize = 15, kSteerIcons = 6;
constexpr int kMarkerX = 480, kMarkerMaskX = 490, kMarkerY = 0, kMarkerSize = 10;
constexpr int kMapX = 480, kMapY = 10, kMapWidth = 320, kMapHeight = 80;  // venue v at y kMapY + 80 v
constexpr int kProgressFrameX = 480, kProgressFrameY = 170, kProgressFrameWidth = 204, kProgressFrameHeight = 24;
constexpr int kProgressFillX = 480, kProgressFillY = 194, kProgressFillWidth = 200, kProgressFillHeight = 20;
// The pointer beside the player's frame at the start: venue 1 at x 684, venue 0 at 699.
constexpr int kStartPointerX[2] = {699, 684};
constexpr int kStartPointerY = 170, kStartPointerMaskY = 185, kStartPointerSize = 15;
constexpr int kGaugePanelX = 480, kGaugePanelY = 214, kGaugePanelWidth = 177, kGaugePanelHeight = 40;
constexpr int kTargetX = 660, kTargetY = 214, kTargetWidth = 6, kTargetHeight = 14;
constexpr int kGaugeBarX = 660, kGaugeBarY = 240, kGaugeBarWidth = 101, kGaugeBarHeight = 8;
// Where the parade draws its two bars on the panel.
constexpr int kWillingnessBarX = 72, kWillingnessBarY = 6, kPaceBarX = 72, kPaceBarY = 25;
}  // namespace course

}  // namespace qr
