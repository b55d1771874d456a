#include "presentation/RaceHints.h"

#include "frame/Game.h"
#include "presentation/RaceViewGeometry.h"
#include "util/Utf8.h"

namespace qr {

namespace {

constexpr int kTaughtStarts = 3;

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

void DrawGateHint(Game& game) {
    const RaceField& field = game.field;
    if (!game.startHint || !field.PlayerRides() || field[field.playerRunner].position != 0) return;
    game.PrintOutlinedCentred("マウスを上下に動かしてスタート！", kGateHintPoints, kStripLeft + kStripShownWidth / 2,
                              kGateHintTop);
}

void DrawPauseHint(Game& game) { game.PrintOutlinedCentred("F12で再開", kPauseHintPoints, kPauseCentreX, kPauseHintTop); }

void DrawPlayerPlace(Game& game) {
    const RaceField& field = game.field;
    if (field.playerPlace <= 0 || field[field.leader].position <= 0) return;
    game.FillBox(kPlaceBoxLeft, kPlaceBoxTop, kPlaceBoxRight, kPlaceBoxBottom, kBlack);
    game.DrawBox(kPlaceBoxLeft, kPlaceBoxTop, kPlaceBoxRight, kPlaceBoxBottom, kWhite);
    const std::string text = utf8::FullWidthDigits(field.playerPlace) + "番手";
    const int width = game.font ? game.font->TextWidth(text, kPlacePoints) : 0;
    game.PrintText(text, kPlacePoints, kWhite, kPlaceBoxRight - 4 - width, kPlaceBoxTop + 2);
}

}  // namespace qr
