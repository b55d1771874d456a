#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "frame/Buttons.h"
#include "frame/Input.h"
#include "frame/Modal.h"
#include "frame/Music.h"
#include "frame/Notice.h"
#include "frame/PadNavigation.h"
#include "frame/PadRiding.h"
#include "frame/Paths.h"
#include "frame/Scenes.h"
#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "platform/Platform.h"
#include "presentation/RaceScreen.h"
#include "presentation/Replays.h"
#include "presentation/Sprites.h"
#include "presentation/Tutorial.h"
#include "presentation/VideoSink.h"
#include "race/Parade.h"
#include "race/RaceField.h"
#include "race/RaceRecorder.h"
#include "raceweek/Awards.h"
#include "raceweek/DataRoom.h"
#include "raceweek/HorseInfo.h"
#include "raceweek/ResultRecords.h"
#include "season/SeasonHooks.h"
#include "util/Rng.h"
#include "world/SavedCareer.h"
#include "world/WorldState.h"

namespace qr {

// Picture modes of DrawPicture.
enum PictureMode { kPictureAt = 0, kPictureCentred = 1, kPictureStretched = 2 };

// The main window object: it owns the whole game state for the whole run and
// offers the drawing, sound and event primitives every screen uses.
class Game final : public PlatformEvents {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    Game(Platform& platform, GamePaths paths, std::unique_ptr<Font> font);
    ~Game() override;

    // Start-up, the timer loop until the program ends, then Shutdown.
    int Run();

    // --- frame -----------------------------------------------------------
    void Tick();
    void ButtonClick(int index);
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Lets pending window events run once (handlers only set variables).
    void DoEvents();
    // Shows dialog over the window and takes all input until it closes;
    // false when the program is asked to end meanwhile.
    bool RunModal(ModalDialog& dialog);
    // Lets the season simulation keep the window responsive and read the Delete key.
    SeasonHooks SeasonHooksForWindow();
    uint32_t Now() { return platform.TickCount(); }
    // A screen's animation starts over: its clock, its phase and its page.
    void RestartScreenClock() {
        lastTick = Now();
        animPhase = 0;
        screenPage = 0;
    }

    // --- drawing primitives -------------------------------------------------
    void ClearWindow();
    // Loads a Data picture into picTEMP and copies it to the window (see PictureMode).
    void DrawPicture(const std::string& file, int mode, int x = 0, int y = 0);
    void LoadScratchPicture(const std::string& file);
    void DrawCornerEmblem();
    // Marks the frame busy and shows the empty window with only the corner
    // emblem, as between screens.
    void ShowEmblemOnly();
    void PrintText(const std::string& text, double size, Pixel colour, int x, int y, int boxRight = kWidth);
    // Size 12 in 20-pixel cells, as columns of Japanese are printed; in
    // English the text is printed as words (PrintSpacedWords). Either must
    // end by boxRight (the window's edge unless a column says otherwise).
    void PrintSpaced(const std::string& text, Pixel colour, int x, int y, int boxRight = kWidth);
    // PrintSpaced ending at rightX: numbers in a column of English.
    void PrintSpacedRight(const std::string& text, Pixel colour, int rightX, int y);
    // The width PrintSpaced gives text in the current language.
    int SpacedWidth(const std::string& text);
    // A name for a column: in Japanese its first `characters` characters, as
    // the column's cells hold; in English as many of its characters as fit
    // `width` pixels.
    std::string NameForColumn(const std::string& name, size_t characters, int width);
    void PrintSpacedWords(const std::string& text, Pixel colour, int x, int y);
    void PrintOutlined(const std::string& text, double size, int x, int y, int boxRight = kWidth);
    // Outlined text whose middle stands at centreX, in a box as wide each
    // side of it as it is to boxRight.
    void PrintOutlinedCentred(const std::string& text, double size, int centreX, int y, int boxRight = kWidth);
    void PrintHeavyOutlined(const std::string& text, double size, int x, int y);
    void DrawLine(int x1, int y1, int x2, int y2, Pixel colour);
    void DrawBox(int x1, int y1, int x2, int y2, Pixel colour);
    void FillBox(int x1, int y1, int x2, int y2, Pixel colour);
    void HideButtons() { buttons.HideAll(); }
    void HideButton(int index) { buttons.Hide(index); }
    void ShowButton(int index, const std::string& caption, int left, int top, int width, int height) {
        buttons.Show(index, caption, left, top, width, height);
    }
    // Shows the window image with its visible buttons (and a notice, while one stands).
    void Refresh();
    // Tells the player for a moment what the game has just written.
    void ShowNotice(const std::string& text);

