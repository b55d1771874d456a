/*
 * Picks the display modes used to switch to 640 x 480 and back, and builds screenshot file names
 * from the local time.
 */
#include "frame/DisplayModeChoice.h"

#include <cstdio>

namespace qr {

// desktopMode starts as a copy of desktop, so a desktop size missing from the list keeps desktop's
// own values. Refresh rates are overwritten after the loop because enumerated entries may carry
// other rates.
DisplayModeChoice ChooseDisplayModes(const DisplayMode& desktop, const std::vector<DisplayMode>& modes) {
    DisplayModeChoice choice;
    choice.desktopMode = desktop;
    for (const DisplayMode& mode : modes) {
        if (mode.bitsPerPixel != desktop.bitsPerPixel) continue;
        if (mode.width == 640 && mode.height == 480) choice.candidate = mode;
        if (mode.width == desktop.width && mode.height == desktop.height) choice.desktopMode = mode;
    }
    choice.desktopMode.refreshRate = desktop.refreshRate;
    if (choice.candidate) choice.candidate->refreshRate = desktop.refreshRate;
    return choice;
}

// Every field after the year is padded to two digits; snprintf truncates rather than overflowing
// the 64-byte buffer.
std::string ScreenshotName(const LocalTime& t) {
    char name[64];
    std::snprintf(name, sizeof name, "Screen/%d%02d%02d%02d%02d%02d.bmp", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return name;
}

}  // namespace qr
