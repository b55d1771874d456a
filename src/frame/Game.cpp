#include "frame/Game.h"

#include "frame/DisplayModeChoice.h"
#include "frame/MessageBox.h"
#include "frame/PadNavigation.h"
#include "frame/RidingHands.h"
#include "frame/Screens.h"
#include "gfx/Bmp.h"
#include "gfx/Text.h"
#include "presentation/Menus.h"
#include "presentation/Opening.h"
#include "presentation/Sheets.h"
#include "presentation/Sprites.h"
#include "raceweek/RaceCard.h"
#include "season/Rosters.h"
#include "util/Language.h"
#include "util/Rounding.h"
#include "util/Utf8.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace qr {

namespace {
constexpr int kTopmostAttempts = 11;
constexpr Point kCornerEmblemAt{465, 450};
constexpr const char* kSuspendedLine = "一時停止中 ― クリックかキーで再開";
constexpr double kSuspendedLinePoints = 16;
// A stick this far from its middle is the player's doing, not its drift.
constexpr int kStickMoved = kPadAxisMax / 4;
// A dialog's loop polls the music this often.
constexpr uint32_t kModalIdleMs = 50;
}  // namespace

Game::Game(Platform& platformRef, GamePaths gamePaths, std::unique_ptr<Font> gameFont)
    : platform(platformRef),
      paths(std::move(gamePaths)),
      font(std::move(gameFont)),
      sound(platformRef, paths.appDir / "Data") {
    platform.SetEventSink(this);
    // Every shown race is recorded for its replay.
    raceRecorder = std::make_unique<ReplayFileRecorder>(paths.Writable(kReplayTempFile), world);
}

Game::~Game() {
    Shutdown();
    platform.SetEventSink(nullptr);
}

int Game::Run() {
    Startup();
    while (!quitRequested_) {
        Tick();
        if (quitRequested_) break;
        if (notice.Expire(Now())) Refresh();
        platform.WaitForEventOrUntil(platform.TickCount() + UntilPadRepeat(IdlePeriod()));
        RepeatHeldDirection();
    }
    Shutdown();
    return 0;
}

uint32_t Game::IdlePeriod() {
    // A notice wakes the loop when its time is up, to be taken away.
    const uint32_t noticeLeft = notice.RemainingMs(platform.TickCount());
    const uint32_t screenPeriod = ScreenIdlePeriod();
    return noticeLeft > 0 ? std::min(noticeLeft, screenPeriod) : screenPeriod;
}

uint32_t Game::ScreenIdlePeriod() {
    // Screens that only wait for the player sleep until the next event; the
    // music is still polled a few times a second so a finished track loops.
    // Races run unseen chain from one tick to the next without waiting.
    if (input.suspended) return 50;  // only looks out for the player's return
    if (RaceDayRunsOn(*this)) return 0;
    // A scene drawing the race view wakes for its next picture or its next tick.
    if (RaceScreenShown(*this)) return RaceScreenIdle(*this);
    switch (sceneCode) {
    case scene::kWeekAdvance: return 0;
    case scene::kSystemMenu: return 20;
    case scene::kHorseInfo:
    case scene::kRaceCard:
    case scene::kParade:
    case scene::kRace:
    case scene::kResult:
    case scene::kReplayOffer:
    case scene::kVideoRoom:
    case scene::kTutorial:
    case scene::kOpening: return 5;
    default: return 50;
    }
}

void Game::Startup() {
    ChooseAndSetDisplayMode();
    platform.ShowWindow();
    for (int attempt = 0; attempt < kTopmostAttempts; ++attempt)
        if (platform.MakeTopmost()) break;
    Refresh();
    input.suspended = false;
    DrawCornerEmblem();
    Refresh();
    InitPresentation();
    if (firstScreen)
        firstScreen(*this);
    else if (std::filesystem::exists(paths.Writable("Data/First.flg")))
        StartOpening(*this);
    else
        EnterFirstRun(*this);
}

