// Feeds the picture reader arbitrary files, as a player may replace any
// picture in Data: it must refuse them or read them within bounds, and what it
// reads must survive being written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gfx/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<qr::Surface> picture =
        qr::bmp::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!picture) return 0;
    if (picture->Width() <= 0 || picture->Height() <= 0) __builtin_trap();
    const std::optional<qr::Surface> again = qr::bmp::Decode(qr::bmp::Encode(*picture));
    if (!again || !(*again == *picture)) __builtin_trap();
    return 0;
}
