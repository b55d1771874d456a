#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "frame/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/BuiltGame.h"
#include "support/TempDir.h"

namespace qr::test {

// A desktop without a window manager: nothing minimises the window.
inline HeadlessPlatform::Options NoWindowManager() {
    HeadlessPlatform::Options options;
    options.windowManager = false;
    return options;
}

// The real game on the headless backend, in a fresh program folder whose
// Data holds the built assets (when they exist).
class GameFixture : public ::testing::Test {
protected:
    GameFixture() : GameFixture(HeadlessPlatform::Options{}) {}
    explicit GameFixture(HeadlessPlatform::Options options) : platform(std::move(options)) {
        std::filesystem::create_directories(dir.Path() / "Data");
#ifdef QR_DATA_DIR
        CopyBuiltData(dir.Path() / "Data");
#endif
        paths.appDir = dir.Path();
        paths.writeRoot = dir.Path();
        game = std::make_unique<Game>(platform, paths, Font::OpenDefault());
    }

    bool LogHas(const std::string& line) const {
        const auto& log = platform.Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // Plays a headless script from `firstScreen` to its end.
    void RunScriptFrom(std::function<void(Game&)> firstScreen, const std::string& script) {
        std::istringstream in(script);
        ScriptParseResult parsed = ParseScript(in);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        platform.SetScript(std::move(parsed.lines));
        game->firstScreen = std::move(firstScreen);
        game->Run();
    }

    TempDir dir;
    HeadlessPlatform platform;
    GamePaths paths;
    std::unique_ptr<Game> game;
};

}  // namespace qr::test
