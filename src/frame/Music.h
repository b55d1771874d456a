#pragma once
#include <filesystem>
#include <string>

#include "platform/Platform.h"

namespace qr {

// One background sequence at a time on one device, restarted from its
// beginning whenever it ends; one wave sound at a time, once or looped.
// Both obey the player's music and sound switches.
class SoundSystem {
public:
    enum MusicMode { kMusicStop = 0, kMusicResume = 1, kMusicPlay = 2 };
    enum SoundMode { kSoundCutOff = 0, kSoundOnce = 1, kSoundLoop = 2, kSoundResumeLoop = 3 };

    SoundSystem(Platform& platform, std::filesystem::path dataDir)
        : platform_(platform), dataDir_(std::move(dataDir)) {}

    // Forgets the chosen track and any deferred open (start of the presentation).
    void Clear();

    void PlayMusic(const std::string& file, int mode, bool musicOff);
    // Loops the track: a sequence found stopped while it should play starts again from 0.
    void PollMusic();
    void PlaySoundEffect(const std::string& file, int mode, bool soundOff);
    // Closes the device at the end of the run.
    void Shutdown();

    const std::string& CurrentMusic() const { return currentMusic_; }
    bool MusicPlaying() const { return musicPlaying_; }
    bool DeferredOpen() const { return deferredOpen_; }

private:
    std::filesystem::path DataFile(const std::string& file) const { return dataDir_ / file; }

    Platform& platform_;
    std::filesystem::path dataDir_;

    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool deferredOpen_ = false;  // currentMusic_ is to be opened when music comes back on

    bool loopingSound_ = false;
    std::string loopingSoundFile_;
};

}  // namespace qr
