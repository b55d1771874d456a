/*
 * Turns a text script into typed lines and plays them to the game as input on a virtual clock.
 * ParseScript checks every line up front, using KeyCodeByName and the pad name tables, and yields
 * either all the lines or an error with none. SetScript loads the lines, and RunScript executes
 * them only from inside WaitUntil and WaitForEventOrUntil, one delivered event at a time. A `wait`
 * line holds the clock until waitEnd_. Present copies a frame only while a screenshot lies ahead
 * or frames are kept, and the music and sound calls change a small state and append to the log.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "gfx/Bmp.h"

namespace qr {

// Matches names without regard to case: "esc", "Esc" and "ESC" all give vk::kEscape.
std::optional<int> KeyCodeByName(const std::string& rawName) {
    std::string name = rawName;
    // Passes each character to std::toupper as unsigned char, because a negative char value would
    // be outside its allowed input.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    static const std::map<std::string, int> kNamed = {
        {"ESC", vk::kEscape},  {"ESCAPE", vk::kEscape}, {"ENTER", vk::kReturn}, {"RETURN", vk::kReturn},
        {"SPACE", vk::kSpace}, {"CTRL", vk::kControl},  {"CONTROL", vk::kControl}, {"ALT", vk::kAlt},
        {"SHIFT", vk::kShift}, {"DELETE", vk::kDelete}, {"BACKSPACE", vk::kBack}, {"LEFT", vk::kLeft},
        {"UP", vk::kUp},       {"RIGHT", vk::kRight},   {"DOWN", vk::kDown}};
    if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
    // A single letter or digit is its own character code, which matches vk::kA..vk::kZ (65..90):
    // "q" becomes "Q", which is 81.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    // F1..F12: one or two digits, so that no longer run of digits can overflow.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
        name.find_first_not_of("0123456789", 1) == std::string::npos) {
        // "F10" gives n = 10 and the code 112 + 9 = 121, which is vk::kF10; "F0" and "F13" fall
        // through to nullopt.
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 12) return vk::kF1 + n - 1;
    }
    return std::nullopt;
}

namespace {
// The order must follow PadButton's enumerators, because ByName casts the index to the enum; the
// static_asserts below catch a missing or extra name, not a swapped one.
constexpr const char* kPadButtonNames[] = {"a",         "b",          "x",           "y",           "back",
                                           "guide",     "start",      "leftstick",   "rightstick",  "leftshoulder",
                                           "rightshoulder", "dpup",   "dpdown",      "dpleft",      "dpright"};
constexpr const char* kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(PadButton::Count));
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::Count));

// A linear search with an exact, case-sensitive match, unlike key names, so "A" is not a pad
// button.
template <typename Enum, size_t N>
std::optional<Enum> ByName(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<Enum>(i);
    return std::nullopt;
}
}  // namespace

std::optional<PadButton> PadButtonByName(const std::string& name) { return ByName<PadButton>(kPadButtonNames, name); }
std::optional<PadAxis> PadAxisByName(const std::string& name) { return ByName<PadAxis>(kPadAxisNames, name); }

namespace {
// Reads into a long long so that a large number fails the range check rather than wrapping in an
// int; value is left untouched when the read fails.
bool ReadInt(std::istringstream& in, int& value, int low, int high) {
    long long v = 0;
    if (!(in >> v) || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}
// True when only whitespace remains, so any trailing word makes a line invalid.
bool AtEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// `pad button NAME down|up` or `pad axis NAME VALUE`.
bool ParsePadLine(std::istringstream& words, ScriptLine& line) {
    // A missing word leaves its string empty, which matches no name, so a short line is refused.
    std::string what, name;
    words >> what >> name;
    if (what == "button") {
        std::string direction;
        words >> direction;
        const auto button = PadButtonByName(name);
        if (!button || (direction != "down" && direction != "up")) return false;
        line.kind = direction == "down" ? ScriptLine::Kind::PadButtonDown : ScriptLine::Kind::PadButtonUp;
        line.a = static_cast<int>(*button);
        return true;
    }
    // The axis name is looked up before `what` is checked; an unknown kind and an unknown axis
    // both give false.
    const auto axis = PadAxisByName(name);
    if (what != "axis" || !axis) return false;
    line.kind = ScriptLine::Kind::PadAxis;
    line.a = static_cast<int>(*axis);
    return ReadInt(words, line.b, -32768, kPadAxisMax);
}
}  // namespace

// Lines are numbered from 1, counting blank and comment lines, so an error points into the file as
// written. The first bad line discards everything parsed so far, so a script runs whole or not at
// all.
ScriptParseResult ParseScript(std::istream& in) {
    ScriptParseResult result;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Drops a trailing carriage return so that scripts saved with CRLF line endings parse the
        // same.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::string command;
        // A line with no words, or whose first word starts with '#', is skipped and never becomes
        // a ScriptLine.
        if (!(words >> command) || command[0] == '#') continue;
        ScriptLine line;
        line.number = number;
        bool ok = false;
        if (command == "click") {
            line.kind = ScriptLine::Kind::Click;
            ok = ReadInt(words, line.a, 0, 19);
        } else if (command == "key") {
            std::string name, direction;
            words >> name >> direction;
            const auto code = KeyCodeByName(name);
            ok = code && (direction == "down" || direction == "up");
            if (ok) {
                line.kind = direction == "down" ? ScriptLine::Kind::KeyDown : ScriptLine::Kind::KeyUp;
                line.a = *code;
            }
        } else if (command == "mouseup") {
            std::string which;
            words >> which;
            line.kind = ScriptLine::Kind::MouseUp;
            // Any word other than left or right is refused; line.a then falls back to the left
            // button but is never used.
            ok = which == "left" || which == "right";
            line.a = which == "right" ? static_cast<int>(MouseButton::Right) : static_cast<int>(MouseButton::Left);
        } else if (command == "mouse") {
            line.kind = ScriptLine::Kind::Mouse;
            // Coordinates are in game pixels: 0..639 across and 0..479 down.
            ok = ReadInt(words, line.a, 0, 639) && ReadInt(words, line.b, 0, 479);
        } else if (command == "pad") {
            ok = ParsePadLine(words, line);
        } else if (command == "wait") {
            line.kind = ScriptLine::Kind::Wait;
            // At most one day of virtual time: 86,400,000 ms.
            ok = ReadInt(words, line.a, 0, 24 * 3600 * 1000);
        } else if (command == "shot") {
            line.kind = ScriptLine::Kind::Shot;
            // Needs at least one character before ".bmp", so a path of just ".bmp" is refused.
            ok = static_cast<bool>(words >> line.path) && line.path.size() > 4 &&
                 line.path.compare(line.path.size() - 4, 4, ".bmp") == 0;
        } else if (command == "type") {
            line.kind = ScriptLine::Kind::Type;
            // Takes the rest of the line after the leading spaces and keeps the inner ones: "type
            // hello world" types "hello world".
            std::getline(words >> std::ws, line.path);
            ok = !line.path.empty();
        } else if (command == "scene") {
            line.kind = ScriptLine::Kind::Scene;
            ok = true;
        } else if (command == "restore") {
            line.kind = ScriptLine::Kind::Restore;
            ok = true;
        } else if (command == "quit") {
            line.kind = ScriptLine::Kind::Quit;
            ok = true;
        }
        // Also catches unknown commands, for which ok stays false.
        if (!ok || !AtEnd(words)) {
            result.error = "line " + std::to_string(number) + ": cannot understand \"" + text + "\"";
            result.lines.clear();
            return result;
        }
        result.lines.push_back(std::move(line));
    }
    return result;
}

HeadlessPlatform::HeadlessPlatform(Options options) : options_(std::move(options)) {
    currentMode_ = options_.desktop;
}

// Returns startTime plus the whole virtual seconds elapsed. For example, 9:00:00 with now_ at
// 3,725,000 ms gives tm_sec 3725, and timegm carries that over to 10:02:05.
LocalTime HeadlessPlatform::Now() {
    std::tm start{};
    start.tm_year = options_.startTime.year - 1900;
    start.tm_mon = options_.startTime.month - 1;
    start.tm_mday = options_.startTime.day;
    start.tm_hour = options_.startTime.hour;
    start.tm_min = options_.startTime.minute;
    start.tm_sec = options_.startTime.second + static_cast<int>(now_ / 1000);
    timegm(&start);  // normalises the fields
    return LocalTime{start.tm_year + 1900, start.tm_mon + 1, start.tm_mday, start.tm_hour, start.tm_min, start.tm_sec};
}

int HeadlessPlatform::ModifierMask() const {
    return (held_.count(vk::kShift) ? mod::kShift : 0) | (held_.count(vk::kControl) ? mod::kCtrl : 0) |
           (held_.count(vk::kAlt) ? mod::kAlt : 0);
}

void HeadlessPlatform::Execute(const ScriptLine& line) {
    switch (line.kind) {
    case ScriptLine::Kind::Click: events_->OnScriptClick(line.a); break;
    case ScriptLine::Kind::KeyDown:
        held_.insert(line.a);
        events_->OnKeyDown(line.a, ModifierMask());
        break;
    // The mask is read before the key leaves held_, so releasing Shift still reports Shift in the
    // mask.
    case ScriptLine::Kind::KeyUp: {
        const int shift = ModifierMask();
        held_.erase(line.a);
        events_->OnKeyUp(line.a, shift);
        break;
    }
    // The button goes up at the cursor set by the last `mouse` line or by SetCursorPos.
    case ScriptLine::Kind::MouseUp:
        events_->OnMouseUp(static_cast<MouseButton>(line.a), ModifierMask(), cursor_);
        break;
    case ScriptLine::Kind::Mouse:
        cursor_ = Point{line.a, line.b};
        events_->OnMouseMove(cursor_);
        break;
    case ScriptLine::Kind::PadButtonDown:
    case ScriptLine::Kind::PadButtonUp:
        events_->OnPadButton(static_cast<PadButton>(line.a), line.kind == ScriptLine::Kind::PadButtonDown);
        break;
    case ScriptLine::Kind::PadAxis: events_->OnPadAxis(static_cast<PadAxis>(line.a), line.b); break;
    case ScriptLine::Kind::Type: events_->OnTextInput(line.path); break;
    // The clock does not move here; the wait functions advance now_ towards waitEnd_.
    case ScriptLine::Kind::Wait: waitEnd_ = now_ + static_cast<uint32_t>(line.a); break;
    case ScriptLine::Kind::Shot:
        // Lets the scene present the current moment first, so that lastFrame_ holds it when it is
        // saved.
        events_->OnFrameWanted();
        // A screenshot that cannot be written ends the run like a bad line.
        if (!bmp::Save(line.path, lastFrame_)) {
            scriptError_ = "line " + std::to_string(line.number) + ": cannot write \"" + line.path + "\"";
            EndScript();
        } else {
            // When this count reaches zero, Present stops copying frames unless
            // KeepPresentedFrames was called.
            --shotsAhead_;
        }
        break;
    case ScriptLine::Kind::Scene:
        if (sceneOut_) *sceneOut_ << events_->SceneForScript() << std::endl;
        break;
    case ScriptLine::Kind::Restore: minimised_ = false; break;
    case ScriptLine::Kind::Quit: EndScript(); break;
    }
}

// Returns true when a line reached the game as input; scene, shot and wait lines run without
// ending the loop. Given `key a down`, `wait 100`, `click 2`, the first call runs the key line
// only. The next call runs the wait and stops because Waiting() is true. The click runs once the
// clock has passed waitEnd_.
bool HeadlessPlatform::RunScript() {
    // Lines run only inside waits; a modal dialog opened by one line waits,
    // and the lines after it answer the dialog.
    if (!events_) return false;
    bool delivered = false;
    while (!delivered && !Waiting() && next_ < script_.size()) {
        const ScriptLine& line = script_[next_++];
        Execute(line);
        delivered = line.kind != ScriptLine::Kind::Scene && line.kind != ScriptLine::Kind::Shot &&
                    line.kind != ScriptLine::Kind::Wait;
    }
    // quitSent_ limits the Terminate request to one delivery, even though this runs on every wait.
    if (next_ >= script_.size() && !Waiting() && !quitSent_) {
        quitSent_ = true;
        events_->OnQuitRequest(QuitRequest::Terminate);
        delivered = true;
    }
    return delivered;
}

// Script input arrives only while the game waits, never while a screen lets
// events run in the middle of being built: a script reads whole screens.
void HeadlessPlatform::ProcessEvents() {}

// The clock moves only when no line delivered anything, either to the end of a script wait or
// straight to the deadline. After the quit it jumps to the deadline. The final RunScript runs the
// lines that fall due at the deadline itself.
void HeadlessPlatform::WaitUntil(uint32_t deadline) {
    while (now_ < deadline) {
        if (RunScript()) continue;
        if (quitSent_) {
            now_ = deadline;
            break;
        }
        now_ = Waiting() ? std::min(deadline, waitEnd_) : deadline;
    }
    RunScript();
}

void HeadlessPlatform::WaitForEventOrUntil(uint32_t deadline) {
    // Returns at once when a line delivered an event; otherwise it moves the clock to the nearer
    // of the deadline and waitEnd_, then runs any lines now due.
    if (RunScript()) return;
    if (now_ < deadline) now_ = Waiting() && !quitSent_ ? std::min(deadline, waitEnd_) : deadline;
    RunScript();
}

void HeadlessPlatform::SetScript(std::vector<ScriptLine> lines) {
    script_ = std::move(lines);
    next_ = 0;
    // Counts the shot lines so that Present knows whether copying a frame is still needed.
    shotsAhead_ = static_cast<size_t>(
        std::count_if(script_.begin(), script_.end(), [](const ScriptLine& line) { return line.kind == ScriptLine::Kind::Shot; }));
}

void HeadlessPlatform::EndScript() {
    // Moving next_ to the end makes the next RunScript send the Terminate quit.
    next_ = script_.size();
    shotsAhead_ = 0;
}

void HeadlessPlatform::Present(const Surface& frame) {
    if (keepFrames_ || shotsAhead_ > 0) lastFrame_ = frame;
    ++presentCount_;
    // Frame n adds presentDuration(n) to the clock, which lets tests model a slow machine.
    if (options_.presentDuration) now_ += options_.presentDuration(presentCount_);
}

void HeadlessPlatform::ChangeDisplayMode(const DisplayMode& mode) {
    // A width of 0 returns to the desktop mode; each change is logged, as in "display 640x480".
    currentMode_ = mode.width == 0 ? options_.desktop : mode;
    log_.push_back("display " + std::to_string(currentMode_.width) + "x" + std::to_string(currentMode_.height));
}

bool HeadlessPlatform::MusicOpen(const std::filesystem::path& file) {
    log_.push_back("open " + file.filename().string());
    // Opening fails when the file does not exist, and the state goes back to None; the attempt is
    // logged either way.
    musicOpen_ = std::filesystem::exists(file);
    musicState_ = musicOpen_ ? MusicState::Ready : MusicState::None;
    return musicOpen_;
}

void HeadlessPlatform::MusicPlayFromStart() {
    log_.push_back("play from 0");
    // Play, resume and stop change the state only while a sequence is open, but they are always
    // logged.
    if (musicOpen_) musicState_ = MusicState::Playing;
}

void HeadlessPlatform::MusicResume() {
    log_.push_back("play");
    if (musicOpen_) musicState_ = MusicState::Playing;
}

void HeadlessPlatform::MusicStop() {
    log_.push_back("stop");
    if (musicOpen_) musicState_ = MusicState::Stopped;
}

void HeadlessPlatform::MusicClose() {
    log_.push_back("close");
    musicOpen_ = false;
    musicState_ = MusicState::None;
}

// Only logs the request, as in "sound name.wav loop"; nothing is played.
void HeadlessPlatform::SoundPlay(const std::filesystem::path& file, bool loop) {
    log_.push_back("sound " + file.filename().string() + (loop ? " loop" : " once"));
}

}  // namespace qr
