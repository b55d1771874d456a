#include "platform/sdl/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <optional>

#include "platform/InstanceLock.h"

namespace qr {

namespace {
constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;
constexpr int kSoundChannel = 0;
constexpr const char* kFreepatsConfig = "/etc/timidity/freepats.cfg";
// How long the desktop may take to minimise the window, or to draw its frame
// around a new window, before the game takes it that nothing will.
constexpr uint32_t kDesktopAnswerMs = 400;
// The frame a window manager is assumed to draw until its own has been seen.
constexpr WindowFrame kAssumedFrame{30, 5, 5, 5};
// The mix's level, music and sound alike (of 128): the loudest moment of a
// race, the hottest race tune through freepats under the finish's roar,
// peaks at about -1 dBFS, so nothing reaches full scale and clips. At full
// level that tune alone went 2.6 dB over.
constexpr int kMixLevel = 66;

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

// The renderer draws with the CPU: SDL's own software renderer, or OpenGL
// through one of Mesa's software rasterisers.
bool RendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current: GL names its rasteriser.
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string rasteriser(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (rasteriser.find(software) != std::string::npos) return true;
    return false;
}

// A window event after which the desktop pointer lies elsewhere in the game's
// picture though the hand did not move: the window moved or changed size
// (Alt+Enter), or the pointer came back into it.
bool MovesThePointerUnderTheHand(Uint8 windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_FOCUS_GAINED: return true;
    default: return false;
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
    // Closing the window asks the game, which may ask the player first; a
    // quit event is then only the desktop's or a signal's, never kept waiting.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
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
        Mix_VolumeMusic(kMixLevel);
        Mix_Volume(kSoundChannel, kMixLevel);
    }
    fullscreen_ = !options_.windowed;
    windowScale_ = WindowScale();
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.windowed) flags |= SDL_WINDOW_RESIZABLE;
    else flags |= SDL_WINDOW_BORDERLESS;
    window_ = SDL_CreateWindow("Quellrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kGameWidth * windowScale_,
                               kGameHeight * windowScale_, flags);
    if (!window_) return;
    // Without a window manager a window shows X's own pointer unless it names one.
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrow_) SDL_SetCursor(arrow_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // OpenGL drawn by the CPU (Mesa's rasterisers, as under a virtual X
    // server or without a graphics driver) spends several milliseconds a
    // picture scaling it; SDL's own software renderer over the window's plain
    // framebuffer (not one that SDL would again hand to OpenGL) does the same
    // in a fraction of that.
    if (renderer_ && RendersInSoftware(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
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
    if (arrow_) SDL_FreeCursor(arrow_);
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
    case SDL_QUIT: events_->OnQuitRequest(QuitRequest::Terminate); break;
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
        if (pointerKind_ != PointerKind::Normal) {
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
        if (pointerKind_ == PointerKind::Normal) virtualCursor_ = ToGame(e.button.x, e.button.y);
        events_->OnMouseDown(MouseButtonNumbered(e.button.button), virtualCursor_);
        break;
    case SDL_MOUSEBUTTONUP:
        if (pointerKind_ == PointerKind::Normal) virtualCursor_ = ToGame(e.button.x, e.button.y);
        events_->OnMouseUp(MouseButtonNumbered(e.button.button), ModifierMask(SDL_GetModState()), virtualCursor_);
        break;
    case SDL_TEXTINPUT: events_->OnTextInput(e.text.text); break;
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: DispatchPad(e); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) events_->OnQuitRequest(QuitRequest::Close);
        if (e.window.event == SDL_WINDOWEVENT_MOVED) KeepCoveringTheDisplay();
        if (MovesThePointerUnderTheHand(e.window.event)) pointerMotion_.Resync();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UploadAndShow();
        break;
    default: break;
    }
}

void SdlPlatform::ProcessEvents() {
    ComeBackIfAsked();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Dispatch(e);
    PutBackStrayPointer();
}

void SdlPlatform::PutBackStrayPointer() {
    if (pointerKind_ == PointerKind::Normal) return;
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

DisplayTiming SdlPlatform::Timing() {
    DisplayTiming timing;
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        timing.refreshHz = mode.refresh_rate;
    SDL_RendererInfo info{};
    timing.vsync = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return timing;
}

void SdlPlatform::CountFrame() {
    const uint32_t now = SDL_GetTicks();
    if (framesCounted_ > 0) {
        longestGap_ = std::max(longestGap_, now - lastPresentAt_);
    } else {
        statsSince_ = now;
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
            const DisplayTiming timing = Timing();
            std::fprintf(stderr, "renderer %s, %d Hz, vsync %s\n", info.name, timing.refreshHz,
                         timing.vsync ? "on" : "off");
        }
    }
    lastPresentAt_ = now;
    ++framesCounted_;
    if (now - statsSince_ < 1000) return;
    const double presentMs = 1000.0 * static_cast<double>(presentTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    std::fprintf(stderr, "frames %d in %u ms, longest gap %u ms, showing them %.1f ms\n", framesCounted_ - 1,
                 now - statsSince_, longestGap_, presentMs);
    presentTicks_ = 0;
    framesCounted_ = 1;
    statsSince_ = now;
    longestGap_ = 0;
}

void SdlPlatform::UploadAndShow() {
    if (!renderer_) return;
    const uint64_t startedAt = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (pointerKind_ == PointerKind::Custom && pointerTexture_) {
        const SDL_Rect at{virtualCursor_.x - pointerHotSpot_.x, virtualCursor_.y - pointerHotSpot_.y, pointerWidth_,
                          pointerHeight_};
        SDL_RenderCopy(renderer_, pointerTexture_, nullptr, &at);
    }
    SDL_RenderPresent(renderer_);
    if (options_.frameStats) {
        presentTicks_ += SDL_GetPerformanceCounter() - startedAt;
        CountFrame();
    }
}

void SdlPlatform::SetPointerImage(const PointerImage& pointer) {
    if (!renderer_ || !pointer.image || pointer.image->Empty()) return;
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
    // may put anywhere; the hidden pointer keeps that cursor and draws
    // nothing. SDL's relative mode is not used: on X11 it hears only devices
    // that report motion, never those that report positions.
    const bool virtualCursor = kind != PointerKind::Normal;
    if (window_) SDL_SetWindowGrab(window_, virtualCursor ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(virtualCursor ? SDL_DISABLE : SDL_ENABLE);
    if (virtualCursor) pointerMotion_.Start(desktopPointer_);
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
    if (pointerKind_ == PointerKind::Normal) WarpDesktopPointer(virtualCursor_);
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
    }
    ApplyTopmost();
    if (!fullscreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, kGameWidth * windowScale_, kGameHeight * windowScale_);
        CentreInUsableArea();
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
    if (!window_) return;
    SDL_ShowWindow(window_);
    RefitWindow();
}

// The window's size in game pictures: the one asked for, or the largest
// whose window, frame included, fits the desktop's usable area.
int SdlPlatform::WindowScale() {
    if (options_.scale > 0) return std::clamp(options_.scale, 1, kMaxWindowScale);
    const auto usable = UsableArea();
    if (!usable) return 1;
    const WindowFrame frame = frame_.value_or(kAssumedFrame);
    return LargestFittingScale(WindowArea{usable->w, usable->h},
                               WindowArea{frame.left + frame.right, frame.top + frame.bottom});
}

// The desktop less its panels, on the window's display.
std::optional<SDL_Rect> SdlPlatform::UsableArea() {
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    return usable;
}

// The window with its frame in the middle of the usable area, so that a
// window that just fits leaves no edge under a panel.
void SdlPlatform::CentreInUsableArea() {
    const auto usable = UsableArea();
    if (!usable) {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    const WindowFrame frame = frame_.value_or(kAssumedFrame);
    const int outerWidth = kGameWidth * windowScale_ + frame.left + frame.right;
    const int outerHeight = kGameHeight * windowScale_ + frame.top + frame.bottom;
    SDL_SetWindowPosition(window_, usable->x + std::max(0, (usable->w - outerWidth) / 2) + frame.left,
                          usable->y + std::max(0, (usable->h - outerHeight) / 2) + frame.top);
}

// The frame the window manager has drawn around the shown window. It comes a
// moment after the window; without a window manager none ever comes.
WindowFrame SdlPlatform::MeasuredFrame() {
    const uint32_t giveUp = SDL_GetTicks() + kDesktopAnswerMs;
    WindowFrame frame;
    while (true) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
            frame.top + frame.left + frame.bottom + frame.right > 0)
            return frame;
        if (SDL_TICKS_PASSED(SDL_GetTicks(), giveUp)) return WindowFrame{};
        SDL_Delay(10);
    }
}

// Once the window shows with its frame, a window of no asked-for size takes
// the largest scale that fits with the real frame.
void SdlPlatform::RefitWindow() {
    if (fullscreen_ || options_.scale > 0) return;
    frame_ = MeasuredFrame();
    windowScale_ = WindowScale();
    ApplyPresentation();
}

// Kept above the other windows only while the game fills the screen: a window
// is an ordinary window among the others.
void SdlPlatform::ApplyTopmost() {
    SDL_SetWindowAlwaysOnTop(window_, topmostAsked_ && fullscreen_ ? SDL_TRUE : SDL_FALSE);
}

bool SdlPlatform::MakeTopmost() {
    if (!window_) return false;
    // The window's flags say whether the desktop took the request (where it
    // cannot, the start-up's retries run out and the game plays in a normal
    // window). A window asks for nothing and is done at once.
    topmostAsked_ = true;
    ApplyTopmost();
    SDL_RaiseWindow(window_);
    return !fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
}

bool SdlPlatform::Minimise() {
    if (!window_) return false;
    SDL_MinimizeWindow(window_);
    // A window manager minimises the window within a few frames; without one
    // nothing ever answers and the window stays on the screen.
    const uint32_t giveUp = SDL_GetTicks() + kDesktopAnswerMs;
    while (!IsMinimised() && !SDL_TICKS_PASSED(SDL_GetTicks(), giveUp)) {
        SDL_Delay(10);
        SDL_PumpEvents();
    }
    return IsMinimised();
}

// Another copy of the game was started: this one shows its window instead.
void SdlPlatform::ComeBackIfAsked() {
    if (!window_ || !BringBackRequested()) return;
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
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
    RefitWindow();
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
