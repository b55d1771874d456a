// quellrun-sim: runs the season simulation without the game's screens and shows what the world
// holds.
//
//   quellrun-sim --calendar
//       the 576 race slots, one per line: month, week, race number, name, class, distance, grade
//   quellrun-sim --level L --seed S --weeks N --json FILE
//       a new game at level L with the generator seeded by S, then N more weeks; the world is
//       written to FILE ("-" for standard output) as one JSON object. The world's rules are
//       checked after every week; the first broken one ends the run with status 1.
//   quellrun-sim --level L --seed S --years N [--races FILE] [--json FILE]
//       the career of N whole years (N x 48 weeks): every week's races are run unseen, as quick
//       races with their results; one summary line per year on standard output; every race run
//       as one JSON line in FILE.
//   quellrun-sim --load SLOT [--weeks N | --years N] [--save SLOT] [--json FILE]
//       the same from a saved game instead of a new one; --save writes the world at the end of the
//       run as a slot file.

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "race/QuickRaceDay.h"
#include "race/RaceField.h"
#include "raceweek/Champions.h"
#include "raceweek/Rankings.h"
#include "raceweek/ResultRecords.h"
#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Invariants.h"
#include "season/Rosters.h"
#include "season/WorldJson.h"
#include "util/Files.h"
#include "util/JsonWriter.h"
#include "util/Rng.h"
#include "world/SlotFile.h"
#include "world/WorldState.h"

namespace {

using namespace qr;

constexpr int kUsageError = 2;
constexpr int kRunFailed = 1;

struct Options {
    bool help = false;
    bool calendar = false;
    int level = kLevelNormal;
    uint64_t seed = 1;
    long weeks = 0;
    bool weeksGiven = false;
    long years = -1;  // -1: not given
    std::string jsonPath;
    std::string racesPath;
    std::string playerName = kDefaultPlayerName;
    bool levelGiven = false;
    bool nameGiven = false;
    std::string loadPath;
    std::string savePath;
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: quellrun-sim --calendar\n"
        "       quellrun-sim [--level L] [--seed S] [--weeks N | --years N] [--name NAME]\n"
        "                    [--races FILE] [--json FILE] [--save SLOT]\n"
        "       quellrun-sim --load SLOT [--seed S] [--weeks N | --years N] [--races FILE]\n"
        "                    [--json FILE] [--save SLOT]\n"
        "  --calendar    print the 576 race slots (month, week, race, name, class, distance, grade)\n"
        "  --level L     game level 0..3 (default 1)\n"
        "  --seed S      seed of the random generator (default 1)\n"
        "  --weeks N     weeks to play after the new game's first week (default 0)\n"
        "  --years N     play N x 48 weeks; the first year ends after week 4 of month 12\n"
        "                (--weeks, when given as well, stops the run earlier or later)\n"
        "  --name NAME   the player's name, 1 to 3 characters (default ＹＯＵ)\n"
        "  --races FILE  write every race run as one JSON line to FILE (- for standard output):\n"
        "                year, month, week, raceIndex (0..11), raceCode and the runners in gate\n"
        "                order: gate (0-based), horse (HorseTable index), jockey, popularity\n"
        "                (1-based), odds (the four-character odds text), place (1-based), time\n"
        "                (tenths of a second)\n"
        "  --json FILE   write the world as JSON to FILE, or to standard output for -\n"
        "  --load SLOT   start from a saved game (a slot file such as Data/File1.dat) instead of\n"
        "                a new game: its level and name, its week begun afresh\n"
        "  --save SLOT   write the world at the end of the run as a slot file\n"
        "Every week's races are run unseen. One summary line per game year goes to standard\n"
        "output (not with --json - or --races -). The world's rules are checked after every week.\n",
        out);
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

// nullopt after printing what is wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto nextValue = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--calendar") {
            options.calendar = true;
        } else if (arg == "--level") {
            const auto value = nextValue();
            ok = value && ParseNumber(*value, options.level) && options.level >= 0 && options.level <= kLevelSerious;
            options.levelGiven = true;
        } else if (arg == "--seed") {
            const auto value = nextValue();
            ok = value && ParseNumber(*value, options.seed);
        } else if (arg == "--weeks") {
            const auto value = nextValue();
            ok = value && ParseNumber(*value, options.weeks) && options.weeks >= 0;
            options.weeksGiven = true;
        } else if (arg == "--years") {
            const auto value = nextValue();
            ok = value && ParseNumber(*value, options.years) && options.years >= 0 &&
                 options.years <= 100000;
        } else if (arg == "--races") {
            const auto value = nextValue();
            ok = value && !value->empty();
            if (ok) options.racesPath = std::string(*value);
        } else if (arg == "--name") {
            const auto value = nextValue();
            ok = value && !value->empty() && IsStorableName(*value);
            if (ok) options.playerName = std::string(*value);
            options.nameGiven = true;
        } else if (arg == "--json") {
            const auto value = nextValue();
            ok = value && !value->empty();
            if (ok) options.jsonPath = std::string(*value);
        } else if (arg == "--load" || arg == "--save") {
            const auto value = nextValue();
            ok = value && !value->empty();
            if (ok) (arg == "--load" ? options.loadPath : options.savePath) = std::string(*value);
        } else {
            std::fprintf(stderr, "quellrun-sim: unknown option %s\n", argv[i]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "quellrun-sim: %s needs a valid value\n", std::string(arg).c_str());
            return std::nullopt;
        }
    }
    if (!options.help && !options.calendar && options.jsonPath.empty() && options.racesPath.empty() &&
        options.savePath.empty() && options.years < 0 && !options.weeksGiven) {
        std::fputs("quellrun-sim: nothing to do (use --calendar, --years N, --weeks N, --races FILE, --json FILE "
                   "or --save SLOT)\n",
                   stderr);
        return std::nullopt;
    }
    if (!options.loadPath.empty() && (options.levelGiven || options.nameGiven)) {
        std::fputs("quellrun-sim: a loaded game brings its own level and name (no --level or --name with --load)\n",
                   stderr);
        return std::nullopt;
    }
    if (!options.weeksGiven && options.years >= 0) options.weeks = options.years * kWeeksPerYear;
    return options;
}

