#include "race/ComputerJockey.h"

#include <algorithm>

namespace qr {

namespace {

constexpr int kNormalLevelPersonalRider = 1;
constexpr int kTopLevelPersonalRider = 29;

constexpr int kFinalRun = 600;  // the standard riders' last stretch, metres to go

// A riding action. Setting an urgeState covers push, drive, the whip ridings
// without a new stage, restraint and copying a rival; the three whips also
// raise the whip stage.
struct Action {
    enum Kind : uint8_t { kNothing, kSetUrge, kShoulderWhip, kFullWhip, kDirectWhip };
    Kind kind = kNothing;
    int urge = kHandsStill;
};
constexpr Action kNothingDone{};
constexpr Action kPushing{Action::kSetUrge, kPush};
constexpr Action kDriving{Action::kSetUrge, kDrive};
constexpr Action kUrge3{Action::kSetUrge, kShoulderWhipRiding};
constexpr Action kUrge4{Action::kSetUrge, kWhipRiding};
constexpr Action kRestraining{Action::kSetUrge, kRestrain};
constexpr Action kShoulderWhip{Action::kShoulderWhip, kShoulderWhipRiding};
constexpr Action kFullWhip{Action::kFullWhip, kWhipRiding};
constexpr Action kDirectWhip{Action::kDirectWhip, kWhipRiding};
constexpr Action SetUrge(int urge) { return {Action::kSetUrge, std::clamp(urge, 0, 5)}; }

// Everything a rider looks at when deciding for runner i. Each value is read
// from the runners when a way asks for it: no way changes them while deciding
// (only the rider's mark), so reading late reads what a copy taken first held.
struct Situation {
    RaceField& field;
    Runner& me;
    const Runner& leader;
    int i;
    Rng& rng;
    const RiderPlan& plan;
    int32_t& mark;  // markedRival: the marked rival or the rider's memory

    int distance() const { return field.raceDistance; }
    int P() const { return me.position; }
    int togo() const { return distance() - P(); }
    int PL() const { return leader.position; }
    bool leading() const { return field.leader == i; }
    int gap() const { return leading() ? 0 : PL() - P(); }  // metres behind the leader
    int style() const { return me.styleValue; }              // 0..19
    int cls() const { return me.StyleClass(); }              // style class 0..3
    double st() const { return me.stamina; }
    int lvl() const { return me.whipLevel; }
    bool hold() const { return me.railHold > 0; }            // recently blocked
    int into() const { return P() - (distance() - kFinalRun); }  // metres run inside the final 600 m
    int G() const { return plan.gapFactor; }
    int S() const { return plan.spurtFactor; }

    double Rnd() { return rng.Next(); }
    bool AtGate() const { return P() == 0; }
    Action UnlessHold(Action a) const { return hold() ? kNothingDone : a; }
};

// Urging by the gap to the leader: a front-runner with style 0 drives whenever
// it is not leading, a deep closer lets the leader go much further.
// (Compared in whole numbers: gap > x / 10 exactly when 10 x gap > x.)
Action GapUrge(const Situation& s) {
    if (10 * s.gap() > s.style() * (s.G() + 20)) return kDriving;
    if (10 * s.gap() > s.style() * s.G()) return kPushing;
    return kNothingDone;
}

// ---------------------------------------------------------------- the two common ways

// (Inlined: most riders ride this way.)
[[gnu::always_inline]] inline Action Standard(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.4) return kDriving;
    if (s.P() > s.distance() - kFinalRun) {
        if (s.lvl() == 0) {
            if (s.into() > (150 - 5 * s.style()) - s.Rnd() * s.S()) return kShoulderWhip;
            return GapUrge(s);
        }
        if (s.lvl() == 1) {
            if (s.into() <= 200) return kDriving;
            if ((s.into() > s.S() + 150 && s.Rnd() < 0.3) || s.distance() - s.PL() < 200) return kFullWhip;
            if (s.me.runSpeed < s.leader.runSpeed) return kUrge3;
            if (s.gap() > 100.0 * (s.me.runSpeed - s.leader.runSpeed) && s.Rnd() < 0.5) return kUrge3;
            return kDriving;
        }
        return kDriving;
    }
    if (!s.hold() && s.st() > 50) return GapUrge(s);
    return kNothingDone;
}

// Goes from no whip straight to the full whip and never pushes before the final 600 m.
Action Novice(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.2) return kDriving;
    if (s.P() > s.distance() - kFinalRun) {
        if (s.lvl() == 0) {
            if (s.into() > (150 - 5 * s.style()) - s.Rnd() * s.S()) return kDirectWhip;
            return GapUrge(s);
        }
        if (s.lvl() == 2) return kDriving;
        return kNothingDone;
    }
    if (s.st() > 50 && 10 * s.gap() > s.style() * (s.G() + 20)) return kDriving;
    return kNothingDone;
}

