#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Assets.h"
#include "GeneratedAssets.h"
#include "Scene.h"
#include "presentation/SheetFiles.h"
#include "support/TempDir.h"

namespace qr {
namespace {

using test::Generated;

// The pictures with words drawn into them, and the rectangle that holds their
// words: the English twin is the picture itself everywhere else.
struct Twin {
    const char* name;
    int x1, y1, x2, y2;  // inclusive
};
constexpr Twin kTwins[] = {
    {"Back_00.dat", 84, 95, 500, 120},          // "スタミナ", "残り"
    {"Back_04.dat", 290, 95, 358, 120},         // "再生位置"
    {"Back_06.dat", 25, 45, 614, 427},          // the first-run page's text, inside its panel
    {"Demo_00.dat", 200, 186, 600, 220},        // the line under the game's name
    {"Demo_01.dat", 96, 0, 302, 303},           // the gate numbers and the horses' names
    {sheetfiles::kCourseSheet, 482, 216, 550, 252},  // the parade gauges' labels
};

TEST(PictureTwins, EachEnglishTwinDiffersFromItsPictureOnlyWhereItsWordsStand) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        const Surface japanese = Generated().Picture(twin.name);
        const Surface english = Generated().Picture(assetgen::TwinName(Language::English, twin.name));
        ASSERT_FALSE(japanese.Empty());
        ASSERT_EQ(english.Width(), japanese.Width());
        ASSERT_EQ(english.Height(), japanese.Height());
        int differing = 0;
        for (int y = 0; y < japanese.Height(); ++y)
            for (int x = 0; x < japanese.Width(); ++x) {
                if (english.Get(x, y) == japanese.Get(x, y)) continue;
                ++differing;
                const bool inWords = x >= twin.x1 && x <= twin.x2 && y >= twin.y1 && y <= twin.y2;
                ASSERT_TRUE(inWords) << "differs at " << x << ", " << y;
            }
        EXPECT_GT(differing, 0) << "the twin says the same as the picture";
    }
}

// A scene script: its commands led by a language's code are painted only in
// that language, and only a language with commands of its own makes a twin.
class SceneLanguages : public ::testing::Test {
protected:
    std::filesystem::path Script(const std::string& text) {
        const auto path = dir.Path() / "scene.txt";
        std::ofstream(path) << text;
        return path;
    }
    Surface Render(const std::filesystem::path& script, Language language) {
        const assetgen::SceneContext context{std::filesystem::path(QR_ASSETGEN_SOURCE_DIR) / "art"};
        return assetgen::RenderScene(script, context, language);
    }
    test::TempDir dir;
};

TEST_F(SceneLanguages, LedCommandsArePaintedOnlyInTheirLanguage) {
    const auto script = Script("size 4 1\nfill 0 0 4 1 #0000ff\nja fill 1 0 1 1 #ff0000\nen fill 2 0 1 1 #00ff00\n");
    const Surface japanese = Render(script, Language::Japanese);
    const Surface english = Render(script, Language::English);
    EXPECT_EQ(japanese.Get(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(japanese.Get(2, 0), Rgb(0, 0, 255));
    EXPECT_EQ(english.Get(1, 0), Rgb(0, 0, 255));
    EXPECT_EQ(english.Get(2, 0), Rgb(0, 255, 0));
    EXPECT_EQ(assetgen::SceneTwins(script), std::vector<Language>{Language::English});
    EXPECT_TRUE(assetgen::SceneTwins(Script("size 4 1\nja fill 1 0 1 1 #ff0000\n")).empty());
}

// The rightmost column holding a pixel of `colour`, or -1.
int RightmostOf(const Surface& picture, Pixel colour) {
    for (int x = picture.Width() - 1; x >= 0; --x)
        for (int y = 0; y < picture.Height(); ++y)
            if (picture.Get(x, y) == colour) return x;
    return -1;
}

// "ptext" sets Latin words in the proportional face: an "m" wider and an "i"
// narrower than in the game's typeface, whose letters share one width. Where
// the face is missing it falls back to the typeface.
TEST_F(SceneLanguages, ProportionalTextGivesEachLetterItsOwnWidth) {
    const auto typeface = Font::OpenDefault();
    const auto proportional = assetgen::OpenProportionalFace();
    if (!typeface || !proportional) GTEST_SKIP() << "IPAGothic and IPAPGothic are needed";
    const auto draw = [&](const char* command, const char* text, Font* proportionalFont) {
        const auto script = Script(std::string("size 120 20\n") + command + " 0 2 9 #ffffff \"" + text + "\"\n");
        assetgen::SceneContext context{std::filesystem::path(QR_ASSETGEN_SOURCE_DIR) / "art"};
        context.font = typeface.get();
        context.proportionalFont = proportionalFont;
        return assetgen::RenderScene(script, context, Language::English);
    };
    const auto width = [&](const char* command, const char* text) {
        return RightmostOf(draw(command, text, proportional.get()), kWhite);
    };
    EXPECT_GT(width("ptext", "mmmm"), width("text", "mmmm"));
    EXPECT_LT(width("ptext", "iiii"), width("text", "iiii"));
    EXPECT_EQ(draw("ptext", "Hime", nullptr), draw("text", "Hime", nullptr));
}

TEST_F(SceneLanguages, ACodeWithoutACommandNamesItsLine) {
    const auto script = Script("size 4 1\n\nen\n");
    try {
        Render(script, Language::English);
        FAIL() << "a bare language code was painted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("scene.txt:3:"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qr