void Game::ChooseAndSetDisplayMode() {
    const DisplayMode desktop = platform.DesktopMetrics();
    const DisplayModeChoice choice = ChooseDisplayModes(desktop, platform.EnumerateDisplayModes());
    gameMode = DisplayMode{};
    if (choice.candidate && platform.TestDisplayMode(*choice.candidate) == 0) {
        gameMode = *choice.candidate;
        platform.ChangeDisplayMode(gameMode);
    }
}

void Game::InitPresentation() {
    rng.Seed(newGameSeed.value_or(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));
    sound.Clear();
    CreateOffscreenSurfaces(*this);
    LoadSheets(*this);
    FillRosters(world);
}

void Game::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    sound.PlaySoundEffect("", SoundSystem::kSoundCutOff, true);
    sound.Shutdown();
    if (field.replayFileOpen) CloseReplayFile(*this);
    platform.ChangeDisplayMode(DisplayMode{});
}

void Game::DoEvents() { platform.ProcessEvents(); }

bool Game::RunModal(ModalDialog& dialog) {
    ModalDialog* const outer = modal_;
    modal_ = &dialog;
    platform.StartTextInput();
    Refresh();
    // The main window's timer goes on meanwhile, but its screen is busy: only the music is polled.
    while (!dialog.Closed() && !quitRequested_) {
        platform.WaitForEventOrUntil(platform.TickCount() + UntilPadRepeat(kModalIdleMs));
        if (StaysSuspended()) continue;
        sound.PollMusic();
        RepeatHeldDirection();
    }
    platform.StopTextInput();
    modal_ = outer;
    Refresh();
    return dialog.Closed();
}

SeasonHooks Game::SeasonHooksForWindow() {
    SeasonHooks hooks;
    hooks.processEvents = [this] { DoEvents(); };
    hooks.deleteHeld = [this] { return platform.IsKeyHeld(vk::kDelete); };
    return hooks;
}

// --- drawing primitives -----------------------------------------------------

void Game::ClearWindow() { FillBlack(window, 0, 0, kWidth, kHeight); }

void Game::LoadScratchPicture(const std::string& file) {
    // A missing or damaged picture reads as plain black, so screens that
    // restore strips of their background still erase what they drew.
    // A picture of the Data folder is read in the current language's twin where it has one.
    constexpr std::string_view kData = "Data/";
    const std::filesystem::path path =
        file.starts_with(kData) ? paths.LocalAsset(std::string_view(file).substr(kData.size())) : paths.appDir / file;
    if (!bmp::LoadInto(path, picTemp)) picTemp.Reset(kWidth, kHeight);
}

void Game::DrawPicture(const std::string& file, int mode, int x, int y) {
    LoadScratchPicture(file);
    if (picTemp.Empty()) return;
    switch (mode) {
    case kPictureAt: Blit(window, x, y, picTemp); break;
    case kPictureCentred:
        Blit(window, RoundEvenHalf(kWidth - picTemp.Width()), RoundEvenHalf(kHeight - picTemp.Height()), picTemp);
        break;
    case kPictureStretched:
        StretchBlit(window, 0, 0, kWidth, kHeight, picTemp, 0, 0, picTemp.Width(), picTemp.Height());
        break;
    default: break;
    }
}

void Game::DrawCornerEmblem() {
    if (auto emblem = bmp::Load(paths.Asset("Sys_00.dat"))) Blit(window, kCornerEmblemAt.x, kCornerEmblemAt.y, *emblem);
}

void Game::ShowEmblemOnly() {
    sceneCode = scene::kBusy;
    ClearWindow();
    HideButtons();
    DrawCornerEmblem();
    Refresh();
}

void Game::CheckTranslated(const std::string& text) {
    if (untranslatedTexts && InEnglish() && utf8::HoldsJapanese(text)) untranslatedTexts->insert(text);
}

void Game::CheckFits(const std::string& text, int left, int y, int width, int boxRight) {
    CheckTranslated(text);
    if (!layoutOverflows || !InEnglish() || left + width <= boxRight) return;
    layoutOverflows->insert("\"" + text + "\" at (" + std::to_string(left) + ", " + std::to_string(y) + ") is " +
                            std::to_string(width) + " px wide, its box ends at x " + std::to_string(boxRight));
}

