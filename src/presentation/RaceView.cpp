#include "presentation/RaceView.h"

#include "frame/Game.h"

namespace qr {

// Interim: an empty strip until the race view is built.
int DrawRaceView(Game& game, int /*mode*/) { return game.input.viewOffset; }
void DrawStatusPanel(Game& /*game*/, int /*runner*/, int /*steer*/) {}
void DrawCourseMap(Game& /*game*/, int32_t /*position*/) {}
void HorseInfoAnimation(Game& /*game*/) {}

}  // namespace qr
