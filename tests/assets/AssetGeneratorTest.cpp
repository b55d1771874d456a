/*
 * Tests the asset generator against what the game expects. The file set must be exactly the files
 * the game loads, and each file must match, byte for byte, what the build wrote. Other tests check
 * picture sizes, the unlit lamp pixels, the fade mask's steps, a silent sound and line counts in
 * the shape tables. They also check that the game's loader reads the shape tables back unchanged
 * and that WriteAll writes into a given folder. Generated() supplies the build's files to every
 * test here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "GeneratedAssets.h"
#include "SpriteArt.h"
#include "presentation/SheetFiles.h"
#include "presentation/Sprites.h"
#include "support/TempDir.h"
#include "util/Files.h"

namespace qr {
namespace {

using test::Generated;

// Every file the game loads from Data.
std::set<std::string> FilesTheGameLoads() {
    std::set<std::string> names = {
        sheetfiles::kHorseSheet,     sheetfiles::kHorseMaskSheet,     sheetfiles::kJockeySheet,
        sheetfiles::kEquipmentSheet, sheetfiles::kCourseSheet,        sheetfiles::kFadeSheet,
        sheetfiles::kPointerPicture, sheetfiles::kIconPicture,        sheetfiles::kBodyShapes,
        sheetfiles::kSleeveShapes,   sheetfiles::kBodyPatternShapes,  sheetfiles::kSleevePatternShapes,
        sheetfiles::kLegShapes,      "Sys_00.dat",                    "Bgm_00.dat",
        "Bgm_50.dat",                "Snd_00.dat",                    "Snd_20.dat",
        "Snd_21.dat",                "Snd_99.dat",                    "Demo_00.dat",
        "Demo_01.dat",               "Info_00.dat"};
    // These loops add Back_00..06, Bgm_10..13, Bgm_20..23 and Snd_10..13.
    for (int i = 0; i <= 6; ++i) names.insert("Back_0" + std::to_string(i) + ".dat");
    for (int i = 10; i <= 13; ++i) names.insert("Bgm_" + std::to_string(i) + ".dat");
    for (int i = 20; i <= 23; ++i) names.insert("Bgm_" + std::to_string(i) + ".dat");
    for (int i = 10; i <= 13; ++i) names.insert("Snd_" + std::to_string(i) + ".dat");
    // The English twins of the pictures with words drawn into them.
    for (const char* twin :
         {"Back_00.dat", "Back_04.dat", "Back_06.dat", "Demo_00.dat", "Demo_01.dat", sheetfiles::kCourseSheet})
        names.insert(std::string("en/") + twin);
    return names;
}

// The one test that generates everything: the sources give exactly the files
// the game loads, byte for byte the files the build wrote in another process.
TEST(AssetGenerator, SameSourcesGiveTheSameBytesAsTheBuildWrote) {
    std::set<std::string> names;
    // Every file is regenerated in this process and compared with the build's copy of the same
    // name.
    for (const auto& file : assetgen::GenerateAll(QR_ASSETGEN_SOURCE_DIR)) {
        names.insert(file.name);
        EXPECT_EQ(file.bytes, Generated().File(file.name)) << file.name;
    }
    // Comparing whole sets catches both a missing file and an extra one.
    EXPECT_EQ(names, FilesTheGameLoads());
}

TEST(AssetGenerator, WritesEveryFileTheGameLoads) {
    // Each expected file must exist and hold at least one byte.
    for (const auto& name : FilesTheGameLoads()) EXPECT_FALSE(Generated().File(name).empty()) << name;
}

// Nothing plays when the video room opens: its picture shows the "PLAY" lamp
// unlit (no bright red about it); the replay player lights it.
TEST(AssetGenerator, TheVideoRoomsPlayLampIsUnlit) {
    const Surface room = Generated().Picture("Back_04.dat");
    ASSERT_FALSE(room.Empty());
    // The checked square is x 540..580 and y 4..44 inclusive, 41 by 41 pixels. Every pixel's red
    // component must stay below 160.
    for (int y = 4; y <= 44; ++y)
        for (int x = 540; x <= 580; ++x) {
            const Pixel p = room.Get(x, y);
            ASSERT_LT(RedOf(p), 160) << x << ", " << y;
        }
}

TEST(AssetGenerator, PicturesHaveTheirSizes) {
    struct Case {
        std::string name;
        int width, height;
    };
    const Case cases[] = {
        {sheetfiles::kHorseSheet, 252, 224},   {sheetfiles::kHorseMaskSheet, 42, 224}, {sheetfiles::kJockeySheet, 840, 64},
        {sheetfiles::kEquipmentSheet, 16, 22}, {sheetfiles::kCourseSheet, 950, 254},   {sheetfiles::kFadeSheet, 640, 480},
        {sheetfiles::kPointerPicture, 32, 32}, {sheetfiles::kIconPicture, 32, 32},     {"Back_00.dat", 640, 480},
        {"Back_01.dat", 640, 480},             {"Back_02.dat", 640, 480},              {"Back_03.dat", 640, 480},
        {"Back_04.dat", 640, 480},             {"Back_05.dat", 640, 480},              {"Back_06.dat", 640, 480},
        // The emblem is drawn at (465, 450) and must stay inside the window.
        {"Sys_00.dat", 175, 30},
        // The opening's title picture and caption strips fill the window.
        {"Demo_00.dat", 640, 480},             {"Demo_01.dat", 640, 480},
        // The horse information's paddock frames the doubled 42 x 32 sprite.
        {"Info_00.dat", 92, 72},
    };
    // Both width and height are checked, with the file name in each failure message.
    for (const auto& c : cases) {
        const Surface picture = Generated().Picture(c.name);
        EXPECT_EQ(picture.Width(), c.width) << c.name;
        EXPECT_EQ(picture.Height(), c.height) << c.name;
    }
}

TEST(AssetGenerator, FadeMaskBlackensAllInNineSteps) {
    const Surface fade = Generated().Picture(sheetfiles::kFadeSheet);
    Surface picture(640, 480, kWhite);
    // All 640 * 480 = 307200 pixels start white.
    int previousWhite = 640 * 480;
    // The nine offsets are each (dx, dy) in 0..2 by 0..2 exactly once, so the mask is ANDed in at
    // every shift of a 3 by 3 cell.
    const int offsets[9][2] = {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 1}};
    for (const auto& o : offsets) {
        Blit(picture, o[0], o[1], fade, RasterOp::And);
        int white = 0;
        for (Pixel p : picture.Pixels()) white += p == kWhite;
        // Each step should remove about 307200 / 9 = 34133 white pixels, within a tolerance of 640
        // + 480 = 1120.
        EXPECT_NEAR(previousWhite - white, 640 * 480 / 9, 640 + 480) << "each step darkens a ninth";
        previousWhite = white;
    }
    // After the ninth step no white pixel may remain.
    EXPECT_EQ(previousWhite, 0);
}

TEST(AssetGenerator, CutOffSoundIsSilent) {
    const std::string& wav = Generated().File("Snd_99.dat");
    // 44 bytes is the canonical WAV header. Every byte after it must be a zero sample.
    ASSERT_GT(wav.size(), 44u);
    for (size_t i = 44; i < wav.size(); ++i) EXPECT_EQ(wav[i], 0);
}

TEST(AssetGenerator, ShapeTableFilesHaveOneLinePerEntry) {
    // The expected line counts are 20, 20, 360, 360 and 7.
    const std::pair<const char*, size_t> tables[] = {
        {sheetfiles::kBodyShapes, 20},         {sheetfiles::kSleeveShapes, 20}, {sheetfiles::kBodyPatternShapes, 360},
        {sheetfiles::kSleevePatternShapes, 360}, {sheetfiles::kLegShapes, 7},
    };
    for (const auto& [name, entries] : tables) {
        const std::string& text = Generated().File(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), entries) << name;
        // With a final line break, the count of '\n' equals the entry count rather than one less.
        EXPECT_EQ(text.back(), '\n') << name << ": every entry ends with a line break";
    }
}

// The game's loader must read the written files back as exactly the tables
// the art was drawn with.
TEST(AssetGenerator, GameReadsTheShapeTablesBack) {
    test::TempDir data;
    // The tables the art was drawn with are written to a temporary folder, then loaded back. There
    // must be no problems, and the loaded tables must equal the originals.
    for (const auto& [name, text] : assetgen::ShapeTableFiles(test::GeneratedSpriteArt().shapes))
        ASSERT_TRUE(files::WriteAtomic(data.Path() / name, text)) << name;
    const ShapeTableLoad load = LoadShapeTables(data.Path());
    EXPECT_EQ(load.problems, std::vector<std::string>{});
    EXPECT_TRUE(load.tables == test::GeneratedSpriteArt().shapes);
}

TEST(AssetGenerator, WritesIntoItsDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "quellrun-assetgen-test";
    // Removing the fixed folder first means nothing is left over from an earlier run, and WriteAll
    // must succeed when the folder is missing.
    std::filesystem::remove_all(folder);
    std::vector<assetgen::GeneratedFile> files = {{"A.dat", "first"}, {"B.txt", "second"}};
    std::string error;
    ASSERT_TRUE(assetgen::WriteAll(files, folder, error)) << error;
    // value_or("") turns a failed read into an empty string, so the comparison fails instead of
    // throwing.
    EXPECT_EQ(files::ReadAll(folder / "A.dat").value_or(""), "first");
    EXPECT_EQ(files::ReadAll(folder / "B.txt").value_or(""), "second");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qr
