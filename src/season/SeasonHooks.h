#pragma once
#include <functional>

namespace qr {

// What the season simulation may ask of the program around it. The simulation never touches the
// platform: the game connects these to its window, the simulator and the tests leave them empty.
struct SeasonHooks {
    // Lets pending window events run, so the window stays responsive during long work.
    std::function<void()> processEvents;
    // Whether the Delete key is held down at this moment.
    std::function<bool()> deleteHeld;

    void ProcessEvents() const {
        if (processEvents) processEvents();
    }
    bool DeleteHeld() const { return deleteHeld && deleteHeld(); }
};

}  // namespace qr