int PrintCalendar() {
    std::string out;
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        for (int week = 1; week <= kWeeksPerMonth; ++week) {
            for (int index = 0; index < kRacesPerWeek; ++index) {
                const RaceProgramEntry entry = LookupRace(month, week, index, NamingMode::Card);
                out += std::to_string(month) + '\t' + std::to_string(week) + '\t' + std::to_string(index + 1) + '\t' +
                       entry.name + '\t' + std::to_string(entry.classCode) + '\t' + std::to_string(entry.distance) +
                       '\t' + std::to_string(entry.grade) + '\n';
            }
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kRunFailed;
}

bool WriteJson(const std::string& path, const WorldState& world) {
    const std::string json = WorldToJson(world);
    if (path == "-") {
        std::fwrite(json.data(), 1, json.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    return files::WriteAtomic(path, json);
}

// The saved game in `path`, its week begun; false after one line on what went wrong.
bool LoadWorld(const std::string& path, WorldState& world, Rng& rng) {
    const auto text = files::ReadAll(path, kLargestSlotFile);
    if (!text) {
        std::fprintf(stderr, "quellrun-sim: cannot load %s: the file cannot be read or is too large\n", path.c_str());
        return false;
    }
    const SlotResult loaded = ResumeCareer(*text, world, rng);
    if (!loaded.ok) std::fprintf(stderr, "quellrun-sim: cannot load %s: %s\n", path.c_str(), loaded.error.c_str());
    return loaded.ok;
}

// The world as a slot file; false after one line on what went wrong.
bool SaveWorld(const std::string& path, const WorldState& world, Rng& rng) {
    std::string text;
    const SlotResult formatted = FormatSlot(world, rng, text);
    if (!formatted.ok) {
        std::fprintf(stderr, "quellrun-sim: cannot save %s: %s\n", path.c_str(), formatted.error.c_str());
        return false;
    }
    if (!files::WriteAtomic(path, text)) {
        std::fprintf(stderr, "quellrun-sim: cannot save %s: the file cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// Every horse's earnings are what its race records earned by the prize table.
std::optional<std::string> UnexplainedEarnings(const WorldState& world) {
    for (int index = 0; index < kHorseCount; ++index) {
        const HorseRecord& horse = world.horses[index];
        if (horse.name.empty()) continue;
        const int64_t earned = EarningsFromHistory(horse.history);
        if (earned != horse.earnings) {
            return "horse " + std::to_string(index) + ": earnings " + std::to_string(horse.earnings) +
                   " but its history earns " + std::to_string(earned);
        }
    }
    return std::nullopt;
}

// The first broken rule of the world, reported with the week it was found in.
bool WorldIsSound(const WorldState& world) {
    auto broken = FirstBrokenInvariant(world);
    if (!broken) broken = UnexplainedEarnings(world);
    if (!broken) return true;
    std::fprintf(stderr, "quellrun-sim: invariant broken in year %d, month %d, week %d: %s\n", world.clock.year,
                 world.clock.month, world.clock.week, broken->c_str());
    return false;
}

// One race as a line of JSON: where it stands in the calendar and its runners in gate order.
std::string RaceLine(const WorldState& world, const RaceField& field) {
    const int race = world.selectedRace;
    JsonWriter json;
    json.BeginObject();
    json.Member("year", world.clock.year);
    json.Member("month", world.clock.month);
    json.Member("week", world.clock.week);
    json.Member("raceIndex", race);
    json.Member("raceCode", RaceCode(world.clock.month, world.clock.week, race));
    json.Key("runners");
    json.BeginArray();
    for (int gate = 0; gate <= field.lastRunner; ++gate) {
        const Runner& runner = field[gate];
        json.BeginObject();
        json.Member("gate", gate);
        json.Member("horse", runner.horseIndex);
        json.Member("jockey", runner.jockey);
        json.Member("popularity", PopularityRank(field, gate) + 1);
        json.Member("odds", runner.oddsText);
        json.Member("place", runner.finishPlace);
        json.Member("time", runner.finishTime);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text() + '\n';
}

// What one game year brought, for its summary line.
struct YearTally {
    long races = 0;
    long runners = 0;
    std::set<int> g1Winners;  // horses; they keep their index until the year end

    void Count(const WorldState& world, const RaceField& field) {
        ++races;
        runners += field.RunnerCount();
        if (world.weekCard[world.selectedRace].grade == 1) g1Winners.insert(field[field.finishOrder[0]].horseIndex);
    }
};

// Horses whose career ends at this year end: they have run their season at age peakGroup + 4.
int Retirements(const WorldState& world) {
    int count = 0;
    for (const HorseRecord& horse : world.horses) {
        if (!horse.name.empty() && horse.age == horse.peakGroup + 4) ++count;
    }
    return count;
}

// "year 3: races 530, runners 6823, retirements 40, G1 winners 18, leading jockey 陸部 (47 wins),
// horse of the year …"; `yearEnd` false for a year cut short by the end of the run.
void PrintYearLine(std::FILE* out, const WorldState& world, int year, const YearTally& tally, bool yearEnd) {
    const int leader = RankJockeys(world, kYearWinsRanking)[0];
    const JockeyRecord& jockey = world.jockeys[leader];
    std::string line = "year " + std::to_string(year) + (yearEnd ? "" : " (so far)") +
                       ": races " + std::to_string(tally.races) + ", runners " + std::to_string(tally.runners) +
                       ", retirements " + (yearEnd ? std::to_string(Retirements(world)) : std::string("-")) +
                       ", G1 winners " + std::to_string(tally.g1Winners.size()) + ", leading jockey " + jockey.name +
                       " (" + std::to_string(jockey.yearWins) + " wins)";
    if (yearEnd) {
        const int champion = SelectChampions(world).winners[kHorseOfTheYear];
        line += ", horse of the year " + (champion >= 0 ? world.horses[champion].name : std::string("-"));
    }
    line += '\n';
    std::fputs(line.c_str(), out);
}

// Standard output, a file, or nothing when no path is given.
struct Output {
    std::FILE* file = nullptr;
    bool owned = false;

    bool Open(const std::string& path) {
        if (path.empty()) return true;
        if (path == "-") {
            file = stdout;
            return true;
        }
        file = std::fopen(path.c_str(), "wb");
        owned = file != nullptr;
        return file != nullptr;
    }
    bool Close() {
        const bool ok = file == nullptr || std::fflush(file) == 0;
        if (owned) return std::fclose(file) == 0 && ok;
        return ok;
    }
};

int RunSeason(const Options& options) {
    // The world is large; it lives on the heap as in the game, allocated once.
    auto world = std::make_unique<WorldState>();
    auto field = std::make_unique<RaceField>();
    WeekWinners winners;
    Rng rng(options.seed);
    FillRosters(*world);
    if (options.loadPath.empty()) {
        StartNewGame(*world, rng, static_cast<uint8_t>(options.level), options.playerName);
    } else if (!LoadWorld(options.loadPath, *world, rng)) {
        return kRunFailed;
    }
    bool sound = WorldIsSound(*world);

    Output races;
    if (!races.Open(options.racesPath)) {
        std::fprintf(stderr, "quellrun-sim: cannot write %s\n", options.racesPath.c_str());
        return kRunFailed;
    }
    // The year lines go to standard output unless the JSON goes there.
    std::FILE* summary = (options.jsonPath == "-" || options.racesPath == "-") ? nullptr : stdout;

    YearTally tally;
    long weeksThisYear = 0;  // race days since the last year end
    WeekHooks hooks = UnseenRaceWeek(*field, winners, [&](const WorldState& w, const RaceField& f) {
        tally.Count(w, f);
        if (races.file) {
            const std::string line = RaceLine(w, f);
            std::fwrite(line.data(), 1, line.size(), races.file);
        }
    });
    hooks.runRaces = [&, runRaceDay = hooks.runRaces](WorldState& w, Rng& r) {
        runRaceDay(w, r);
        ++weeksThisYear;
    };
    hooks.beforeTurnover = [&](const WorldState& w) {
        // The clock has turned already: the year that ended is the one before.
        if (summary) PrintYearLine(summary, w, w.clock.year - 1, tally, true);
        tally = YearTally{};
        weeksThisYear = 0;
    };
    for (long week = 0; sound && week < options.weeks; ++week) {
        AdvanceWeek(*world, rng, hooks);
        sound = WorldIsSound(*world);
    }
    if (summary && weeksThisYear > 0) PrintYearLine(summary, *world, world->clock.year, tally, false);

    bool written = races.Close();
    if (!written) std::fprintf(stderr, "quellrun-sim: cannot write %s\n", options.racesPath.c_str());
    if (!options.jsonPath.empty() && !WriteJson(options.jsonPath, *world)) {
        std::fprintf(stderr, "quellrun-sim: cannot write %s\n", options.jsonPath.c_str());
        written = false;
    }
    if (!options.savePath.empty() && !SaveWorld(options.savePath, *world, rng)) written = false;
    return sound && written ? 0 : kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage(stderr);
        return kUsageError;
    }
    if (options->help) {
        PrintUsage(stdout);
        return 0;
    }
    if (options->calendar) return PrintCalendar();
    return RunSeason(*options);
}
