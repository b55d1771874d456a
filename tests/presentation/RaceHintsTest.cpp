#include <gtest/gtest.h>

#include <vector>

#include "presentation/RaceFrame.h"
#include "presentation/RaceHints.h"
#include "presentation/RaceViewGeometry.h"
#include "race/RaceTestSupport.h"
#include "support/GameFixture.h"

namespace qr {
namespace {

struct Area {
    int left, top, right, bottom;  // right and bottom exclusive
};

class RaceHints : public test::GameFixture {
protected:
    RaceHints() {
        game->field = test::MakeField(4);
        game->field.playerRunner = 0;
        game->ClearWindow();
    }

    // The pad moves (in use), or the mouse does (the pad no longer in use).
    void UsePad(bool pad) {
        if (pad) {
            game->OnPadAxis(PadAxis::RightY, 30000);
            game->OnPadAxis(PadAxis::RightY, 0);
        } else {
            game->OnMouseMove(Point{10, 10});
        }
        ASSERT_EQ(game->PadInUse(), pad);
        game->ClearWindow();
    }

    // Pixels that are no longer black, and whether all of them lie inside `area`.
    std::pair<int, bool> Drawn(const Area& area) const {
        int drawn = 0;
        bool inside = true;
        for (int y = 0; y < Game::kHeight; ++y)
            for (int x = 0; x < Game::kWidth; ++x) {
                if (game->window.Get(x, y) == kBlack) continue;
                ++drawn;
                inside = inside && x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            }
        return {drawn, inside};
    }
};

// What the tick would take into the frame for the hints, as the game stands.
RaceFrame Hints(const Game& game) {
    RaceFrame frame;
    CaptureHints(game, frame);
    return frame;
}

constexpr Area kStrip{kStripLeft, kStripTop, kStripLeft + kStripShownWidth, kStripTop + kStripHeight};

TEST_F(RaceHints, TheStartIsTaughtAfterAParadeAndInTheFirstThreeStartsOfACareer) {
    struct Case {
        int careerRides;
        bool afterParade;
        bool taught;
    };
    const Case cases[] = {{0, false, true}, {2, false, true}, {3, false, false}, {40, false, false}, {40, true, true}};
    for (const Case& c : cases) {
        game->world.jockeys[kPlayerJockey].careerRides = c.careerRides;
        EXPECT_EQ(TeachesTheStart(*game, c.afterParade), c.taught) << c.careerRides << " " << c.afterParade;
    }
}

TEST_F(RaceHints, TheGateHintStandsInTheStripOnlyWhileTheTaughtHorseIsInTheGate) {
    game->startHint = true;
    DrawGateHint(*game, Hints(*game));
    const auto [drawn, inside] = Drawn(kStrip);
    EXPECT_GT(drawn, 500);
    EXPECT_TRUE(inside);

    game->ClearWindow();
    game->startHint = false;
    DrawGateHint(*game, Hints(*game));
    EXPECT_EQ(Drawn(kStrip).first, 0);

    game->startHint = true;
    game->field[0].position = 1;  // away
    DrawGateHint(*game, Hints(*game));
    EXPECT_EQ(Drawn(kStrip).first, 0);
}

// With the pad in use the hints name its controls, in the same places as the
// mouse's and the keys' words.
TEST_F(RaceHints, TheHintsNameThePadsControlsWhileThePadIsInUseInTheSamePlaces) {
    const Area underPause{200, 246, 440, kStripTop + kStripHeight};
    game->startHint = true;
    struct Shown {
        Surface gate, pause;
    };
    std::vector<Shown> shown;
    for (const bool pad : {false, true}) {
        UsePad(pad);
        DrawGateHint(*game, Hints(*game));
        const auto [gateDrawn, gateInside] = Drawn(kStrip);
        EXPECT_GT(gateDrawn, 500) << pad;
        EXPECT_TRUE(gateInside) << pad;
        const Surface gate = game->window;

        game->ClearWindow();
        DrawPauseHint(*game);
        const auto [pauseDrawn, pauseInside] = Drawn(underPause);
        EXPECT_GT(pauseDrawn, 200) << pad;
        EXPECT_TRUE(pauseInside) << pad;
        shown.push_back({gate, game->window});
    }
    EXPECT_NE(shown[0].gate.Pixels(), shown[1].gate.Pixels());
    EXPECT_NE(shown[0].pause.Pixels(), shown[1].pause.Pixels());
}

// The gate hint's words are those of the tick that took it into the frame.
TEST_F(RaceHints, TheGateHintKeepsTheWordsOfItsTick) {
    game->startHint = true;
    UsePad(true);
    const RaceFrame byPad = Hints(*game);
    DrawGateHint(*game, byPad);
    const Surface padWords = game->window;

    UsePad(false);
    DrawGateHint(*game, byPad);
    EXPECT_EQ(game->window.Pixels(), padWords.Pixels());
    game->ClearWindow();
    DrawGateHint(*game, Hints(*game));
    EXPECT_NE(game->window.Pixels(), padWords.Pixels());
}

TEST_F(RaceHints, ThePlaceShowsAboveTheDistanceOnceTheFieldHasLeftTheGate) {
    const Area aboveDistance{kStripLeft + kStripShownWidth - 90, 70, kStripLeft + kStripShownWidth, 98};
    game->field.playerPlace = 3;
    DrawPlayerPlace(*game, Hints(*game));  // everyone still in the gate
    EXPECT_EQ(Drawn(aboveDistance).first, 0);

    test::Place(game->field, 2, 40, 20);
    DrawPlayerPlace(*game, Hints(*game));
    const auto [drawn, inside] = Drawn(aboveDistance);
    EXPECT_GT(drawn, 200);
    EXPECT_TRUE(inside);

    game->ClearWindow();
    game->field.playerPlace = 0;  // not ridden
    DrawPlayerPlace(*game, Hints(*game));
    EXPECT_EQ(Drawn(aboveDistance).first, 0);
}

}  // namespace
}  // namespace qr