    // Where English text is checked against its box: every text printed
    // must end by its box's right edge and every button's caption fit its
    // button. While set (by the layout test), each text that does not is
    // named here; the game itself draws it as it comes.
    std::set<std::string>* layoutOverflows = nullptr;
    // While set (by the same test), each English text drawn or captioned that
    // still holds Japanese script is named here.
    std::set<std::string>* untranslatedTexts = nullptr;

    // --- sound --------------------------------------------------------------
    void PlayMusic(const std::string& file, int mode) { sound.PlayMusic(file, mode, world.settings.musicOff != 0); }
    void PlaySoundEffect(const std::string& file, int mode) {
        sound.PlaySoundEffect(file, mode, world.settings.soundOff != 0);
    }
    // The title and the opening switch music and sound effects back on and
    // play the main theme (which goes on if it already plays).
    void PlayMainTheme();

    // True while the pad is the device the player used last (a mouse moved
    // or a key pressed since hands the game back to them): the hints and the
    // focus ring speak of the pad then.
    bool PadInUse() const { return padInUse_; }

    // --- suspension and global keys -------------------------------------------
    void SuspendGame();
    void ResumeGame();
    // While suspended no scene runs: true until the player restores the
    // window, which resumes the game (and then, for this call, still true).
    bool StaysSuspended();
    // The pointer of a race or parade: the rider's crosshair, or none while
    // the player watches a race he does not ride.
    PointerKind RacePointer() const { return field.PlayerRides() ? PointerKind::Custom : PointerKind::Hidden; }
    // Resumes the game once the player has restored the minimised window.
    void ResumeIfRestored();
    // Suspended where nothing could minimise the window: it stays shown with
    // a line saying so, until a click or a key resumes the game.
    bool SuspendedInPlace() const { return input.suspended && suspendedInPlace_; }
    void SaveScreenshot();

    // --- PlatformEvents -------------------------------------------------------
    void OnKeyDown(int keyCode, int shift) override;
    void OnKeyUp(int keyCode, int shift) override;
    void OnMouseDown(MouseButton button, Point at) override;
    void OnMouseUp(MouseButton button, int shift, Point at) override;
    void OnMouseMove(Point at) override;
    void OnTextInput(const std::string& utf8) override;
    // The player closing the window is asked first when the career would lose
    // something; the desktop's end of the program never waits.
    void OnQuitRequest(QuitRequest request) override;
    void OnPadButton(PadButton button, bool down) override;
    void OnPadAxis(PadAxis axis, int value) override;
    void OnScriptClick(int buttonIndex) override;
    int SceneForScript() const override { return sceneCode; }
    void OnFrameWanted() override;

    // --- state (public: the screens are free functions working on it) ---------
    Platform& platform;
    GamePaths paths;
    std::unique_ptr<Font> font;
    ButtonBar buttons;
    Notice notice;
    SoundSystem sound;
    InputState input;
    PadRiding padRiding;  // the pad's sticks as the rider's hands
    WorldState world;
    SavedCareer savedCareer;  // what the career would lose if the game ended now
    RaceField field;  // the runners of the race being prepared or run
    ParadeState parade;  // the post parade's own variables
    // Where a finished shown race leads: the race day's result, or the
    // practice race's finishing order. Set by whoever starts the race.
    std::function<void(Game&)> afterRace;
    // What records a shown race for its replay; none: races run unrecorded.
    std::unique_ptr<RaceRecorder> raceRecorder;
    // The replay being played: after a race, or in the video room.
    ReplayState replay;
    // The encoder the video room exports replays with; none: no export.
    VideoSinkFactory videoSinks;
    // The race view of the scene that shows it: its captured ticks and clock.
    RaceScreen raceScreen;
    // Races drawn once per tick, as nine pictures a second, instead of at the
    // display's rate (--stepped, or "stepped = true" in the user's settings).
    bool steppedRaces = false;
    // Where start-up leads instead of the first-run page or the opening (the
    // practice race of the command line); empty for the game as it comes.
    std::function<void(Game&)> firstScreen;
    Rng rng;
    // The seed of every new game, for reproducible worlds and races
    // (--seed); without it each new game goes on from the clock's seed.
    std::optional<uint64_t> newGameSeed;

