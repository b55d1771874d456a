#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qr {

// 0x00RRGGBB. Masks work because AND and OR act on these bits exactly as the
// classic block transfers do: a mask is white where the background shows and
// black where the figure goes; the figure itself is black around its shape.
using Pixel = uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
    return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) | static_cast<Pixel>(b & 0xFF);
}
constexpr int RedOf(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int GreenOf(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int BlueOf(Pixel p) { return static_cast<int>(p & 0xFF); }

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

// A picture in memory: width x height pixels, row-major, no padding.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = kBlack);
    // Copies take the pixels in one memcpy, into the storage already held when
    // it is large enough: frames are copied many times a second, and the
    // memmove that std::copy calls is a byte loop under AddressSanitizer.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Resizes and fills; the old contents are lost.
    void Reset(int width, int height, Pixel fill = kBlack);
    // Resizes for a caller that writes every pixel next: the storage already
    // held is reused and the pixels are left as they happen to be.
    void ResizeForOverwrite(int width, int height);

    Pixel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const std::vector<Pixel>& Pixels() const { return pixels_; }
    std::vector<Pixel>& Pixels() { return pixels_; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Black outside the surface.
    Pixel Get(int x, int y) const { return Contains(x, y) ? Row(y)[x] : kBlack; }
    // Ignored outside the surface.
    void SetPixel(int x, int y, Pixel colour) {
        if (Contains(x, y)) Row(y)[x] = colour;
    }

    bool operator==(const Surface& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// src at half its width and height: each 2 x 2 block becomes the average of
// its four pixels, channel by channel, rounded to nearest. An odd last row or
// column is left out.
Surface Halved(const Surface& src);

enum class RasterOp { Copy, And, Or };

// Every operation below is clipped to both surfaces; parts outside draw nothing.

// Copies the w x h block at (sx, sy) of src to (dx, dy) of dst; src may be
// dst itself, overlapping or not.
void Blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
          RasterOp op = RasterOp::Copy);
// Whole src at (dx, dy).
void Blit(Surface& dst, int dx, int dy, const Surface& src, RasterOp op = RasterOp::Copy);
// A sprite drawn through its mask: the w x h mask at (maskX, maskY) of src is
// ANDed onto dst (black where the figure goes, white elsewhere), then the
// image at (imageX, imageY), black around the figure, is ORed over it.
void MaskedBlit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int imageX, int imageY, int maskX,
                int maskY);

// Scales the sw x sh block of src onto the dw x dh block of dst (nearest
// pixel: each target pixel takes the source pixel under its centre, so a
// doubling repeats every pixel twice). Target pixels whose source pixel lies
// off src are left alone. Negative sizes are not supported and draw nothing.
// src may be dst itself: the old pixels are read.
void StretchBlit(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw,
                 int sh, RasterOp op = RasterOp::Copy);

// The w x h block at (x, y) in one colour.
void FillRect(Surface& dst, int x, int y, int w, int h, Pixel colour);
inline void FillBlack(Surface& dst, int x, int y, int w, int h) { FillRect(dst, x, y, w, h, kBlack); }

// Rectangles given by two corners, both included, in either order.
void DrawBox(Surface& dst, int x1, int y1, int x2, int y2, Pixel colour);
void FillBox(Surface& dst, int x1, int y1, int x2, int y2, Pixel colour);

// A one-pixel line from (x1, y1) to (x2, y2), both ends drawn.
void DrawLine(Surface& dst, int x1, int y1, int x2, int y2, Pixel colour);

// Fills the 4-connected area around (x, y) up to pixels of the border
// colour. Nothing happens when (x, y) is outside or already the border colour.
void FloodFill(Surface& dst, int x, int y, Pixel fill, Pixel border);

}  // namespace qr
