#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gfx/Surface.h"
#include "presentation/RaceFrame.h"
#include "race/RaceField.h"
#include "util/Rng.h"

// The opening demonstration that plays before the title: the last screen
// fades out, the title picture is wiped in, held and faded, then sixteen
// well-known horses walk to the gate and race in zoomed scenes with captions,
// and four rival jockeys are introduced on cards between the scenes. It runs
// stage by stage (OpeningStage), each stage counting its frames
// (OpeningFrame), inside one timer tick; a click from the race scenes on
// skips to the title.

namespace qr {

class Game;

inline constexpr int32_t kOpeningEnd = 10000;

// A rival introduced on a card, and the runner of the opening's field he rides.
struct RivalCard {
    int jockey;  // JockeyTable index
    int runner;
    std::string_view name;  // as the rosters store it; English shows its Latin form
    std::string_view style;
    std::string_view profile;
};
extern const std::array<RivalCard, 4> kRivalCards;

// The mouse released during the opening: once the title picture has passed
// the opening ends at its next frame; before that the click does nothing.
void SkipOpening(int32_t& openingStage);

// The timer step of the opening: plays the whole sequence inside this one
// tick, paced on the platform clock, then enters the title.
void OpeningStep(Game& game);

// How a frame of the opening reaches the window.
enum class OpeningShow {
    Copy,     // the Scene surface as it is
    Zoom,     // its top-left quarter doubled first
    Nothing,  // the window keeps the last frame
};

struct OpeningFrame {
    uint32_t waitMs;  // until the next frame
    OpeningShow show;
};

// The sequence one frame at a time; OpeningStep paces it and the tests step
// it. It races a field of its own: the game's RaceField (and its bracket
// text) is put aside while it runs and given back afterwards, and the world
// is only read. Only the sprite surface keeps the opening's horses.
class Opening {
public:
    explicit Opening(Game& game);
    ~Opening();
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    // Runs the current stage once and says how to show it.
    OpeningFrame RunFrame();
    void Show(OpeningShow show);
    bool Ended() const;
    // The last frame was a race scene that can be drawn between its frames:
    // alpha of the way from the frame before it to it, shown zoomed.
    bool GlidesBetweenFrames() const;
    void ShowBetweenFrames(double alpha);

private:
    OpeningFrame RunStage();
    // After pictures drawn between frames, Scene holds the last frame again;
    // true when it had to be put back.
    bool SettleOnLastFrame();
    // Counting to n: the stage lasts n + 1 frames, then the next one begins.
    void CountTo(int n);
    void NextStage();

    void SetUp();
    void FadeStep();  // a frame of the whole scene's fade to black
    void WipeStep();
    void LoadPicture(const char* file);

    // The race scenes.
    void BuildField();
    void PlaceForWalkOut();
    void StartTheRace();
    void RaceTick();
    void FastForwardUntilLeaderAt(int32_t position);
    int RunnerAtRank(int rank) const;
    RaceFrame CaptureStrip(int runner, int slide, int mode);
    void ZoomedScene(int runner, int slide, int mode, bool captions = true);
    void ComposeQuarter(const RaceFrame& frame);  // the zoomed quarter of Scene from a frame
    void WideScene(Surface& target, int runner);
    OpeningFrame WalkOutStage(int32_t stage);
    OpeningFrame RaceStage(int32_t stage);
    OpeningFrame CardStage(const RivalCard& card, int step);
    OpeningFrame FinaleStage(int32_t stage);

    Game& game_;
    int32_t& stage_;
    int32_t& frame_;
    Surface scene_;
    Surface picture_;
    Surface wide_;        // the race at its own size, the source of the zoom-outs
    Surface raceScreen_;  // the race screen's picture behind it
    RaceField keptField_;
    std::string keptBracketText_;
    Rng rng_;
    int followed_ = 0;  // the runner the current scene follows
    // The zoomed race scene of the last two frames, drawn between them.
    RaceFrame zoomPrevious_;
    RaceFrame zoomCurrent_;
    bool zoomed_ = false;        // this frame is a zoomed race scene
    bool zoomWasShown_ = false;  // and so was the one before it
    bool betweenShown_ = false;  // Scene holds a picture between the last two frames
    bool zoomCaptions_ = true;
    int zoomRunner_ = 0;
    int cropX_ = 0;     // where the zoomed scenes cut the strip
};

}  // namespace qr
