#pragma once
#include <cstdint>

namespace qr {

// Scene codes: which screen is active, what the timer step runs and where
// button clicks go. 0 means a screen is being built: ticks and clicks do nothing.
namespace scene {
constexpr uint8_t kBusy = 0, kFirstRun = 1, kTitle = 2, kLevelChoice = 3, kLoadList = 5, kSaveList = 6,
                  kSystemMenu = 7, kWeekScreen = 16, kWeekResults = 17, kMountChoice = 18, kDataRoom = 19,
                  kHorseInfo = 20, kSettings = 21, kBackToTitle = 22, kQuit = 23, kAwards = 24,
                  kWeekAdvance = 26, kRaceCard = 32, kParade = 33, kRace = 34, kResult = 35, kReplayOffer = 36,
                  kVideoRoom = 64, kTutorial = 80, kOpening = 240;
// Beyond the career: the finishing order of a practice race.
constexpr uint8_t kPracticeResult = 37;
}

}  // namespace qr
