#pragma once
#include <cstdint>

#include "race/RaceField.h"

// What a shown race leaves behind for its replay. The start of the race
// opens a recording of the field at the gate, every tick of the race writes
// one record of where the runners are, and the end of the race closes it.
// The replay file is one kind of recorder; tests watch a race through another.

namespace qr {

class RaceRecorder {
public:
    virtual ~RaceRecorder() = default;
    // Starts a recording of the field as it stands at the gate; false when
    // none could be started (the race then runs unrecorded).
    virtual bool Open(const RaceField& field) = 0;
    // One tick, after every runner has moved and before the tick is counted.
    virtual void RecordTick(const RaceField& field) = 0;
    // Where the next record will go: the race marks the first record written
    // once the leader is within 600 m of the line, where a replay's run-in starts.
    virtual int32_t WriteOffset() const = 0;
    virtual void Close() = 0;
};

}  // namespace qr
