#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace qr {

struct DisplayModeChoice {
    DisplayMode desktopMode;               // the desktop's own mode among those enumerated
    std::optional<DisplayMode> candidate;  // the 640 x 480 mode to test, if any
};

// Among the enumerated modes at the desktop's colour depth, the last one of
// 640 x 480 is the candidate and the last one of the desktop's size is the
// desktop mode. Both take the desktop's refresh rate, so that switching
// never changes the monitor's timing.
DisplayModeChoice ChooseDisplayModes(const DisplayMode& desktop, const std::vector<DisplayMode>& modes);

// "Screen/" + yyyy + MM + dd + hh + mm + ss + ".bmp".
std::string ScreenshotName(const LocalTime& t);

}  // namespace qr
