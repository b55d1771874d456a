/*
 * Builds a ready-to-run field from the selected race of the week card: each runner's horse is
 * copied in and reset by SetUpRunner, then the player's mount, requested jockeys and jockeys drawn
 * by lot are filled in. After that come the rating order, rival marking, the race-wide reset, the
 * crowd sounds, the venue, the start section and the odds. The order matters: SetUpRunner clears
 * every jockey before any is assigned, so requests are placed before the lot fills the gaps.
 * MarkRivals needs those jockeys in place, and OrderByRating and ComputeOdds need the ratings set
 * in the first loop.
 */
#include "race/PrepareField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "season/Planning.h"
#include "util/Rounding.h"

namespace qr {

namespace {

constexpr int kMaxOdds = 9999;
constexpr int kOddsTextLength = 4;

bool JockeyTaken(const RaceField& field, int jockey) {
    for (int k = 0; k <= field.lastRunner; ++k) {
        if (field[k].jockey == jockey) return true;
    }
    return false;
}

// A jockey asked for by several runners rides the fastest of them (the lowest gate among equals).
void AssignRequestedRiders(RaceField& field, const WeekRace& race) {
    // Each computer jockey is given at most once. The player's runner is never a candidate, and
    // the strict > keeps the lowest gate when speeds tie.
    for (int j = 0; j < kComputerJockeyCount; ++j) {
        int chosen = -1;
        for (int k = 0; k <= field.lastRunner; ++k) {
            if (race.riders[static_cast<size_t>(k)] != j || field.IsPlayerRunner(k)) continue;
            if (chosen < 0 || field[k].runSpeed > field[chosen].runSpeed) chosen = k;
        }
        if (chosen >= 0) field[chosen].jockey = static_cast<int16_t>(j);
    }
}

// Every runner still without a rider gets a free computer jockey by lot. With
// 30 of them and at most 16 runners the lot always finds one.
void AssignRidersByLot(RaceField& field, Rng& rng) {
    for (int i = 0; i <= field.lastRunner; ++i) {
        if (field[i].jockey != kNoJockey) continue;
        int j;
        do {
            j = rng.Below(kComputerJockeyCount);
        } while (JockeyTaken(field, j));
        field[i].jockey = static_cast<int16_t>(j);
    }
}

// Stable insertion by rating, best first: equal ratings keep gate order.
void InsertIntoRatingOrder(RaceField& field, int i) {
    // Finds the first slot whose runner has a strictly lower rating, shifts the rest down by one
    // and inserts there. Example: order [A 70, B 50], inserting C 60 as runner 2 gives [A, C, B];
    // an equal rating is never strictly greater, so it lands after its equals.
    for (int k = 0; k <= i; ++k) {
        const bool here = k == i || field[i].rating > field[field.ratingOrder[static_cast<size_t>(k)]].rating;
        if (!here) continue;
        for (int m = kMaxRunners - 1; m > k; --m)
            field.ratingOrder[static_cast<size_t>(m)] = field.ratingOrder[static_cast<size_t>(m - 1)];
        field.ratingOrder[static_cast<size_t>(k)] = i;
        return;
    }
}

// A rider who marks rivals picks the fastest runner of its own style class.
void MarkRivals(RaceField& field, const WorldState& world) {
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.markedRival = -1;
        const int jockey = r.jockey;
        // Only jockeys inside the jockey table with aiMarksRival set to 1 mark a rival; any other
        // value of jockey is skipped.
        if (jockey < 0 || jockey >= kJockeyCount || world.jockeys[static_cast<size_t>(jockey)].aiMarksRival != 1)
            continue;
        // Starting from the runner itself means a runner that is already the fastest of its class
        // marks nobody.
        int fastest = i;
        for (int k = 0; k <= field.lastRunner; ++k) {
            if (field[k].StyleClass() == r.StyleClass() && field[k].runSpeed > field[fastest].runSpeed) fastest = k;
        }
        if (fastest != i) r.markedRival = fastest;
    }
}

}  // namespace