// ---------------------------------------------------------------- shared pieces of the personal ways

// The finish of a stalker once 600 m or less are left (jockeys 3 and 15).
Action StalkerFinish(const Situation& s) {
    switch (s.lvl()) {
        case 0: return (s.togo() < 500 || s.st() < 20) ? kShoulderWhip : s.UnlessHold(kDriving);
        case 1:
            if (s.togo() < 250 || s.st() < 10) return kFullWhip;
            return s.st() < 50 ? kDriving : kUrge3;
        default: return s.st() < 50 ? kDriving : kUrge3;
    }
}

// The finish of a closer once 700 m or less are left (jockeys 3 and 15).
Action CloserFinish(const Situation& s) {
    switch (s.lvl()) {
        case 0: return (s.togo() < 500 + s.me.chaseGap || s.st() < 20) ? kShoulderWhip : s.UnlessHold(kPushing);
        case 1:
            if (s.togo() < 250 || s.st() < 10) return kFullWhip;
            return (s.togo() < 500 && s.st() < 50) ? kDriving : kUrge3;
        default: return s.st() < 50 ? kDriving : kUrge3;
    }
}

// After a late shoulder whip (mark not 0) the rider keeps whip-riding; after an
// early one (mark 0) it drives and saves the full whip (jockeys 2 and 11).
Action MarkedWhipLevel1(Situation& s) {
    const bool finalDash = s.togo() < 200 || s.st() <= 10;
    if (s.mark != 0) return finalDash ? kFullWhip : kUrge3;
    if (finalDash) {
        if (s.togo() < 200) s.mark = 1;
        return kFullWhip;
    }
    return kDriving;
}

Action MarkedWhipLevel2(const Situation& s) {
    return (s.mark != 0 && s.st() > 0) ? kUrge4 : kDriving;
}

// Riding off a marked rival: copy its riding, whip when it whips (jockeys 5 and 22).
Action RivalRules(Situation& s) {
    if (s.mark < 0 || s.mark > s.field.lastRunner) return kNothingDone;
    const Runner& rival = s.field[s.mark];
    switch (s.lvl()) {
        case 0:
            if (rival.whipLevel > 0) return kShoulderWhip;
            if (s.st() > 10 && !s.hold()) return SetUrge(rival.urgeState);
            return kNothingDone;
        case 1:
            if (rival.whipLevel > 1 || s.st() < 10) return kFullWhip;
            return (rival.urgeState > 0 && !s.hold()) ? kDriving : kNothingDone;
        default: return kDriving;
    }
}

// Jockey 19's count of decisions after the whip: drive, drive, whip-ride, and again.
Action CountedWhipLevel1(Situation& s, int fullWhipTogo) {
    if (s.togo() < fullWhipTogo || s.st() < 10) {
        s.mark = 0;
        return kFullWhip;
    }
    if (s.mark > 1) {
        s.mark = 0;
        return kUrge3;
    }
    s.mark += 1;
    return kDriving;
}

// Three whip decisions after the full whip, then driving; whipping again only on an empty tank.
Action CountedWhipLevel2(Situation& s) {
    if (s.mark > 2 && s.st() != 0) return kDriving;
    s.mark += 1;
    return kUrge4;
}

