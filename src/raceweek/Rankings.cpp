#include "raceweek/Rankings.h"
#include "util/Language.h"

namespace qr {

namespace {

constexpr int32_t kRateScale = 100000;
constexpr int32_t kWinsTieScale = 1000;  // room for the second places under the wins
constexpr int kFirstStyleKind = 6;

// What a kind counts: rides, wins and second places of the year, the career or a style.
struct Counters {
    int32_t rides, wins, seconds;
};

Counters CountersOf(const JockeyRecord& jockey, int kind) {
    if (kind < 3) return {jockey.yearRides, jockey.yearWins, jockey.yearSeconds};
    if (kind < kFirstStyleKind) return {jockey.careerRides, jockey.careerWins, jockey.careerSeconds};
    const auto style = static_cast<size_t>((kind - kFirstStyleKind) / 3);
    return {jockey.ridesByStyle[style], jockey.winsByStyle[style], jockey.secondsByStyle[style]};
}

bool IsKind(int kind) { return kind >= 0 && kind < kRankingKindCount; }

}  // namespace

std::string RankingTitle(int kind) {
    if (!IsKind(kind)) return {};
    static constexpr const char* kMeasures[3] = {"勝利数", "勝率", "連対率"};
    std::string title = kind < 3 ? "本年度" : "通算";
    if (kind >= kFirstStyleKind) title += RunningStyleName((kind - kFirstStyleKind) / 3);
    // Each of the eighteen titles is translated whole.
    return Tr(title + kMeasures[kind % 3]);
}

int32_t RateOf(int32_t count, int32_t rides) {
    // Whole arithmetic: the floor without the rounding errors of a real division.
    if (rides <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(count) * kRateScale / rides);
}

int32_t RankingValue(const JockeyRecord& jockey, int kind) {
    if (!IsKind(kind)) return 0;
    const Counters c = CountersOf(jockey, kind);
    switch (kind % 3) {
    case 0: return kind == kYearWinsRanking ? c.wins * kWinsTieScale + c.seconds : c.wins;
    case 1: return RateOf(c.wins, c.rides);
    default: return RateOf(c.wins + c.seconds, c.rides);
    }
}

int32_t RankingCount(int kind, int32_t value) { return kind == kYearWinsRanking ? value / kWinsTieScale : value; }

std::array<int, kJockeyCount> RankJockeys(const WorldState& world, int kind) {
    return RankJockeysBy(world, [kind](const JockeyRecord& jockey) { return RankingValue(jockey, kind); });
}

}  // namespace qr
