/*
 * Turns stored names into the names shown on screen. In Japanese the stored text is shown as it
 * is. In English, horses, jockeys, stables and races are looked up in their Latin or English
 * tables. A horse record is translated through its owner and fragment indices when these still
 * rebuild its stored name. Otherwise, and for a bare stored name, the name is parsed against the
 * featured table and every owner's crown. Names that no table knows are shown as stored, and
 * jockey names as typed with plain letters.
 */
#include "season/Names.h"

#include <unordered_map>

#include "season/Calendar.h"
#include "season/Generation.h"
#include "season/Rosters.h"
#include "season/content/ContentTables.h"
#include "util/Language.h"
#include "util/Utf8.h"

namespace qr {

namespace {

// Whole-name lookups for the names read back from text.
template <typename Table, typename Key>
std::unordered_map<std::string_view, int> IndexBy(const Table& table, Key key) {
    // emplace keeps the first entry for each key, so when two table rows share a text the lowest
    // index wins.
    std::unordered_map<std::string_view, int> index;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) index.emplace(key(table[static_cast<size_t>(i)]), i);
    return index;
}

const std::unordered_map<std::string_view, int>& FragmentsByText() {
    // Built on the first call and kept from then on. The keys are views of the table's own text.
    static const auto index = IndexBy(NameFragmentTable, [](const NameFragmentEntry& e) { return e.fragment; });
    return index;
}

const std::unordered_map<std::string_view, int>& FeaturedByName() {
    static const auto index = IndexBy(FeaturedHorseTable, [](const FeaturedHorseEntry& e) { return e.name; });
    return index;
}

// The fragment that completes a name around an owner's crown, placed as the
// owner places it; -1 when there is none.
int FragmentBeside(std::string_view name, const OwnerEntry& owner, bool crownAfter) {
    // An owner whose crown only comes before the fragment cannot match with crownAfter set, and
    // one whose crown only follows cannot match without it. An owner that allows either is tried
    // both ways.
    if (crownAfter ? owner.placement == kCrownBefore : owner.placement == kCrownFollows) return -1;
    // The name must be longer in bytes than the crown, so that the rest is not empty.
    if (name.size() <= owner.crown.size()) return -1;
    if (crownAfter ? !name.ends_with(owner.crown) : !name.starts_with(owner.crown)) return -1;
    const std::string_view rest = crownAfter ? name.substr(0, name.size() - owner.crown.size())
                                             : name.substr(owner.crown.size());
    // The rest must equal the whole text of one fragment. Neither sex nor name length is checked
    // here.
    const auto found = FragmentsByText().find(rest);
    return found == FragmentsByText().end() ? -1 : found->second;
}

struct ExhibitionRace {
    std::string_view name;
    std::string_view english;
};
// Races run outside the calendar: the opening's.
constexpr ExhibitionRace kExhibitionRaces[] = {{"ドリームステークス", "Dream Stakes"}};

// Calendar names are tried first, and the exhibition list only when the calendar has no name.
std::optional<std::string> EnglishName(std::string_view race, bool brief) {
    if (auto english = EnglishRaceName(race, brief)) return english;
    for (const ExhibitionRace& exhibition : kExhibitionRaces)
        if (exhibition.name == race) return std::string(exhibition.english);
    return std::nullopt;
}

}  // namespace

std::string JoinLatinHorseName(std::string_view crown, std::string_view fragment, bool crownAfter) {
    // Latin names are two words: crown then fragment, or fragment then crown when crownAfter is
    // set.
    std::string name(crownAfter ? fragment : crown);
    name += ' ';
    name += crownAfter ? crown : fragment;
    return name;
}

std::optional<std::string> LatinHorseName(const HorseRecord& horse) {
    if (IsFeatured(horse)) {
        if (horse.nameIndex < 0 || horse.nameIndex >= kFeaturedHorseCount) return std::nullopt;
        const FeaturedHorseEntry& entry = FeaturedHorseTable[static_cast<size_t>(horse.nameIndex)];
        if (entry.name != horse.name) return std::nullopt;
        return std::string(entry.latin);
    }
    // An ordinary record is translated only if its indices rebuild exactly its stored name, so a
    // name its indices do not explain never gets another horse's Latin name.
    const bool crownAfter = horse.crownAfter != 0;
    if (horse.name.empty() || OrdinaryHorseName(horse.owner, horse.nameIndex, crownAfter) != horse.name)
        return std::nullopt;
    return JoinLatinHorseName(OwnerTable[static_cast<size_t>(horse.owner)].crownLatin,
                              NameFragmentTable[static_cast<size_t>(horse.nameIndex)].latin, crownAfter);
}