void SetUpRunner(Runner& r, int gate, int32_t raceDistance) {
    r.position = 0;
    // Each gate starts one kStartLaneSpacing further out than the one before it.
    r.lane = kStartLaneSpacing * gate;
    r.styleValue = r.horse.styleCode;
    r.temperament = -1;
    // A style code of 20 or more also carries a temperament. For example, 23 gives temperament 3
    // and style 3. Below 20 the temperament stays -1.
    if (r.styleValue >= 20) {
        r.temperament = r.styleValue - 20;
        r.styleValue %= 20;
    }
    r.chaseGap = 0.0;
    r.whipLevel = 0;
    r.stamina = 100.0;
    r.staminaAtWhip = 100.0;
    r.strideFrame = 0;
    r.urgeState = kHandsStill;
    r.finishPlace = 0;
    r.finishTime = 0;
    // A fraction of a metre left over from the previous race must not carry
    // into this one: a quick race starts without StartRace clearing it.
    r.progress = 0.0;
    r.runSpeed = r.horse.speed;
    // Both points use styleValue after the split above, so these lines must come after it.
    r.settlePoint = SettlePoint(r.styleValue);
    r.staminaPoint = StaminaPoint(raceDistance, r.horse.minDistance, r.horse.maxDistance, r.styleValue);
    r.jockey = kNoJockey;
    r.markedRival = -1;
}

void OrderByRating(RaceField& field) {
    for (int i = 0; i <= field.lastRunner; ++i) InsertIntoRatingOrder(field, i);
}

void ResetRaceProgress(RaceField& field) {
    field.tickCount = 0;
    field.finishedCount = 0;
    field.finishFade = 0;
    field.leader = 0;
    field.steerDirection = kSteerStraight;
}

int32_t StaminaPoint(int32_t raceDistance, int32_t minDistance, int32_t maxDistance, int styleValue) {
    const int32_t d = raceDistance;
    int32_t p;
    if (minDistance <= d && d <= maxDistance) {
        p = d;
    } else if (std::abs(d - minDistance) > std::abs(d - maxDistance)) {
        p = d - std::abs(d - maxDistance);
    } else {
        p = d - std::abs(d - minDistance);
    }
    p -= 10 * (19 - styleValue);
    return std::max(p, SettlePoint(styleValue));
}

uint8_t CrowdSoundSetFor(int classCode, int grade, std::string_view raceName) {
    switch (classCode) {
        case 1: case 2: case 10: case 20: case 21: case 81: case 82: case 90: case 100: case 101:
            return 0;
        case 3: case 11: case 22: case 83: case 91: case 102:
            return 1;
        default:
            // In the default group only grade 1 races reach sets 2 and 3, and set 3 is kept for
            // the two named races.
            if (grade != 1) return 1;
            return (raceName == "ダービー" || raceName == "ターフグランプリ") ? 3 : 2;
    }
}

uint8_t VenueOf(int month) {
    return (month == 1 || month == 4 || month == 7 || month == 8 || month == 12) ? 1 : 0;
}

uint8_t StartSection(int venue, int32_t distance, uint8_t current) {
    struct Band {
        int32_t upTo;
        uint8_t section;
    };
    static constexpr Band kVenue0[] = {{1300, 0}, {1600, 3}, {2000, 5}, {2400, 7}, {3200, 9}};
    static constexpr Band kVenue1[] = {{1800, 0}, {2000, 3}, {2500, 4}, {3200, 7}};
    // A distance below 1, or one beyond the venue's last band, keeps `current`. Otherwise the
    // first band whose upTo is at least the distance wins: 1800 m gives section 5 on venue 0 and
    // section 0 on venue 1.
    if (distance < 1) return current;
    const auto pick = [&](const auto& bands) {
        for (const Band& band : bands) {
            if (distance <= band.upTo) return band.section;
        }
        return current;
    };
    return venue == 0 ? pick(kVenue0) : pick(kVenue1);
}

