// Feeds the replay reader arbitrary files: it must refuse or read them within
// bounds, never read past the field's sixteen runners, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "race/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qr::ReplayReader reader;
    reader.OpenText(std::string(reinterpret_cast<const char*>(data), size));
    const auto intro = reader.ReadIntro();
    if (!intro) return 0;
    const qr::ReplayHeader& h = intro->header;
    if (h.lastRunner < 5 || h.lastRunner >= qr::kMaxRunners) __builtin_trap();
    qr::ReplayTick tick{};
    while (reader.ReadTick(h.lastRunner, h.raceDistance, tick)) {
        for (int i = 0; i <= h.lastRunner; ++i) {
            const qr::ReplayFrame& f = tick[static_cast<size_t>(i)];
            if (f.position < 0 || f.position > h.raceDistance + 2000 || f.strideFrame < 0 || f.strideFrame > 3 ||
                f.urgeState < 0 || f.urgeState > 5)
                __builtin_trap();
        }
    }
    // Offsets handed back, as a rewind or a save does, stay inside the file.
    reader.Seek(reader.Length() + 10);
    if (!reader.AtEnd()) __builtin_trap();
    reader.Seek(-5);
    if (reader.Offset() != 0) __builtin_trap();
    return 0;
}
