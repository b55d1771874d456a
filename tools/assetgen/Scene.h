#pragma once
// Screen pictures (backgrounds, the title, the emblem) are written as short
// scene scripts in art/screens/: one command per line, painting in order.
//
//   size 640 480
//   gradient X Y W H #top #mid... #bottom     vertical colour gradient
//   hgradient X Y W H #left ... #right        horizontal gradient
//   fill X Y W H #c
//   tint X Y W H #c PERCENT                   mix the area towards #c
//   pinstripe X Y W H #c PERCENT PERIOD       faint diagonal lines
//   grain X Y W H PERCENT SEED                fine brightness noise
//   vignette PERCENT                          darker towards the edges
//   glow CX CY RADIUS #c PERCENT              soft round light
//   frame X1 Y1 X2 Y2 #c1 #c2 ...             nested one-pixel boxes, outermost first
//   panel X1 Y1 X2 Y2 #c PERCENT #edge        a tinted box with an edge
//   stamp GRID PALETTE X Y SCALE              a grid of art/screen_art.txt, enlarged
//   silhouette GRID X Y SCALE #c              the same grid in one colour
//   tile GRID PALETTE X Y WIDTH               the grid repeated to the right
//   rider ROW X Y SCALE COAT                  a composed horse and rider of the sprite sheets
//   ridershadow ROW X Y SCALE #c #rim         the same as a dark shape lit along its top
//   windows X Y W H COLUMNS ROWS #c SEED      lit windows of a stand, some dark
//   stars X Y W H COUNT #c SEED
//   letters X|center Y UNIT #top #bottom #outline OUTLINE SHADOW "text"   the game's lettering
//   text X Y POINTS #c "text"                 the game's typeface
//   ptext X Y POINTS #c "text"                its proportional face: Latin words in a narrow strip
//   outlined X Y POINTS "text"                white text with a black rim, as the screens print
//
// A command led by a language's code ("ja", "en") is painted only in that
// language's picture: words drawn into a picture are Japanese, the game's own,
// and a script with commands for a further language makes that language's
// twin of the picture as well.
#include <filesystem>
#include <string>
#include <vector>

#include "Lettering.h"
#include "SpriteArt.h"
#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "util/Language.h"

namespace qr::assetgen {

struct SceneContext {
    std::filesystem::path artDir;
    const SpriteArt* sprites = nullptr;
    const LetteringFont* lettering = nullptr;
    Font* font = nullptr;  // may be null: text commands then draw nothing
    // IPAPGothic, whose Latin letters take their own widths: at small sizes
    // an "m" or "W" keeps its strokes apart; null: ptext draws with `font`.
    Font* proportionalFont = nullptr;
};

// The picture in `language`. Throws std::runtime_error naming the script
// and line of a fault.
Surface RenderScene(const std::filesystem::path& script, const SceneContext& context,
                    Language language = Language::Japanese);

// The further languages the script paints a twin in.
std::vector<Language> SceneTwins(const std::filesystem::path& script);

}  // namespace qr::assetgen