// The other runner furthest ahead, the first in gate order among equals; -1 if alone.
int NearestChaser(const Situation& s) {
    int best = -1;
    for (int k = 0; k <= s.field.lastRunner; ++k) {
        if (k == s.i) continue;
        if (best < 0 || s.field[k].position > s.field[best].position) best = k;
    }
    return best;
}

// ---------------------------------------------------------------- personal ways

Action Jockey0(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.9) return kPushing;
    switch (s.cls()) {
        case 0:
            if (s.lvl() == 0) {
                if (s.togo() < 250) return kShoulderWhip;
                if (s.togo() < 1200 && !s.hold() && s.st() > 10) return kDriving;
                return kNothingDone;
            }
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
            return kDriving;
        case 1:
            if (s.lvl() == 0) {
                if (s.togo() < 300 || s.st() < 10) return kShoulderWhip;
                if (s.togo() < 700) return s.UnlessHold(kDriving);
                if (s.togo() < 1000 && s.gap() > 90) return s.UnlessHold(kDriving);
                if (s.togo() < 1200) {
                    // Go with a runner close by that is being driven.
                    for (int k = 0; k <= s.field.lastRunner; ++k) {
                        if (k == s.i) continue;
                        const Runner& o = s.field[k];
                        if (o.position > s.P() - 10 && o.urgeState == kDrive) return s.UnlessHold(kDriving);
                    }
                }
                return kNothingDone;
            }
            if (s.lvl() == 1) return (s.togo() < 50 + 10 * s.style() || s.st() < 10) ? kFullWhip : kDriving;
            return kDriving;
        default:
            if (s.lvl() == 0) {
                const int whipAt = s.gap() < 10 * s.style() ? 600 : 650;
                return s.togo() < whipAt ? kShoulderWhip : kNothingDone;
            }
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kUrge3;
            return kDriving;
    }
}

Action Jockey1(Situation& s) {
    if (s.AtGate()) return kDriving;
    switch (s.cls()) {
        case 0:
            if (s.lvl() == 0) return (s.togo() < 400 || (s.togo() < 500 && !s.leading())) ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kUrge3;
            return kUrge4;
        case 1:
        case 2:
            if (s.lvl() == 0) return (s.leader.whipLevel > 0 && s.togo() < 600) ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return (s.togo() < 250 || s.st() < 10) ? kFullWhip : kUrge3;
            return kUrge4;
        default:
            if (s.lvl() == 0)
                return (s.togo() < 900 && (s.togo() < 700 || s.distance() >= 1600)) ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) {
                if (s.st() < 10) return kFullWhip;
                return s.togo() < 600 ? kDriving : kNothingDone;
            }
            return kDriving;
    }
}

// mark = 1: the shoulder whip came late.
Action Jockey2(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.95) return kPushing;
    if (s.lvl() == 0) {
        if (s.togo() < 450) {
            s.mark = 1;
            return kShoulderWhip;
        }
        if (s.togo() < 500 + 10 * s.style()) {
            if (s.gap() > 5 * s.style()) {
                s.mark = 0;
                return kShoulderWhip;
            }
            return kNothingDone;
        }
        // Settle behind the pace in the first half rather than sit on it.
        if (!s.leading() && s.gap() < 10 * s.style() && s.togo() > s.distance() / 2.0 && s.me.settlePoint < s.PL())
            return kRestraining;
        return kNothingDone;
    }
    if (s.lvl() == 1) return MarkedWhipLevel1(s);
    return MarkedWhipLevel2(s);
}

