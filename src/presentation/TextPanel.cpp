#include "presentation/TextPanel.h"

#include "frame/Game.h"
#include "gfx/Colours.h"
#include "util/Utf8.h"

#include <algorithm>

namespace qr {

namespace {

const Pixel kPanelGrey = PaletteColour(8);  // the 16-colour grey
const Pixel kFrameRed = PaletteColour(12);  // and light red
constexpr const char* kIdeographicSpace = "\u3000";

constexpr int kOpenPasses = 9;       // four of growing, four of typing, one to finish
constexpr int kGrowingPasses = 4;
constexpr int kClosePasses = 5;      // then the sixth restores the background
constexpr int kLineHeight = 20;
constexpr int kSlowBlinkPeriod = 20; // on for the first half, off for the second

int Width(const TextPanelState& panel) { return PanelWidth(panel.columns); }
int Height(const TextPanelState& panel) { return PanelHeight(panel.rows); }
// How much the frame grows in each opening pass, and the bands of background
// that come back in each closing pass: 40 and 20 for the full panel.
int GrowStep(const TextPanelState& panel) { return (Height(panel) - 24) / kGrowingPasses; }
int FoldStep(const TextPanelState& panel) { return GrowStep(panel) / 2; }

// The panel's frame, h + 1 rows from `top`: white, black, and the grey field.
void FramePanel(Game& game, int h, int top) {
    const int x = game.tutorial.panel.x, width = Width(game.tutorial.panel);
    game.DrawBox(x, top, x + width - 1, top + h, kWhite);
    game.DrawBox(x + 1, top + 1, x + width - 2, top + h - 1, kBlack);
    game.FillBox(x + 2, top + 2, x + width - 3, top + h - 2, kPanelGrey);
}

void PrintLines(Game& game) {
    const TextPanelState& panel = game.tutorial.panel;
    const size_t rows = std::min(panel.lines.size(), static_cast<size_t>(panel.rows));
    for (size_t i = 0; i < rows; ++i) {
        const std::string& line = panel.lines[i];
        const int y = panel.y + 2 + kLineHeight * static_cast<int>(i);
        if (!line.empty()) game.PrintSpacedWords(line, kWhite, panel.x + 2 + panel.indent, y);
    }
}

void DrawOpenPanel(Game& game) {
    FramePanel(game, Height(game.tutorial.panel) - 1, game.tutorial.panel.y);
    PrintLines(game);
}

// The panel grows from its middle for four passes, then its lines are
// typed in from the top: each pass uncovers five more rows of every line.
bool OpenPass(Game& game) {
    TextPanelState& panel = game.tutorial.panel;
    const int phase = panel.phase;
    if (phase <= kGrowingPasses) {
        FramePanel(game, GrowStep(panel) * phase + 3, panel.y + (Height(panel) - 4) / 2 - FoldStep(panel) * phase);
    } else {
        DrawOpenPanel(game);
        const int uncovered = 5 * phase - 25;
        if (uncovered < 15)
            for (int i = 0; i < panel.rows; ++i)
                game.FillBox(panel.x + 2, panel.y + kLineHeight * i + uncovered + 8, panel.x + Width(panel) - 3,
                             panel.y + kLineHeight * i + 21, kPanelGrey);
    }
    panel.phase += 1;
    const bool done = panel.phase == kOpenPasses;
    if (done) {
        game.ShowButton(kPanelNextButton, "Next", panel.x + 22, panel.y + Height(panel) - 39, Width(panel) - 44, 30);
        panel.phase = 0;
    }
    game.Refresh();
    return done;
}

// The panel folds towards its middle: the background comes back in bands
// from the top and the bottom, round a bare frame that narrows.
bool ClosePass(Game& game) {
    TextPanelState& panel = game.tutorial.panel;
    const Surface& background = game.picTemp;
    const int width = Width(panel);
    bool done = false;
    if (panel.phase < kClosePasses) {
        const int k = FoldStep(panel) * panel.phase + 2;
        const int bottomBand = panel.y + Height(panel) - k;
        Blit(game.window, panel.x, panel.y, width, k, background, panel.x, panel.y);
        Blit(game.window, panel.x, bottomBand, width, k, background, panel.x, bottomBand);
        const int top = panel.y + k, bottom = panel.y + Height(panel) - 4 - GrowStep(panel) * panel.phase + k;
        game.DrawBox(panel.x, top, panel.x + width - 1, bottom, kWhite);
        game.DrawBox(panel.x + 1, top + 1, panel.x + width - 2, bottom - 1, kBlack);
        panel.phase += 1;
    } else {
        Blit(game.window, panel.x, panel.y, width, Height(panel), background, panel.x, panel.y);
        panel.phase = 0;
        done = true;
    }
    game.Refresh();
    return done;
}

void DrawRedFrame(Game& game, int x1, int y1, int x2, int y2) {
    game.DrawBox(x1, y1, x2, y2, kFrameRed);
    game.DrawBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kFrameRed);
}

}  // namespace

std::string PanelText(const std::vector<std::string_view>& lines, int columns) {
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        for (size_t n = utf8::Length(line); n < static_cast<size_t>(columns); ++n) text += kIdeographicSpace;
    }
    return text;
}

void StorePanel(Game& game, std::string_view text, int x, int y, int columns, int rows) {
    std::vector<std::string> lines;
    const auto length = static_cast<size_t>(columns);
    for (size_t i = 0; i < static_cast<size_t>(rows); ++i) lines.push_back(utf8::Substr(text, length * i, length));
    game.tutorial.panel = TextPanelState{std::move(lines), x, y, 0, columns, rows};
}

void StorePanelWords(Game& game, std::vector<std::string> lines, int x, int y, int columns, int rows) {
    game.tutorial.panel = TextPanelState{std::move(lines), x, y, 0, columns, rows, kPanelWordsIndent};
}

bool TextPanel(Game& game, PanelMode mode) {
    switch (mode) {
    case PanelMode::Open: return OpenPass(game);
    case PanelMode::Close: return ClosePass(game);
    case PanelMode::Redraw:
        DrawOpenPanel(game);
        game.Refresh();
        return true;
    }
    return true;
}

bool BlinkBox(Game& game, int x1, int y1, int x2, int y2, bool fast) {
    BlinkState& blink = game.tutorial.blink;
    if (fast) {
        if (blink.phase != 0) Blit(game.window, 0, 0, blink.snapshot);
        else DrawRedFrame(game, x1, y1, x2, y2);
        blink.phase = (blink.phase + 1) % 2;
        return true;
    }
    bool drew = false;
    if (blink.phase == 0) {
        DrawRedFrame(game, x1, y1, x2, y2);
        drew = true;
    } else if (blink.phase == kSlowBlinkPeriod / 2) {
        Blit(game.window, x1, y1, x2 - x1 + 1, y2 - y1 + 1, game.picTemp, x1, y1);
        drew = true;
    }
    blink.phase = (blink.phase + 1) % kSlowBlinkPeriod;
    return drew;
}

}  // namespace qr