std::optional<std::string> LatinHorseName(std::string_view japanese) {
    // Featured names are tried first. Then every owner is tried in table order, crown before and
    // then crown after. The first owner and fragment that complete the name win, so an ambiguous
    // split takes the earliest owner.
    if (const auto featured = FeaturedByName().find(japanese); featured != FeaturedByName().end())
        return std::string(FeaturedHorseTable[static_cast<size_t>(featured->second)].latin);
    for (const OwnerEntry& owner : OwnerTable) {
        for (const bool crownAfter : {false, true}) {
            const int fragment = FragmentBeside(japanese, owner, crownAfter);
            if (fragment >= 0)
                return JoinLatinHorseName(owner.crownLatin, NameFragmentTable[static_cast<size_t>(fragment)].latin,
                                          crownAfter);
        }
    }
    return std::nullopt;
}

std::string ShownHorseName(const HorseRecord& horse) {
    if (!InEnglish()) return horse.name;
    // Falls back to parsing the stored name, and that in turn falls back to the stored name
    // itself.
    if (auto latin = LatinHorseName(horse)) return *latin;
    return ShownHorseName(horse.name);
}

std::string ShownHorseName(std::string_view stored) {
    if (!InEnglish()) return std::string(stored);
    return LatinHorseName(stored).value_or(std::string(stored));
}

namespace {

// A name the rosters do not know, as typed: the name window stores Latin
// letters in their full-width forms, which English shows as plain letters.
std::string AsTyped(std::string_view stored) {
    return InEnglish() ? utf8::HalfWidthAscii(stored) : std::string(stored);
}

std::string ShownJockeyName(std::string_view stored, bool brief) {
    if (!InEnglish()) return std::string(stored);
    if (const auto latin = JockeyLatinName(stored, brief)) return std::string(*latin);
    return AsTyped(stored);
}

// The player's name as he typed it; any other by the rosters.
std::string ShownJockeyName(const WorldState& world, int jockey, bool brief) {
    if (jockey < 0 || jockey >= kJockeyCount) return {};
    const std::string& stored = world.jockeys[static_cast<size_t>(jockey)].name;
    // The player's jockey is shown as typed unless he still has kDefaultPlayerName, which the
    // rosters translate like any other name. An index outside the table gives an empty string.
    return jockey == kPlayerJockey && stored != kDefaultPlayerName ? AsTyped(stored) : ShownJockeyName(stored, brief);
}

}  // namespace

std::string ShownJockeyName(const WorldState& world, int jockey) { return ShownJockeyName(world, jockey, false); }
std::string ShownJockeyName(std::string_view stored) { return ShownJockeyName(stored, false); }
// The column forms pass brief, which asks the rosters for the short Latin name.
std::string ShownJockeyColumnName(const WorldState& world, int jockey) { return ShownJockeyName(world, jockey, true); }
std::string ShownJockeyColumnName(std::string_view stored) { return ShownJockeyName(stored, true); }

std::string ShownStableName(const WorldState& world, int stable) {
    if (stable < 0 || stable >= kStableCount) return {};
    // In English the name comes from StableLatinName by index, not from the stored name.
    return InEnglish() ? std::string(StableLatinName(stable)) : world.stables[static_cast<size_t>(stable)].name;
}

std::string ShownRaceName(std::string_view stored) {
    if (!InEnglish()) return std::string(stored);
    return EnglishName(stored, false).value_or(std::string(stored));
}

std::string ShownRaceName(std::string_view stored, int characters) {
    // In Japanese the name is cut to its first characters code points.
    if (!InEnglish()) return utf8::Substr(stored, 0, static_cast<size_t>(characters));
    // Latin letters are half-width: two to a full-width character.
    const std::string full = ShownRaceName(stored);
    // Example: with 8 characters, an English name of up to 16 bytes is shown whole, such as Dream
    // Stakes at 12 bytes. A longer name takes the brief English form if there is one, and
    // otherwise stays whole.
    if (full.size() <= static_cast<size_t>(2 * characters)) return full;
    return EnglishName(stored, true).value_or(full);
}

}  // namespace qr
