#include <gtest/gtest.h>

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

TEST_F(RaceHints, ThePauseHintStandsUnderPause) {
    DrawPauseHint(*game);
    const auto [drawn, inside] = Drawn(Area{200, 246, 440, kStripTop + kStripHeight});
    EXPECT_GT(drawn, 200);
    EXPECT_TRUE(inside);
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
