// Races pinned to the last bit. Saved games, replays, the season simulator and
// every seeded test depend on a race coming out exactly the same for the same
// world and seed: places, times, positions, lanes, stamina and every random
// draw in the same order. These digests were recorded from the engine as it
// stood before it was made faster; any change to them is a change of the game,
// never a harmless refactoring.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "race/PrepareField.h"
#include "race/QuickRace.h"
#include "race/QuickRaceDay.h"
#include "race/RaceTick.h"
#include "race/RunnerMotion.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/Fnv1a.h"

namespace qr {
namespace {

// FNV-1a over every value of the race state that a later tick, the result or
// the replay can see.
class Digest {
public:
    void Add(uint64_t value) { print_.Add(value); }
    void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(int value) { Add(static_cast<int64_t>(value)); }
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }

    void AddRunner(const Runner& r) {
        Add(r.horseIndex);
        Add(static_cast<int>(r.jockey));
        Add(r.position);
        Add(r.lane);
        Add(r.styleValue);
        Add(r.temperament);
        Add(r.strideFrame);
        Add(r.urgeState);
        Add(r.whipLevel);
        Add(r.chaseGap);
        Add(r.staminaAtWhip);
        Add(r.settlePoint);
        Add(r.staminaPoint);
        Add(r.runSpeed);
        Add(r.progress);
        Add(r.stamina);
        Add(r.finishTime);
        Add(r.finishPlace);
        Add(static_cast<int>(r.insideFirst));
        Add(static_cast<int>(r.railHold));
        Add(r.markedRival);
    }

    void AddField(const RaceField& field) {
        Add(field.lastRunner);
        Add(field.tickCount);
        Add(field.winnerTick);
        Add(field.leader);
        Add(field.finishedCount);
        Add(static_cast<int>(field.courseSection));
        Add(field.steerDirection);
        Add(field.progressWidth);
        for (int k = 0; k <= field.lastRunner; ++k) {
            AddRunner(field[k]);
            Add(field.finishOrder[static_cast<size_t>(k)]);
        }
    }

    // The generator's state, through the draws it gives next.
    void AddRng(Rng& rng) {
        for (int draw = 0; draw < 4; ++draw) Add(rng.Next());
    }

    uint64_t Value() const { return print_.Value(); }

private:
    test::Fnv1a print_;
};

// A new game of a level, raced unseen for a month so that the horses carry form.
std::unique_ptr<WorldState> SeededWorld(uint8_t level) {
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    Rng rng(4100 + level);
    FillRosters(*world);
    StartNewGame(*world, rng, level, "ＧＬＤ");
    const WeekHooks hooks = UnseenRaceWeek(*field, winners);
    for (int week = 0; week < 4; ++week) AdvanceWeek(*world, rng, hooks);
    return world;
}

constexpr int kSeedsPerDistance = 6;

// Race 12 of the week made into a race of `distance` over a seeded choice of
// the world's horses, in a seeded month (which decides the venue), some
// runners asking for a rider; then prepared as the game prepares it.
void PrepareSeededRace(WorldState& world, RaceField& field, Rng& rng, int distance, int seed) {
    Rng pick(static_cast<uint64_t>(distance) * 131 + static_cast<uint64_t>(seed));
    WeekRace& race = world.weekCard[11];
    race.distance = static_cast<int16_t>(distance);
    const int runners = 5 + (seed * 3 + distance / 200) % 12;
    race.lastRunner = static_cast<int16_t>(runners - 1);
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < runners) {
        const int h = pick.Below(kHorseCount);
        if (world.horses[static_cast<size_t>(h)].name.empty()) continue;
        bool twice = false;
        for (int c : chosen) twice = twice || c == h;
        if (!twice) chosen.push_back(h);
    }
    for (int gate = 0; gate < kMaxRunners; ++gate) {
        race.runners[static_cast<size_t>(gate)] = gate < runners ? chosen[static_cast<size_t>(gate)] : 0;
        race.riders[static_cast<size_t>(gate)] =
            gate < runners && pick.Next() < 0.25 ? static_cast<int16_t>(pick.Below(kComputerJockeyCount)) : kNoJockey;
    }
    world.clock.month = static_cast<uint8_t>(1 + pick.Below(12));
    world.playerMount.fill(-1);
    world.selectedRace = 11;
    world.preparedRace = kNoPreparedRace;
    ASSERT_TRUE(PrepareField(world, field, rng));
}

struct Digests {
    uint64_t everyTick;  // the whole field after every tick of the quick race
    uint64_t atTheEnd;   // the field and the generator after a quick race run straight through
    uint64_t shown;      // every tick of the same races run with contact, as shown races run
};