void Game::CheckButtonCaptions() {
    if (!layoutOverflows || !InEnglish() || !font) return;
    for (std::string& tooWide : buttons.CaptionsTooWide(*font, TextBox{0, 0, kWidth, kHeight}))
        layoutOverflows->insert(std::move(tooWide));
    for (int i = 0; i < ButtonBar::kCount; ++i)
        if (buttons.Get(i).visible) CheckTranslated(buttons.Get(i).caption);
}

void Game::PrintText(const std::string& text, double size, Pixel colour, int x, int y, int boxRight) {
    if (!font) return;
    font->Print(window, text, size, colour, x, y);
    CheckFits(text, x, y, font->TextWidth(text, size), boxRight);
}

void Game::PrintSpaced(const std::string& text, Pixel colour, int x, int y, int boxRight) {
    if (!font) return;
    if (InEnglish()) qr::PrintSpacedWords(*font, window, text, colour, x, y);
    else qr::PrintSpaced(*font, window, text, colour, x, y);
    CheckFits(text, x, y, SpacedWidth(text), boxRight);
}

void Game::PrintSpacedRight(const std::string& text, Pixel colour, int rightX, int y) {
    PrintSpaced(text, colour, rightX - SpacedWidth(text), y);
}

std::string Game::NameForColumn(const std::string& name, size_t characters, int width) {
    if (!InEnglish()) return utf8::Substr(name, 0, characters);
    std::string cut = name;
    while (!cut.empty() && SpacedWidth(cut) > width) cut = utf8::Substr(cut, 0, utf8::Length(cut) - 1);
    return cut;
}

int Game::SpacedWidth(const std::string& text) {
    if (!font) return 0;
    if (InEnglish()) return SpacedWordsWidth(*font, text);
    return kSpacedCellWidth * static_cast<int>(utf8::Length(text));
}

void Game::PrintSpacedWords(const std::string& text, Pixel colour, int x, int y) {
    if (font) qr::PrintSpacedWords(*font, window, text, colour, x, y);
}

void Game::PrintOutlined(const std::string& text, double size, int x, int y, int boxRight) {
    if (!font) return;
    qr::PrintOutlined(*font, window, text, size, x, y);
    CheckFits(text, x, y, font->TextWidth(text, size) + 2, boxRight);
}

void Game::PrintOutlinedCentred(const std::string& text, double size, int centreX, int y, int boxRight) {
    if (font) PrintOutlined(text, size, centreX - font->TextWidth(text, size) / 2, y, boxRight);
}

void Game::PrintHeavyOutlined(const std::string& text, double size, int x, int y) {
    if (!font) return;
    qr::PrintHeavyOutlined(*font, window, text, size, x, y);
    CheckFits(text, x, y, font->TextWidth(text, size) + 4, kWidth);
}

void Game::DrawLine(int x1, int y1, int x2, int y2, Pixel colour) { qr::DrawLine(window, x1, y1, x2, y2, colour); }
void Game::DrawBox(int x1, int y1, int x2, int y2, Pixel colour) { qr::DrawBox(window, x1, y1, x2, y2, colour); }
void Game::FillBox(int x1, int y1, int x2, int y2, Pixel colour) { qr::FillBox(window, x1, y1, x2, y2, colour); }

void Game::Refresh() {
    CheckButtonCaptions();
    const bool noticeShown = font && notice.ShownAt(Now());
    // Most frames of a race have nothing drawn over the window: they are
    // presented as they stand, without a copy of the whole frame first.
    if (!buttons.AnyVisible() && !noticeShown && !modal_ && !SuspendedInPlace()) {
        platform.Present(window);
        return;
    }
    Blit(presentFrame_, 0, 0, window);
    buttons.Draw(presentFrame_, font.get());
    if (noticeShown) notice.Draw(presentFrame_, *font, buttons);
    if (modal_) modal_->Draw(presentFrame_);
    if (SuspendedInPlace()) DrawSuspendedLine(presentFrame_);
    platform.Present(presentFrame_);
}

void Game::ShowNotice(const std::string& text) {
    notice.Show(text, Now());
    Refresh();
}

void Game::PlayMainTheme() {
    world.settings.musicOff = 0;
    world.settings.soundOff = 0;
    PlayMusic("Bgm_00.dat", SoundSystem::kMusicPlay);
}

