#include "presentation/RaceScreen.h"

#include <algorithm>
#include <utility>

#include "frame/Game.h"
#include "presentation/RaceHints.h"
#include "presentation/ShownRace.h"

namespace qr {

namespace {

constexpr int kUnknownRefreshHz = 60;

uint32_t FramePeriodMs(const DisplayTiming& timing) {
    const int hz = timing.refreshHz > 0 ? timing.refreshHz : kUnknownRefreshHz;
    return std::max<uint32_t>(1, static_cast<uint32_t>(1000 / hz));
}

// "Pause" once over the standing picture; the picture and the clock stand.
void HoldForPause(Game& game) {
    if (game.input.pauseState == 1) {
        game.PrintOutlined("Pause", 72, 200, 150);
        DrawPauseHint(game);
        game.input.pauseState = 2;
        game.Refresh();
    }
    game.raceScreen.frozen = true;
}

// After a pause the picture goes on from where it stood: in the stepped look
// the next tick comes a whole tick later, as it would have.
void ResumeAfterPause(Game& game) {
    RaceScreen& screen = game.raceScreen;
    screen.frozen = false;
    screen.clock.ResumeAt(game.Now(), game.steppedRaces ? 0.0 : screen.shownAlpha);
    screen.nextFrameAt = game.Now();
}

// Runs one due tick; false when the scene has ended, the program quits or a
// pause stops the ticks.
bool RunDueTick(Game& game, const std::function<bool()>& tick, bool& ended) {
    if (game.QuitRequested()) {
        ended = true;
        return false;
    }
    if (game.input.pauseState != 0) {
        HoldForPause(game);
        ended = true;
        return false;
    }
    game.raceScreen.clock.Take(game.Now());
    if (!tick()) {
        ended = true;
        return false;
    }
    return true;
}

// Headless: nothing is shown between ticks, so each tick is waited for and
// gets its picture then, as many pictures as ticks.
void RunOnDemand(Game& game, const std::function<bool()>& tick) {
    bool ended = false;
    while (!ended) {
        game.sound.PollMusic();
        game.platform.WaitUntil(game.raceScreen.clock.NextDue());
        game.DoEvents();
        if (RunDueTick(game, tick, ended)) ShowRaceFrameNow(game);
    }
}

// A live display: the ticks that are due, then a picture when the display
// is ready for the next one; the game's loop sleeps until then.
void RunLive(Game& game, const std::function<bool()>& tick) {
    RaceScreen& screen = game.raceScreen;
    game.sound.PollMusic();
    game.DoEvents();
    bool ended = false, ticked = false;
    while (screen.clock.Due(game.Now())) {
        if (!RunDueTick(game, tick, ended)) return;
        ticked = true;
    }
    if (game.input.pauseState != 0) {
        HoldForPause(game);
        return;
    }
    if (game.steppedRaces || screen.standing) {
        if (ticked && !screen.standing) ShowRaceFrame(game, 1.0);
        return;
    }
    const uint32_t now = game.Now();
    if (static_cast<int32_t>(now - screen.nextFrameAt) < 0) return;
    ShowRaceFrameNow(game);
    // The pictures keep the display's rhythm; one that came late starts it again.
    const uint32_t period = FramePeriodMs(game.platform.Timing());
    screen.nextFrameAt += period;
    if (static_cast<int32_t>(game.Now() - screen.nextFrameAt) >= 0) screen.nextFrameAt = game.Now() + period;
}

}  // namespace

bool DrawsBetweenTicks(Game& game) { return !game.steppedRaces && !game.platform.Timing().onDemand; }

namespace {

// Draws at the display's rate the picture `alpha` of the way from start to
// due, until due, as long as goOn holds.
void GlideUntil(Game& game, const BetweenFrames& between) {
    const uint32_t period = FramePeriodMs(game.platform.Timing());
    const double span = static_cast<double>(between.due - between.start);
    while (static_cast<int32_t>(game.Now() - between.due) < 0 && between.goOn()) {
        between.draw(span > 0 ? std::min(1.0, static_cast<double>(game.Now() - between.start) / span) : 1.0);
        const uint32_t next = game.Now() + period;
        game.platform.WaitUntil(static_cast<int32_t>(next - between.due) < 0 ? next : between.due);
    }
}

double AlphaBetween(const BetweenFrames& between, uint32_t now) {
    const int32_t since = static_cast<int32_t>(now - between.start);
    const int32_t span = static_cast<int32_t>(between.due - between.start);
    if (since <= 0 || span <= 0) return span <= 0 ? 1.0 : 0.0;
    return std::min(1.0, static_cast<double>(since) / span);
}

}  // namespace

void WaitGliding(Game& game, uint32_t ms, const std::function<void(double alpha)>& draw,
                 const std::function<bool()>& goOn) {
    std::optional<BetweenFrames>& between = game.raceScreen.between;
    if (!game.steppedRaces) between = BetweenFrames{game.lastTick, game.lastTick + ms, draw, goOn};
    if (between && DrawsBetweenTicks(game)) GlideUntil(game, *between);
    WaitForRaceTick(game, ms);
    between.reset();
}

void BeginRaceScreen(Game& game, uint8_t scene, RacePicture picture, const RaceFrame& first, uint32_t periodMs) {
    RaceScreen& screen = game.raceScreen;
    screen.scene = scene;
    screen.picture = std::move(picture);
    screen.previous = first;
    screen.current = first;
    screen.captures = 0;
    screen.frozen = false;
    screen.standing = false;
    screen.shownAlpha = 1;
    screen.clock.Restart(game.Now(), periodMs);
    screen.nextFrameAt = game.Now();
}

bool RaceScreenShown(const Game& game) {
    return game.raceScreen.picture && game.sceneCode == game.raceScreen.scene;
}

void EndRaceScreen(Game& game) {
    game.raceScreen.picture = nullptr;
    game.raceScreen.frozen = false;
}

void CaptureTick(Game& game, const RaceFrame& frame) {
    RaceScreen& screen = game.raceScreen;
    screen.previous = std::exchange(screen.current, frame);
    ++screen.captures;
    screen.standing = false;
}

void StandOnLastTick(Game& game) {
    RaceScreen& screen = game.raceScreen;
    if (screen.standing) return;
    ShowRaceFrame(game, 1.0);
    screen.previous = screen.current;
    screen.standing = true;
}

void DrawRaceFrame(Game& game, double alpha) {
    RaceScreen& screen = game.raceScreen;
    if (!screen.picture || screen.captures == 0) return;
    screen.picture(game, Blend(screen.previous, screen.current, alpha));
    screen.shownAlpha = alpha;
}

void ShowRaceFrame(Game& game, double alpha) {
    if (!game.raceScreen.picture || game.raceScreen.captures == 0) return;
    DrawRaceFrame(game, alpha);
    game.Refresh();
}

void ShowRaceFrameNow(Game& game) {
    ShowRaceFrame(game, game.steppedRaces ? 1.0 : game.raceScreen.clock.Alpha(game.Now()));
}

void RedrawRaceFrameForShot(Game& game) {
    if (game.steppedRaces) return;
    if (const auto& between = game.raceScreen.between; between && between->goOn()) {
        between->draw(AlphaBetween(*between, game.Now()));
        return;
    }
    if (!RaceScreenShown(game) || game.raceScreen.frozen || game.raceScreen.standing) return;
    ShowRaceFrameNow(game);
}

void RunRaceScreenTicks(Game& game, const std::function<bool()>& tick) {
    if (game.input.pauseState != 0) {
        HoldForPause(game);
        return;
    }
    if (game.raceScreen.frozen) ResumeAfterPause(game);
    if (game.platform.Timing().onDemand) RunOnDemand(game, tick);
    else RunLive(game, tick);
}

bool RecordRaceScreenFrame(Game& game, const std::function<bool()>& tick) {
    RaceScreen& screen = game.raceScreen;
    while (screen.clock.Due(game.Now())) {
        screen.clock.Take(game.Now());
        if (!tick()) return false;
    }
    DrawRaceFrame(game, screen.clock.Alpha(game.Now()));
    return true;
}

uint32_t RaceScreenIdle(Game& game) {
    const RaceScreen& screen = game.raceScreen;
    // Paused or minimised, only the keys and the window matter.
    if (screen.frozen || game.input.pauseState != 0 || game.input.suspended) return 20;
    if (screen.standing) return 5;
    const uint32_t now = game.Now();
    uint32_t wake = screen.clock.NextDue();
    if (!game.steppedRaces && static_cast<int32_t>(screen.nextFrameAt - wake) < 0) wake = screen.nextFrameAt;
    // Never less than a millisecond: a step that does not take its due tick
    // (a replay stopped meanwhile) must not keep the loop spinning.
    const int32_t wait = static_cast<int32_t>(wake - now);
    return wait > 1 ? static_cast<uint32_t>(wait) : 1;
}

}  // namespace qr
