// Feeds the slot-file loader arbitrary bytes. Each input is read twice: as it
// is, which the checksum mostly turns away, and with its checksum made to
// match, which lets the bytes through to the layout and range checks. A world
// that loads goes on into its week, as a loaded game does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "season/Career.h"
#include "season/Rosters.h"
#include "world/SlotFile.h"

namespace {

qr::WorldState& FuzzWorld() {
    static const std::unique_ptr<qr::WorldState> world = [] {
        auto w = std::make_unique<qr::WorldState>();
        qr::FillRosters(*w);
        return w;
    }();
    return *world;
}

void LoadAndRun(std::string_view text) {
    qr::WorldState& world = FuzzWorld();
    qr::DescribeSlotHead(text, 0);
    qr::Rng rng(1);
    if (qr::ResumeCareer(text, world, rng).ok) {
        // What loaded saves again.
        std::string again;
        qr::FormatSlot(world, rng, again);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LoadAndRun(text);
    // The same bytes as sections with a matching checksum and the line break.
    std::string sealed = text;
    while (!sealed.empty() && (sealed.back() == '\n' || sealed.back() == '\r')) sealed.pop_back();
    if (sealed.size() > qr::kChecksumLength) sealed.resize(sealed.size() - qr::kChecksumLength);
    sealed += qr::Base75Text(qr::SlotChecksum(sealed), 2) + '\n';
    LoadAndRun(sealed);
    return 0;
}
