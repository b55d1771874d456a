#include "world/SavedCareer.h"

#include "util/Rng.h"
#include "world/SlotFile.h"

namespace qr {

namespace {
// The stored fields of the world as a save writes them. Empty horse slots are
// padded with random filler: a fixed seed makes the same world give the same
// text every time. A world that cannot be saved gives none.
std::optional<std::string> StoredText(const WorldState& world) {
    Rng filler(0);
    std::string text;
    if (!FormatSlot(world, filler, text).ok) return std::nullopt;
    return text;
}
}  // namespace

void SavedCareer::Leave() {
    inCareer_ = false;
    stored_.reset();
}

void SavedCareer::BeginUnsaved() {
    inCareer_ = true;
    stored_.reset();
}

void SavedCareer::Record(const WorldState& world) {
    inCareer_ = true;
    stored_ = StoredText(world);
}

bool SavedCareer::HasUnsavedChanges(const WorldState& world) const {
    if (!inCareer_) return false;
    if (!stored_) return true;
    return StoredText(world) != stored_;
}

}  // namespace qr