// --- suspension and global keys ---------------------------------------------

// A ride interrupted by the desktop stands paused until F12, the desktop's
// pointer shown meanwhile.
void Game::HoldTheRide() {
    if (!IsInteractiveScene(sceneCode)) return;
    input.pauseState = 1;
    input.viewScrollKey = 0;
    platform.SetPointerKind(PointerKind::Normal);
}

// The rider's hands again: the race's pointer, back on the middle row.
void Game::GiveBackTheRide() {
    if (!IsInteractiveScene(sceneCode)) return;
    platform.SetPointerKind(RacePointer());
    PutBackRidingCursor(*this, false);
}

void Game::SuspendGame() {
    HoldTheRide();
    PlaySoundEffect("", SoundSystem::kSoundCutOff);
    PlayMusic("", SoundSystem::kMusicStop);
    platform.ChangeDisplayMode(DisplayMode{});
    input.suspended = true;
    suspendedInPlace_ = !platform.Minimise();
    if (suspendedInPlace_) Refresh();
}

bool Game::StaysSuspended() {
    if (!input.suspended) return false;
    ResumeIfRestored();
    return true;
}

void Game::ResumeIfRestored() {
    if (!input.suspended) return;
    const bool minimised = platform.IsMinimised();
    // A window manager that minimises the window late takes over: the window
    // then comes back from the task bar as usual.
    if (suspendedInPlace_ && minimised) suspendedInPlace_ = false;
    if (!suspendedInPlace_ && !minimised) ResumeGame();
}

void Game::ResumeGame() {
    input.suspended = false;
    suspendedInPlace_ = false;
    platform.RestoreWindow();
    if (gameMode.width != 0) platform.ChangeDisplayMode(gameMode);
    Refresh();
    GiveBackTheRide();
    PlayMusic("", SoundSystem::kMusicResume);
}

// A framed black band across the middle of the picture, the line outlined in it.
void Game::DrawSuspendedLine(Surface& frame) const {
    if (!font) return;
    const std::string line = Tr(kSuspendedLine);
    const int width = font->TextWidth(line, kSuspendedLinePoints) + 40;
    const int height = font->LineHeight(kSuspendedLinePoints) + 20;
    const int left = (kWidth - width) / 2, top = (kHeight - height) / 2;
    qr::DrawBox(frame, left, top, left + width - 1, top + height - 1, kWhite);
    qr::FillBox(frame, left + 1, top + 1, left + width - 2, top + height - 2, kBlack);
    qr::DrawBox(frame, left + 2, top + 2, left + width - 3, top + height - 3, kWhite);
    qr::PrintOutlined(*font, frame, line, kSuspendedLinePoints, left + 20, top + 10);
}

void Game::OnQuitRequest(QuitRequest request) {
    // Asked again while the question stands, the desktop insists (a logout
    // closes every window): the game ends at once, as it does for the
    // desktop's own end of the program and where nothing would be lost.
    if (request == QuitRequest::Terminate || askingToQuit_ || !savedCareer.HasUnsavedChanges(world) ||
        PlayerConfirmsQuit())
        quitRequested_ = true;
}

bool Game::PlayerConfirmsQuit() {
    // The question needs the window and the desktop's pointer. A race stands
    // meanwhile, and after "いいえ" waits for F12, as after any interruption.
    if (input.suspended) ResumeGame();
    HoldTheRide();
    PlaySoundEffect("", SoundSystem::kSoundCutOff);
    askingToQuit_ = true;
    MessageBoxDialog question(font.get(), MessageId::QuitUnsaved);
    RunModal(question);
    askingToQuit_ = false;
    if (question.Chosen() == 0) return true;
    if (!quitRequested_) GiveBackTheRide();
    return false;
}

void Game::SaveScreenshot() {
    // The window image as the game drew it, without the buttons.
    const std::string name = ScreenshotName(platform.Now());
    ShowNotice(bmp::Save(paths.Writable(name), window) ? Fill(Tr("画面を保存しました：{1}"), {name})
                                                      : std::string(Tr("画面を保存できませんでした")));
}

// --- events -------------------------------------------------------------------

