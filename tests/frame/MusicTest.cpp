/*
 * Drives SoundSystem over a HeadlessPlatform, which records each music and sound call as a text
 * line, and compares those lines with what each call to PlayMusic, PollMusic or PlaySoundEffect
 * should produce. The last argument of each call is the off flag: while it is set, a chosen track
 * is remembered but not opened, and most sound effects are dropped. TakeLog returns the lines
 * gathered so far and clears them, so each check sees only what its own calls did.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "frame/Music.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TempDir.h"

namespace qr {
namespace {

using Log = std::vector<std::string>;

class MusicTest : public ::testing::Test {
protected:
    // Bgm_99.dat is never written, so it serves as the missing track.
    MusicTest() : sound(platform, dir.Path()) {
        for (const char* name : {"Bgm_00.dat", "Bgm_10.dat"}) std::ofstream(dir.Path() / name) << "MThd";
    }
    Log TakeLog() {
        Log log = platform.Log();
        platform.ClearLog();
        return log;
    }

    test::TempDir dir;
    HeadlessPlatform platform;
    SoundSystem sound;
};

TEST_F(MusicTest, PlayOpensAndStartsFromTheBeginning) {
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    // A fresh play first stops and closes, even with nothing open, then opens the track and plays
    // from position 0.
    EXPECT_EQ(TakeLog(), (Log{"stop", "close", "open Bgm_00.dat", "play from 0"}));
    EXPECT_TRUE(sound.MusicPlaying());
}

TEST_F(MusicTest, TheSameTrackIsNotRestartedWhilePlayingButIsWhenStopped) {
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    TakeLog();
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    EXPECT_TRUE(TakeLog().empty());
    sound.PlayMusic("", SoundSystem::kMusicStop, false);
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    // The stop call's own line comes first; the replay of the same track plays from 0 without
    // closing or reopening it.
    EXPECT_EQ(TakeLog(), (Log{"stop", "play from 0"}));
}

TEST_F(MusicTest, ChosenWhileOffOpensNothingUntilMusicComesBack) {
    sound.PlayMusic("Bgm_10.dat", SoundSystem::kMusicPlay, true);
    EXPECT_EQ(TakeLog(), (Log{"stop", "close"}));
    // The chosen track stays pending until a resume with music on opens it and plays it.
    EXPECT_TRUE(sound.DeferredOpen());
    sound.PlayMusic("", SoundSystem::kMusicResume, false);
    EXPECT_EQ(TakeLog(), (Log{"open Bgm_10.dat", "play"}));
    EXPECT_FALSE(sound.DeferredOpen());
}

TEST_F(MusicTest, ATrackChosenLaterReplacesTheDeferredOne) {
    sound.PlayMusic("Bgm_10.dat", SoundSystem::kMusicPlay, true);
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    EXPECT_FALSE(sound.DeferredOpen());
    sound.PlayMusic("", SoundSystem::kMusicStop, false);
    TakeLog();
    sound.PlayMusic("", SoundSystem::kMusicResume, false);
    EXPECT_EQ(TakeLog(), (Log{"play"})) << "the playing track resumes; the old one is not opened over it";
}

TEST_F(MusicTest, ResumeDoesNothingWhileOffOrPlaying) {
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    TakeLog();
    sound.PlayMusic("", SoundSystem::kMusicResume, false);
    sound.PlayMusic("", SoundSystem::kMusicStop, false);
    sound.PlayMusic("", SoundSystem::kMusicResume, true);
    // Only the stop call logs: a resume while playing and a resume with the off flag set both do
    // nothing.
    EXPECT_EQ(TakeLog(), (Log{"stop"}));
}

TEST_F(MusicTest, EmptyFileStopsAndClosesAndChoosesNothing) {
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    TakeLog();
    sound.PlayMusic("", SoundSystem::kMusicPlay, false);
    EXPECT_EQ(TakeLog(), (Log{"stop", "close"}));
    EXPECT_FALSE(sound.MusicPlaying());
    EXPECT_EQ(sound.CurrentMusic(), "");
}

TEST_F(MusicTest, AnEndedTrackLoopsFromTheStartButAStoppedOneStaysStopped) {
    sound.PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay, false);
    TakeLog();
    sound.PollMusic();
    EXPECT_TRUE(TakeLog().empty());
    platform.EndMusicTrack();
    sound.PollMusic();
    // PollMusic restarts from 0 a track the platform reports as ended, but leaves one stopped
    // through PlayMusic alone.
    EXPECT_EQ(TakeLog(), (Log{"play from 0"}));
    sound.PlayMusic("", SoundSystem::kMusicStop, false);
    TakeLog();
    sound.PollMusic();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MusicTest, AMissingTrackNeverLoops) {
    sound.PlayMusic("Bgm_99.dat", SoundSystem::kMusicPlay, false);
    TakeLog();
    platform.EndMusicTrack();
    sound.PollMusic();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MusicTest, SoundOffSilencesEveryModeButTheCutOff) {
    for (int mode : {1, 2, 3}) sound.PlaySoundEffect("Snd_10.dat", mode, true);
    EXPECT_TRUE(TakeLog().empty());
    sound.PlaySoundEffect("", SoundSystem::kSoundCutOff, true);
    // Modes 1 to 3 log nothing while sound is off; the cut-off mode still plays Snd_99.dat once.
    EXPECT_EQ(TakeLog(), (Log{"sound Snd_99.dat once"}));
}

TEST_F(MusicTest, ALoopSurvivesACutOffAndIsForgottenByASingleSound) {
    sound.PlaySoundEffect("Snd_12.dat", SoundSystem::kSoundLoop, false);
    sound.PlaySoundEffect("", SoundSystem::kSoundCutOff, false);
    sound.PlaySoundEffect("", SoundSystem::kSoundResumeLoop, false);
    // Resuming the loop after a cut-off replays Snd_12.dat; a later one-shot sound forgets the
    // loop, so the next resume logs nothing.
    EXPECT_EQ(TakeLog(), (Log{"sound Snd_12.dat loop", "sound Snd_99.dat once", "sound Snd_12.dat loop"}));
    sound.PlaySoundEffect("Snd_00.dat", SoundSystem::kSoundOnce, false);
    sound.PlaySoundEffect("", SoundSystem::kSoundResumeLoop, false);
    EXPECT_EQ(TakeLog(), (Log{"sound Snd_00.dat once"}));
}

TEST_F(MusicTest, UnknownModesDoNothing) {
    // Mode 7 for music and 4 for effects fall outside the handled modes.
    sound.PlayMusic("Bgm_00.dat", 7, false);
    sound.PlaySoundEffect("Snd_00.dat", 4, false);
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace qr