    // Frame variables.
    uint8_t sceneCode = scene::kBusy;
    uint8_t returnScene = 0;
    uint32_t lastTick = 0;
    int32_t animPhase = 0;
    int32_t screenPage = 0;
    DisplayMode gameMode;  // width 0 when the game did not switch modes

    // Surfaces: the window's persistent image, the scratch picture and the
    // off-screen surfaces of the race view.
    Surface window{kWidth, kHeight};
    Surface picTemp;
    Surface spriteSurface;
    Surface backBuffer;
    Surface courseSurface;
    Surface fadeSurface;
    // The sheets kept with the window: horses, their masks, jockeys,
    // equipment pieces, the course sheet and the fade mask.
    Surface picUMA;
    Surface picUMAM;
    Surface picKISYU;
    Surface picBASOU;
    Surface picBACK;
    // The course sheet's English twin, whose parade gauges are labelled in
    // English; empty when the Data folder has none.
    Surface picBACKEnglish;
    Surface picFADE;
    Surface pointerImage;
    ShapeTables shapes;           // silks and bandage pixels painted by ComposeSprites
    std::string raceBracketText;  // bracket digit of each runner of the composed field

    // The race day.
    WeekWinners weekWinners;      // winner and rider of each race run since "開始"
    int32_t resultPlayerRow = -1; // the player's row of the result table, -1 when he did not ride
    bool paradeRace = false;      // the race now started is preceded by the post parade
    bool startHint = false;       // the race now started shows how to break from the gate

    // Per-screen state of the menus.
    std::string playerName;        // the last accepted jockey name, "" until one is entered
    std::string systemClockShown;  // last MMDDhhmmss drawn by the system menu's clock
    int levelNoteShown = -1;       // the level whose note the level choice shows, -1 none
    int32_t openingStage = 0;  // the opening's stage and the frame within it
    int32_t openingFrame = 0;

    TutorialState tutorial;  // the tutorial's script position, its text panel and blinking frame

    // Per-screen state of the records screens.
    HorseInfoState horseInfo;  // the horse shown, its walking sprite and the way back
    AwardsState awards;
    DataRoomState dataRoom;

private:
    void Startup();
    void ChooseAndSetDisplayMode();
    void InitPresentation();
    // How long the loop may sleep before the next tick: the screen's own
    // period, shortened while a notice waits to be taken away.
    uint32_t IdlePeriod();
    uint32_t ScreenIdlePeriod();
    // Asks whether to end the game and lose what was not saved; a race
    // stays paused meanwhile. True when the player answers yes.
    bool PlayerConfirmsQuit();
    void HoldTheRide();
    void GiveBackTheRide();
    void DrawSuspendedLine(Surface& frame) const;
    // Names a text on layoutOverflows when it ends past boxRight, and on
    // untranslatedTexts when it holds Japanese.
    void CheckFits(const std::string& text, int left, int y, int width, int boxRight);
    void CheckButtonCaptions();
    void CheckTranslated(const std::string& text);

    Surface presentFrame_{kWidth, kHeight};
    // The pad in the riding scenes: buttons and triggers as the keys and the mouse's buttons.
    void RidePadButton(PadButton button, bool down);
    // The pad on the screens and in the dialogs: a direction moves the focus
    // (and again while it is held), A and B press.
    bool NavigatesWithPad() const;
    void PressDirection(FocusDirection direction);
    void MoveFocusWithPad(FocusDirection direction);
    void RepeatHeldDirection();
    // A wait of at most `period`, shortened to the held direction's next repeat.
    uint32_t UntilPadRepeat(uint32_t period) const;
    void PressWithPad(PadButton button);
    void NoticePad() {
        padInUse_ = true;
        buttons.ShowFocus(true);
    }

    ModalDialog* modal_ = nullptr;
    PadTrigger shoulderWhipTrigger_, whipTrigger_;
    StickDirections stickDirections_;
    HeldDirection heldDirection_;
    bool padInUse_ = false;
    Point lastMouseAt_{kWidth / 2, kHeight / 2};
    bool quitRequested_ = false;
    bool askingToQuit_ = false;
    bool suspendedInPlace_ = false;
    // The key or mouse button that resumed a game suspended in place: its
    // release does nothing either.
    int resumingKey_ = 0;
    bool resumingClick_ = false;
    std::optional<PadButton> resumingPadButton_;  // the pad button whose press resumed
    bool shutDown_ = false;
};

}  // namespace qr