void Game::OnKeyDown(int keyCode, int shift) {
    if (SuspendedInPlace()) {
        resumingKey_ = keyCode;
        ResumeGame();
        return;
    }
    padInUse_ = false;
    buttons.ShowFocus(false);
    // A dialog takes the keys, but the global keys work over it too; Esc
    // belongs to the game (it suspends on release), not to the dialog. A
    // letter typed into a text box is only that letter.
    const bool typing = modal_ && modal_->TakesTypedText();
    if (modal_ && keyCode != vk::kEscape) {
        modal_->OnKeyDown(keyCode, shift);
        Refresh();
    }
    switch (HandleKeyDown(input, sceneCode, keyCode, shift)) {
    case KeyEffect::Screenshot:
        if (!typing) SaveScreenshot();
        break;
    case KeyEffect::ToggleFullscreen: platform.ToggleFullscreen(); Refresh(); break;
    default: break;
    }
}

void Game::OnKeyUp(int keyCode, int shift) {
    if (keyCode == resumingKey_) {
        resumingKey_ = 0;
        return;
    }
    if (SuspendedInPlace()) return;
    switch (HandleKeyUp(input, sceneCode, keyCode, shift)) {
    case KeyEffect::Suspend: SuspendGame(); break;
    case KeyEffect::Quit: OnQuitRequest(QuitRequest::Close); break;
    case KeyEffect::PauseLifted:
        PutBackRidingCursor(*this, false);
        PlaySoundEffect("", SoundSystem::kSoundResumeLoop);
        break;
    case KeyEffect::PauseRequested: PlaySoundEffect("", SoundSystem::kSoundCutOff); break;
    default: break;
    }
}

void Game::OnMouseDown(MouseButton button, Point at) {
    if (SuspendedInPlace()) {
        resumingClick_ = true;
        ResumeGame();
        return;
    }
    if (button != MouseButton::Left) return;
    if (modal_) {
        modal_->OnMouseDown(at);
        Refresh();
        return;
    }
    if (buttons.Press(at)) Refresh();
}

void Game::OnMouseUp(MouseButton button, int /*shift*/, Point at) {
    if (resumingClick_ || SuspendedInPlace()) {
        resumingClick_ = false;
        return;
    }
    if (modal_) {
        if (button == MouseButton::Left) modal_->OnMouseUp(at);
        Refresh();
        return;
    }
    if (button == MouseButton::Left && buttons.Captured()) {
        const auto clicked = buttons.Release(at);
        Refresh();
        if (clicked) ButtonClick(*clicked);
        return;
    }
    HandleMouseUp(input, sceneCode, button);
    if (sceneCode == scene::kOpening) SkipOpening(openingStage);
}

void Game::OnMouseMove(Point at) {
    // The riding scenes put the cursor back every tick: only a move the
    // player made hands the game back to the mouse.
    if (at != lastMouseAt_ && padInUse_) {
        padInUse_ = false;
        buttons.ShowFocus(false);
        Refresh();
    }
    lastMouseAt_ = at;
    if (modal_) {
        modal_->OnMouseMove(at);
        Refresh();
        return;
    }
    const bool wasSunken = buttons.Captured();
    buttons.Track(at);
    if (wasSunken) Refresh();
}

void Game::OnTextInput(const std::string& utf8) {
    // The text of the key that resumed a game suspended in place is not typed.
    if (!modal_ || resumingKey_ != 0 || SuspendedInPlace()) return;
    modal_->OnTextInput(utf8);
    Refresh();
}

void Game::OnFrameWanted() {
    if (!modal_) RedrawRaceFrameForShot(*this);
}

void Game::OnScriptClick(int buttonIndex) {
    if (SuspendedInPlace()) {
        ResumeGame();
        return;
    }
    if (modal_) {
        modal_->OnScriptClick(buttonIndex);
        Refresh();
        return;
    }
    if (!buttons.IsClickable(buttonIndex)) return;
    const auto& b = buttons.Get(buttonIndex);
    const Point centre{b.left + b.width / 2, b.top + b.height / 2};
    OnMouseDown(MouseButton::Left, centre);
    OnMouseUp(MouseButton::Left, 0, centre);
}

// --- the pad --------------------------------------------------------------------

