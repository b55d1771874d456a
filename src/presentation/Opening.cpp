#include "presentation/Opening.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "frame/Game.h"
#include "gfx/Bmp.h"
#include "gfx/Text.h"
#include "presentation/Menus.h"
#include "presentation/RaceView.h"
#include "presentation/ShownRace.h"
#include "presentation/Sprites.h"
#include "presentation/TextPanel.h"
#include "race/PrepareField.h"
#include "race/RaceTick.h"
#include "race/RunnerMotion.h"
#include "season/Development.h"
#include "season/Generation.h"
#include "season/Names.h"
#include "util/Language.h"
#include "util/Utf8.h"

namespace qr {

const std::array<RivalCard, 4> kRivalCards = {{
    {2, 6, "陸部", "得意脚質：先行、差し",
     "ベテランらしい的確なペース判断と、折り合いを付ける技術は現役トップクラス。"},
    {29, 0, "デトリ", "得意脚質：特に無し", "ワールドクラスの技術でどんな馬でも上位に食い込ませる凄腕。"},
    {19, 2, "甲斐", "得意脚質：逃げ、追込", "大逃げに豪快な捲りにと、ターフを縦横無尽に駆け巡る大胆不敵な天才肌。"},
    {15, 11, "伊達豊", "得意脚質：差し、追込", "騎乗馬が持ち得る限りの末脚を繰り出させる、勝つ時は実に鮮やかな天才。"},
}};

namespace {

// The opening's field: featured horse of runner i, gate order.
constexpr std::array<int, kMaxRunners> kOpeningHorses = {72, 118, 119, 73, 74,  75,  76,  77,
                                                         78, 84,  80,  121, 100, 101, 103, 102};
constexpr int32_t kOpeningDistance = 2420;
constexpr uint8_t kOpeningVenue = 1;

// Pacing: a short breath after the set-up, the picture stages a little
// quicker than the race, whose frames are race ticks.
constexpr uint32_t kSetUpWaitMs = 50;
constexpr uint32_t kPictureWaitMs = 100;
constexpr uint32_t kRaceWaitMs = 110;

// The stages of the title picture.
enum PictureStage : int32_t {
    kSetUpStage = 0,
    kFadeOutStage = 1,
    kFirstPauseStage = 2,
    kWipeStage = 3,
    kHoldStage = 4,
    kTitleFadeStage = 5,
    kSecondPauseStage = 6,
    kCaptionLoadStage = 7,
};

// The race scenes: the walk to the gate, the start and the first furlongs,
// a card for each rival (ten stage numbers apart), and the finish. From the
// first of them on a click skips the rest.
constexpr int32_t kWalkOutFirst = 100, kWalkOutLast = 106;
constexpr int32_t kEarlyRaceFirst = 200, kEarlyRaceLast = 204;
constexpr int32_t kCardsFirst = 210, kCardStages = 8, kCardSpacing = 10;
constexpr int32_t kFinaleFirst = 250, kFinaleLast = 269;

// One black pixel in each 3 x 3 block of the fade mask: ANDed at these nine
// offsets in turn it blackens a ninth more of the picture each time.
constexpr int kFadeSteps = 9;
constexpr int kFadeOffsets[kFadeSteps][2] = {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 1}};
constexpr int kCardFadeSteps = 3;
constexpr int kCardFadeHeight = 320;

// The venetian blind: 25 bands of 20 rows, each filling from its top and
// its bottom towards its middle.
constexpr int kBandHeight = 20;
constexpr int kBands = 25;

// The zoomed scenes are built in Scene's top-left quarter and doubled: the
// strip's middle 320 pixels, 20 rows down, so horses show twice their size.
constexpr int kQuarterWidth = Game::kWidth / 2;
constexpr int kQuarterHeight = Game::kHeight / 2;
constexpr int kStripInQuarterY = 20;
constexpr int kZoomCropX = kCentredViewOffset + kSpriteCellWidth / 2 - kQuarterWidth / 2;

// The caption strips of Demo_01: one 19-row line per runner; the gate badge
// and the name are laid over the quarter's lower left.
constexpr int kCaptionRow = 19;
constexpr int kGateCaptionX = 95, kGateCaptionWidth = 38;
constexpr int kNameCaptionX = 190, kNameCaptionWidth = 114;
constexpr int kGateCaptionAtX = 10, kGateCaptionAtY = 170;
constexpr int kNameCaptionAtX = 40, kNameCaptionAtY = 200;

// The pointer over the followed horse, in the captions' gold.
constexpr int kMarkerSize = 3;
constexpr int kMarkerAbove = 2;
constexpr Pixel kCaptionGold = Rgb(224, 160, 48);

// The race at its own size, as the race screen shows it, for the zoom-outs.
constexpr const char* kRaceScreenPicture = "Back_00.dat";
constexpr const char* kOpeningRaceName = "ドリームステークス";

// The walk to the gate: the last runner comes up to its stall behind the
// standing field, led by an attendant at its head.
constexpr int32_t kWalkInMetres = 30;
constexpr int kAttendantAhead = 10;  // metres in front of the horse's tail
constexpr int kAttendantNearer = 4;  // lanes nearer the viewer
constexpr int kWalkingRunner = kMaxRunners - 1;
constexpr int kWalkStrideFrames = 3;

// The rival cards: name, style line brightening over 20 frames, profile typed.
constexpr double kCardNamePoints = 36;
constexpr int kNameX = 10, kNameY = 10;
constexpr int kRuleY = 62, kRuleWidth = 300;
constexpr double kStylePoints = 20;
constexpr int kStyleX = 10, kStyleY = 70;
constexpr int kStyleBrightening = 20;
constexpr double kStyleLevelStep = 12.75;
constexpr double kProfilePoints = 16;
constexpr int kProfileX = 12, kProfileY = 116, kProfileLineHeight = 30;
constexpr size_t kProfileLineLength = 27;
constexpr int kCardHold = 20;
constexpr int kZoomOutFrames = 10;

// Riders of the runners no rival rides, in gate order.
constexpr int kSupportingJockeys[] = {0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};

// A fixed draw so the demonstration race runs the same every time and the
// cuts land where they were chosen.
constexpr uint64_t kOpeningSeed = 240;

// A race scene: whom it follows, how many frames, and how the view slides
// (ViewOffset from 219 + slideFrom to 219 + slideTo).
struct Shot {
    int runner;
    int frames;
    int slideFrom;
    int slideTo;
};

// The early race, one shot per stage 200..204.
constexpr Shot kEarlyShots[] = {
    {3, 26, 60, -30}, {8, 22, -40, 40}, {12, 22, 50, -50}, {1, 22, -30, 30}, {10, 22, 40, -40},
};

constexpr int kCardSceneFrames = 24;
constexpr int kWideHoldFrames = 12;
constexpr int kSweepFrames = 7;  // each of the 16 runners, back to front, near the end
constexpr int kSweepStages = 16;
constexpr int32_t kSweepFromToGo = 1000;
constexpr int32_t kRunInToGo = 190;

int Slide(const Shot& shot, int frame) {
    const int last = std::max(1, shot.frames - 1);
    return shot.slideFrom + (shot.slideTo - shot.slideFrom) * std::min(frame, last) / last;
}

// Step `step` of a dither fade of rows 0..height-1: the mask, shifted by that
// step's offset (dx, dy) and repeated every three pixels, ANDed onto the picture.
void DarkenStep(Surface& target, const Surface& mask, int step, int height) {
    const int dx = kFadeOffsets[step % kFadeSteps][0], dy = kFadeOffsets[step % kFadeSteps][1];
    const int rows = std::min(height, target.Height());
    for (int y = 0; y < rows; ++y) {
        int sy = y - dy;
        if (sy < 0) sy += 3;
        Pixel* row = target.Row(y);
        for (int x = 0; x < target.Width(); ++x) {
            int sx = x - dx;
            if (sx < 0) sx += 3;
            row[x] &= mask.Get(sx, sy);
        }
    }
}

// A translation is printed as words, wrapped by their width across the card,
// and typed a few characters a frame, so that it takes about as long as the
// Japanese.
constexpr int kProfileCharacterWidth = 21;  // a full-width character at size 16
constexpr int kProfileWidth = static_cast<int>(kProfileLineLength) * kProfileCharacterWidth;
constexpr size_t kWordCharactersPerFrame = 3;

size_t TypedPerFrame() { return InEnglish() ? kWordCharactersPerFrame : 1; }

// The profile in as few lines as the card can hold: Japanese of even length,
// a translation broken between its words.
std::vector<std::string> ProfileLines(std::string_view profile, Font* font) {
    if (InEnglish())
        return WrapToWidth(
            profile, kProfileWidth,
            [font](std::string_view line) { return font ? font->TextWidth(line, kProfilePoints) : 0; },
            LongWords::Keep);
    std::vector<std::string> lines;
    const size_t length = utf8::Length(profile);
    const size_t count = (length + kProfileLineLength - 1) / kProfileLineLength;
    const size_t perLine = count == 0 ? 0 : (length + count - 1) / count;
    for (size_t start = 0; start < length; start += perLine) lines.push_back(utf8::Substr(profile, start, perLine));
    return lines;
}

}  // namespace

