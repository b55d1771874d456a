#include "ContactSheet.h"

#include <algorithm>

#include "SpriteArt.h"
#include "gfx/Colours.h"
#include "gfx/Font.h"
#include "gfx/Text.h"
#include "season/Calendar.h"

namespace qr::assetgen {

namespace {

constexpr Pixel kSheetBackground = Rgb(48, 48, 52);
constexpr Pixel kTurf = Rgb(62, 128, 54);

// Sixteen runners as a real field might look: every coat, many silks, some
// wearing hoods, nosebands and bandages.
std::vector<SpriteLook> SampleField() {
    std::vector<SpriteLook> field;
    const int silks[16][6] = {
        {0, 5, 0, 2, 5, 0},    {3, 0, 4, 3, 0, 4},   {2, 2, 0, 0, 1, 2},   {5, 4, 4, 4, 5, 0},
        {1, 6, 0, 1, 0, 0},    {4, 3, 3, 4, 1, 3},   {6, 10, 4, 6, 5, 0},  {13, 1, 1, 1, 5, 0},
        {0, 7, 3, 3, 0, 0},    {10, 8, 0, 0, 5, 0},  {8, 12, 6, 6, 5, 0},  {7, 9, 0, 7, 1, 0},
        {9, 14, 4, 9, 0, 4},   {11, 13, 6, 11, 5, 0}, {12, 16, 2, 2, 5, 0}, {2, 15, 4, 5, 0, 4},
    };
    for (int i = 0; i < 16; ++i) {
        SpriteLook look;
        look.coat = i % kHorseCoats;
        look.overlay1 = (i % 5 == 1) ? (i % 14) : 14;
        look.overlay2 = (i % 4 == 2) ? 0 : 14;
        look.overlay3 = (i % 3 == 0) ? (i % 2 ? 0 : 3) : 14;
        std::copy(std::begin(silks[i]), std::end(silks[i]), look.silks.begin());
        field.push_back(look);
    }
    return field;
}

// A sprite cell at scale, laid with its mask on a coloured ground.
void DrawMaskedScaled(Surface& dst, int x, int y, int scale, const Surface& image, int ix, int iy, const Surface& mask,
                      int mx, int my) {
    const int w = kSpriteCellWidth * scale, h = kSpriteCellHeight * scale;
    StretchBlit(dst, x, y, w, h, mask, mx, my, kSpriteCellWidth, kSpriteCellHeight, RasterOp::And);
    StretchBlit(dst, x, y, w, h, image, ix, iy, kSpriteCellWidth, kSpriteCellHeight, RasterOp::Or);
}

void Backdrop(Surface& dst, int x, int y, int w, int h) { FillRect(dst, x, y, w, h, kTurf); }

// Every coat in every pose, three times the size, on turf.
int DrawCoats(Surface& sheet, const SpriteArt& art, int x0, int y0) {
    constexpr int kScale = 3, kStep = kSpriteCellWidth * kScale + 6, kRowStep = kSpriteCellHeight * kScale + 6;
    for (int coat = 0; coat < kHorseCoats; ++coat)
        for (int pose = 0; pose < kHorsePoses; ++pose) {
            const int x = x0 + pose * kStep, y = y0 + coat * kRowStep;
            Backdrop(sheet, x, y, kSpriteCellWidth * kScale, kSpriteCellHeight * kScale);
            DrawMaskedScaled(sheet, x, y, kScale, art.horses, kSpriteCellWidth * coat, kSpriteCellHeight * pose, art.horseMasks, 0,
                             kSpriteCellHeight * pose);
        }
    return y0 + kHorseCoats * kRowStep;
}

// Every sprite row of one composed runner, three times the size.
int DrawRiderRows(Surface& sheet, const Surface& field, int runner, int x0, int y0) {
    constexpr int kScale = 3, kStep = kSpriteCellWidth * kScale + 6, kRowStep = kSpriteCellHeight * kScale + 6;
    for (int row = 0; row < kSpriteRows; ++row) {
        const int x = x0 + (row % 10) * kStep, y = y0 + (row / 10) * kRowStep;
        Backdrop(sheet, x, y, kSpriteCellWidth * kScale, kSpriteCellHeight * kScale);
        DrawMaskedScaled(sheet, x, y, kScale, field, kSpriteCellWidth * (runner + 1), kSpriteCellHeight * row, field, 0,
                         kSpriteCellHeight * row);
    }
    return y0 + 2 * kRowStep;
}

// The field at double size: each runner galloping in its own colours.
int DrawFieldParade(Surface& sheet, const Surface& field, int x0, int y0) {
    constexpr int kScale = 2, kStep = kSpriteCellWidth * kScale + 4, kRowStep = kSpriteCellHeight * kScale + 4;
    for (int runner = 0; runner < 16; ++runner) {
        const int x = x0 + (runner % 8) * kStep, y = y0 + (runner / 8) * kRowStep;
        Backdrop(sheet, x, y, kSpriteCellWidth * kScale, kSpriteCellHeight * kScale);
        const int row = runner % 4;
        DrawMaskedScaled(sheet, x, y, kScale, field, kSpriteCellWidth * (runner + 1), kSpriteCellHeight * row, field, 0,
                         kSpriteCellHeight * row);
    }
    return y0 + 2 * kRowStep;
}

// A race strip as the race view draws it: the course background and the
// field spread over the lanes, back to front.
int DrawRaceStrip(Surface& sheet, const Surface& course, const Surface& field, int x0, int y0) {
    if (course.Empty()) return y0;
    Surface strip(480, 200);
    Blit(strip, 0, 0, 288, 200, course, 0, 12);
    Blit(strip, 288, 0, 196, 200, course, 0, 12);
    for (int runner = 0; runner < 16; ++runner) {
        const int lane = runner * 10, x = 20 + ((runner * 7) % 16) * 26, row = (runner * 3) % 17;
        DrawComposedSprite(strip, field, runner, row, x, lane + 8);
    }
    StretchBlit(sheet, x0, y0, 960, 400, strip, 0, 0, 480, 200);
    return y0 + 404;
}

const Surface* Screen(const Pictures& pictures, const std::string& name) {
    for (const auto& s : pictures.screens)
        if (s.name == name) return &s.picture;
    return nullptr;
}

// The race as the player sees it: Back_00 with the race view, the status
// panel and the course map laid on it the way the race screen lays them.
Surface MockRaceScreen(const Pictures& pictures, const Surface& field, Font* font) {
    using namespace course;
    const Surface& sheet = pictures.courseArt.sheet;
    Surface screen(640, 480);
    if (const Surface* back = Screen(pictures, "Back_00.dat")) Blit(screen, 0, 0, *back);
    Surface strip(484, 200);
    Blit(strip, 0, 0, 288, 200, sheet, 17, kStripY);
    Blit(strip, 288, 0, 196, 200, sheet, 17, kStripY);
    MaskedBlit(strip, 300, 0, kSignWidth, kSignHeight, sheet, kSignX + kSignWidth * 3, kSignY, kSignMaskX, kSignY);
    const int lanes[16] = {4, 20, 12, 36, 28, 52, 44, 60, 76, 68, 90, 84, 104, 118, 110, 132};
    const int xs[16] = {219, 180, 250, 140, 205, 100, 270, 160, 230, 60, 195, 130, 300, 20, 250, 90};
    for (int lane = 0; lane <= 140; lane += 2)
        for (int i = 0; i < 16; ++i)
            if (lanes[i] == lane) DrawComposedSprite(strip, field, i, (i * 3 + 1) % 17, xs[i], lane + 8);
    MaskedBlit(strip, 300, 178, kSignWidth, kSignHeight, sheet, kSignX + kSignWidth * 3, kSignY, kSignMaskX, kSignY);
    DrawBox(strip, 219, 12, 261, 44, kWhite);
    for (int x = 0; x <= 30; x += 2) FillRect(strip, x, 140, 1, 60, kBlack);
    for (int i = 0; i < 16; ++i) FillRect(strip, (xs[i] - 20) / 10, lanes[i] / 3 + 145, 3, 3, BracketColour(i / 2));
    Blit(screen, 80, 123, 480, 200, strip, 0, 0);
    Blit(screen, 434, 103, kSteerSize, kSteerSize, sheet, kSteerX + kSteerSize * 2, kSteerY);
    Blit(screen, 153, 108, 149, kBarHeight, sheet, kBarX, kBarEmptyY);
    Blit(screen, 153, 108, 120, kBarHeight, sheet, kBarX, kBarFullY);
    MaskedBlit(screen, 380, 104, kLightSize, kLightSize, sheet, kLightX + kLightSize, kLightY, kLightMaskX, kLightY);
    FillRect(screen, 503, 98, 43, 20, kBlack);
    Blit(screen, 239, 331, kMapWidth, kMapHeight, sheet, kMapX, kMapY);
    MaskedBlit(screen, 419 + 20 - 5, 401 - 5, kMarkerSize, kMarkerSize, sheet, kMarkerX, kMarkerY, kMarkerMaskX,
               kMarkerY);
    if (font) {
        PrintHeavyOutlined(*font, screen, "東京優駿", 20, 8, 38);
        PrintOutlined(*font, screen, "サンプルホース", 12, 77, 86);
        PrintOutlined(*font, screen, "先行", 12, 311, 86);
        font->Print(screen, " 400", 16, kWhite, 503, 98);
    }
    return screen;
}

// A list screen: the outlined title and a framed table of 20-pixel rows in
// alternating white and light grey, as the menus and the race card draw them.
Surface MockListScreen(const Surface& back, Font* font, const char* title) {
    Surface screen(640, 480);
    StretchBlit(screen, 0, 0, 640, 480, back, 0, 0, back.Width(), back.Height());
    FillBox(screen, 18, 58, 621, 382, kBlack);
    DrawBox(screen, 16, 56, 623, 384, kWhite);
    for (int row = 0; row < 16; ++row)
        FillBox(screen, 20, 60 + 20 * row, 619, 79 + 20 * row, row % 2 ? Rgb(216, 216, 216) : kWhite);
    if (font) {
        PrintOutlined(*font, screen, title, 24, 10, 10);
        for (int row = 0; row < 16; ++row)
            font->Print(screen, "１２　サンプルホース　　牡３　５７．０　　１２．３", 12, kBlack, 24, 62 + 20 * row);
    }
    FillBox(screen, 10, 440, 629, 472, Rgb(212, 208, 200));
    return screen;
}

}  // namespace

Surface BuildContactSheet(const Pictures& pictures) {
    const SpriteArt& art = pictures.sprites;
    const Surface& course = pictures.courseArt.sheet;
    // A full field of 16 rides the brackets two by two.
    const Surface field = ComposedSurface(art, SampleField(), BracketPattern(15));
    Surface sheet(1980, 3400, kSheetBackground);

    // Coats and poses, and beside them the raw sprite sheets.
    int y = DrawCoats(sheet, art, 10, 10);
    Blit(sheet, 950, 10, art.horses);
    Blit(sheet, 1212, 10, art.horseMasks);
    StretchBlit(sheet, 1270, 10, 64, 88, art.equipment, 0, 0, 16, 22);
    Blit(sheet, 950, 250, art.jockeys);
    StretchBlit(sheet, 950, 330, 96, 96, pictures.fade, 0, 0, 24, 24);

    // Every rider drawing of two runners, then the whole field galloping.
    y = DrawRiderRows(sheet, field, 0, 10, y + 10);
    y = DrawRiderRows(sheet, field, 7, 10, y + 4);
    y = DrawFieldParade(sheet, field, 10, y + 10);

    // The composed sprite surface as the game holds it, and a race strip.
    Blit(sheet, 10, y + 10, field);
    DrawRaceStrip(sheet, course, field, 740, y + 10);
    y += 660;

    // The course sheet at twice its size.
    StretchBlit(sheet, 10, y, course.Width() * 2, course.Height() * 2, course, 0, 0, course.Width(), course.Height());
    y += course.Height() * 2 + 10;

    // The race screen and two list screens as a player meets them.
    const auto font = Font::OpenDefault();
    Blit(sheet, 10, y, MockRaceScreen(pictures, field, font.get()));
    if (const Surface* back = Screen(pictures, "Back_02.dat"))
        Blit(sheet, 660, y, MockListScreen(*back, font.get(), "今週のレース結果"));
    if (const Surface* back = Screen(pictures, "Back_03.dat"))
        Blit(sheet, 1310, y, MockListScreen(*back, font.get(), "出馬表"));
    y += 490;

    // Every screen picture at half size, the emblem, the pointer and the icon.
    int x = 10;
    for (const auto& screen : pictures.screens) {
        const int half = screen.picture.Width() > 320 ? 2 : 1;
        const int w = screen.picture.Width() / half, h = screen.picture.Height() / half;
        if (x + w > sheet.Width()) x = 10, y += 250;
        StretchBlit(sheet, x, y, w, h, screen.picture, 0, 0, screen.picture.Width(), screen.picture.Height());
        x += w + 10;
    }
    StretchBlit(sheet, x, y + 40, 64, 64, pictures.pointer, 0, 0, 32, 32);
    StretchBlit(sheet, x + 74, y + 40, 64, 64, pictures.icon, 0, 0, 32, 32);
    return sheet;
}

}  // namespace qr::assetgen