// All races of one level and distance, with the state they leave; `sideways`
// counts, tick by tick, the runners of the shown races found off their gate lanes.
Digests RaceDigests(WorldState& world, int distance, int& sideways) {
    Digest everyTick;
    Digest atTheEnd;
    Digest shown;
    auto field = std::make_unique<RaceField>();
    for (int seed = 0; seed < kSeedsPerDistance; ++seed) {
        const uint64_t raceSeed = static_cast<uint64_t>(distance) * 7 + static_cast<uint64_t>(seed);

        // Tick by tick, the hook looking at the field after every tick.
        Rng rng(raceSeed);
        PrepareSeededRace(world, *field, rng, distance, seed);
        everyTick.AddField(*field);
        BeginQuickRace(*field);
        QuickRaceHooks hooks;
        hooks.progressChanged = [&](int width) { everyTick.Add(width); };
        hooks.suspended = [&] {
            everyTick.AddField(*field);
            return false;
        };
        EXPECT_TRUE(RunQuickRace(*field, world, rng, hooks));
        everyTick.AddRng(rng);

        // Straight through, as a race day runs it.
        Rng straight(raceSeed);
        PrepareSeededRace(world, *field, straight, distance, seed);
        BeginQuickRace(*field);
        EXPECT_TRUE(RunQuickRace(*field, world, straight));
        atTheEnd.AddField(*field);
        atTheEnd.AddRng(straight);

        // With contact, lane choices and the course sections moving on; every
        // other race with a runner under the player's colours ridden by the computer.
        // The field was last run as a quick race: a shown race clears both flags.
        Rng contact(raceSeed);
        PrepareSeededRace(world, *field, contact, distance, seed);
        field->quickRace = false;
        field->noContact = false;
        if (seed % 2 == 1) field->playerRunner = static_cast<uint8_t>(seed % (field->lastRunner + 1));
        std::array<int32_t, kMaxRunners> gateLanes{};
        for (int k = 0; k <= field->lastRunner; ++k) gateLanes[static_cast<size_t>(k)] = (*field)[k].lane;
        while (!field->AllFinished() && field->tickCount < kRaceTickLimit) {
            RunRunnerPhases(*field, world, contact, nullptr);
            AdvanceCourseSection(*field, (*field)[field->FollowedRunner()].position);
            CompleteTick(*field);
            shown.AddField(*field);
            for (int k = 0; k <= field->lastRunner; ++k)
                if ((*field)[k].lane != gateLanes[static_cast<size_t>(k)]) ++sideways;
        }
        EXPECT_TRUE(field->AllFinished());
        shown.AddRng(contact);
    }
    return {everyTick.Value(), atTheEnd.Value(), shown.Value()};
}

struct Golden {
    uint8_t level;
    int distance;
    Digests digests;
};