void SkipOpening(int32_t& openingStage) {
    if (openingStage >= kWalkOutFirst) openingStage = kOpeningEnd;
}

// --- the sequence ---------------------------------------------------------------

Opening::Opening(Game& game)
    : game_(game),
      stage_(game.openingStage),
      frame_(game.openingFrame),
      scene_(Game::kWidth, Game::kHeight),
      picture_(Game::kWidth, Game::kHeight),
      wide_(Game::kWidth, Game::kHeight),
      rng_(kOpeningSeed) {
    std::swap(keptField_, game_.field);
    keptBracketText_ = game_.raceBracketText;
}

Opening::~Opening() {
    std::swap(keptField_, game_.field);
    game_.raceBracketText = keptBracketText_;
}

bool Opening::Ended() const { return stage_ == kOpeningEnd; }

void Opening::CountTo(int n) {
    frame_ += 1;
    if (frame_ > n) NextStage();
}

void Opening::NextStage() {
    frame_ = 0;
    switch (stage_) {
    case kCaptionLoadStage: stage_ = kWalkOutFirst; return;
    case kWalkOutLast: stage_ = kEarlyRaceFirst; return;
    case kEarlyRaceLast: stage_ = kCardsFirst; return;
    case kFinaleLast: stage_ = kOpeningEnd; return;
    default: break;
    }
    if (stage_ >= kCardsFirst && stage_ < kFinaleFirst && (stage_ - kCardsFirst) % kCardSpacing == kCardStages - 1) {
        stage_ += kCardSpacing - (kCardStages - 1);
        if (stage_ >= kCardsFirst + kCardSpacing * static_cast<int32_t>(kRivalCards.size())) stage_ = kFinaleFirst;
        return;
    }
    stage_ += 1;
}