Action Jockey3(Situation& s) {
    if (s.AtGate()) return kDriving;
    switch (s.cls()) {
        case 0:
            if (s.togo() >= 1200) return kNothingDone;
            if (s.togo() > 1000) return kPushing;
            if (s.togo() > 400 && s.st() > 10) return kDriving;
            if (s.lvl() == 0) return s.togo() < 500 ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
            return kDriving;
        case 1:
            if (s.togo() >= 1600) return kNothingDone;
            if (s.togo() > 600) {
                if (s.gap() > 10 * s.style() && !s.hold()) return s.togo() < 1000 ? kDriving : kPushing;
                return kNothingDone;
            }
            return StalkerFinish(s);
        case 2:
            if (s.togo() >= 1000) return kNothingDone;
            if (s.togo() > 700) return (s.gap() > 10 * s.style() && !s.hold()) ? kPushing : kNothingDone;
            return CloserFinish(s);
        default:
            if (s.togo() >= 900) return kNothingDone;
            if (s.lvl() == 0) return s.togo() < 700 + s.me.chaseGap ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) {
                if (s.st() < 10) return kFullWhip;
                return s.togo() < 700 ? kDriving : kNothingDone;
            }
            return s.st() < 50 ? kDriving : kUrge3;
    }
}

// Marks a rival (the fastest runner of its style class).
Action Jockey5(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.7) return kDriving;
    if (s.style() >= 10 && s.mark != -1) return RivalRules(s);
    if (s.togo() >= 1200 + 10 * s.style()) return kNothingDone;
    if (s.togo() > 300 + 5 * s.style()) return (!s.hold() && s.st() > 10) ? kDriving : kNothingDone;
    if (s.lvl() == 0) return kShoulderWhip;
    if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
    return kDriving;
}

// Front-runners remember in mark whether they led at 200 m (0) or not (1).
Action Jockey6(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.9) return kPushing;
    const int whipAt = 500 + 20 * (s.style() % 5);
    switch (s.cls()) {
        case 0:
            if (s.lvl() == 0) {
                if (s.P() < 200) return (!s.leading() && !s.hold()) ? kDriving : kNothingDone;
                if (s.mark < 0) s.mark = s.leading() ? 0 : 1;
                if (s.mark != 0) {
                    if (s.st() < 10 || s.togo() < 200) return kDirectWhip;
                    const bool push = (s.togo() > 800 && s.togo() < 1000) || s.togo() < 600;
                    return (push && !s.hold()) ? kDriving : kNothingDone;
                }
                if (s.togo() >= 1000) return kNothingDone;
                if (s.st() < 40 && s.togo() < 600) return s.togo() < 200 ? kDirectWhip : kNothingDone;
                return s.UnlessHold(kDriving);
            }
            if (s.lvl() == 2) return kDriving;
            return kNothingDone;
        case 1:
            if (s.lvl() == 0) {
                if (s.togo() < 400) return kShoulderWhip;
                if (s.togo() < 600) return s.UnlessHold(kPushing);
                return s.P() < 20 ? kUrge3 : kNothingDone;
            }
            if (s.lvl() == 1) return (s.togo() < 250 || s.st() < 10) ? kFullWhip : kDriving;
            return kDriving;
        case 2:
            if (s.lvl() == 0) {
                if (s.togo() < whipAt) return kShoulderWhip;
                if (s.togo() < 700) return s.UnlessHold(kPushing);
                if (s.P() < 20) return kUrge3;
                return s.P() < 60 ? kPushing : kNothingDone;
            }
            if (s.lvl() == 1) return (s.togo() < 350 || s.st() < 10) ? kFullWhip : kDriving;
            return kDriving;
        default:
            if (s.lvl() == 0) {
                if (s.togo() < whipAt) return kDirectWhip;
                if (s.togo() < 530) return s.UnlessHold(kDriving);
                if (s.P() < 20) return kUrge3;
                return s.P() < 60 ? kPushing : kNothingDone;
            }
            if (s.lvl() == 2) return kDriving;
            return kNothingDone;
    }
}

// mark = 1: the shoulder whip came early, with a fresh horse.
Action Jockey11(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.9) return kPushing;
    if (s.lvl() == 0) {
        if (s.st() > 90 && s.togo() < 505 + 5 * s.style()) {
            s.mark = 1;
            return kShoulderWhip;
        }
        if (s.togo() < 400) {
            s.mark = 0;
            return kShoulderWhip;
        }
        if (s.gap() > 10 * s.style() + 25) {
            if (!s.hold() && s.st() > 10) return s.togo() < 1000 ? kDriving : kPushing;
            return kNothingDone;
        }
        if (s.leading() || s.gap() < 10 * s.style() - 25) return kRestraining;
        return kNothingDone;
    }
    if (s.lvl() == 1) return MarkedWhipLevel1(s);
    return MarkedWhipLevel2(s);
}

