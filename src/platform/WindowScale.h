#pragma once

namespace qr {

inline constexpr int kMaxWindowScale = 8;

struct WindowArea {
    int width = 0;
    int height = 0;
};

// The window's scale when none is asked for: the largest whole multiple of
// the 640 x 480 picture whose window, its frame included, fits the desktop's
// usable area (the screen less its panels); at least 1, at most kMaxWindowScale.
int LargestFittingScale(WindowArea usable, WindowArea frame);

}  // namespace qr
