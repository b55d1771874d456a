/*
 * Checks the language choice in three layers: WithUserSetting rewriting one key in the user's
 * config text, ConfiguredLanguage reading the lang code from a parsed config, and, when the build
 * defines QR_DATA_DIR, the in-game switch from the first-run page and the settings screen. The
 * game tests copy the build's locale catalogues into the fixture's temporary folder so a switch
 * can load them, then read quellrun.conf back to see what was remembered.
 */
#include "frame/LanguageChoice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/Screens.h"
#include "support/GameFixture.h"
#include "util/Files.h"

namespace qr {
namespace {

using test::GameFixture;

// The rule the cases trace: the first line whose key is lang, spaced or not, becomes "lang = en",
// later lang lines are dropped, and all other lines stay. With no lang line the setting is
// appended, after a newline is added to an unterminated last line. Commented lines and keys such
// as language do not match.
TEST(UserSetting, ReplacesTheKeysFirstLineDropsItsOthersAndKeepsTheRest) {
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"", "lang = en\n"},
        {"stepped = true\n", "stepped = true\nlang = en\n"},
        {"# mine\nlang = ja\nstepped = true\n", "# mine\nlang = en\nstepped = true\n"},
        {"lang=ja\nx = 1\n  lang = ja\n", "lang = en\nx = 1\n"},
        {"# lang = ja\nlanguage = ja", "# lang = ja\nlanguage = ja\nlang = en\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithUserSetting(c.before, "lang", "en"), c.after) << c.before;
}

TEST(ConfiguredLanguage, ReadsTheCodeAndNamesAnUnknownOne) {
    // The helper parses text as a config named "x" and passes the same message stream to
    // ConfiguredLanguage, so a rejected code's complaint can be handed back through problems.
    const auto language = [](const std::string& text, std::string* problems = nullptr) {
        std::istringstream in(text);
        std::ostringstream messages;
        const auto result = ConfiguredLanguage(ParseUserConfig(in, "x", messages), messages);
        if (problems) *problems = messages.str();
        return result;
    };
    EXPECT_EQ(language("lang = en\n"), Language::English);
    EXPECT_EQ(language("lang = ja\n"), Language::Japanese);
    EXPECT_EQ(language("stepped = true\n"), std::nullopt);
    std::string problems;
    EXPECT_EQ(language("lang = fr\n", &problems), std::nullopt);
    EXPECT_NE(problems.find("ja or en"), std::string::npos);
}

#ifdef QR_DATA_DIR
// The build's catalogues beside the game's program folder, as a portable copy has them.
class LanguageChoiceGame : public test::GameFixture {
protected:
    LanguageChoiceGame() {
        std::filesystem::copy(std::filesystem::path(QR_DATA_DIR).parent_path() / "locale", dir.Path() / "locale",
                              std::filesystem::copy_options::recursive);
        game->paths.catalogues = dir.Path() / "locale";
    }
    // Puts the language back to Japanese so the tests after this one start from it.
    ~LanguageChoiceGame() override { SetLanguage(Language::Japanese, {}); }
    // Yields "(none)" when the game wrote no config file.
    std::string Config() const { return files::ReadAll(dir.Path() / "quellrun.conf").value_or("(none)"); }
};

TEST_F(LanguageChoiceGame, TheFirstRunPagesButtonSwitchesAtOnceAndIsRemembered) {
    EnterFirstRun(*game);
    EXPECT_EQ(game->buttons.Get(1).caption, "English");
    // Button 1 offers the other language; a click switches without leaving the page and creates a
    // config holding only the lang line.
    game->OnScriptClick(1);
    EXPECT_TRUE(InEnglish());
    EXPECT_EQ(game->sceneCode, scene::kFirstRun);
    EXPECT_EQ(game->buttons.Get(1).caption, "日本語");
    EXPECT_EQ(Config(), "lang = en\n");
    game->OnScriptClick(1);
    EXPECT_FALSE(InEnglish());
    EXPECT_EQ(Config(), "lang = ja\n");
}

TEST_F(LanguageChoiceGame, TheSettingsLineSwitchesTheScreenAndKeepsTheOtherSettings) {
    std::ofstream(dir.Path() / "quellrun.conf") << "stepped = true\n";
    EnterSettings(*game);
    game->OnScriptClick(10);  // "English"
    EXPECT_TRUE(InEnglish());
    EXPECT_EQ(game->sceneCode, scene::kSettings);
    EXPECT_EQ(game->buttons.Get(19).caption, "Back");
    EXPECT_EQ(Config(), "stepped = true\nlang = en\n");
    game->OnScriptClick(9);  // "日本語"
    EXPECT_FALSE(InEnglish());
    EXPECT_EQ(game->buttons.Get(19).caption, "戻る");
}

TEST_F(GameFixture, AMissingCatalogueLeavesTheGameInJapaneseAndWritesNothing) {
    game->paths.catalogues = dir.Path() / "nowhere";
    // Without catalogues the switch fails before anything is written.
    EXPECT_FALSE(ChooseLanguage(game->paths, Language::English));
    EXPECT_FALSE(InEnglish());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "quellrun.conf"));
}
#endif

}  // namespace
}  // namespace qr
