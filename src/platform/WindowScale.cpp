/*
 * Starts at kMaxWindowScale and steps down until picture plus frame fits: a 1920x1080 area with no
 * frame gives 2.
 */
#include "platform/WindowScale.h"

namespace qr {

int LargestFittingScale(WindowArea usable, WindowArea frame) {
    constexpr int kPictureWidth = 640, kPictureHeight = 480;
    int scale = kMaxWindowScale;
    while (scale > 1 && (kPictureWidth * scale + frame.width > usable.width ||
                         kPictureHeight * scale + frame.height > usable.height))
        --scale;
    return scale;
}

}  // namespace qr
