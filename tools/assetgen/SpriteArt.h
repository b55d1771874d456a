#pragma once
// The horse, jockey and equipment sheets and the shape tables that go with
// them, all drawn from art/horse.txt, art/jockey.txt, art/equipment.txt and
// art/silks.txt.
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Surface.h"
#include "presentation/Sprites.h"

namespace qr::assetgen {

// The cell sizes, the pose of each row, the cap and piece offsets and the
// shape tables are the game's own (presentation/Sprites.h): the art is drawn
// to fit them.

struct SpriteArt {
    Surface horses;      // 252 x 224: column = coat, row = pose, black around the figure
    Surface horseMasks;  // 42 x 224: black on the figure of each pose, white elsewhere
    Surface jockeys;     // 840 x 64: drawing of sprite row r at (42 r, 0), its mask at (42 r, 32)
    Surface equipment;   // 16 x 22: the two pieces with their masks
    ShapeTables shapes;
};

SpriteArt BuildSpriteArt(const std::filesystem::path& artDir);

// The sheets as the game's composer reads them.
SpriteSheets SheetsOf(const SpriteArt& art);
// A fresh sprite surface with looks[i] composed in column i + 1, as the game
// composes a field before its race.
Surface ComposedSurface(const SpriteArt& art, std::span<const SpriteLook> looks, std::string_view bracketText);

// The shape tables written as the game's text files: one entry per line,
// empty lines for entries without pixels (name -> contents).
std::vector<std::pair<std::string, std::string>> ShapeTableFiles(const ShapeTables& shapes);

}  // namespace qr::assetgen
