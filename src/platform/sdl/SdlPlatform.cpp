#include "platform/sdl/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace qr {

namespace {
constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;
constexpr int kSoundChannel = 0;
constexpr const char* kFreepatsConfig = "/etc/timidity/freepats.cfg";
constexpr int kMaxScale = 8;

// The picture as ARGB pixels for SDL, the key colour transparent.
std::vector<uint32_t> KeyedArgb(const Surface& image, Pixel transparentKey) {
    std::vector<uint32_t> argb(image.Pixels().size());
    for (size_t i = 0; i < argb.size(); ++i) {
        const Pixel p = image.Pixels()[i] & 0xFFFFFF;
        argb[i] = p == transparentKey ? 0 : (0xFF000000u | p);
    }
    return argb;
}

DisplayMode FromSdl(const SDL_DisplayMode& mode) {
    return DisplayMode{static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.w, mode.h, mode.refresh_rate};
}

// The display's mode closest to the one asked for, if any.
std::optional<SDL_DisplayMode> ClosestMode(const DisplayMode& mode) {
    SDL_DisplayMode want{}, got{};
    want.w = mode.width;
    want.h = mode.height;
    want.refresh_rate = mode.refreshRate;
    if (!SDL_GetClosestDisplayMode(0, &want, &got)) return std::nullopt;
    return got;
}

// The window's size in game pictures: a whole scale of 1 to 8.
int WindowScale(const SdlOptions& options) { return std::clamp(options.scale, 1, kMaxScale); }

// A point on the game's 640 x 480 picture.
Point ClampToGame(int x, int y) { return Point{std::clamp(x, 0, kGameWidth - 1), std::clamp(y, 0, kGameHeight - 1)}; }

// SDL keys to the classic virtual-key numbers of the game's key table.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::kReturn;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_BACKSPACE: return vk::kBack;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::kControl;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::kShift;
    case SDLK_LALT:
    case SDLK_RALT: return vk::kAlt;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    default: return 0;
    }
}

static_assert(SDL_BUTTON_LEFT == 1 && SDL_BUTTON_MIDDLE == 2 && SDL_BUTTON_RIGHT == 3 && SDL_BUTTON_X1 == 4,
              "SDL numbers the mouse buttons as the desktop does");
}  // namespace

SdlPlatform::SdlPlatform(SdlOptions options) : options_(options) {
    // FluidSynth only reports a sequence's end after its reverb tail; the
    // built-in Timidity reports it at once, so the game can loop at once.
    setenv("SDL_MIXER_DISABLE_FLUIDSYNTH", "1", 0);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return;
    OpenPads();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0) {
        audioOpen_ = true;
        // The game's music is written for the freepats instruments.
        if (!getenv("TIMIDITY_CFG") && access(kFreepatsConfig, R_OK) == 0) Mix_SetTimidityCfg(kFreepatsConfig);
        Mix_Init(MIX_INIT_MID);
        Mix_AllocateChannels(1);
    }
    fullscreen_ = !options_.windowed;
    const int scale = WindowScale(options_);
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.windowed) flags |= SDL_WINDOW_RESIZABLE;
    else flags |= SDL_WINDOW_BORDERLESS;
    window_ = SDL_CreateWindow("Quellrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kGameWidth * scale,
                               kGameHeight * scale, flags);
    if (!window_) return;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kGameWidth,
                                 kGameHeight);
    SDL_RenderSetLogicalSize(renderer_, kGameWidth, kGameHeight);
    ApplyPresentation();
}

