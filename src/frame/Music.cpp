#include "frame/Music.h"

namespace qr {

void SoundSystem::Clear() { deferredOpen_ = false; }

void SoundSystem::PlayMusic(const std::string& file, int mode, bool musicOff) {
    switch (mode) {
    case kMusicStop:
        platform_.MusicStop();
        musicPlaying_ = false;
        return;
    case kMusicResume:
        if (musicOff || musicPlaying_) return;
        if (deferredOpen_) {
            deferredOpen_ = false;
            platform_.MusicOpen(DataFile(currentMusic_));
        }
        platform_.MusicResume();
        musicPlaying_ = true;
        return;
    case kMusicPlay:
        if (file != currentMusic_) {
            currentMusic_ = file;
            platform_.MusicStop();
            platform_.MusicClose();
            musicPlaying_ = false;
            // Chosen while music is off: opened only when music comes back on. A
            // track chosen later replaces a deferred one.
            deferredOpen_ = musicOff && !file.empty();
            if (file.empty()) return;
            if (!musicOff) platform_.MusicOpen(DataFile(file));
        }
        // Asking again for the playing track does not restart it.
        if (musicOff || musicPlaying_) return;
        platform_.MusicPlayFromStart();
        musicPlaying_ = true;
        return;
    default:
        return;
    }
}

void SoundSystem::PollMusic() {
    if (!musicPlaying_) return;
    if (platform_.MusicIsStopped()) platform_.MusicPlayFromStart();
}

void SoundSystem::PlaySoundEffect(const std::string& file, int mode, bool soundOff) {
    switch (mode) {
    case kSoundCutOff:
        // The silent sound replaces whatever plays; the loop stays requested
        // so that it can be resumed later.
        platform_.SoundPlay(DataFile("Snd_99.dat"), false);
        return;
    case kSoundOnce:
        if (soundOff) return;
        loopingSound_ = false;
        platform_.SoundPlay(DataFile(file), false);
        return;
    case kSoundLoop:
        if (soundOff) return;
        loopingSound_ = true;
        loopingSoundFile_ = file;
        platform_.SoundPlay(DataFile(file), true);
        return;
    case kSoundResumeLoop:
        if (soundOff || !loopingSound_) return;
        platform_.SoundPlay(DataFile(loopingSoundFile_), true);
        return;
    default:
        return;
    }
}

void SoundSystem::Shutdown() {
    platform_.MusicStop();
    platform_.MusicClose();
}

}  // namespace qr
