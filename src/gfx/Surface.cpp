#include "gfx/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qr {

namespace {

// Coordinates arrive as int but their sums (x + w, x - sx, ...) may not fit:
// every clip is done in 64 bits so no argument, however absurd, overflows.
using Wide = long long;

struct Span {
    Wide begin = 0;  // first index inside
    Wide end = 0;    // one past the last index inside
    bool Empty() const { return end <= begin; }
    Wide Size() const { return end - begin; }
};

Span ClipSpan(Wide start, Wide length, Wide limit) {
    return {std::max<Wide>(start, 0), std::min<Wide>(start + length, limit)};
}

// The part of a w x h block at (x, y) that lies on the surface.
struct Rect {
    Span x, y;
    bool Empty() const { return x.Empty() || y.Empty(); }
};

Rect ClipRect(const Surface& s, Wide x, Wide y, Wide w, Wide h) {
    return {ClipSpan(x, w, s.Width()), ClipSpan(y, h, s.Height())};
}

void CombineRow(Pixel* dst, const Pixel* src, size_t count, RasterOp op) {
    switch (op) {
    case RasterOp::Copy:  // never overlapping: Blit cuts a transfer within one surface out first
        std::memcpy(dst, src, count * sizeof(Pixel));
        break;
    case RasterOp::And:
        for (size_t i = 0; i < count; ++i) dst[i] &= src[i];
        break;
    case RasterOp::Or:
        for (size_t i = 0; i < count; ++i) dst[i] |= src[i];
        break;
    }
}

// The block of src that the operation reads, copied aside so that a transfer
// within one surface reads the old pixels even where source and target overlap.
// One buffer per thread serves every such transfer: the opening's zoom reads a
// quarter of the screen this way on every frame.
const Surface& CutOut(const Surface& src, const Rect& area) {
    thread_local Surface piece;
    piece.ResizeForOverwrite(static_cast<int>(area.x.Size()), static_cast<int>(area.y.Size()));
    for (Wide y = area.y.begin; y < area.y.end; ++y)
        std::memcpy(piece.Row(static_cast<int>(y - area.y.begin)), src.Row(static_cast<int>(y)) + area.x.begin,
                    static_cast<size_t>(area.x.Size()) * sizeof(Pixel));
    return piece;
}

// Nearest-pixel sampling: target pixel i of n takes the source pixel under its
// centre, so a k-fold enlargement repeats every source pixel exactly k times.
Wide SourceIndex(Wide i, Wide targetSize, Wide sourceSize) {
    return (2 * i + 1) * sourceSize / (2 * targetSize);
}

// Target pixels [begin, end) of a stretched axis whose source pixel lies on the
// source surface; the rest of the axis draws nothing.
Span StretchedSpan(Wide targetStart, Wide targetSize, Wide targetLimit, Wide sourceStart, Wide sourceSize,
                   Wide sourceLimit) {
    Span on = ClipSpan(targetStart, targetSize, targetLimit);
    // The mapping only grows with i, so trim each end until it maps inside.
    auto sourceOf = [&](Wide target) { return sourceStart + SourceIndex(target - targetStart, targetSize, sourceSize); };
    auto firstMappingAtLeast = [&](Wide lo, Wide hi, Wide bound) {  // first target in [lo, hi) with source >= bound
        while (lo < hi) {
            const Wide mid = lo + (hi - lo) / 2;
            if (sourceOf(mid) >= bound) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    if (on.Empty()) return on;
    on.begin = firstMappingAtLeast(on.begin, on.end, 0);
    on.end = firstMappingAtLeast(on.begin, on.end, sourceLimit);
    return on;
}

}  // namespace

Surface::Surface(int width, int height, Pixel fill) { Reset(width, height, fill); }

void Surface::ResizeForOverwrite(int width, int height) {
    if (width <= 0 || height <= 0) width = height = 0;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

Surface::Surface(const Surface& other) { *this = other; }

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_.resize(other.pixels_.size());
    if (!pixels_.empty()) std::memcpy(pixels_.data(), other.pixels_.data(), pixels_.size() * sizeof(Pixel));
    return *this;
}

void Surface::Reset(int width, int height, Pixel fill) {
    if (width <= 0 || height <= 0) width = height = 0;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

void Blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
    if (w <= 0 || h <= 0) return;
    // Clip against the source, then against the target, moving both origins together.
    Wide x0 = dx, y0 = dy, u0 = sx, v0 = sy, width = w, height = h;
    auto clipAxis = [](Wide& target, Wide& source, Wide& size, Wide targetLimit, Wide sourceLimit) {
        const Wide skip = std::max<Wide>({0, -target, -source});
        target += skip;
        source += skip;
        size -= skip;
        size = std::min({size, targetLimit - target, sourceLimit - source});
    };
    clipAxis(x0, u0, width, dst.Width(), src.Width());
    clipAxis(y0, v0, height, dst.Height(), src.Height());
    if (width <= 0 || height <= 0) return;

    if (&dst == &src) {
        const Surface& piece = CutOut(src, {{u0, u0 + width}, {v0, v0 + height}});
        Blit(dst, static_cast<int>(x0), static_cast<int>(y0), piece, op);
        return;
    }
    for (Wide row = 0; row < height; ++row)
        CombineRow(dst.Row(static_cast<int>(y0 + row)) + x0, src.Row(static_cast<int>(v0 + row)) + u0,
                   static_cast<size_t>(width), op);
}

void Blit(Surface& dst, int dx, int dy, const Surface& src, RasterOp op) {
    Blit(dst, dx, dy, src.Width(), src.Height(), src, 0, 0, op);
}

void MaskedBlit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int imageX, int imageY, int maskX,
                int maskY) {
    Blit(dst, dx, dy, w, h, src, maskX, maskY, RasterOp::And);
    Blit(dst, dx, dy, w, h, src, imageX, imageY, RasterOp::Or);
}

void StretchBlit(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh,
                 RasterOp op) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (dw == sw && dh == sh) {  // backgrounds drawn "stretched" at their own size
        Blit(dst, dx, dy, dw, dh, src, sx, sy, op);
        return;
    }
    if (&dst == &src) {
        // Read the old pixels even where the block grows over its own source.
        const Rect area = ClipRect(src, sx, sy, sw, sh);
        if (area.Empty()) return;
        const Surface& piece = CutOut(src, area);
        // The piece starts at the clipped corner; sampling still refers to (sx, sy).
        const Wide offsetX = area.x.begin - sx, offsetY = area.y.begin - sy;
        StretchBlit(dst, dx, dy, dw, dh, piece, static_cast<int>(-offsetX), static_cast<int>(-offsetY), sw, sh, op);
        return;
    }
    const Span cols = StretchedSpan(dx, dw, dst.Width(), sx, sw, src.Width());
    const Span rows = StretchedSpan(dy, dh, dst.Height(), sy, sh, src.Height());
    if (cols.Empty() || rows.Empty()) return;