OpeningFrame Opening::RunFrame() {
    // A fade, a card or a still picture after a race scene builds on the
    // scene's last frame, never on a picture drawn between frames; a stage
    // that shows nothing new shows that frame.
    const bool settled = SettleOnLastFrame();
    OpeningFrame frame = RunStage();
    if (settled && frame.show == OpeningShow::Nothing) frame.show = OpeningShow::Copy;
    return frame;
}

OpeningFrame Opening::RunStage() {
    zoomWasShown_ = zoomed_;
    zoomed_ = false;
    const int32_t s = stage_;
    switch (s) {
    case kSetUpStage: SetUp(); return {kSetUpWaitMs, OpeningShow::Nothing};
    case kFadeOutStage:
    case kTitleFadeStage: FadeStep(); return {kPictureWaitMs, OpeningShow::Copy};
    case kFirstPauseStage:
    case kSecondPauseStage: CountTo(9); return {kPictureWaitMs, OpeningShow::Nothing};
    case kWipeStage: WipeStep(); return {kPictureWaitMs, OpeningShow::Copy};
    case kHoldStage: CountTo(39); return {kPictureWaitMs, OpeningShow::Nothing};
    case kCaptionLoadStage:
        LoadPicture("Demo_01.dat");
        NextStage();
        return {kPictureWaitMs, OpeningShow::Nothing};
    default: break;
    }
    if (s >= kWalkOutFirst && s <= kWalkOutLast) return WalkOutStage(s);
    if (s >= kEarlyRaceFirst && s <= kEarlyRaceLast) return RaceStage(s);
    if (s >= kCardsFirst && s < kFinaleFirst) {
        const size_t card = static_cast<size_t>((s - kCardsFirst) / kCardSpacing);
        const int step = (s - kCardsFirst) % kCardSpacing;
        if (card < kRivalCards.size() && step < kCardStages) return CardStage(kRivalCards[card], step);
    }
    if (s >= kFinaleFirst && s <= kFinaleLast) return FinaleStage(s);
    stage_ = kOpeningEnd;
    return {0, OpeningShow::Nothing};
}