SdlPlatform::~SdlPlatform() {
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (sound_) Mix_FreeChunk(sound_);
    if (music_) Mix_FreeMusic(music_);
    if (audioOpen_) Mix_CloseAudio();
    Mix_Quit();
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (pointerTexture_) SDL_DestroyTexture(pointerTexture_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

LocalTime SdlPlatform::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// --- events -------------------------------------------------------------------

namespace {
// The modifiers as the game's key handlers take them. A key event brings the
// ones held when it happened: read later, Alt may already have been released
// (Alt+F4 let go quickly).
int ModifierMask(uint16_t m) {
    return ((m & KMOD_SHIFT) ? mod::kShift : 0) | ((m & KMOD_CTRL) ? mod::kCtrl : 0) |
           ((m & KMOD_ALT) ? mod::kAlt : 0);
}
}  // namespace

Point SdlPlatform::ToGame(int windowX, int windowY) {
    // With a logical size, SDL already hands mouse positions over in game pixels.
    return ClampToGame(windowX, windowY);
}

void SdlPlatform::Dispatch(const SDL_Event& e) {
    if (!events_) return;
    switch (e.type) {
    case SDL_QUIT: events_->OnQuitRequest(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = VirtualKey(e.key.keysym.sym);
        if (code == 0) break;
        if (e.type == SDL_KEYDOWN) {
            held_.insert(code);
            events_->OnKeyDown(code, ModifierMask(e.key.keysym.mod));
        } else {
            held_.erase(code);
            events_->OnKeyUp(code, ModifierMask(e.key.keysym.mod));
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        const Point at = ToGame(e.motion.x, e.motion.y);
        if (pointerKind_ == PointerKind::Custom) {
            const Point moved = pointerMotion_.Report(at, Point{e.motion.xrel, e.motion.yrel});
            virtualCursor_ = ClampToGame(virtualCursor_.x + moved.x, virtualCursor_.y + moved.y);
        } else {
            virtualCursor_ = at;
        }
        desktopPointer_ = at;
        events_->OnMouseMove(virtualCursor_);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (pointerKind_ != PointerKind::Custom) virtualCursor_ = ToGame(e.button.x, e.button.y);
        events_->OnMouseDown(MouseButtonNumbered(e.button.button), virtualCursor_);
        break;
    case SDL_MOUSEBUTTONUP:
        if (pointerKind_ != PointerKind::Custom) virtualCursor_ = ToGame(e.button.x, e.button.y);
        events_->OnMouseUp(MouseButtonNumbered(e.button.button), ModifierMask(SDL_GetModState()), virtualCursor_);
        break;
    case SDL_TEXTINPUT: events_->OnTextInput(e.text.text); break;
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: DispatchPad(e); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MOVED) KeepCoveringTheDisplay();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UploadAndShow();
        break;
    default: break;
    }
}

void SdlPlatform::ProcessEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Dispatch(e);
    PutBackStrayPointer();
}

void SdlPlatform::PutBackStrayPointer() {
    if (pointerKind_ != PointerKind::Custom) return;
    if (const auto middle = pointerMotion_.PutBack()) {
        WarpDesktopPointer(*middle);
        pointerMotion_.PutBackTo(*middle);
    }
}

void SdlPlatform::WaitUntil(uint32_t deadline) {
    while (true) {
        ProcessEvents();
        const uint32_t now = SDL_GetTicks();
        if (static_cast<int32_t>(deadline - now) <= 0) return;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) Dispatch(e);
    }
}

void SdlPlatform::WaitForEventOrUntil(uint32_t deadline) {
    const uint32_t now = SDL_GetTicks();
    const int timeout = static_cast<int32_t>(deadline - now) > 0 ? static_cast<int>(deadline - now) : 0;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) Dispatch(e);
    ProcessEvents();
}

// --- pads ------------------------------------------------------------------------

static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(PadButton::A) &&
                  SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight) &&
                  SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::RightTrigger),
              "the game's pad controls are SDL's, in SDL's order");

void SdlPlatform::OpenPads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (const auto& file : options_.padMappingFiles)
        if (std::filesystem::is_regular_file(file)) SDL_GameControllerAddMappingsFromFile(file.c_str());
    // The pads already connected arrive as SDL_JOYDEVICEADDED events, as later ones do.
}

void SdlPlatform::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (unmappedPadsTold_.insert(id).second) {
            const char* name = SDL_JoystickNameForIndex(deviceIndex);
            std::fprintf(stderr, "quellrun: ignoring the pad \"%s\": no mapping for it (see --help)\n",
                         name ? name : "?");
        }
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
}

void SdlPlatform::ClosePad(SDL_JoystickID id) {
    const auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // SDL has let go of everything the pad held (releases and centred axes
    // come before its removal), so nothing stays pressed.
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
}