void Game::OnPadButton(PadButton button, bool down) {
    // As a key or a click, a press only resumes a game suspended in place,
    // and its release does nothing either.
    if (SuspendedInPlace()) {
        if (down) {
            resumingPadButton_ = button;
            ResumeGame();
        }
        return;
    }
    if (!down && resumingPadButton_ == button) {
        resumingPadButton_.reset();
        return;
    }
    const auto direction = DpadDirection(button);
    // Let go wherever the press went, so that no direction stays held.
    if (direction && !down) heldDirection_.Release(*direction);
    // A minimised game hears no pad, as it hears no mouse.
    if (input.suspended) return;
    NoticePad();
    if (direction && NavigatesWithPad()) {
        if (down) PressDirection(*direction);
    } else if (modal_) {
        if (down) {
            modal_->OnPadButton(button);
            Refresh();
        }
    } else if (IsInteractiveScene(sceneCode)) {
        RidePadButton(button, down);
    } else if (down) {
        PressWithPad(button);
    }
}

void Game::OnPadAxis(PadAxis axis, int value) {
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    padRiding.OnAxis(axis, value);
    const StickChange stick = stickDirections_.OnAxis(axis, value);
    if (stick.released) heldDirection_.Release(*stick.released);
    if (input.suspended) return;
    if (std::abs(value) > kStickMoved) NoticePad();
    if (stick.pressed && NavigatesWithPad()) PressDirection(*stick.pressed);
    if (!trigger) return;
    PadTrigger& which = axis == PadAxis::LeftTrigger ? shoulderWhipTrigger_ : whipTrigger_;
    // The left trigger is the left button's shoulder whip, the right one the right button's whip.
    if (which.Pulled(value))
        HandleMouseUp(input, sceneCode, axis == PadAxis::LeftTrigger ? MouseButton::Left : MouseButton::Right);
}

bool Game::NavigatesWithPad() const { return modal_ != nullptr || !IsInteractiveScene(sceneCode); }

void Game::PressDirection(FocusDirection direction) {
    heldDirection_.Press(direction, Now());
    MoveFocusWithPad(direction);
}

void Game::RepeatHeldDirection() {
    if (input.suspended || !NavigatesWithPad()) return;
    if (const auto direction = heldDirection_.Due(Now())) MoveFocusWithPad(*direction);
}

uint32_t Game::UntilPadRepeat(uint32_t period) const {
    const auto untilDue = heldDirection_.UntilDue(platform.TickCount());
    return untilDue ? std::min(*untilDue, period) : period;
}

void Game::MoveFocusWithPad(FocusDirection direction) {
    // A dialog hears a direction as its d-pad, however the pad gave it.
    if (modal_) modal_->OnPadButton(DpadButton(direction));
    else buttons.MoveFocus(direction);
    Refresh();
}

void Game::PressWithPad(PadButton button) {
    std::optional<int> pressed;
    if (button == PadButton::A) {
        // The opening skips on a click anywhere, and so on A.
        if (sceneCode == scene::kOpening) SkipOpening(openingStage);
        pressed = buttons.Focused();
    } else if (button == PadButton::B) {
        pressed = WayBackButton(buttons, sceneCode);
    }
    if (pressed) OnScriptClick(*pressed);
    else Refresh();  // the focus ring appears
}

void Game::RidePadButton(PadButton button, bool down) {
    // The d-pad looks behind, re-centres and looks ahead as F9, F10 and F11
    // do; Start pauses and resumes as F12.
    const auto asKey = [this, down](int keyCode) { down ? OnKeyDown(keyCode, 0) : OnKeyUp(keyCode, 0); };
    switch (button) {
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder: padRiding.OnShoulder(down); break;
    case PadButton::DpadLeft: asKey(vk::kF9); break;
    case PadButton::DpadRight: asKey(vk::kF11); break;
    case PadButton::DpadUp:
        if (down) OnKeyDown(vk::kF10, 0);
        break;
    case PadButton::Start:
        if (down) OnKeyUp(vk::kF12, 0);
        break;
    default: break;
    }
    padInUse_ = true;  // the keys it stood for did not take the game from the pad
}

}  // namespace qr
