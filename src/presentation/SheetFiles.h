#pragma once
// The sprite and course sheets, the pointer, the icon and the shape tables
// that the game loads from its Data folder at start-up. tools/assetgen writes
// every one of them under these names, so the two sides cannot drift apart.
//
// Pictures are 24-bit BMP. Sheets follow the picture-holder layouts:
//   kHorseSheet      252 x 224  column = coat 0..5, row = pose 0..6, 42 x 32 cells,
//                               black around each figure (picUMA)
//   kHorseMaskSheet   42 x 224  one column of pose masks: white where the background
//                               shows, black on the figure (picUMAM)
//   kJockeySheet     840 x  64  column = sprite row 0..19: drawing at y 0, mask at y 32 (picKISYU)
//   kEquipmentSheet   16 x  22  large piece mask (0, 0) / image (0, 11), 11 x 11; small
//                               piece mask (11, 0) / image (11, 5), 5 x 5 (picBASOU). The
//                               pieces are white inside a black border, ready for the
//                               flood fills from (1, 12) and (13, 6).
//   kCourseSheet     950 x 254  the course sheet copied into CourseSurface (picBACK)
//   kFadeSheet       640 x 480  the dither mask copied into FadeSurface (picFADE): one
//                               black pixel in every 3 x 3 block, at x and y divisible by 3
//   kPointerPicture   32 x  32  the custom mouse pointer for the race and the parade;
//                               pixels of kKeyColour are transparent; hot spot kPointerHotX/Y
//   kIconPicture      32 x  32  the window icon; kKeyColour is transparent
//
// Shape tables are text, one entry per line (an empty line is an entry without
// pixels); each entry is groups of four digits, two for x and two for y of a
// pixel inside the 42 x 32 cell:
//   kBodyShapes          20 lines: line r = the torso pixels of sprite row r
//   kSleeveShapes        20 lines: line r = the sleeve pixels of sprite row r
//   kBodyPatternShapes  360 lines: line 20 p + r = body pattern p (0..17) in sprite row r
//   kSleevePatternShapes 360 lines: line 20 p + r = sleeve pattern p (0..17) in sprite row r
//   kLegShapes            7 lines: line p = the leg pixels of horse pose p
#include "gfx/Surface.h"

namespace qr::sheetfiles {

inline constexpr const char* kHorseSheet = "Uma.bmp";
inline constexpr const char* kHorseMaskSheet = "UmaMask.bmp";
inline constexpr const char* kJockeySheet = "Kisyu.bmp";
inline constexpr const char* kEquipmentSheet = "Basou.bmp";
inline constexpr const char* kCourseSheet = "Course.bmp";
inline constexpr const char* kFadeSheet = "Fade.bmp";
inline constexpr const char* kPointerPicture = "Pointer.bmp";
inline constexpr const char* kIconPicture = "Icon.bmp";

inline constexpr Pixel kKeyColour = 0xFF00FF;  // magenta: transparent in the pointer and the icon
inline constexpr int kPointerHotX = 15;
inline constexpr int kPointerHotY = 15;

inline constexpr const char* kBodyShapes = "Shape_Body.txt";
inline constexpr const char* kSleeveShapes = "Shape_Sleeve.txt";
inline constexpr const char* kBodyPatternShapes = "Shape_BodyPattern.txt";
inline constexpr const char* kSleevePatternShapes = "Shape_SleevePattern.txt";
inline constexpr const char* kLegShapes = "Shape_Leg.txt";

}  // namespace qr::sheetfiles
