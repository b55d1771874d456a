#pragma once
#include <sstream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace qr::test {

// Script text: the mouse moved a little up and down once per race tick, as a
// rider's hands push a horse along.
inline std::string Shake(int ticks) {
    std::string script;
    for (int k = 0; k < ticks; ++k) script += k % 2 == 0 ? "mouse 320 300\nwait 110\n" : "mouse 320 180\nwait 110\n";
    return script;
}

// The same hands on a pad: the right stick stroked from its middle to full
// deflection and back, once per race tick.
inline std::string PadShake(int ticks) {
    std::string script;
    for (int k = 0; k < ticks; ++k)
        script += k % 2 == 0 ? "pad axis righty 32767\nwait 110\n" : "pad axis righty 0\nwait 110\n";
    return script;
}

// Gives the platform a rider's hands for the next shown race: enough ticks of
// shaking for the longest race, so the ridden horse leaves the gate and
// finishes, and the script never runs dry (which would end the game).
inline void ArmRider(HeadlessPlatform& platform, int ticks = 2000) {
    std::istringstream in(Shake(ticks));
    platform.SetScript(ParseScript(in).lines);
}

}  // namespace qr::test