void SdlPlatform::DispatchPad(const SDL_Event& e) {
    switch (e.type) {
    case SDL_JOYDEVICEADDED: OpenPad(e.jdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (pads_.count(e.cbutton.which) && e.cbutton.button < static_cast<int>(PadButton::Count))
            events_->OnPadButton(static_cast<PadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (pads_.count(e.caxis.which) && e.caxis.axis < static_cast<int>(PadAxis::Count))
            events_->OnPadAxis(static_cast<PadAxis>(e.caxis.axis), e.caxis.value);
        break;
    default: break;
    }
}

// --- picture -------------------------------------------------------------------

void SdlPlatform::Present(const Surface& frame) {
    if (!texture_ || frame.Width() != kGameWidth || frame.Height() != kGameHeight) return;
    // Our pixels are 0x00RRGGBB, exactly the texture's RGB888 layout.
    SDL_UpdateTexture(texture_, nullptr, frame.Pixels().data(), kGameWidth * 4);
    UploadAndShow();
}

void SdlPlatform::UploadAndShow() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (pointerKind_ == PointerKind::Custom && pointerTexture_) {
        const SDL_Rect at{virtualCursor_.x - pointerHotSpot_.x, virtualCursor_.y - pointerHotSpot_.y, pointerWidth_,
                          pointerHeight_};
        SDL_RenderCopy(renderer_, pointerTexture_, nullptr, &at);
    }
    SDL_RenderPresent(renderer_);
}

void SdlPlatform::SetPointerImage(const PointerImage& pointer) {
    if (!renderer_ || !pointer.image || pointer.image->Empty()) return;
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (pointerTexture_) SDL_DestroyTexture(pointerTexture_);
    const Surface& image = *pointer.image;
    const std::vector<uint32_t> argb = KeyedArgb(image, pointer.transparentKey);
    pointerTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                        image.Height());
    if (!pointerTexture_) return;
    SDL_UpdateTexture(pointerTexture_, nullptr, argb.data(), image.Width() * 4);
    SDL_SetTextureBlendMode(pointerTexture_, SDL_BLENDMODE_BLEND);
    pointerWidth_ = image.Width();
    pointerHeight_ = image.Height();
    pointerHotSpot_ = pointer.hotSpot;
}

void SdlPlatform::SetPointerKind(PointerKind kind) {
    if (kind == pointerKind_) return;
    pointerKind_ = kind;
    // The custom pointer is the game's own: the desktop pointer is hidden,
    // kept inside the window, and its motion feeds a virtual cursor the game
    // may put anywhere. SDL's relative mode is not used: on X11 it hears only
    // devices that report motion, never those that report positions.
    const bool custom = kind == PointerKind::Custom;
    if (window_) SDL_SetWindowGrab(window_, custom ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(custom ? SDL_DISABLE : SDL_ENABLE);
    if (custom) pointerMotion_.Start(desktopPointer_);
    else WarpDesktopPointer(virtualCursor_);
    UploadAndShow();
}

void SdlPlatform::SetWindowIcon(const Surface& icon, Pixel transparentKey) {
    if (!window_ || icon.Empty()) return;
    std::vector<uint32_t> argb = KeyedArgb(icon, transparentKey);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.Width(), icon.Height(), 32,
                                                               icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Point SdlPlatform::CursorPos() { return virtualCursor_; }

void SdlPlatform::SetCursorPos(Point at) {
    virtualCursor_ = ClampToGame(at.x, at.y);
    if (pointerKind_ != PointerKind::Custom) WarpDesktopPointer(virtualCursor_);
}

void SdlPlatform::WarpDesktopPointer(Point at) {
    if (!window_ || !renderer_) return;
    // Game pixels to window pixels through the renderer's scaling.
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(at.x), static_cast<float>(at.y), &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
}

// --- display modes and the window ---------------------------------------------

DisplayMode SdlPlatform::DesktopMetrics() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return DisplayMode{32, kGameWidth, kGameHeight, 60};
    return FromSdl(mode);
}

std::vector<DisplayMode> SdlPlatform::EnumerateDisplayModes() {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int n = 0; n < count; ++n) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, n, &mode) != 0) break;
        modes.push_back(FromSdl(mode));
    }
    return modes;
}

int SdlPlatform::TestDisplayMode(const DisplayMode& mode) {
    // A window asked for is never switched; otherwise the mode must exist as asked.
    if (options_.windowed) return -1;
    const auto got = ClosestMode(mode);
    return (got && got->w == mode.width && got->h == mode.height) ? 0 : -1;
}