void Opening::Show(OpeningShow show) {
    if (show == OpeningShow::Nothing) return;
    if (show == OpeningShow::Zoom)
        StretchBlit(scene_, 0, 0, Game::kWidth, Game::kHeight, scene_, 0, 0, kQuarterWidth, kQuarterHeight);
    Blit(game_.window, 0, 0, scene_);
    game_.Refresh();
}

// --- the title picture ------------------------------------------------------------

void Opening::SetUp() {
    BuildField();
    Blit(scene_, 0, 0, game_.window);  // the last screen, to be faded out
    LoadPicture("Demo_00.dat");
    raceScreen_.Reset(Game::kWidth, Game::kHeight);
    if (auto loaded = bmp::Load(game_.paths.LocalAsset(kRaceScreenPicture))) Blit(raceScreen_, 0, 0, *loaded);
    game_.platform.SetPointerKind(PointerKind::Custom);
    stage_ = kFadeOutStage;
    frame_ = 0;
}

void Opening::LoadPicture(const char* file) {
    // A missing picture shows as black; the sequence goes on.
    FillBlack(picture_, 0, 0, picture_.Width(), picture_.Height());
    if (auto loaded = bmp::Load(game_.paths.LocalAsset(file))) Blit(picture_, 0, 0, *loaded);
}

void Opening::FadeStep() {
    DarkenStep(scene_, game_.fadeSurface, frame_, scene_.Height());
    CountTo(kFadeSteps - 1);
}

void Opening::WipeStep() {
    const int f = frame_;
    for (int k = 0; k < kBands; ++k) {
        for (const int y : {kBandHeight * k + f, kBandHeight * k + kBandHeight - 1 - f})
            Blit(scene_, 0, y, scene_.Width(), 1, picture_, 0, y);
    }
    CountTo(kBandHeight / 2 - 1);
}

// --- the field ----------------------------------------------------------------------

void Opening::BuildField() {
    RaceField& field = game_.field;
    field = RaceField{};
    field.lastRunner = kMaxRunners - 1;
    field.raceDistance = kOpeningDistance;
    field.venue = kOpeningVenue;
    field.raceName = kOpeningRaceName;
    field.playerRunner = kNoPlayerRunner;

    size_t supporting = 0;
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.horse = HorseRecord{};
        ApplyFeaturedHorse(r.horse, kOpeningHorses[static_cast<size_t>(i)]);
        r.horse.age = static_cast<uint8_t>(r.horse.peakGroup + 2);  // each at its best
        DevelopHorse(r.horse, 1);
        r.horseIndex = -1;
        SetUpRunner(r, i, field.raceDistance);
        r.rating = r.runSpeed;
        const auto rival = std::find_if(kRivalCards.begin(), kRivalCards.end(),
                                        [i](const RivalCard& card) { return card.runner == i; });
        r.jockey = static_cast<int16_t>(rival != kRivalCards.end() ? rival->jockey : kSupportingJockeys[supporting++]);
    }
    OrderByRating(field);
    ResetRaceProgress(field);
    field.courseSection = StartSection(field.venue, field.raceDistance, 0);
    ComposeSprites(game_, field.lastRunner);
}

