// quellrun-sim: runs the season simulation without the game's screens and shows what the world
// holds.
//
//   quellrun-sim --calendar
//       the 576 race slots, one per line: month, week, race number, name, class, distance, grade
//   quellrun-sim --level L --seed S --weeks N --json FILE
//       a new game at level L with the generator seeded by S, then N more weeks; the world is
//       written to FILE ("-" for standard output) as one JSON object. The world's rules are
//       checked after every week; the first broken one ends the run with status 1.

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "season/Calendar.h"
#include "season/Career.h"
#include "season/Invariants.h"
#include "season/Rosters.h"
#include "season/WorldJson.h"
#include "util/Files.h"
#include "util/Rng.h"
#include "util/Utf8.h"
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
    std::string jsonPath;
    std::string playerName = kDefaultPlayerName;
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: quellrun-sim --calendar\n"
        "       quellrun-sim [--level L] [--seed S] [--weeks N] [--name NAME] --json FILE\n"
        "  --calendar   print the 576 race slots (month, week, race, name, class, distance, grade)\n"
        "  --level L    game level 0..3 (default 1)\n"
        "  --seed S     seed of the random generator (default 1)\n"
        "  --weeks N    weeks to play after the new game's first week (default 0)\n"
        "  --name NAME  the player's name, 1 to 3 characters (default ＹＯＵ)\n"
        "  --json FILE  write the world as JSON to FILE, or to standard output for -\n",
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
        } else if (arg == "--seed") {
            const auto value = nextValue();
            ok = value && ParseNumber(*value, options.seed);
        } else if (arg == "--weeks") {
            const auto value = nextValue();
            ok = value && ParseNumber(*value, options.weeks) && options.weeks >= 0;
        } else if (arg == "--name") {
            const auto value = nextValue();
            ok = value && !value->empty() && utf8::Length(*value) <= 3;
            if (ok) options.playerName = std::string(*value);
        } else if (arg == "--json") {
            const auto value = nextValue();
            ok = value && !value->empty();
            if (ok) options.jsonPath = std::string(*value);
        } else {
            std::fprintf(stderr, "quellrun-sim: unknown option %s\n", argv[i]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "quellrun-sim: %s needs a valid value\n", std::string(arg).c_str());
            return std::nullopt;
        }
    }
    if (!options.help && !options.calendar && options.jsonPath.empty()) {
        std::fputs("quellrun-sim: nothing to do (use --calendar or --json FILE)\n", stderr);
        return std::nullopt;
    }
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

// The first broken rule of the world, reported with the week it was found in.
bool WorldIsSound(const WorldState& world) {
    const auto broken = FirstBrokenInvariant(world);
    if (!broken) return true;
    std::fprintf(stderr, "quellrun-sim: invariant broken in year %d, month %d, week %d: %s\n", world.clock.year,
                 world.clock.month, world.clock.week, broken->c_str());
    return false;
}

int RunSeason(const Options& options) {
    // The world is large; it lives on the heap as in the game, allocated once.
    auto world = std::make_unique<WorldState>();
    Rng rng(options.seed);
    FillRosters(*world);
    StartNewGame(*world, rng, static_cast<uint8_t>(options.level), options.playerName);
    bool sound = WorldIsSound(*world);

    // No race is run yet: the planned horses wait for their next planning. Races are run by
    // setting hooks.runRaces.
    WeekHooks hooks;
    for (long week = 0; sound && week < options.weeks; ++week) {
        AdvanceWeek(*world, rng, hooks);
        sound = WorldIsSound(*world);
    }

    if (!WriteJson(options.jsonPath, *world)) {
        std::fprintf(stderr, "quellrun-sim: cannot write %s\n", options.jsonPath.c_str());
        return kRunFailed;
    }
    return sound ? 0 : kRunFailed;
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