    std::vector<int> sourceColumn(static_cast<size_t>(cols.Size()));
    for (Wide x = cols.begin; x < cols.end; ++x)
        sourceColumn[static_cast<size_t>(x - cols.begin)] = static_cast<int>(sx + SourceIndex(x - dx, dw, sw));

    Wide previousSourceRow = -1;
    for (Wide y = rows.begin; y < rows.end; ++y) {
        const Wide sourceRow = sy + SourceIndex(y - dy, dh, sh);
        Pixel* out = dst.Row(static_cast<int>(y)) + cols.begin;
        if (op == RasterOp::Copy && sourceRow == previousSourceRow) {
            // An enlarged row repeats the one above it.
            std::memcpy(out, out - dst.Width(), sourceColumn.size() * sizeof(Pixel));
            continue;
        }
        const Pixel* in = src.Row(static_cast<int>(sourceRow));
        switch (op) {
        case RasterOp::Copy:
            for (size_t i = 0; i < sourceColumn.size(); ++i) out[i] = in[sourceColumn[i]];
            break;
        case RasterOp::And:
            for (size_t i = 0; i < sourceColumn.size(); ++i) out[i] &= in[sourceColumn[i]];
            break;
        case RasterOp::Or:
            for (size_t i = 0; i < sourceColumn.size(); ++i) out[i] |= in[sourceColumn[i]];
            break;
        }
        previousSourceRow = sourceRow;
    }
}

namespace {

void FillClipped(Surface& dst, const Rect& area, Pixel colour) {
    if (area.Empty()) return;
    for (Wide y = area.y.begin; y < area.y.end; ++y) {
        Pixel* row = dst.Row(static_cast<int>(y));
        std::fill(row + area.x.begin, row + area.x.end, colour);
    }
}

// A rectangle given by two corners, both included, in either order.
struct Box {
    Wide left, top, right, bottom;
    Box(int x1, int y1, int x2, int y2)
        : left(std::min(x1, x2)), top(std::min(y1, y2)), right(std::max(x1, x2)), bottom(std::max(y1, y2)) {}
    Wide Width() const { return right - left + 1; }
    Wide Height() const { return bottom - top + 1; }
};

}  // namespace