void Opening::PlaceForWalkOut() {
    RaceField& field = game_.field;
    for (int i = 0; i <= field.lastRunner; ++i) {
        Runner& r = field[i];
        r.position = kParadeGatePosition;
        r.lane = kStartLaneSpacing * i;
        r.strideFrame = 0;
        r.urgeState = kHandsStill;
        r.motivation = 100;  // led: standing, or walking when its stride moves
    }
    field.attendants = AttendantTable{};
    Runner& walker = field[kWalkingRunner];
    walker.position = kParadeGatePosition - kWalkInMetres;
    AttendantSlot& attendant = field.attendants[static_cast<size_t>(kLeaderSlotBase + kWalkingRunner)];
    attendant.x = walker.position + kAttendantAhead;
    attendant.lane = walker.lane - kAttendantNearer;
    attendant.frame = 0;
}

void Opening::StartTheRace() {
    RaceField& field = game_.field;
    for (int i = 0; i <= field.lastRunner; ++i) {
        const int16_t jockey = field[i].jockey;  // the set-up leaves every runner without a rider
        SetUpRunner(field[i], i, field.raceDistance);
        field[i].jockey = jockey;
    }
    ResetRaceProgress(field);
    field.courseSection = StartSection(field.venue, field.raceDistance, 0);
    field.attendants = AttendantTable{};
    SendCatchersAway(field.attendants, field.lastRunner);
}

void Opening::RaceTick() {
    RaceField& field = game_.field;
    if (field.AllFinished() || field.tickCount >= kRaceTickLimit) return;
    RunRunnerPhases(field, game_.world, rng_);
    CompleteTick(field);
    AdvanceCourseSection(field, field[followed_].position);
}

void Opening::FastForwardUntilLeaderAt(int32_t position) {
    // A cut: the race runs on unseen, tick by tick as ever.
    RaceField& field = game_.field;
    while (field[field.leader].position < position && !field.AllFinished() && field.tickCount < kRaceTickLimit)
        RaceTick();
}

int Opening::RunnerAtRank(int rank) const {
    const RaceField& field = game_.field;
    std::array<int, kMaxRunners> order{};
    for (int i = 0; i <= field.lastRunner; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.begin() + field.RunnerCount(),
                     [&field](int a, int b) { return field[a].position > field[b].position; });
    return order[static_cast<size_t>(std::clamp(rank, 0, field.lastRunner))];
}

// --- drawing the race ----------------------------------------------------------------

RaceFrame Opening::CaptureStrip(int runner, int slide, int mode) {
    // The view follows a runner by taking it for the player's, only while the
    // strip is captured: the race itself is ridden by the computer throughout.
    RaceField& field = game_.field;
    const uint8_t rider = field.playerRunner;
    field.playerRunner = static_cast<uint8_t>(runner);
    CaptureView view;
    view.mode = mode;
    view.viewOffset = kCentredViewOffset + slide;
    const RaceFrame frame = Capture(field, view);
    field.playerRunner = rider;
    game_.input.viewOffset = view.viewOffset;
    return frame;
}

void Opening::ZoomedScene(int runner, int slide, int mode, bool captions) {
    const RaceFrame frame = CaptureStrip(runner, slide, mode);
    // A scene that goes on from the last frame glides from it; a new one starts still.
    zoomPrevious_ = zoomWasShown_ && zoomCurrent_.followed == frame.followed ? zoomCurrent_ : frame;
    zoomCurrent_ = frame;
    zoomCaptions_ = captions;
    zoomRunner_ = runner;
    zoomed_ = true;
    ComposeQuarter(frame);
}