std::string OddsText(int oddsTenths) {
    // Clamping keeps the number at four digits or fewer, so the padding count never goes negative.
    // For example, 57 becomes "__57".
    const std::string digits = std::to_string(std::clamp(oddsTenths, 0, kMaxOdds));
    return std::string(static_cast<size_t>(kOddsTextLength) - digits.size(), '_') + digits;
}

void ComputeOdds(RaceField& field) {
    // Each runner's share of the book grows with the cube of its rating.
    long long total = 0;
    for (int i = 0; i <= field.lastRunner; ++i) total = RoundEven(static_cast<double>(total) + field[i].rating);

    std::array<long long, kMaxRunners> weight{};
    long long weightSum = 0;
    for (int i = 0; i <= field.lastRunner; ++i) {
        const double l = static_cast<double>(RoundEven(field[i].rating));
        const double share = total != 0 ? l / static_cast<double>(total) * 100.0 : 0.0;
        long long w = RoundEven(l * share * share / 100.0);
        // A weight of at least 1 keeps the division in the odds loop from dividing by zero when a
        // rating is zero or negative.
        if (w <= 0) w = 1;
        weight[static_cast<size_t>(i)] = w;
        weightSum += w;
    }
    for (int i = 0; i <= field.lastRunner; ++i) {
        const double w = static_cast<double>(weight[static_cast<size_t>(i)]);
        long long odds = RoundEven(static_cast<double>(Int(static_cast<double>(weightSum) / w * 10.0)) * 0.75);
        if (odds > kMaxOdds - 1) odds = kMaxOdds;
        field[i].oddsText = OddsText(static_cast<int>(odds));
    }
}

bool FieldIsShown(const WorldState& world, const RaceField& field) {
    return field.PlayerRides() || world.settings.raceViewMode != 2;
}

bool PrepareField(WorldState& world, RaceField& field, Rng& rng) {
    // Calling this again for the race already prepared changes nothing and returns false.
    if (world.selectedRace == world.preparedRace) return false;
    const WeekRace& race = world.weekCard[world.selectedRace % kRacesPerWeek];

    // A lastRunner of -1 leaves the field empty, so every runner loop below is skipped.
    field.lastRunner = std::clamp<int>(race.lastRunner, -1, kMaxRunners - 1);
    field.raceName = race.name;
    field.raceDistance = race.distance;

    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.horseIndex = race.runners[static_cast<size_t>(i)];
        r.horse = world.horses[static_cast<size_t>(r.horseIndex)];
        SetUpRunner(r, i, field.raceDistance);
        r.rating = FormRating(world, r.horseIndex, 0);
    }

    const int16_t mount = world.playerMount[world.selectedRace % kRacesPerWeek];
    // A mount that is not one of this field's gates means the player does not ride. Setting
    // kPlayerJockey here, before the computer jockeys are assigned, makes the lot skip the
    // player's runner.
    field.playerRunner = (mount >= 0 && mount <= field.lastRunner) ? static_cast<uint8_t>(mount) : kNoPlayerRunner;
    if (field.PlayerRides()) field[field.playerRunner].jockey = kPlayerJockey;

    AssignRequestedRiders(field, race);
    AssignRidersByLot(field, rng);

    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.insideFirst = rng.Next() * 10 >= 9 ? 1 : 0;  // one runner in ten
        r.railHold = 0;
    }
    OrderByRating(field);
    MarkRivals(field, world);

    ResetRaceProgress(field);
    field.crowdSoundSet = CrowdSoundSetFor(race.classCode, race.grade, field.raceName);
    field.venue = VenueOf(world.clock.month);
    // Passing the current section in means a distance with no band keeps the section the field
    // already had.
    field.courseSection = StartSection(field.venue, field.raceDistance, field.courseSection);

    // The odds are kept for every race, shown or not, so that results and
    // records can always name them.
    ComputeOdds(field);

    world.preparedRace = world.selectedRace;
    return true;
}

}  // namespace qr
