#include <benchmark/benchmark.h>

#include <memory>

#include "gfx/Font.h"
#include "gfx/Surface.h"

namespace qr {
namespace {

Surface Patterned(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.SetPixel(x, y, Rgb(x * 7, y * 13, (x ^ y) * 5));
    return s;
}

// One runner on the race view: a 42 x 32 cell of the sprite sheet, its mask
// ANDed and its figure ORed onto the 640 x 480 back buffer.
void BM_MaskedSprite(benchmark::State& state) {
    Surface screen = Patterned(640, 480);
    const Surface sheet = Patterned(714, 640);
    int step = 0;
    for (auto _ : state) {
        const int x = 100 + (step & 63), y = 200 + (step & 31);
        MaskedBlit(screen, x, y, 42, 32, sheet, 42, 32, 0, 32);
        benchmark::DoNotOptimize(screen.Row(y));
        ++step;
    }
}
BENCHMARK(BM_MaskedSprite);

// A picture stretched over the whole window: a 640 x 480 background (the
// menus), the opening's doubled quarter and an uneven scale.
void BM_StretchedCopy640x480(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Surface screen(640, 480);
    const Surface picture = Patterned(width, height);
    for (auto _ : state) {
        StretchBlit(screen, 0, 0, 640, 480, picture, 0, 0, width, height);
        benchmark::DoNotOptimize(screen.Row(0));
    }
}
BENCHMARK(BM_StretchedCopy640x480)
    ->Args({640, 480})
    ->Args({320, 240})
    ->Args({500, 375})
    ->Unit(benchmark::kMicrosecond);

// A 20-character Japanese line at the tables' size, its glyphs already cached.
void BM_WarmJapaneseLine(benchmark::State& state) {
    const std::unique_ptr<Font> font = Font::OpenDefault();
    if (!font) {
        state.SkipWithError("IPAGothic is not installed");
        return;
    }
    Surface screen(640, 480, kWhite);
    const char* line = "第１２回　春の若駒特別芝２０００ｍ良馬場";  // 20 characters
    font->Print(screen, line, 12, kBlack, 10, 10);
    for (auto _ : state) {
        font->Print(screen, line, 12, kBlack, 10, 10);
        benchmark::DoNotOptimize(screen.Row(10));
    }
}
BENCHMARK(BM_WarmJapaneseLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
