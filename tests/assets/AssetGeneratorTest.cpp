#include <gtest/gtest.h>

#include <filesystem>

#include "GeneratedAssets.h"
#include "SpriteArt.h"
#include "presentation/SheetFiles.h"
#include "util/Files.h"

namespace qr {
namespace {

using test::Generated;

TEST(AssetGenerator, SameSourcesGiveTheSameBytes) {
    const auto again = assetgen::GenerateAll(QR_ASSETGEN_SOURCE_DIR);
    ASSERT_EQ(again.size(), Generated().files.size());
    for (const auto& file : again) EXPECT_EQ(file.bytes, Generated().File(file.name)) << file.name;
}

TEST(AssetGenerator, WritesEveryFileTheGameLoads) {
    std::vector<std::string> expected = {
        sheetfiles::kHorseSheet,     sheetfiles::kHorseMaskSheet,     sheetfiles::kJockeySheet,
        sheetfiles::kEquipmentSheet, sheetfiles::kCourseSheet,        sheetfiles::kFadeSheet,
        sheetfiles::kPointerPicture, sheetfiles::kIconPicture,        sheetfiles::kBodyShapes,
        sheetfiles::kSleeveShapes,   sheetfiles::kBodyPatternShapes,  sheetfiles::kSleevePatternShapes,
        sheetfiles::kLegShapes,      "Sys_00.dat",                    "Bgm_00.dat",
        "Bgm_50.dat",                "Snd_00.dat",                    "Snd_20.dat",
        "Snd_21.dat",                "Snd_99.dat"};
    for (int i = 0; i <= 6; ++i) expected.push_back("Back_0" + std::to_string(i) + ".dat");
    for (int i = 10; i <= 13; ++i) expected.push_back("Bgm_" + std::to_string(i) + ".dat");
    for (int i = 20; i <= 23; ++i) expected.push_back("Bgm_" + std::to_string(i) + ".dat");
    for (int i = 10; i <= 13; ++i) expected.push_back("Snd_" + std::to_string(i) + ".dat");
    for (const auto& name : expected) EXPECT_FALSE(Generated().File(name).empty()) << name;
    EXPECT_EQ(Generated().files.size(), expected.size());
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
    };
    for (const auto& c : cases) {
        const Surface picture = Generated().Picture(c.name);
        EXPECT_EQ(picture.Width(), c.width) << c.name;
        EXPECT_EQ(picture.Height(), c.height) << c.name;
    }
}

TEST(AssetGenerator, FadeMaskBlackensAllInNineSteps) {
    const Surface fade = Generated().Picture(sheetfiles::kFadeSheet);
    Surface picture(640, 480, kWhite);
    int previousWhite = 640 * 480;
    const int offsets[9][2] = {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 1}};
    for (const auto& o : offsets) {
        Blit(picture, o[0], o[1], fade, RasterOp::And);
        int white = 0;
        for (Pixel p : picture.Pixels()) white += p == kWhite;
        EXPECT_NEAR(previousWhite - white, 640 * 480 / 9, 640 + 480) << "each step darkens a ninth";
        previousWhite = white;
    }
    EXPECT_EQ(previousWhite, 0);
}

TEST(AssetGenerator, CutOffSoundIsSilent) {
    const std::string& wav = Generated().File("Snd_99.dat");
    ASSERT_GT(wav.size(), 44u);
    for (size_t i = 44; i < wav.size(); ++i) EXPECT_EQ(wav[i], 0);
}

TEST(AssetGenerator, ShapeTableFilesReadBackAsTheTables) {
    const auto& shapes = Generated().pictures.sprites.shapes;
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) out.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every entry ends with a line break";
        return out;
    };
    const auto body = lines(Generated().File(sheetfiles::kBodyShapes));
    const auto sleeve = lines(Generated().File(sheetfiles::kSleeveShapes));
    const auto bodyPattern = lines(Generated().File(sheetfiles::kBodyPatternShapes));
    const auto sleevePattern = lines(Generated().File(sheetfiles::kSleevePatternShapes));
    const auto legs = lines(Generated().File(sheetfiles::kLegShapes));
    ASSERT_EQ(body.size(), 20u);
    ASSERT_EQ(sleeve.size(), 20u);
    ASSERT_EQ(bodyPattern.size(), 360u);
    ASSERT_EQ(sleevePattern.size(), 360u);
    ASSERT_EQ(legs.size(), 7u);
    for (size_t r = 0; r < 20; ++r) {
        EXPECT_EQ(assetgen::ParseShape(body[r]), shapes.body[r]);
        EXPECT_EQ(assetgen::ParseShape(sleeve[r]), shapes.sleeve[r]);
        for (size_t p = 0; p < 18; ++p) {
            EXPECT_EQ(assetgen::ParseShape(bodyPattern[20 * p + r]), shapes.bodyPattern[p][r]);
            EXPECT_EQ(assetgen::ParseShape(sleevePattern[20 * p + r]), shapes.sleevePattern[p][r]);
        }
    }
    for (size_t p = 0; p < 7; ++p) EXPECT_EQ(assetgen::ParseShape(legs[p]), shapes.legs[p]);
}

TEST(AssetGenerator, ShapeTextIsGroupsOfFourDigits) {
    EXPECT_EQ(assetgen::FormatShape({{16, 7}, {17, 7}, {4, 21}}), "160717070421");
    EXPECT_EQ(assetgen::ParseShape("1607170717081709"),
              (assetgen::PixelList{{16, 7}, {17, 7}, {17, 8}, {17, 9}}));
    EXPECT_TRUE(assetgen::ParseShape("").empty());
    EXPECT_THROW(assetgen::ParseShape("160"), std::runtime_error);
    EXPECT_THROW(assetgen::ParseShape("16a7"), std::runtime_error);
}

TEST(AssetGenerator, WritesIntoItsDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "quellrun-assetgen-test";
    std::filesystem::remove_all(folder);
    std::vector<assetgen::GeneratedFile> files = {{"A.dat", "first"}, {"B.txt", "second"}};
    std::string error;
    ASSERT_TRUE(assetgen::WriteAll(files, folder, error)) << error;
    EXPECT_EQ(files::ReadAll(folder / "A.dat").value_or(""), "first");
    EXPECT_EQ(files::ReadAll(folder / "B.txt").value_or(""), "second");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qr
