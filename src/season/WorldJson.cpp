/*
 * Turns the whole world state into one JSON text. WorldToJson writes the clock, level and patron
 * owners as plain members, then hands each table to WriteTable. WriteTable walks the table and
 * calls the record writer matching its element type, so each table becomes one array member of the
 * single top-level object. All commas, nesting and line breaks come from the one JsonWriter passed
 * down, so each writer must end exactly the objects it began.
 */
#include "season/WorldJson.h"

#include "util/JsonWriter.h"

namespace qr {

namespace {

// Fields are written in the record's declaration order, under their member names, led by the table
// position as "index".
void WriteHorse(JsonWriter& json, const HorseRecord& horse, int index) {
    json.BeginObject();
    json.Member("index", index);
    json.Member("owner", horse.owner);
    json.Member("nameIndex", horse.nameIndex);
    json.Member("crownAfter", horse.crownAfter);
    json.Member("name", horse.name);
    json.Member("age", horse.age);
    json.Member("sex", horse.sex);
    json.Member("peakGroup", horse.peakGroup);
    // Member takes only whole numbers and text, so a float passed to it would lose its fraction.
    // The two speeds therefore go through Key and Float, which keeps nine significant digits.
    json.Key("baseSpeed");
    json.Float(horse.baseSpeed);
    json.Member("distanceType", horse.distanceType);
    json.Member("stable", horse.stable);
    json.Member("coat", horse.coat);
    json.Member("styleCode", horse.styleCode);
    json.Key("speed");
    json.Float(horse.speed);
    json.Member("minDistance", horse.minDistance);
    json.Member("maxDistance", horse.maxDistance);
    json.IntArray("silks", horse.silks);
    json.Member("overlay1", horse.overlay1);
    json.Member("overlay2", horse.overlay2);
    json.Member("overlay3", horse.overlay3);
    json.Member("plannedRace", horse.plannedRace);
    json.Member("history", horse.history);
    json.Member("starts", horse.starts);
    json.Member("wins", horse.wins);
    json.Member("horseClass", horse.horseClass);
    json.Member("earnings", horse.earnings);
    json.Member("reservedA", horse.reservedA);
    json.Member("reservedB", horse.reservedB);
    json.IntArray("preferredJockeys", horse.preferredJockeys);
    json.EndObject();
}

void WriteJockey(JsonWriter& json, const JockeyRecord& jockey, int index) {
    json.BeginObject();
    json.Member("index", index);
    json.Member("name", jockey.name);
    json.Member("aiGapFactor", jockey.aiGapFactor);
    json.Member("aiSpurtFactor", jockey.aiSpurtFactor);
    json.Member("aiMarksRival", jockey.aiMarksRival);
    json.Member("yearRides", jockey.yearRides);
    json.Member("yearWins", jockey.yearWins);
    json.Member("yearSeconds", jockey.yearSeconds);
    json.Member("careerRides", jockey.careerRides);
    json.Member("careerWins", jockey.careerWins);
    json.Member("careerSeconds", jockey.careerSeconds);
    json.IntArray("ridesByStyle", jockey.ridesByStyle);
    json.IntArray("winsByStyle", jockey.winsByStyle);
    json.IntArray("secondsByStyle", jockey.secondsByStyle);
    json.EndObject();
}

void WriteWeekRace(JsonWriter& json, const WeekRace& race) {
    json.BeginObject();
    json.Member("name", race.name);
    json.Member("distance", race.distance);
    json.Member("classCode", race.classCode);
    json.Member("grade", race.grade);
    json.Member("lastRunner", race.lastRunner);
    json.IntArray("runners", race.runners);
    json.IntArray("riders", race.riders);
    json.EndObject();
}

void WriteStable(JsonWriter& json, const StableRecord& stable, int index) {
    json.BeginObject();
    json.Member("index", index);
    json.Member("name", stable.name);
    json.Member("policy", stable.policy);
    json.EndObject();
}

// Any table with size() and operator[] fits here. Each record writer is called with the writer,
// the record and its position as an int.
template <typename Table, typename WriteRecord>
void WriteTable(JsonWriter& json, const char* key, const Table& table, WriteRecord writeRecord) {
    json.Key(key);
    json.BeginArray();
    for (size_t i = 0; i < table.size(); ++i) {
        // Requests a new line before each record's opening brace, after the comma. The closing
        // bracket follows the last record on the same line.
        json.LineBreak();
        writeRecord(json, table[i], static_cast<int>(i));
    }
    json.EndArray();
}

}  // namespace

std::string WorldToJson(const WorldState& world) {
    JsonWriter json;
    json.BeginObject();
    json.Key("clock");
    json.BeginObject();
    json.Member("year", world.clock.year);
    json.Member("month", world.clock.month);
    json.Member("week", world.clock.week);
    json.EndObject();
    json.Member("level", world.gameLevel);
    json.IntArray("patronOwners", world.patronOwners);

    // Each table as an array, one record a line.
    WriteTable(json, "horses", world.horses, WriteHorse);
    WriteTable(json, "jockeys", world.jockeys, WriteJockey);
    WriteTable(json, "stables", world.stables, WriteStable);
    // Week races carry no index member, so this lambda drops the third argument to fit
    // WriteTable's call shape.
    WriteTable(json, "weekCard", world.weekCard,
               [](JsonWriter& out, const WeekRace& race, int /*index*/) { WriteWeekRace(out, race); });
    json.EndObject();
    // The text is copied and ends with a newline, so a saved file ends with a line break.
    return json.Text() + '\n';
}

}  // namespace qr