void Opening::ComposeQuarter(const RaceFrame& frame) {
    const int viewOffset = DrawRaceView(game_, frame);
    FillBlack(scene_, 0, 0, kQuarterWidth, kQuarterHeight);
    Blit(scene_, 0, kStripInQuarterY, kQuarterWidth, kStripHeight, game_.backBuffer, kZoomCropX, 0);
    if (!zoomCaptions_) return;
    // A small pointer over the horse the captions name.
    const int runner = zoomRunner_;
    const int lane = static_cast<int>(std::lround(frame.runners[static_cast<size_t>(runner)].lane));
    const int tipX = viewOffset - kZoomCropX + kSpriteCellWidth / 2;
    const int tipY = kStripInQuarterY + RunnerY(frame.venue, lane) - kMarkerAbove;
    for (int r = 0; r <= kMarkerSize; ++r) {
        FillRect(scene_, tipX - (kMarkerSize - r + 1), tipY - kMarkerSize + r - 1, 2 * (kMarkerSize - r + 1) + 1, 1, kBlack);
        if (r < kMarkerSize) FillRect(scene_, tipX - (kMarkerSize - r), tipY - kMarkerSize + r, 2 * (kMarkerSize - r) + 1, 1, kCaptionGold);
    }
    const int row = kCaptionRow * runner;
    Blit(scene_, kGateCaptionAtX, kGateCaptionAtY, kGateCaptionWidth, kCaptionRow, picture_, kGateCaptionX, row);
    Blit(scene_, kNameCaptionAtX, kNameCaptionAtY, kNameCaptionWidth, kCaptionRow, picture_, kNameCaptionX, row);
}

bool Opening::GlidesBetweenFrames() const { return zoomed_; }

void Opening::ShowBetweenFrames(double alpha) {
    ComposeQuarter(Blend(zoomPrevious_, zoomCurrent_, alpha));
    Show(OpeningShow::Zoom);
    betweenShown_ = true;
}

bool Opening::SettleOnLastFrame() {
    if (!betweenShown_) return false;
    betweenShown_ = false;
    ComposeQuarter(zoomCurrent_);
    StretchBlit(scene_, 0, 0, Game::kWidth, Game::kHeight, scene_, 0, 0, kQuarterWidth, kQuarterHeight);
    return true;
}

void Opening::WideScene(Surface& target, int runner) {
    // The race screen itself: its picture, the strip, the followed horse's
    // name, its status panel and the course map. The panel shows the distance
    // to go and the map its marker as in the race scene.
    DrawRaceView(game_, CaptureStrip(runner, 0, kViewRunning));
    Blit(game_.window, 0, 0, raceScreen_);
    ShowRaceView(game_);
    PrintRaceAndHorseNames(game_, runner);
    DrawStatusPanel(game_, runner, kSteerStraight, true);
    Blit(target, 0, 0, game_.window);
}

// --- the race scenes ------------------------------------------------------------------

OpeningFrame Opening::WalkOutStage(int32_t stage) {
    RaceField& field = game_.field;
    Runner& walker = field[kWalkingRunner];
    AttendantSlot& attendant = field.attendants[static_cast<size_t>(kLeaderSlotBase + kWalkingRunner)];
    const int f = frame_;
    followed_ = kWalkingRunner;
    switch (stage) {
    case 100:  // the field stands in the gate; the view pans back to the last one coming up
        if (f == 0) PlaceForWalkOut();
        ZoomedScene(kWalkingRunner, -70 + 5 * std::min(f, 14), kViewParade);
        CountTo(17);
        break;
    case 101:  // it walks up, its attendant at its head
        if (walker.position < kParadeGatePosition) {
            walker.position += 1;
            walker.strideFrame = (walker.strideFrame + 1) % kWalkStrideFrames;
            attendant.x = walker.position + kAttendantAhead;
            attendant.frame = static_cast<uint8_t>((attendant.frame + 1) % 4);
        } else {
            walker.strideFrame = 0;
        }
        ZoomedScene(kWalkingRunner, 0, kViewParade);
        CountTo(kWalkInMetres + 3);
        break;
    case 102:  // in, and the attendant steps away
        attendant.lane = kAttendantUnused;
        ZoomedScene(kWalkingRunner, 0, kViewParade);
        CountTo(9);
        break;
    case 103:  // the view runs ahead along the empty course
        ZoomedScene(kWalkingRunner, -8 * f, kViewParade, false);
        CountTo(14);
        break;
    case 104: CountTo(4); return {kRaceWaitMs, OpeningShow::Nothing};
    case 105:  // the picture goes dark before the start
        FadeStep();
        return {kRaceWaitMs, OpeningShow::Copy};
    default:  // 106: a breath of black
        CountTo(3);
        return {kRaceWaitMs, OpeningShow::Nothing};
    }
    return {kRaceWaitMs, OpeningShow::Zoom};
}