Action Jockey15(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.8) return kPushing;
    switch (s.cls()) {
        case 0:
            if (s.togo() >= 500) return kNothingDone;
            if (s.lvl() == 0) return s.togo() < 450 + 10 * s.style() ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return (s.st() < 10 || s.togo() < 150) ? kFullWhip : kUrge3;
            return s.st() > 0 ? kUrge3 : kDriving;
        case 1:
            if (s.togo() > 600) return kNothingDone;
            return StalkerFinish(s);
        case 2:
            if (s.togo() > 700) return kNothingDone;
            return CloserFinish(s);
        default: {
            if (s.togo() >= 700) return kNothingDone;
            if (s.lvl() == 0) return kShoulderWhip;
            if (s.lvl() == 1) {
                // Whip when the stamina left would last the ticks still to run.
                const double ticksToRun = s.togo() / (s.me.runSpeed + (s.me.chaseGap + 5.0 * s.style()) / 100.0);
                return (ticksToRun < s.st() / 5 + 10 || s.togo() < 200 || s.st() < 10) ? kFullWhip : kDriving;
            }
            return s.st() > 0 ? kUrge3 : kDriving;
        }
    }
}

Action Jockey18(Situation& s) {
    if (s.AtGate() && (s.Rnd() < 0.5 || s.style() < 5)) return kPushing;
    const bool forward = s.style() < 10;
    switch (s.lvl()) {
        case 0:
            if (forward) {
                if (s.togo() < 300 + 10 * s.style()) return kShoulderWhip;
                return (s.st() >= 10 && s.me.settlePoint < s.PL()) ? kDriving : kNothingDone;
            }
            return s.togo() < 700 + 10 * s.style() ? kShoulderWhip : kNothingDone;
        case 1:
            if (s.st() < 10) return kFullWhip;
            return forward ? kDriving : kUrge3;
        default: return forward ? kDriving : kUrge4;
    }
}

// Stalkers and closers count their decisions after the whip in mark.
Action Jockey19(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.9) return kPushing;
    switch (s.cls()) {
        case 0:
            if (s.lvl() == 0) {
                if (s.P() < 10) return kDriving;
                if (s.togo() <= 400) return (s.togo() < 370 || s.gap() > 40) ? kShoulderWhip : kNothingDone;
                if (s.togo() >= 600 && s.togo() <= 1000) return (!s.hold() && !s.leading()) ? kPushing : kNothingDone;
                if (s.hold() || s.P() <= 400 || s.P() >= 1000) return kNothingDone;
                if (s.leading()) {
                    // Keep the lead neither too small nor too large.
                    const int chaser = NearestChaser(s);
                    const int lead = chaser < 0 ? s.P() : s.P() - s.field[chaser].position;
                    return (lead < 7 || (lead > 30 && lead < 42)) ? kPushing : kNothingDone;
                }
                return s.gap() < 42 ? kPushing : kNothingDone;
            }
            if (s.lvl() == 1) return s.togo() < 180 ? kFullWhip : kUrge3;
            return kUrge4;
        case 1:
            if (s.lvl() == 0) {
                if (s.togo() <= 500) {
                    s.mark = 0;
                    return kShoulderWhip;
                }
                if (s.togo() <= 600) return s.UnlessHold(kPushing);
                if (s.togo() >= 801 && s.togo() <= 1600 && !s.hold()) {
                    if (s.gap() < 30) return kPushing;
                    return s.gap() > 120 ? kDriving : kNothingDone;
                }
                return kNothingDone;
            }
            if (s.lvl() == 1) return CountedWhipLevel1(s, 150);
            return CountedWhipLevel2(s);
        case 2:
            if (s.lvl() == 0) {
                if (s.togo() <= 550) {
                    s.mark = 0;
                    return kShoulderWhip;
                }
                if (s.togo() <= 600) return s.UnlessHold(kDriving);
                if (s.togo() <= 700) return s.UnlessHold(kPushing);
                return (s.P() > 600 && s.togo() > 1200 && !s.hold() && s.st() > 70) ? kPushing : kNothingDone;
            }
            if (s.lvl() == 1) return CountedWhipLevel1(s, 180);
            return CountedWhipLevel2(s);
        default:
            if (s.lvl() == 0) {
                if (s.togo() < 650) return kShoulderWhip;
                return (s.togo() < 1000 && !s.hold()) ? kPushing : kNothingDone;
            }
            if (s.lvl() == 1) {
                if (s.togo() < 250) return kFullWhip;
                return s.togo() > 550 ? kUrge3 : kNothingDone;
            }
            return kUrge4;
    }
}

