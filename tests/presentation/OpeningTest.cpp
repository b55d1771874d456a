#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/Bmp.h"

#include <sstream>
#include <utility>
#include <vector>

#include "frame/Screens.h"
#include "presentation/Opening.h"
#include "presentation/Sheets.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "season/WorldJson.h"
#include "support/GameFixture.h"
#include "util/Utf8.h"

namespace qr {
namespace {

using test::GameFixture;

struct StageRun {
    int32_t stage;
    int frames;
    uint32_t waitMs;
    bool operator==(const StageRun&) const = default;
};

// Plays the opening frame by frame, as its step would, and notes each stage
// with the number of frames it lasted and the wait it asked for.
std::vector<StageRun> PlayThrough(Game& game) {
    std::vector<StageRun> runs;
    Opening opening(game);
    for (int guard = 0; guard < 5000 && !opening.Ended(); ++guard) {
        const int32_t stage = game.openingStage;
        const OpeningFrame frame = opening.RunFrame();
        opening.Show(frame.show);
        if (runs.empty() || runs.back().stage != stage) runs.push_back({stage, 0, frame.waitMs});
        runs.back().frames += 1;
    }
    EXPECT_TRUE(opening.Ended());
    return runs;
}

// The game as start-up leaves it: its surfaces, sheets and rosters.
class OpeningTest : public GameFixture {
protected:
    OpeningTest() {
        CreateOffscreenSurfaces(*game);
        LoadSheets(*game);
        FillRosters(game->world);
    }
    void Start() {
        StartOpening(*game);
        ASSERT_EQ(game->sceneCode, scene::kOpening);
    }
    // Script lines for the headless clock; the opening ends the script's
    // last wait long before it runs out.
    void Script(const std::string& text) {
        std::istringstream in(text + "wait 600000\n");
        platform.SetScript(ParseScript(in).lines);
    }
};

TEST_F(OpeningTest, TheTitlePictureStagesKeepTheirFramesAndTheRaceStagesFollowInOrder) {
    Start();
    const std::vector<StageRun> runs = PlayThrough(*game);
    const std::vector<StageRun> picture = {{0, 1, 50},  {1, 9, 100},  {2, 10, 100}, {3, 10, 100},
                                           {4, 40, 100}, {5, 9, 100}, {6, 10, 100}, {7, 1, 100}};
    ASSERT_GT(runs.size(), picture.size());
    EXPECT_EQ(std::vector<StageRun>(runs.begin(), runs.begin() + static_cast<long>(picture.size())), picture);

    std::vector<int32_t> expectedStages;
    for (int32_t s = 100; s <= 106; ++s) expectedStages.push_back(s);
    for (int32_t s = 200; s <= 204; ++s) expectedStages.push_back(s);
    for (int32_t card = 0; card < 4; ++card)
        for (int32_t step = 0; step < 8; ++step) expectedStages.push_back(210 + 10 * card + step);
    for (int32_t s = 250; s <= 269; ++s) expectedStages.push_back(s);
    std::vector<int32_t> raceStages;
    for (size_t k = picture.size(); k < runs.size(); ++k) {
        raceStages.push_back(runs[k].stage);
        EXPECT_EQ(runs[k].waitMs, 110u) << runs[k].stage;
    }
    EXPECT_EQ(raceStages, expectedStages);

    // Every card: three frames of darkening, the style line over 20 frames,
    // the profile one character a frame, a hold of 20.
    for (size_t card = 0; card < kRivalCards.size(); ++card) {
        const int32_t base = 210 + 10 * static_cast<int32_t>(card);
        auto framesOf = [&](int32_t stage) {
            for (const StageRun& run : runs)
                if (run.stage == stage) return run.frames;
            return 0;
        };
        EXPECT_EQ(framesOf(base + 1), 3);
        EXPECT_EQ(framesOf(base + 3), 20);
        EXPECT_EQ(framesOf(base + 4), static_cast<int>(utf8::Length(kRivalCards[card].profile)));
        EXPECT_EQ(framesOf(base + 5), 20);
    }
}

TEST_F(OpeningTest, AClickSkipsOnlyOnceTheTitlePictureHasPassed) {
    struct Case {
        int32_t stage;
        int32_t after;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {7, 7}, {99, 99}, {100, kOpeningEnd}, {214, kOpeningEnd}, {269, kOpeningEnd}};
    for (const Case& c : cases) {
        game->sceneCode = scene::kOpening;
        game->openingStage = c.stage;
        game->OnMouseUp(MouseButton::Right, 0, Point{320, 240});
        EXPECT_EQ(game->openingStage, c.after) << c.stage;
    }
    // Elsewhere the stage is not the mouse's business.
    game->sceneCode = scene::kTitle;
    game->openingStage = 150;
    game->OnMouseUp(MouseButton::Left, 0, Point{5, 5});
    EXPECT_EQ(game->openingStage, 150);
}

TEST_F(OpeningTest, TheWorldAndTheGamesFieldAreAsTheyWereAfterwards) {
    Rng rng(7);
    StartNewGame(game->world, rng, 1, "ＹＯＵ");
    game->field.lastRunner = 5;
    game->field.raceName = "ダービー";
    game->field[2].position = 1234;
    const std::string worldBefore = WorldToJson(game->world);
    game->raceBracketText = "123456";

    Start();
    PlayThrough(*game);

    EXPECT_EQ(WorldToJson(game->world), worldBefore);
    EXPECT_EQ(game->field.lastRunner, 5);
    EXPECT_EQ(game->field.raceName, "ダービー");
    EXPECT_EQ(game->field[2].position, 1234);
    EXPECT_EQ(game->raceBracketText, "123456");
}

TEST_F(OpeningTest, ItPlaysToTheTitleWithTheThemeGoingOn) {
    // The same sequence stepped on its own says how long it lasts: every
    // frame's wait but the last, after which it ends at once.
    Start();
    uint32_t length = 0;
    for (const StageRun& run : PlayThrough(*game)) length += run.waitMs * static_cast<uint32_t>(run.frames);
    length -= 110;

    Start();
    EXPECT_TRUE(game->sound.MusicPlaying());
    platform.ClearLog();
    Script("");
    const uint32_t start = platform.TickCount();
    game->Tick();
    // Each frame was due a fixed time after the one before: no drift.
    EXPECT_EQ(platform.TickCount() - start, length);
    EXPECT_EQ(game->sceneCode, scene::kTitle);
    EXPECT_EQ(game->openingStage, kOpeningEnd);
    // The theme StartOpening began goes on into the title.
    EXPECT_FALSE(LogHas("play from 0"));
    EXPECT_TRUE(game->sound.MusicPlaying());
}

TEST_F(OpeningTest, AClickDuringTheRaceEndsItWithinOneFrame) {
    Start();
    // The title picture's stages take 50 + 88 x 100 ms; the race scenes begin after them.
    Script("wait 9500\nmouseup left\n");
    game->Tick();
    EXPECT_EQ(game->sceneCode, scene::kTitle);
    EXPECT_LE(platform.TickCount(), 9500u + 110u);
}

TEST_F(OpeningTest, AClickDuringTheTitlePictureDoesNothing) {
    Start();
    Script("wait 3000\nmouseup left\nwait 500\nscene\n");
    std::ostringstream scenes;
    platform.SetSceneOutput(&scenes);
    game->Tick();
    EXPECT_EQ(scenes.str(), "240\n");
    EXPECT_EQ(game->sceneCode, scene::kTitle);
    EXPECT_GT(platform.TickCount(), 60000u);
}

TEST_F(OpeningTest, EscSuspendsItAndRestoringTheWindowGoesOn) {
    Start();
    Script("wait 12000\nkey Esc up\nwait 5000\nscene\nrestore\n");
    std::ostringstream scenes;
    platform.SetSceneOutput(&scenes);
    game->Tick();
    EXPECT_EQ(scenes.str(), "240\n");  // still the opening while minimised
    EXPECT_FALSE(game->input.suspended);
    EXPECT_EQ(game->sceneCode, scene::kTitle);
    EXPECT_TRUE(game->sound.MusicPlaying());
}

// Shots 16 ms apart during one frame of a race scene: in the smooth look each
// shows the horses at its own moment, in the stepped look the frame's picture.
class OpeningShots : public OpeningTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OpeningShots, WithinAFrameOfARaceSceneShowItsOwnMomentInTheSmoothLookOnly) {
    const bool stepped = GetParam();
    game->steppedRaces = stepped;
    Start();
    // The race itself runs from about 19.4 s; well inside its first scene.
    std::string script = "wait 20500\n";
    for (int k = 0; k < 4; ++k) script += "shot " + (dir.Path() / ("o" + std::to_string(k) + ".bmp")).string() + "\nwait 16\n";
    Script(script);
    game->Tick();
    std::vector<Surface> shots;
    for (int k = 0; k < 4; ++k) {
        auto shot = bmp::Load(dir.Path() / ("o" + std::to_string(k) + ".bmp"));
        ASSERT_TRUE(shot.has_value());
        if (std::find(shots.begin(), shots.end(), *shot) == shots.end()) shots.push_back(std::move(*shot));
    }
    if (stepped) EXPECT_LE(shots.size(), 2u) << "at most a frame's change among them";
    else EXPECT_EQ(shots.size(), 4u) << "each its own moment";
}

INSTANTIATE_TEST_SUITE_P(SmoothAndStepped, OpeningShots, ::testing::Bool());

// A fade, a card or a held picture after a race scene starts from the scene's
// last frame, even when a picture between frames was shown last.
TEST_F(OpeningTest, WhatFollowsARaceSceneBuildsOnItsLastFrameNotOnAPictureBetweenFrames) {
    constexpr int32_t kHoldAfterWalkOut = 104, kFirstCardFade = 211;
    for (const int32_t stage : {kHoldAfterWalkOut, kFirstCardFade}) {
        Surface pictures[2];
        for (const bool between : {false, true}) {
            Start();
            Opening opening(*game);
            for (int guard = 0; guard < 5000 && game->openingStage != stage; ++guard) opening.Show(opening.RunFrame().show);
            ASSERT_EQ(game->openingStage, stage);
            if (between) opening.ShowBetweenFrames(0.5);
            opening.Show(opening.RunFrame().show);
            pictures[between ? 1 : 0] = game->window;
        }
        EXPECT_TRUE(pictures[0] == pictures[1]) << "stage " << stage;
    }
}

}  // namespace
}  // namespace qr