OpeningFrame Opening::RaceStage(int32_t stage) {
    const Shot& shot = kEarlyShots[stage - kEarlyRaceFirst];
    if (stage == kEarlyRaceFirst && frame_ == 0) StartTheRace();
    followed_ = shot.runner;
    RaceTick();
    ZoomedScene(shot.runner, Slide(shot, frame_), kViewRunning);
    CountTo(shot.frames - 1);
    return {kRaceWaitMs, OpeningShow::Zoom};
}

OpeningFrame Opening::CardStage(const RivalCard& card, int step) {
    Font* font = game_.font.get();
    const int f = frame_;
    followed_ = card.runner;
    switch (step) {
    case 0: {  // the rival's horse in the race
        const Shot shot{card.runner, kCardSceneFrames, 50, -20};
        RaceTick();
        ZoomedScene(card.runner, Slide(shot, f), kViewRunning);
        CountTo(kCardSceneFrames - 1);
        return {kRaceWaitMs, OpeningShow::Zoom};
    }
    case 1:  // the upper part darkens for the card
        DarkenStep(scene_, game_.fadeSurface, f, kCardFadeHeight);
        CountTo(kCardFadeSteps - 1);
        break;
    case 2:  // the name
        if (f == 0) {
            if (font) PrintHeavyOutlined(*font, scene_, ShownJockeyName(card.name), kCardNamePoints, kNameX, kNameY);
            FillRect(scene_, kNameX, kRuleY + 1, kRuleWidth, 2, kBlack);
            FillRect(scene_, kNameX, kRuleY, kRuleWidth, 2, kCaptionGold);
        }
        CountTo(5);
        break;
    case 3: {  // the style line comes up out of the dark
        if (font) {
            const int level = static_cast<int>(kStyleLevelStep * (f + 1));
            const std::string style = Tr(std::string(card.style));
            font->Print(scene_, style, kStylePoints, kBlack, kStyleX + 1, kStyleY + 1);
            font->Print(scene_, style, kStylePoints, Rgb(level, level, level), kStyleX, kStyleY);
        }
        CountTo(kStyleBrightening - 1);
        break;
    }
    case 4: {  // the profile, typed
        const std::string profile = Tr(std::string(card.profile));
        const std::vector<std::string> lines = ProfileLines(profile, font);
        size_t typed = (static_cast<size_t>(f) + 1) * TypedPerFrame();
        for (size_t n = 0; n < lines.size() && typed > 0; ++n) {
            const size_t count = std::min(typed, utf8::Length(lines[n]));
            typed -= count;
            if (count == 0 || !font) continue;
            const std::string text = utf8::Substr(lines[n], 0, count);
            // Outlined, so that it reads over the horses behind it.
            PrintOutlined(*font, scene_, text, kProfilePoints, kProfileX, kProfileY + kProfileLineHeight * static_cast<int>(n));
        }
        const size_t frames = (utf8::Length(profile) + TypedPerFrame() - 1) / TypedPerFrame();
        CountTo(static_cast<int>(frames) - 1);
        break;
    }
    case 5: CountTo(kCardHold - 1); return {kRaceWaitMs, OpeningShow::Nothing};
    case 6: {  // back to the race, the view widening to its own size
        RaceTick();
        WideScene(wide_, card.runner);
        const int x0 = kStripLeft + kZoomCropX, y0 = kStripTop - kStripInQuarterY;
        const int w = kQuarterWidth + (Game::kWidth - kQuarterWidth) * f / (kZoomOutFrames - 1);
        const int h = kQuarterHeight + (Game::kHeight - kQuarterHeight) * f / (kZoomOutFrames - 1);
        const int x = x0 - x0 * f / (kZoomOutFrames - 1), y = y0 - y0 * f / (kZoomOutFrames - 1);
        StretchBlit(scene_, 0, 0, Game::kWidth, Game::kHeight, wide_, x, y, w, h);
        CountTo(kZoomOutFrames - 1);
        break;
    }
    default:  // 7: the whole field at its own size for a moment
        RaceTick();
        WideScene(scene_, card.runner);
        CountTo(kWideHoldFrames - 1);
        break;
    }
    return {kRaceWaitMs, OpeningShow::Copy};
}