// Front-runners fix a plan at 850 m to go, kept in mark: 0 with the leaders, 1 behind them.
Action Jockey20(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.9) return kPushing;
    const Action emptyTankDrive = s.st() > 0 ? kUrge4 : kDriving;
    switch (s.cls()) {
        case 0:
            if (s.mark == -1) {
                if (s.togo() < 850) s.mark = s.gap() < 25 ? 0 : 1;
                return kNothingDone;
            }
            if (s.lvl() == 0) {
                if (s.mark != 0) {
                    if (s.togo() < 500) return kShoulderWhip;
                    return (s.togo() < 650 && !s.hold()) ? kDriving : kNothingDone;
                }
                if (s.togo() < 400) return kShoulderWhip;
                if (s.togo() < 600) return s.UnlessHold(kDriving);
                return (s.togo() < 800 && !s.hold()) ? kPushing : kNothingDone;
            }
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kUrge3;
            return emptyTankDrive;
        case 1:
            if (s.togo() >= 1200) return kNothingDone;
            if (s.togo() > 1000) return s.UnlessHold(kPushing);
            if (s.lvl() == 0) return s.togo() < 600 ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
            return emptyTankDrive;
        case 2:
            if (s.lvl() == 0) return s.togo() < 550 ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return s.togo() < 150 + 10 * (s.style() - 10) ? kFullWhip : kUrge3;
            return emptyTankDrive;
        default:
            if (s.lvl() == 0) return s.togo() < 620 ? kShoulderWhip : kNothingDone;
            if (s.lvl() == 1) return s.togo() < 150 ? kFullWhip : kUrge3;
            return emptyTankDrive;
    }
}

// Marks a rival; without one it rides by the distance left.
Action Jockey22(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.7) return kDriving;
    if (s.mark != -1) return RivalRules(s);
    if (s.cls() == 0) {
        if (s.lvl() == 0) {
            if (s.togo() < 400 || (s.togo() < 600 && s.st() < 10)) return kShoulderWhip;
            if (!s.hold() && s.st() > 10 && s.gap() > 10 * s.style() + 10) return s.togo() < 1000 ? kDriving : kPushing;
            return kNothingDone;
        }
        if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
        return kDriving;
    }
    if (s.togo() >= 1000 - 15 * s.style()) return kNothingDone;
    if (s.togo() > 600) {
        if (s.hold()) return kNothingDone;
        return s.me.chaseGap < 5 * s.style() ? kPushing : kDriving;
    }
    if (s.lvl() == 0) return s.togo() < 450 + 10 * s.style() ? kShoulderWhip : s.UnlessHold(kDriving);
    if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
    return kDriving;
}

Action Jockey27Closer(const Situation& s, int fullWhipTogo) {
    if (s.lvl() == 0) return s.togo() < 550 ? kShoulderWhip : kNothingDone;
    if (s.lvl() == 1) return (s.togo() < fullWhipTogo || s.st() < 10) ? kFullWhip : s.UnlessHold(kUrge3);
    return s.st() > 0 ? s.UnlessHold(kUrge4) : kDriving;
}