void FillRect(Surface& dst, int x, int y, int w, int h, Pixel colour) {
    if (w <= 0 || h <= 0) return;
    FillClipped(dst, ClipRect(dst, x, y, w, h), colour);
}

void DrawBox(Surface& dst, int x1, int y1, int x2, int y2, Pixel colour) {
    const Box box(x1, y1, x2, y2);
    FillClipped(dst, ClipRect(dst, box.left, box.top, box.Width(), 1), colour);
    FillClipped(dst, ClipRect(dst, box.left, box.bottom, box.Width(), 1), colour);
    FillClipped(dst, ClipRect(dst, box.left, box.top, 1, box.Height()), colour);
    FillClipped(dst, ClipRect(dst, box.right, box.top, 1, box.Height()), colour);
}

void FillBox(Surface& dst, int x1, int y1, int x2, int y2, Pixel colour) {
    const Box box(x1, y1, x2, y2);
    FillClipped(dst, ClipRect(dst, box.left, box.top, box.Width(), box.Height()), colour);
}

void DrawLine(Surface& dst, int x1, int y1, int x2, int y2, Pixel colour) {
    // Bresenham's line in closed form: along the longer axis every step sets
    // one pixel, and the shorter axis moves to the pixel nearest the true line
    // (halves round up). Drawing always runs in increasing order of the longer
    // axis, so a line looks the same whichever end it is drawn from, and the
    // steps off the surface are skipped instead of walked.
    const bool steep = std::abs(static_cast<Wide>(y2) - y1) > std::abs(static_cast<Wide>(x2) - x1);
    Wide a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;  // a: longer axis, b: shorter axis
    Wide a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const Wide run = a2 - a1;
    const Wide rise = std::abs(b2 - b1);
    if (rise == 0) {
        // A straight line (the buttons' edges, on every refresh) is a one-pixel-wide fill.
        FillClipped(dst, steep ? ClipRect(dst, b1, a1, 1, run + 1) : ClipRect(dst, a1, b1, run + 1, 1), colour);
        return;
    }
    const Wide direction = b2 >= b1 ? 1 : -1;
    const Wide aLimit = steep ? dst.Height() : dst.Width();
    const Span steps = ClipSpan(a1, run + 1, aLimit);
    for (Wide a = steps.begin; a < steps.end; ++a) {
        const unsigned __int128 k = static_cast<unsigned __int128>(a - a1);
        const Wide offset =
            run == 0 ? 0 : static_cast<Wide>((2 * k * static_cast<unsigned __int128>(rise) + run) / (2 * run));
        const Wide b = b1 + direction * offset;
        if (steep) dst.SetPixel(static_cast<int>(b), static_cast<int>(a), colour);  // b is within int: between b1, b2
        else dst.SetPixel(static_cast<int>(a), static_cast<int>(b), colour);
    }
}

void FloodFill(Surface& dst, int x, int y, Pixel fill, Pixel border) {
    if (!dst.Contains(x, y) || dst.Get(x, y) == border) return;
    // Scanline fill with an explicit stack: each popped seed fills its whole
    // run on one row and seeds every run touching it on the rows above and
    // below. The visited map makes the fill correct even when the fill colour
    // already appears inside the area.
    const int width = dst.Width(), height = dst.Height();
    std::vector<uint8_t> visited(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    auto open = [&](int px, int py) {
        return visited[static_cast<size_t>(py) * width + px] == 0 && dst.Row(py)[px] != border;
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < width - 1 && open(right + 1, sy)) ++right;
        Pixel* row = dst.Row(sy);
        for (int px = left; px <= right; ++px) {
            row[px] = fill;
            visited[static_cast<size_t>(sy) * width + px] = 1;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool isOpen = open(px, ny);
                if (isOpen && !inRun) seeds.emplace_back(px, ny);
                inRun = isOpen;
            }
        }
    }
}

Surface Halved(const Surface& src) {
    Surface half(src.Width() / 2, src.Height() / 2);
    for (int y = 0; y < half.Height(); ++y) {
        const Pixel* upper = src.Row(2 * y);
        const Pixel* lower = src.Row(2 * y + 1);
        Pixel* out = half.Row(y);
        for (int x = 0; x < half.Width(); ++x) {
            const Pixel block[4] = {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
            int r = 2, g = 2, b = 2;  // halves round up: (sum + 2) / 4
            for (const Pixel p : block) r += RedOf(p), g += GreenOf(p), b += BlueOf(p);
            out[x] = Rgb(r / 4, g / 4, b / 4);
        }
    }
    return half;
}

}  // namespace qr