void SdlPlatform::ChangeDisplayMode(const DisplayMode& mode) {
    if (!window_) return;
    if (mode.width == 0) {
        if (!exclusiveMode_) return;
        exclusiveMode_ = false;
    } else {
        const auto got = ClosestMode(mode);
        if (!got) return;
        SDL_SetWindowDisplayMode(window_, &*got);
        exclusiveMode_ = true;
    }
    ApplyPresentation();
}

void SdlPlatform::ApplyPresentation() {
    if (!window_) return;
    // On the desktop's own mode the full screen is a borderless window laid
    // over the whole display, as the game's window always was. Asking the
    // desktop for a full-screen window instead depends on a window manager:
    // without one the window keeps its old size while SDL takes it for the
    // display's, and the picture and the clicks end up in different places.
    // A window placed and sized by the game has the size SDL believes.
    SDL_SetWindowFullscreen(window_, fullscreen_ && exclusiveMode_ ? SDL_WINDOW_FULLSCREEN : 0);
    if (fullscreen_ && !exclusiveMode_) {
        SDL_Rect display{0, 0, kGameWidth, kGameHeight};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        coverDisplay_ = display;
    } else if (!fullscreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        const int scale = WindowScale(options_);
        SDL_SetWindowSize(window_, kGameWidth * scale, kGameHeight * scale);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Whole multiples keep pixel art sharp; smaller screens get the largest fit.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool integerFits = w >= kGameWidth && h >= kGameHeight;
    SDL_RenderSetIntegerScale(renderer_, integerFits && std::min(w / kGameWidth, h / kGameHeight) >= 2
                                             ? SDL_TRUE : SDL_FALSE);
    UploadAndShow();
}

// A window manager that took the border away after the game had placed the
// window may leave it where the border used to put it: place it once more.
void SdlPlatform::KeepCoveringTheDisplay() {
    if (!fullscreen_ || exclusiveMode_ || coverDisplay_.w == 0) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (x != coverDisplay_.x || y != coverDisplay_.y) SDL_SetWindowPosition(window_, coverDisplay_.x, coverDisplay_.y);
    coverDisplay_.w = 0;  // once: never fight a window manager that insists
}

void SdlPlatform::ShowWindow() {
    if (window_) SDL_ShowWindow(window_);
}

bool SdlPlatform::MakeTopmost() {
    if (!window_) return false;
    // Asks the desktop to keep the window above the others; the window's
    // flags say whether it is (where the desktop cannot, the start-up's
    // retries run out and the game plays in a normal window).
    SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
    SDL_RaiseWindow(window_);
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
}

void SdlPlatform::Minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

bool SdlPlatform::IsMinimised() {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlPlatform::RestoreWindow() {
    if (window_) SDL_RestoreWindow(window_);
}

void SdlPlatform::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    ApplyPresentation();
}

// --- music and sound -------------------------------------------------------------

bool SdlPlatform::MusicOpen(const std::filesystem::path& file) {
    MusicClose();
    if (!audioOpen_) return false;
    music_ = Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), MUS_MID, 1);
    musicStarted_ = false;
    return music_ != nullptr;
}

void SdlPlatform::MusicPlayFromStart() {
    if (!music_) return;
    Mix_PlayMusic(music_, 1);
    musicStarted_ = true;
}

void SdlPlatform::MusicResume() {
    if (!music_) return;
    if (musicStarted_ && Mix_PausedMusic()) Mix_ResumeMusic();
    else if (!Mix_PlayingMusic()) MusicPlayFromStart();
}

void SdlPlatform::MusicStop() {
    if (music_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlPlatform::MusicClose() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicStarted_ = false;
}

bool SdlPlatform::MusicIsStopped() {
    if (!music_ || !musicStarted_) return false;
    return !Mix_PlayingMusic() || Mix_PausedMusic();
}

void SdlPlatform::SoundPlay(const std::filesystem::path& file, bool loop) {
    if (!audioOpen_) return;
    Mix_HaltChannel(kSoundChannel);
    if (sound_) Mix_FreeChunk(sound_);
    sound_ = Mix_LoadWAV(file.c_str());
    if (sound_) Mix_PlayChannel(kSoundChannel, sound_, loop ? -1 : 0);
}

}  // namespace qr