OpeningFrame Opening::FinaleStage(int32_t stage) {
    const RaceField& field = game_.field;
    const int sweep = stage - kFinaleFirst;
    if (sweep < kSweepStages) {
        // Down the field from the back to the front, each horse named.
        if (frame_ == 0) {
            if (sweep == 0) FastForwardUntilLeaderAt(field.raceDistance - kSweepFromToGo);
            followed_ = RunnerAtRank(kMaxRunners - 1 - sweep);
        }
        RaceTick();
        ZoomedScene(followed_, 20 - 4 * frame_, kViewRunning);
        CountTo(kSweepFrames - 1);
        return {kRaceWaitMs, OpeningShow::Zoom};
    }
    const int f = frame_;
    switch (stage) {
    case 266:  // the run-in behind the leader
        if (f == 0) {
            FastForwardUntilLeaderAt(field.raceDistance - kRunInToGo);
            followed_ = field.leader;
        }
        RaceTick();
        ZoomedScene(followed_, 30, kViewRunning);
        CountTo(21);
        break;
    case 267:  // the line
        if (f == 0) followed_ = field.leader;
        RaceTick();
        ZoomedScene(followed_, 30 - 3 * std::min(f, 20), kViewRunning);
        CountTo(19);
        break;
    case 268:  // the winner eases up
        followed_ = field.finishedCount > 0 ? field.finishOrder[0] : field.leader;
        RaceTick();
        ZoomedScene(followed_, -30 + 4 * f, kViewRunning);
        CountTo(15);
        break;
    default:  // 269: the winner's name on the screen to the end
        RaceTick();
        ZoomedScene(followed_, 34, kViewRunning);
        CountTo(19);
        break;
    }
    return {kRaceWaitMs, OpeningShow::Zoom};
}

// --- the step -------------------------------------------------------------------------

namespace {

// The race scenes are drawn at the display's rate in a live window, unless
// the player wants the stepped look.
bool Glides(Game& game, const Opening& opening) { return opening.GlidesBetweenFrames() && DrawsBetweenTicks(game); }

// Waits for the opening's next frame; meanwhile a race scene is drawn
// between its last two frames.
void WaitForOpeningFrame(Game& game, Opening& opening, uint32_t waitMs) {
    if (waitMs == 0 || !opening.GlidesBetweenFrames()) {
        WaitForRaceTick(game, waitMs);
        return;
    }
    WaitGliding(game, waitMs, [&opening](double alpha) { opening.ShowBetweenFrames(alpha); },
                [&game] { return !game.QuitRequested() && !game.input.suspended; });
}

}  // namespace

void OpeningStep(Game& game) {
    Platform& platform = game.platform;
    {
        Opening opening(game);
        // Paced as the race's ticks are: each frame is due its wait after the
        // last one was due, so the sequence keeps its length.
        game.lastTick = game.Now();
        uint32_t waitMs = 0;  // the first frame at once
        while (!game.QuitRequested()) {
            if (game.input.suspended) {
                // Esc minimised the game: wait for the player to come back, then go on at once.
                while (game.input.suspended && !game.QuitRequested()) {
                    platform.WaitForEventOrUntil(platform.TickCount() + 100);
                    game.ResumeIfRestored();
                }
                game.lastTick = game.Now();
                waitMs = 0;
            }
            WaitForOpeningFrame(game, opening, waitMs);
            if (game.input.suspended) continue;
            if (opening.Ended() || game.QuitRequested()) break;
            game.sound.PollMusic();
            const OpeningFrame frame = opening.RunFrame();
            // Gliding race scenes show the frame that trails by one; the
            // pictures between the frames carry it on to this one.
            if (Glides(game, opening) && frame.show == OpeningShow::Zoom) opening.ShowBetweenFrames(0);
            else opening.Show(frame.show);
            if (opening.Ended()) break;
            waitMs = frame.waitMs;
        }
    }
    platform.SetPointerKind(PointerKind::Normal);
    if (game.QuitRequested()) return;
    EnterTitle(game);
}

}  // namespace qr