// Recorded from the engine before any speed work. The shown races' column was
// recorded again once those races really ran with contact, from the engine as
// it stood at the first recording and as it stands after the speed work, which
// gave the same digests. (The tick-by-tick column also takes in the finishing
// order's slots not yet filled, which still hold the order of the shown race
// run before, so it changed with that race.) All three were recorded again
// when the times after the winner came to be rounded once from the whole sum;
// with the finishing times left out, the digests stayed as they were.
constexpr Golden kGolden[] = {
    {0, 1000, {0x7b9bc4c6add555b4ULL, 0x5dccdeb3a25ed3b2ULL, 0x5218e2fdc7df7cb8ULL}},
    {0, 1200, {0xbbf05cc85b827bc5ULL, 0x84a738441d7dd898ULL, 0x4377ec131b2e6bd8ULL}},
    {0, 1400, {0xb3ad6ab5aae47e4bULL, 0x1c93d1835329bc13ULL, 0x2fb863fd8684a6a2ULL}},
    {0, 1600, {0xd77a09bbae100be0ULL, 0xb6bc8eee03fef1dbULL, 0x5893f2d3d0f725bfULL}},
    {0, 1800, {0xce6385d188c3cdcbULL, 0x999f580ab25688b8ULL, 0x1f12052df68b1b7aULL}},
    {0, 2000, {0x07921bf4b8fde4bcULL, 0x45c846671a0aa267ULL, 0x5101172fc7e836a2ULL}},
    {0, 2400, {0x5db95f842780a3b0ULL, 0x4a3d10ae5c340c6fULL, 0x74c61cc0950faca8ULL}},
    {0, 2500, {0x9f7b47bbecdfb38eULL, 0xaa2432e8cebb8221ULL, 0x2bea5e7090215595ULL}},
    {0, 3200, {0x53347fc82a1665c4ULL, 0xfb7aba98602c4649ULL, 0x7acdf3c43ef6a9e9ULL}},
    {1, 1000, {0xd86ad8b27fca7f1cULL, 0x5dea5f173ed2d594ULL, 0x3c51a2e719b861c3ULL}},
    {1, 1200, {0x4b07046609f4d522ULL, 0x9f8734147a33d209ULL, 0xa5e27ad440c9e000ULL}},
    {1, 1400, {0x46bd06fd8491bde0ULL, 0x56566238bfc5b5dcULL, 0x8650adf9ea9264adULL}},
    {1, 1600, {0xda8518f9167f550dULL, 0x622b1d0a3737b09bULL, 0x18d8135060d50c69ULL}},
    {1, 1800, {0xd8feff414d99ba2dULL, 0x248b777e8bf35a10ULL, 0x28673d5ab7dda99eULL}},
    {1, 2000, {0x3144886476dbccb6ULL, 0xabcc28fec3da0ed0ULL, 0x2aaf09897ff11564ULL}},
    {1, 2400, {0xbf580e822789a553ULL, 0xca2ee04f2094a009ULL, 0xa2e2d99023457c3eULL}},
    {1, 2500, {0xc75cdbd473fe8148ULL, 0xf6436b0dfcb979b7ULL, 0x10728066ba32476cULL}},
    {1, 3200, {0xd28b842a6783583bULL, 0x1adeabe7714fcb98ULL, 0x8e1b87c117145db7ULL}},
    {2, 1000, {0xbd8be0a513bedc35ULL, 0xc25061f928213a97ULL, 0x6df1c28349bf028cULL}},
    {2, 1200, {0x01f4fb8f8cc33a33ULL, 0xa3afa27afa67475cULL, 0xbb1ade0b5460d45cULL}},
    {2, 1400, {0x649b9c23d3794d93ULL, 0x8986385b8d4690c6ULL, 0xc487a69d27dbac80ULL}},
    {2, 1600, {0xe2163528b84d6e5aULL, 0x3a7110a05f7ec8d6ULL, 0xa0fb858de0928b7cULL}},
    {2, 1800, {0x655295523194a802ULL, 0xc1436743929fc72fULL, 0x0ec33ae3cc8b3af3ULL}},
    {2, 2000, {0x8e6338ad25b332ccULL, 0x5fb28a2a9ff0fb7bULL, 0xec568dc8dd1ad573ULL}},
    {2, 2400, {0x6ca9019272d3bfb3ULL, 0xbd4ffdc4e9552ae0ULL, 0x3f8ce3e4a4b00a09ULL}},
    {2, 2500, {0x65a4b18991fea5e4ULL, 0xaa413cd54b7d9b48ULL, 0xab3fc56dfdccc498ULL}},
    {2, 3200, {0x4985beb09978239cULL, 0x23ac74431abcc1e0ULL, 0xbb3d641f82c4a447ULL}},
    {3, 1000, {0xe2335474f4ff365aULL, 0xe56550bdabdbaecbULL, 0x452418b04be065b6ULL}},
    {3, 1200, {0x09ae280f685e5972ULL, 0xfeaa6cbb369f5260ULL, 0x5c56f8b894665730ULL}},
    {3, 1400, {0xab4e7403514acd43ULL, 0x2c075b939acef6daULL, 0xda9fdc67466e3921ULL}},
    {3, 1600, {0xf6bfdc59e4529ecfULL, 0x305a63f9046789edULL, 0x12f465f46d09e515ULL}},
    {3, 1800, {0x7c234475c40b4ec3ULL, 0x2d85be149d8744e7ULL, 0x5f7070a7136f6d7eULL}},
    {3, 2000, {0x25526030a2a0d529ULL, 0x54b3e1ddb5495e35ULL, 0xdfd19d8aae5b8049ULL}},
    {3, 2400, {0x355d32414358bdd1ULL, 0xac1fd94041f685cbULL, 0xef6e066265dde4dcULL}},
    {3, 2500, {0xc855d981526e9adaULL, 0x7fa1f98d8c2adf9dULL, 0x993760732b34b32eULL}},
    {3, 3200, {0x7c542257f08fc22cULL, 0x0ed2e44940eb61f8ULL, 0x7cab41bcc02c870fULL}},
};

TEST(QuickRaceGolden, EveryRaceComesOutBitForBit) {
    std::unique_ptr<WorldState> world;
    uint8_t worldLevel = 255;
    std::string recorded;
    int sideways = 0;
    for (const Golden& golden : kGolden) {
        if (golden.level != worldLevel) {
            world = SeededWorld(golden.level);
            worldLevel = golden.level;
        }
        const Digests actual = RaceDigests(*world, golden.distance, sideways);
        char line[160];
        std::snprintf(line, sizeof line, "    {%d, %d, {0x%016llxULL, 0x%016llxULL, 0x%016llxULL}},\n", golden.level,
                      golden.distance, static_cast<unsigned long long>(actual.everyTick),
                      static_cast<unsigned long long>(actual.atTheEnd), static_cast<unsigned long long>(actual.shown));
        recorded += line;
        const std::string where = "level " + std::to_string(golden.level) + ", " + std::to_string(golden.distance) + " m";
        EXPECT_EQ(actual.everyTick, golden.digests.everyTick) << where << ": tick by tick";
        EXPECT_EQ(actual.atTheEnd, golden.digests.atTheEnd) << where << ": straight through";
        EXPECT_EQ(actual.shown, golden.digests.shown) << where << ": shown with contact";
    }
    // Only contact (lane choices, sidesteps, shouldering) moves a runner sideways.
    EXPECT_GT(sideways, 0) << "the shown races kept their gate lanes, as races without contact do";
    if (HasFailure()) std::printf("The digests of the engine as it is now:\n%s", recorded.c_str());
}

}  // namespace
}  // namespace qr
