#include "presentation/RaceFrame.h"
#include "presentation/RaceHints.h"

#include "frame/Game.h"
#include "presentation/RaceViewGeometry.h"
#include "util/Utf8.h"
#include "util/Language.h"
#include "util/Numerals.h"

namespace qr {

namespace {

constexpr int kTaughtStarts = 3;

// Each hint names the control of the device the player last used.
constexpr const char* kGateHintMouse = "マウスを上下に動かしてスタート！";
constexpr const char* kGateHintPad = "右スティックを上下させてスタート！";
constexpr const char* kPauseHintKeys = "F12で再開";
constexpr const char* kPauseHintPad = "STARTボタンで再開";

constexpr double kGateHintPoints = 20;
constexpr int kGateHintTop = kStripTop + kStripHeight - 38;  // above the near rail's posts

constexpr double kPauseHintPoints = 20;
constexpr int kPauseHintTop = 256;  // under "Pause" (72 points at y 150) and the centred crosshair
constexpr int kPauseCentreX = 320;

// The place box stands where the status panel's row meets the title band's
// end, right-aligned with the distance box below it.
constexpr int kPlaceBoxLeft = 476, kPlaceBoxTop = 72, kPlaceBoxRight = 558, kPlaceBoxBottom = 93;
constexpr double kPlacePoints = 14;

}  // namespace

bool TeachesTheStart(const Game& game, bool afterParade) {
    return afterParade || game.world.jockeys[kPlayerJockey].careerRides < kTaughtStarts;
}

void CaptureHints(const Game& game, RaceFrame& frame) {
    const RaceField& field = game.field;
    const bool inTheGate = game.startHint && field.PlayerRides() && field[field.playerRunner].position == 0;
    frame.gateHint = !inTheGate ? nullptr : Tr(game.PadInUse() ? kGateHintPad : kGateHintMouse);
    frame.playerPlace = field[field.leader].position > 0 ? field.playerPlace : 0;
}

void DrawGateHint(Game& game, const RaceFrame& frame) {
    if (!frame.gateHint) return;
    // Inside the strip: the view beside it is not drawn again while the hint stands.
    game.PrintOutlinedCentred(frame.gateHint, kGateHintPoints, kStripLeft + kStripShownWidth / 2, kGateHintTop,
                              kStripLeft + kStripShownWidth);
}

void DrawPauseHint(Game& game) {
    game.PrintOutlinedCentred(Tr(game.PadInUse() ? kPauseHintPad : kPauseHintKeys), kPauseHintPoints, kPauseCentreX,
                              kPauseHintTop);
}

void DrawPlayerPlace(Game& game, const RaceFrame& frame) {
    if (frame.playerPlace <= 0) return;
    game.FillBox(kPlaceBoxLeft, kPlaceBoxTop, kPlaceBoxRight, kPlaceBoxBottom, kBlack);
    game.DrawBox(kPlaceBoxLeft, kPlaceBoxTop, kPlaceBoxRight, kPlaceBoxBottom, kWhite);
    const std::string text = InEnglish() ? EnglishOrdinal(frame.playerPlace) : utf8::FullWidthDigits(frame.playerPlace) + "番手";
    const int width = game.font ? game.font->TextWidth(text, kPlacePoints) : 0;
    game.PrintText(text, kPlacePoints, kWhite, kPlaceBoxRight - 4 - width, kPlaceBoxTop + 2);
}

}  // namespace qr
