#pragma once
#include <optional>
#include <string>

#include "world/WorldState.h"

namespace qr {

// Whether ending the game now would lose part of a career. A career loses
// nothing when saving it now would store exactly what the last save wrote or
// the last load read: changes that a save does not keep cannot be lost, and
// changes undone again do not count. A career that was never saved always
// has something to lose. Outside a career (the title, the opening, the
// tutorial, the video room, a practice race) there is nothing to lose.
class SavedCareer {
public:
    // No career is being played.
    void Leave();
    // A new career has begun and has not been saved yet.
    void BeginUnsaved();
    // The world has just been saved or loaded: as it is now, nothing is lost.
    void Record(const WorldState& world);

    bool HasUnsavedChanges(const WorldState& world) const;

private:
    bool inCareer_ = false;
    // What a save of the world stored when it was last saved or loaded; none
    // while the career has never been saved.
    std::optional<std::string> stored_;
};

}  // namespace qr