Action Jockey27(Situation& s) {
    if (s.AtGate() && s.Rnd() < 0.8) return kPushing;
    switch (s.cls()) {
        case 0:
        case 1:
            if (s.lvl() == 0) {
                if (s.togo() < 1000 && (s.st() < 80 || !s.leading()))
                    return (s.togo() < 50 * s.style() || s.st() < 10) ? kShoulderWhip : s.UnlessHold(kDriving);
                if (s.togo() < 480) return kShoulderWhip;
                return (s.P() > 50 * s.style() && !s.leading() && !s.hold()) ? kPushing : kNothingDone;
            }
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : s.UnlessHold(kDriving);
            return s.UnlessHold(kDriving);
        case 2: return Jockey27Closer(s, 350);
        default: return Jockey27Closer(s, 400);
    }
}

// Stalkers and closers of jockey 29: the whip by the gap, and mark = 1 for a late one.
Action Jockey29Stalker(Situation& s, int whipTogo, int gapAllowance) {
    if (s.lvl() == 0) {
        if (s.togo() < whipTogo && s.togo() < s.gap() + gapAllowance) {
            s.mark = s.togo() < 500 ? 1 : 0;
            return kShoulderWhip;
        }
        return kNothingDone;
    }
    if (s.lvl() == 1) return (s.togo() < 200 || s.st() < 10) ? kFullWhip : kUrge3;
    return (s.mark == 1 && s.st() > 0) ? kUrge4 : kDriving;
}

// The top level's extra rider; mark holds his plan.
Action Jockey29(Situation& s) {
    if (s.AtGate()) return kDriving;
    switch (s.cls()) {
        case 0:
            if (s.togo() >= 1000) return kNothingDone;
            if (s.mark == -1) s.mark = s.leading() ? 0 : 1;
            if (s.mark != 0) {  // chasing
                if (s.lvl() == 0) {
                    if (s.togo() < 550 && s.togo() < 3 * s.gap() + 400) {
                        s.mark = s.togo() < 480 ? 2 : 3;
                        return kShoulderWhip;
                    }
                    return kNothingDone;
                }
                if (s.lvl() == 1) return ((s.togo() < 200 && !s.leading()) || s.st() < 10) ? kFullWhip : kUrge3;
                return (s.mark == 2 && s.st() > 0) ? kUrge4 : kDriving;
            }
            // Leading at 1000 m to go.
            if (s.lvl() == 0) return (s.togo() > 150 && s.togo() < 250 && s.gap() > 24) ? kShoulderWhip : kDriving;
            if (s.lvl() == 1) return s.st() < 10 ? kFullWhip : kDriving;
            return kDriving;
        case 1: return Jockey29Stalker(s, 600, 480);
        case 2: return Jockey29Stalker(s, 650, 456);
        default:
            if (s.lvl() == 0) {
                if (s.gap() < 201) {
                    if (s.togo() < 650 && s.togo() < s.gap() + 445) {
                        s.mark = 1;
                        return kShoulderWhip;
                    }
                } else if (s.togo() < s.gap() + 500) {
                    s.mark = 0;
                    return kShoulderWhip;
                }
                return kNothingDone;
            }
            if (s.lvl() == 1) return (s.togo() < 200 || s.st() < 10) ? kFullWhip : SetUrge(s.mark + 2);
            return kDriving;
    }
}

// Every way asks for each whip only at the stage below the one it gives (the
// shoulder whip and the direct whip at stage 0, the full whip at stage 1), so a
// whip always raises the stage; a test holds every way to that.
void Apply(Situation& s, Action action) {
    Runner& r = s.me;
    switch (action.kind) {
        case Action::kNothing: return;
        case Action::kSetUrge: r.urgeState = action.urge; return;
        case Action::kShoulderWhip:
            r.urgeState = kShoulderWhipRiding;
            r.runSpeed = static_cast<float>(r.runSpeed + s.gap() / 200.0);
            r.stamina += 50.0;
            r.whipLevel = 1;
            return;
        case Action::kFullWhip:
            r.urgeState = kWhipRiding;
            r.stamina += 50.0;
            r.whipLevel = 2;
            return;
        case Action::kDirectWhip:
            r.urgeState = kWhipRiding;
            r.runSpeed = static_cast<float>(r.runSpeed + s.gap() / 200.0);
            r.stamina += 100.0;
            r.whipLevel = 2;
            return;
    }
}

