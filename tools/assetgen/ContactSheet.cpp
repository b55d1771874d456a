#include "ContactSheet.h"

#include <algorithm>

#include "Composer.h"

namespace qr::assetgen {

namespace {

constexpr Pixel kSheetBackground = Rgb(48, 48, 52);
constexpr Pixel kTurf = Rgb(62, 128, 54);

// Sixteen runners as a real field might look: every coat, many silks, some
// wearing hoods, nosebands and bandages, brackets two by two.
std::vector<RunnerLook> SampleField() {
    std::vector<RunnerLook> field;
    const int silks[16][6] = {
        {0, 5, 0, 2, 5, 0},    {3, 0, 4, 3, 0, 4},   {2, 2, 0, 0, 1, 2},   {5, 4, 4, 4, 5, 0},
        {1, 6, 0, 1, 0, 0},    {4, 3, 3, 4, 1, 3},   {6, 10, 4, 6, 5, 0},  {13, 1, 1, 1, 5, 0},
        {0, 7, 3, 3, 0, 0},    {10, 8, 0, 0, 5, 0},  {8, 12, 6, 6, 5, 0},  {7, 9, 0, 7, 1, 0},
        {9, 14, 4, 9, 0, 4},   {11, 13, 6, 11, 5, 0}, {12, 16, 2, 2, 5, 0}, {2, 15, 4, 5, 0, 4},
    };
    for (int i = 0; i < 16; ++i) {
        RunnerLook look;
        look.coat = i % kCoats;
        look.overlay1 = (i % 5 == 1) ? (i % 14) : 14;
        look.overlay2 = (i % 4 == 2) ? 0 : 14;
        look.overlay3 = (i % 3 == 0) ? (i % 2 ? 0 : 3) : 14;
        std::copy(std::begin(silks[i]), std::end(silks[i]), look.silks.begin());
        look.bracket = i / 2;
        field.push_back(look);
    }
    return field;
}

// A sprite cell at scale, laid with its mask on a coloured ground.
void DrawMaskedScaled(Surface& dst, int x, int y, int scale, const Surface& image, int ix, int iy, const Surface& mask,
                      int mx, int my) {
    const int w = kCellWidth * scale, h = kCellHeight * scale;
    StretchBlit(dst, x, y, w, h, mask, mx, my, kCellWidth, kCellHeight, RasterOp::And);
    StretchBlit(dst, x, y, w, h, image, ix, iy, kCellWidth, kCellHeight, RasterOp::Or);
}

void Backdrop(Surface& dst, int x, int y, int w, int h) { FillRect(dst, x, y, w, h, kTurf); }

// Every coat in every pose, three times the size, on turf.
int DrawCoats(Surface& sheet, const SpriteArt& art, int x0, int y0) {
    constexpr int kScale = 3, kStep = kCellWidth * kScale + 6, kRowStep = kCellHeight * kScale + 6;
    for (int coat = 0; coat < kCoats; ++coat)
        for (int pose = 0; pose < kPoses; ++pose) {
            const int x = x0 + pose * kStep, y = y0 + coat * kRowStep;
            Backdrop(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale);
            DrawMaskedScaled(sheet, x, y, kScale, art.horses, kCellWidth * coat, kCellHeight * pose, art.horseMasks, 0,
                             kCellHeight * pose);
        }
    return y0 + kCoats * kRowStep;
}

// Every sprite row of one composed runner, three times the size.
int DrawRiderRows(Surface& sheet, const Surface& field, int runner, int x0, int y0) {
    constexpr int kScale = 3, kStep = kCellWidth * kScale + 6, kRowStep = kCellHeight * kScale + 6;
    for (int row = 0; row < kSpriteRows; ++row) {
        const int x = x0 + (row % 10) * kStep, y = y0 + (row / 10) * kRowStep;
        Backdrop(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale);
        StretchBlit(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale, field, 0, kCellHeight * row, kCellWidth,
                    kCellHeight, RasterOp::And);
        StretchBlit(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale, field, kCellWidth * (runner + 1),
                    kCellHeight * row, kCellWidth, kCellHeight, RasterOp::Or);
    }
    return y0 + 2 * kRowStep;
}

// The field at double size: each runner galloping in its own colours.
int DrawFieldParade(Surface& sheet, const Surface& field, int x0, int y0) {
    constexpr int kScale = 2, kStep = kCellWidth * kScale + 4, kRowStep = kCellHeight * kScale + 4;
    for (int runner = 0; runner < 16; ++runner) {
        const int x = x0 + (runner % 8) * kStep, y = y0 + (runner / 8) * kRowStep;
        Backdrop(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale);
        const int row = runner % 4;
        StretchBlit(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale, field, 0, kCellHeight * row, kCellWidth,
                    kCellHeight, RasterOp::And);
        StretchBlit(sheet, x, y, kCellWidth * kScale, kCellHeight * kScale, field, kCellWidth * (runner + 1),
                    kCellHeight * row, kCellWidth, kCellHeight, RasterOp::Or);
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

}  // namespace

Surface BuildContactSheet(const Pictures& pictures) {
    const SpriteArt& art = pictures.sprites;
    const Surface field = ComposeField(art, SampleField());
    Surface sheet(1980, 3800, kSheetBackground);
    int y = DrawCoats(sheet, art, 10, 10);
    y = DrawRiderRows(sheet, field, 0, 10, y + 10);
    y = DrawRiderRows(sheet, field, 7, 10, y + 4);
    y = DrawFieldParade(sheet, field, 10, y + 10);
    Blit(sheet, 10, y + 10, field);  // the composed SpriteSurface as the game holds it
    Blit(sheet, 740, y + 10, art.horses);
    Blit(sheet, 1000, y + 10, art.horseMasks);
    Blit(sheet, 740, y + 250, art.jockeys);
    StretchBlit(sheet, 1060, y + 10, 64, 88, art.equipment, 0, 0, 16, 22);
    y = DrawRaceStrip(sheet, pictures.courseArt.sheet, field, 10, y + 660);
    Blit(sheet, 10, y + 10, pictures.courseArt.sheet);
    // The small pieces of the course sheet, three times the size.
    StretchBlit(sheet, 10, y + 274, 480 * 3, 42 * 3, pictures.courseArt.sheet, 0, 212, 480, 42);
    StretchBlit(sheet, 980, y + 10, 480 * 2, 254 * 2, pictures.courseArt.sheet, 480, 0, 470, 254);
    // The screens at half size, as a gallery.
    int gx = 10, gy = y + 420;
    for (const auto& screen : pictures.screens) {
        const int w = screen.picture.Width() / (screen.picture.Width() > 320 ? 2 : 1);
        const int h = screen.picture.Height() / (screen.picture.Width() > 320 ? 2 : 1);
        if (gx + w > sheet.Width()) gx = 10, gy += 250;
        StretchBlit(sheet, gx, gy, w, h, screen.picture, 0, 0, screen.picture.Width(), screen.picture.Height());
        gx += w + 10;
    }
    return sheet;
}

}  // namespace qr::assetgen
