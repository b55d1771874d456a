#pragma once
#include "race/RaceField.h"

// The player's part of a race tick. The race tick asks it for the lateral
// phase and the decision phase of the player's runner; the ridden race fills
// it from the mouse, tests script it. Without one, the player's runner is
// ridden like a computer runner (as in a quick race, which the player never
// rides by hand).

namespace qr {

class PlayerRiding {
public:
    virtual ~PlayerRiding() = default;
    // Lateral phase, every tick: steer the runner and set field.steerDirection.
    virtual void Steer(RaceField& field, int runner) = 0;
    // Decision phase: every fourth stride, and every tick while the runner is in the gate.
    virtual void Decide(RaceField& field, int runner) = 0;
};

// ---------------------------------------------------------------- the mouse rules
// The rules by which the mouse becomes riding. The ridden race reads the
// cursor and keeps it centred; everything else happens here.

// The mouse as the race reads it: the cursor's offset from the window's
// centre, and whether Ctrl is held.
struct CursorSample {
    int dx = 0;  // x - W / 2
    int dy = 0;  // y - H / 2
    bool ctrlHeld = false;
};

// Counts a cursor away from the middle row as a shake, below it as a pull;
// above it the pulls start again (field.shakeTicks, field.pullTicks).
void CountMouseShakes(RaceField& field, const CursorSample& cursor);

// The way a cursor far left or right steers (kInward or kOutward: the sides
// swap on venue 1), or kSteerStraight near the centre.
int SteeringSide(int venue, const CursorSample& cursor);

// What the steering did with the cursor.
struct SteeringOutcome {
    int steer = kSteerStraight;  // SteerDirection of the tick
    bool recentreX = false;      // Ctrl stopped the steering: put the cursor back to the centre column
};

// Lateral phase of the player's runner i: counts the mouse shakes and pulls
// (field.shakeTicks, field.pullTicks), steers far left or right (the sides
// swap on venue 1), shoulders a slower runner aside when it blocks, and with
// Ctrl held stops steering when nobody is ahead in the lane.
SteeringOutcome PlayerSteering(RaceField& field, int i, const CursorSample& cursor);

// Mouse buttons released since the last decision (mouseAction): 3 the left
// (shoulder whip), 4 the right (full whip); 0 none.
// Decision phase of the player's runner i: turns the shakes, pulls and clicks
// counted since the last decision into the riding action of the next four
// ticks; whips count only after 200 m. Clears mouseAction and the shake count.
void PlayerDecision(RaceField& field, int i, int& mouseAction);

}  // namespace qr
