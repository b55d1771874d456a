#include "presentation/TutorialDemos.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/Input.h"
#include "gfx/Colours.h"
#include "presentation/CourseSheetLayout.h"
#include "presentation/RaceView.h"
#include "presentation/ShownParade.h"
#include "presentation/Sprites.h"
#include "race/Parade.h"
#include "race/RunnerMotion.h"
#include "util/Language.h"

namespace qr {

namespace {

// ---------------------------------------------------------------- where things are

// The status panel's pieces and the course map, framed with a pixel to spare.
constexpr FrameRect kSteerIconFrame{kSteerIconAt.x - 1, kSteerIconAt.y - 1, kSteerIconAt.x + course::kSteerSize,
                                    kSteerIconAt.y + course::kSteerSize};
constexpr FrameRect kAheadLightFrame{kAheadLightAt.x - 2, kAheadLightAt.y - 2, kAheadLightAt.x + course::kLightSize + 1,
                                     kAheadLightAt.y + course::kLightSize + 1};
// The whole bar, as long as the whip stages make it.
constexpr FrameRect kStaminaFrame{kStaminaBarAt.x - 2, kStaminaBarAt.y - 2, kStaminaBarAt.x + course::kBarWidth + 1,
                                  kStaminaBarAt.y + course::kBarHeight + 1};
constexpr FrameRect kCourseMapFrame{kCourseMapAt.x - 2, kCourseMapAt.y - 2, kCourseMapAt.x + course::kMapWidth + 1,
                                    kCourseMapAt.y + course::kMapHeight + 1};
// The parade's gauges in the strip's top-left corner.
constexpr FrameRect kWillingnessFrame{kStripLeft + 1, kStripTop + 1, kStripLeft + course::kGaugePanelWidth - 2,
                                      kStripTop + 18};
constexpr FrameRect kPaceFrame{kStripLeft + 1, kStripTop + 19, kStripLeft + course::kGaugePanelWidth - 2,
                               kStripTop + course::kGaugePanelHeight - 2};

// ---------------------------------------------------------------- the entries

constexpr int kRead = 40;         // passes to read an entry's lines (4.4 s), its element blinking
constexpr int kShow = 36;         // passes of a demonstration: 180 m at 5 m a pass
constexpr int kClosing = 45;

constexpr std::string_view kClosingLine = "それでは健闘を祈ります、頑張って下さい！";

using A = DemoAction;

constexpr DemoEntry kChapter3[] = {
    {"画面の見方その１", "馬の誘導方向", "ここには、馬を誘導している方向が表示されます。",
     "抑えている時も、ここで分かります。", kSteerIconFrame, kRead},
    {"画面の見方その２", "馬の進路状態", "このランプが点くと、すぐ前に他の馬がいて、",
     "進路がふさがっています。左右に誘導して避けましょう。", kAheadLightFrame, kRead},
    {"画面の見方その３", "馬のスタミナ", "このゲージは馬のスタミナです。追うほど減っていき、",
     "なくなると馬は失速します。ムチを入れると伸びます。", kStaminaFrame, kRead},
    {"画面の見方その４", "馬の現在位置", "コース図の印が、馬の今いる場所です。",
     "ゴールまでの残り距離は、右上の数字で分かります。", kCourseMapFrame, kRead},
    {"騎乗技術その１", "馬なりで走らせる", "馬の行く気に任せて走らせます。スタミナを温存できます。",
     "操作方法：マウスを一切動かしません。", {}, kRead, A::Still, A::Canter, kShow},
    {"騎乗技術その２", "馬を軽く追う", "少し速く走り、スタミナも少し減ります。スタートもこの操作で。",
     "操作方法：マウスを少し前後に動かします。", {}, kRead, A::Still, A::Push, kShow},
    {"騎乗技術その３", "馬を強く追う", "追っている間は速く走りますが、スタミナを多く使います。",
     "操作方法：マウスを大きく前後に動かします。", {}, kRead, A::Still, A::Drive, kShow},
    {"騎乗技術その４", "仕掛ける（肩にムチを入れる）", "スタミナが伸びて馬が加速し、その後は減り続けます。",
     "操作方法：左クリックします。", {}, kRead, A::Still, A::ShoulderWhip, kShow},
    {"騎乗技術その５", "仕掛ける（ムチを入れる）", "全力で走らせます。その後スタミナは急速に減ります。",
     "操作方法：右クリックします。", {}, kRead, A::Still, A::Whip, kShow},
    {"騎乗技術その６", "抑える", "少し速さを落とします。ムチを入れた後は抑えられません。",
     "操作方法：マウスをゆっくりと下に動かします。", {}, kRead, A::Still, A::Restrain, kShow},
    {"騎乗技術その７", "左に誘導する", "馬を左に寄せます。前の馬を避ける時などに使います。",
     "操作方法：マウスを左にずらします。", {}, kRead, A::Still, A::SteerLeft, kShow},
    {"騎乗技術その８", "右に誘導する", "馬を右に寄せます。外から追い上げる時などに使います。",
     "操作方法：マウスを右にずらします。", {}, kRead, A::Still, A::SteerRight, kShow},
    {"特殊操作その１", "視点を騎乗馬の後ろに移動させる", "後ろから来る馬の様子を見ることができます。",
     "操作方法：Ｆ９キーを押し続ける。", {}, kRead, A::Still, A::LookBehind, kShow},
    {"特殊操作その２", "視点を騎乗馬中心に戻す", "ずらした視点が、騎乗馬を中心にした位置へ戻ります。",
     "操作方法：Ｆ１０キーを押す。", {}, kRead, A::Still, A::Recentre, kShow},
    {"特殊操作その３", "視点を騎乗馬の前に移動させる", "前を行く馬の様子を見ることができます。",
     "操作方法：Ｆ１１キーを押し続ける。", {}, kRead, A::Still, A::LookAhead, kShow},
    {"特殊操作その４", "一時停止させる", "レースが止まります。もう一度押すと再開します。",
     "操作方法：Ｆ１２キーを押す。", {}, kRead, A::Still, A::Pause, kShow},
    {"特殊操作その５", "左右誘導時、進路　で左右誘導停止", "前に馬がいなくなったところで、誘導が自動的に止まります。",
     "操作方法：Ｃｔｒｌキーを押しながら左右に誘導する。", {}, kRead, A::Still, A::CtrlSteer, kShow},
    {"", "", kClosingLine, "", {}, kRead, A::Still, A::Canter, kClosing},
};

constexpr DemoEntry kChapter4[] = {
    {"本馬場入場その１", "やる気", "上のゲージは馬の「やる気」です。やる気がなくなると、",
     "馬はいら立って、スタミナを失ってしまいます。", kWillingnessFrame, kRead},
    {"本馬場入場その２", "加速度", "下のゲージは馬の「加速度」、青い帯はその目標です。",
     "操作方法：青い帯はひとりでに動きます。", kPaceFrame, kRead},
    {"本馬場入場その３", "加速度を上げる", "加速度を青い帯に合わせると、やる気が上がります。",
     "操作方法：マウスを前後に動かすかムチを入れて上げます。", {}, kRead, A::Still, A::RaisePace, kShow},
    {"本馬場入場その４", "加速度を下げる", "加速度が青い帯を超えたら、馬を抑えて下げます。",
     "操作方法：マウスをゆっくりと下に動かして下げます。", {}, kRead, A::Still, A::LowerPace, kShow},
    {"本馬場入場その５", "やる気を保つ", "青い帯に合わせ続ければ、やる気十分でゲートに向かえます。",
     "操作方法：ゲージを見ながら、追ったり抑えたりします。", {}, kRead, A::Still, A::HoldPace, kShow},
    {"本馬場入場その６", "係員", "馬は係員に引かれて本馬場に入り、放されてから走らせます。",
     "ただし係員が付かない馬は、最初から自分で走らせます。", {}, kRead, A::HoldPace, A::HoldPace, kShow},
    {"本馬場入場その７", "Ｇ１レース", "本馬場入場は、Ｇ１レースに騎乗する時だけ行われます。", "",
     {}, kRead, A::HoldPace, A::HoldPace, kShow},
    {"", "", kClosingLine, "", {}, kRead, A::HoldPace, A::HoldPace, kClosing},
};

// ---------------------------------------------------------------- the practice horse

constexpr int32_t kDemoDistance = 2400;
constexpr int kDemoLane = 80;
constexpr int kMetresPerPass = 5;
constexpr uint8_t kDemoCourseSection = 7;
constexpr uint8_t kSilksWhite = 0, kSilksRed = 2;

// The practice horse: a plain bay without hood or noseband, white
// bandages, white silks with red sleeves and a red pattern.
HorseRecord PracticeHorse(std::string_view name) {
    HorseRecord horse;
    horse.name = Tr(std::string(name));  // a horse of the tutorial's own, never stored
    horse.age = 3;
    horse.coat = 0;
    horse.styleCode = 0;
    horse.overlay1 = kNoOverlay;
    horse.overlay2 = kNoOverlay;
    horse.overlay3 = kSilksWhite;
    horse.silks = {kSilksWhite, 0, kSilksRed, kSilksRed, 0, kSilksRed};
    return horse;
}

void SetUpPracticeField(Game& game, std::string_view name) {
    RaceField& field = game.field;
    // A fresh runner stands at the start, fresh and unwhipped, its hands
    // still and as willing as a horse not ridden yet; its pace gauge is empty.
    Runner& r = field[0];
    r = Runner{};
    r.horse = PracticeHorse(name);
    r.styleValue = r.horse.styleCode;
    r.lane = kDemoLane;
    r.paceGauge = 0;
    field.raceName.clear();
    field.raceDistance = kDemoDistance;
    field.playerRunner = 0;
    field.venue = 0;
    field.lastRunner = 0;
    field.courseSection = kDemoCourseSection;
    field.steerDirection = kSteerStraight;
    for (AttendantSlot& slot : field.attendants) {
        slot.lane = kAttendantUnused;
        slot.state = kAttendantIdle;
    }
    game.input.viewOffset = kCentredViewOffset;
    game.input.viewScrollKey = 0;
}

// The race screen's picture with the top panel where the race's name would be.
void DrawDemoScreen(Game& game) {
    game.ClearWindow();
    game.HideButtons();
    game.DrawPicture("Data/Back_00.dat", kPictureStretched);
    game.DrawBox(7, 2, 633, 68, kWhite);
    game.DrawBox(8, 3, 632, 67, kBlack);
    game.DrawBox(9, 4, 631, 66, kWhite);
    game.FillBox(10, 5, 630, 65, kBlack);
    const Runner& r = game.field[0];
    game.PrintHeavyOutlined(r.horse.name, 12, 76, 85);
    game.PrintHeavyOutlined(Tr(std::string(RunningStyleName(r.StyleClass()))), 12, 310, 85);
}

// ---------------------------------------------------------------- one pass

bool IsParade(int chapter) { return chapter == 4; }

RaceFrame CaptureDemo(const Game& game, int chapter) {
    const RaceField& field = game.field;
    CaptureView view;
    view.viewOffset = game.input.viewOffset;
    view.panelRunner = 0;
    view.steer = field.steerDirection;
    RaceFrame frame = Capture(field, view);
    if (IsParade(chapter)) frame.gauge = LiveGaugeLook(field[0], TargetPace(field[0].position));
    return frame;
}

// The race screen's strip with the parade's gauges in chapter 4, and the status panel.
void DrawDemoPicture(Game& game, const RaceFrame& frame) {
    DrawRaceView(game, frame);
    DrawGaugePanel(game, frame.gauge);
    ShowRaceView(game);
    DrawStatusPanel(game, frame);
    game.Refresh();
}

// The demonstration as it stands now; a horse riding on glides from its last pass.
void ShowDemoView(Game& game, int chapter, bool riding = false) {
    TutorialState& tutorial = game.tutorial;
    const RaceFrame frame = CaptureDemo(game, chapter);
    tutorial.demoPrevious = riding && tutorial.demoGlides ? tutorial.demoCurrent : frame;
    tutorial.demoCurrent = frame;
    tutorial.demoGlides = riding;
    if (riding && GlidesBetweenPasses(game)) ShowDemoBetweenPasses(game, 0);
    else DrawDemoPicture(game, frame);
}

void PrintEntryText(Game& game, const DemoEntry& entry) {
    game.FillBox(10, 5, 630, 65, kBlack);
    game.PrintSpacedWords(Tr(std::string(entry.heading)), PaletteColour(12), 10, 7);
    game.PrintSpacedWords(Tr(std::string(entry.subject)), PaletteColour(14), 190, 7);
    game.PrintSpacedWords(Tr(std::string(entry.line1)), kWhite, 10, 27);
    game.PrintSpacedWords(Tr(std::string(entry.line2)), kWhite, 10, 47);
}

constexpr int kClickRise = 10;  // a left click's lift of the parade's pace gauge

// Keeps the parade's pace gauge on the wanted pace: pushed up to it, restrained down to it.
int HoldOnPace(const Runner& r, int target) {
    if (r.paceGauge < target - 1) return kPush;
    if (r.paceGauge > target + 1) return kRestrain;
    return kHandsStill;
}

// The riding action a demonstration shows, and the parade's pace it aims at.
int UrgeFor(DemoAction action, const Runner& r, int pass) {
    const int target = TargetPace(r.position);
    switch (action) {
    case A::Push: return kPush;
    case A::Drive: return kDrive;
    case A::ShoulderWhip: return kShoulderWhipRiding;
    case A::Whip: return kWhipRiding;
    case A::Restrain: return kRestrain;
    // Clicked up towards the band without passing it, then kept on it: the
    // willingness lost on the way up comes back.
    case A::RaisePace: return r.paceGauge + kClickRise <= target ? kShoulderWhipRiding : HoldOnPace(r, target);
    // A right click sends the gauge over the band; restrained, it comes back onto it.
    case A::LowerPace: return pass == 1 ? kWhipRiding : HoldOnPace(r, target);
    case A::HoldPace: return HoldOnPace(r, target);
    default: return kHandsStill;
    }
}

// The whip's first pass lifts the stamina, once for each level it reaches.
void TakeWhip(Runner& r, int level, int pass) {
    if (pass != 1 || r.whipLevel >= level) return;
    r.whipLevel = level;
    r.stamina += 50;
}

// Stamina as the race spends it, enough to see the bar move.
void SpendStamina(Runner& r, DemoAction action, int pass) {
    switch (action) {
    case A::Push: r.stamina -= 0.3; break;
    case A::Drive: r.stamina -= 0.8; break;
    case A::ShoulderWhip:
        TakeWhip(r, 1, pass);
        r.stamina -= 0.5;
        break;
    case A::Whip:
        TakeWhip(r, 2, pass);
        r.stamina -= 1.2;
        break;
    default: break;
    }
    r.stamina = std::max(0.0, r.stamina);
}

constexpr int kCtrlSteerPasses = 12;  // until the way is clear and the steering stops

int SteerFor(DemoAction action, int pass) {
    switch (action) {
    case A::SteerLeft: return kInward;  // on this course the left is the inside
    case A::SteerRight: return kOutward;
    case A::CtrlSteer: return pass <= kCtrlSteerPasses ? kOutward : kSteerStraight;
    default: return kSteerStraight;
    }
}

int ViewKeyFor(DemoAction action) {
    switch (action) {
    case A::LookBehind: return 1;
    case A::Recentre: return 2;
    case A::LookAhead: return 3;
    default: return 0;
    }
}

bool MovesTheView(DemoAction action) { return ViewKeyFor(action) != 0; }

// One pass of the practice horse: 5 m on in the riding action, the parade's
// gauges following it in chapter 4.
void RidePass(Game& game, int chapter, DemoAction action, int pass) {
    RaceField& field = game.field;
    Runner& r = field[0];
    game.tutorial.demoGlides = game.tutorial.demoGlides && action != A::Still && action != A::Pause;
    if (action == A::Still) return;
    if (action == A::Pause) {
        if (pass == 1) {
            game.PrintOutlined("Pause", 72, 200, 150);
            game.Refresh();
        }
        return;
    }
    // The map's section follows the horse from where the last picture showed it.
    AdvanceCourseSection(field, r.position);
    r.urgeState = UrgeFor(action, r, pass);
    SpendStamina(r, action, pass);
    field.steerDirection = SteerFor(action, pass);
    if (field.steerDirection == kInward) r.lane -= 1;
    if (field.steerDirection == kOutward) r.lane += 1;
    if (const int key = ViewKeyFor(action); key != 0) {
        if (game.input.viewScrollKey != 2) game.input.viewScrollKey = key;
        ApplyViewScroll(game.input);
    }
    if (IsParade(chapter)) {
        if (r.urgeState > kHandsStill && r.motivation == 100) r.motivation = 99;
        UpdatePace(r);
        ApplyWillingness(r, TargetPace(r.position));
    }
    r.position += kMetresPerPass;
    r.strideFrame = (r.strideFrame + 1) % 4;
    ShowDemoView(game, chapter, true);
}

// The set-up: the race screen, the practice horse standing at the start.
void SetUpDemo(Game& game, int chapter) {
    SetUpPracticeField(game, IsParade(chapter) ? kParadeDemoHorse : kRaceDemoHorse);
    DrawDemoScreen(game);
    ComposeSprites(game, 0);
    ShowDemoView(game, chapter);
    game.tutorial.demoTicks = 0;
}

// The entry's first pass: a fresh picture (the view where it is, no "Pause"
// left over) with the entry's lines, and the snapshot its blinking element
// goes back to.
void BeginEntry(Game& game, int chapter, const DemoEntry& entry) {
    if (!MovesTheView(entry.action)) game.input.viewOffset = kCentredViewOffset;
    game.input.viewScrollKey = 0;
    game.field.steerDirection = kSteerStraight;
    PrintEntryText(game, entry);
    ShowDemoView(game, chapter);
    game.tutorial.blink.snapshot = game.window;
    game.tutorial.blink.phase = 0;
}

// The element blinks quickly while its lines are read, and is left unmarked.
void BlinkElement(Game& game, const FrameRect& frame, bool last) {
    if (last) Blit(game.window, 0, 0, game.tutorial.blink.snapshot);
    else BlinkBox(game, frame.x1, frame.y1, frame.x2, frame.y2, true);
    game.Refresh();
}

}  // namespace

bool GlidesBetweenPasses(Game& game) { return game.tutorial.demoGlides && DrawsBetweenTicks(game); }

void ShowDemoBetweenPasses(Game& game, double alpha) {
    DrawDemoPicture(game, Blend(game.tutorial.demoPrevious, game.tutorial.demoCurrent, alpha));
}

std::span<const DemoEntry> ChapterDemos(int chapter) {
    if (IsParade(chapter)) return kChapter4;
    return kChapter3;
}

EntryOutcome RunDemoEntry(Game& game, int chapter, int entry) {
    if (entry == 0) {
        SetUpDemo(game, chapter);
        return EntryOutcome::Done;
    }
    const std::span<const DemoEntry> entries = ChapterDemos(chapter);
    if (entry < 0 || static_cast<size_t>(entry) > entries.size()) return EntryOutcome::Leave;
    const DemoEntry& e = entries[static_cast<size_t>(entry - 1)];
    int32_t& pass = game.tutorial.demoTicks;
    pass += 1;
    if (pass == 1) BeginEntry(game, chapter, e);
    if (pass <= e.readPasses) {
        RidePass(game, chapter, e.reading, pass);
        // A blinking element is drawn over the view: the view stands meanwhile.
        if (!e.blink.Empty()) game.tutorial.demoGlides = false;
        if (!e.blink.Empty()) BlinkElement(game, e.blink, pass == e.readPasses);
    } else {
        RidePass(game, chapter, e.action, pass - e.readPasses);
    }
    if (pass < e.readPasses + e.actPasses) return EntryOutcome::Again;
    pass = 0;
    return EntryOutcome::Done;
}

}  // namespace qr