// A horse with a temperament that its rider left alone after the start: an
// eager one is held back, a lazy one driven on (until the whip is used).
void ApplyTemperament(Runner& r) {
    if (r.temperament < 0 || r.urgeState != kHandsStill || r.position <= 0 || r.whipLevel != 0) return;
    r.urgeState = r.temperament < 20 ? kRestrain : kDrive;
}

// The decision of one riding rule, made a function of its own so that a race
// looks each rider's rule up once.
template <Action (*rule)(Situation&)>
void DecideBy(RaceField& field, int i, const RiderPlan& plan, Rng& rng) {
    Runner& r = field[i];
    if (EaseUpPastTheLine(r, field.raceDistance)) return;

    Situation s{
        .field = field,
        .me = r,
        .leader = field[field.leader],
        .i = i,
        .rng = rng,
        .plan = plan,
        .mark = r.markedRival,
    };
    Apply(s, rule(s));
    ApplyTemperament(r);
}

// The riders with a way of their own, and their decisions. They ride it at
// the higher levels; jockey 29 only at the top level.
struct PersonalWay {
    int jockey;
    RiderDecision decide;
};
constexpr PersonalWay kPersonalWays[] = {
    {0, DecideBy<Jockey0>},   {1, DecideBy<Jockey1>},   {2, DecideBy<Jockey2>},   {3, DecideBy<Jockey3>},
    {5, DecideBy<Jockey5>},   {6, DecideBy<Jockey6>},   {11, DecideBy<Jockey11>}, {15, DecideBy<Jockey15>},
    {18, DecideBy<Jockey18>}, {19, DecideBy<Jockey19>}, {20, DecideBy<Jockey20>}, {22, DecideBy<Jockey22>},
    {27, DecideBy<Jockey27>}, {kTopLevelPersonalRider, DecideBy<Jockey29>},
};

// The decision of jockey's own way; nullptr for a rider without one.
RiderDecision PersonalDecisionOf(int jockey) {
    for (const PersonalWay& way : kPersonalWays)
        if (way.jockey == jockey) return way.decide;
    return nullptr;
}

// The decision of a way and rider.
RiderDecision DecisionOf(RidingWay way, int jockey) {
    if (way == RidingWay::Novice) return DecideBy<Novice>;
    const RiderDecision personal = way == RidingWay::Personal ? PersonalDecisionOf(jockey) : nullptr;
    return personal != nullptr ? personal : DecideBy<Standard>;
}

}  // namespace

RidingWay RidingWayOf(int gameLevel, int jockey) {
    if (gameLevel == kLevelEasy) return RidingWay::Novice;
    if (gameLevel == kLevelNormal) return jockey == kNormalLevelPersonalRider ? RidingWay::Personal : RidingWay::Standard;
    const bool ownWay = PersonalDecisionOf(jockey) != nullptr &&
                        (jockey != kTopLevelPersonalRider || gameLevel == kLevelSerious);
    return ownWay ? RidingWay::Personal : RidingWay::Standard;
}

RiderPlan PlanOfRider(const WorldState& world, int jockey) {
    RiderPlan plan{.way = RidingWayOf(world.gameLevel, jockey), .jockey = jockey};
    plan.decide = DecisionOf(plan.way, jockey);
    if (jockey >= 0 && jockey < kJockeyCount) {
        const JockeyRecord& rider = world.jockeys[static_cast<size_t>(jockey)];
        plan.gapFactor = rider.aiGapFactor;
        plan.spurtFactor = rider.aiSpurtFactor;
    }
    return plan;
}

void ComputerDecision(RaceField& field, int i, const RiderPlan& plan, Rng& rng) {
    const RiderDecision decide = plan.decide != nullptr ? plan.decide : DecisionOf(plan.way, plan.jockey);
    decide(field, i, plan, rng);
}

}  // namespace qr
