#include "presentation/Sheets.h"

#include "frame/Game.h"
#include "gfx/Bmp.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/SheetFiles.h"
#include "presentation/Sprites.h"

#include <cstdio>

namespace qr {

namespace {
// A missing or damaged sheet leaves its surface at its size and blank, so
// every later copy from it stays inside bounds and simply draws black.
Surface LoadSheet(const Game& game, const char* file, int width, int height) {
    if (auto picture = bmp::Load(game.paths.Asset(file))) return std::move(*picture);
    return Surface(width, height);
}
}  // namespace

void CreateOffscreenSurfaces(Game& game) {
    game.spriteSurface.Reset(kSpriteSurfaceWidth, kSpriteSurfaceHeight);
    game.backBuffer.Reset(Game::kWidth, Game::kHeight);
    game.courseSurface.Reset(course::kWidth, course::kHeight);
    game.fadeSurface.Reset(Game::kWidth, Game::kHeight);
}

void LoadSheets(Game& game) {
    using namespace sheetfiles;
    game.picUMA = LoadSheet(game, kHorseSheet, 252, 224);
    game.picUMAM = LoadSheet(game, kHorseMaskSheet, 42, 224);
    game.picKISYU = LoadSheet(game, kJockeySheet, 840, 64);
    game.picBASOU = LoadSheet(game, kEquipmentSheet, 16, 22);
    game.picBACK = LoadSheet(game, kCourseSheet, course::kWidth, course::kHeight);
    game.picFADE = LoadSheet(game, kFadeSheet, 640, 480);
    if (auto twin = bmp::Load(game.paths.TwinAsset(kCourseSheet, Language::English)))
        game.picBACKEnglish = std::move(*twin);
    Blit(game.courseSurface, 0, 0, game.picBACK);
    Blit(game.fadeSurface, 0, 0, game.picFADE);

    // Damaged tables are reported but not fatal: the riders then lack some
    // silks pixels, which is better than refusing to start.
    ShapeTableLoad shapes = LoadShapeTables(game.paths.Asset(""));
    game.shapes = std::move(shapes.tables);
    for (const auto& problem : shapes.problems) std::fprintf(stderr, "quellrun: %s\n", problem.c_str());

    if (auto pointer = bmp::Load(game.paths.Asset(kPointerPicture))) {
        game.pointerImage = std::move(*pointer);
        game.platform.SetPointerImage(PointerImage{&game.pointerImage, kKeyColour, Point{kPointerHotX, kPointerHotY}});
    }
    if (auto icon = bmp::Load(game.paths.Asset(kIconPicture))) game.platform.SetWindowIcon(*icon, kKeyColour);
}

}  // namespace qr
