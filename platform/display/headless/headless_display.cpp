/*
 * Plays the part of a screen in memory, driven by text commands. waitEvent hands out pending
 * events; when there are none, nextCommand fetches a line and perform either queues events for it
 * or carries it out on the spot. Input events are stamped with the active window, so setActive
 * must name one before clicks, keys, typing or shots can work. present copies damaged pixels into
 * the window's stored screen, which the shots read back. A command that fails ends the process
 * with code 2.
 */
#include "display/headless/headless_display.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "api/windows_api.h"
#include "base/keyboard_layout.h"
#include "display/headless/png_file.h"

namespace kavro::platform::display {
namespace {

// Carriage returns are cut too, so scripts with Windows line ends read the same.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole string must be used up, so 7x fails. A number too large for long long comes back as
// the nearest limit and still counts as parsed; clockInRange refuses such a value for the clock.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// Gives 0 for an unknown name. Names are lower case only; letters map to the upper-case code that
// virtual keys use, so a gives 'A'.
int namedKey(const std::string& name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c >= '0' && c <= '9') return c;
        return 0;
    }
    static const std::map<std::string, int> keys = {
        {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},     {"space", VK_SPACE},
        {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"left", VK_LEFT},  {"right", VK_RIGHT},
        {"up", VK_UP},         {"down", VK_DOWN},     {"home", VK_HOME},  {"end", VK_END},
        {"alt", VK_MENU},      {"ctrl", VK_CONTROL},  {"shift", VK_SHIFT},
    };
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    // A lone f was already taken as the letter. For f5, n is 5 and the result is VK_F1 + 4, which
    // is VK_F5.
    if (name[0] == 'f') {
        long long n;
        if (parseInt(name.substr(1), n) && n >= 1 && n <= 12) return VK_F1 + static_cast<int>(n) - 1;
    }
    return 0;
}

} // namespace

HeadlessDisplay::HeadlessDisplay(Host& host) : host_(host) {}

void HeadlessDisplay::setScript(std::istream* script) { script_ = script; }

// Queued lines run before any further script line and skip the trimming and comment test that
// script lines get.
void HeadlessDisplay::queueCommands(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) commands_.push_back(l);
}

void HeadlessDisplay::queueCommand(std::string line) { commands_.push_back(std::move(line)); }

// Called when both the queue and the script have run out. Returning true makes nextCommand look
// again, so the handler should have queued a command by then; false ends the input.
void HeadlessDisplay::setIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }

void HeadlessDisplay::setFixedClock(std::optional<int64_t> seconds) { fixedSeconds_ = seconds; }

bool HeadlessDisplay::clockInRange(long long seconds) {
    // A file time counts 100-nanosecond ticks from 1601 in 63 bits.
    constexpr long long from1601To1970 = 11'644'473'600;
    // The ticks last 922,337,203,685 seconds from 1601; less the 11,644,473,600 up to 1970, that
    // leaves 910,692,730,085. Within this range the multiplication by 1000 in calendarMillis
    // cannot overflow.
    constexpr long long last = INT64_MAX / 10'000'000 - from1601To1970;
    return seconds >= -from1601To1970 && seconds <= last;
}

// The pointer leads into the stored window, so it must not be kept past destroyWindow.
const Surface* HeadlessDisplay::screen(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second.screen;
}

const WindowSetup* HeadlessDisplay::setup(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second.setup;
}

bool HeadlessDisplay::visible(WindowId id) const {
    auto it = windows_.find(id);
    return it != windows_.end() && it->second.visible;
}

// The client area's corner becomes pixel 0, 0 of the copy. An unknown window gives an empty
// surface.
Surface HeadlessDisplay::clientShot(WindowId id) const {
    auto it = windows_.find(id);
    if (it == windows_.end()) return {};
    const Rect& c = it->second.setup.client;
    Surface out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.set(x, y, it->second.screen.at(c.left + x, c.top + y));
    return out;
}

// The new window does not become active by itself; setActive has to name it before commands can
// reach it.
WindowId HeadlessDisplay::createWindow(const WindowSetup& setup) {
    WindowId id = nextId_++;
    NativeWindow& w = windows_[id];
    w.setup = setup;
    w.screen = Surface(setup.width, setup.height, 0);
    order_.push_back(id);
    return id;
}

void HeadlessDisplay::destroyWindow(WindowId id) {
    windows_.erase(id);
    std::erase(order_, id);
    // With no active window, a later click or key command reports an error instead of going to a
    // window that is gone.
    if (active_ == id) active_ = 0;
}

void HeadlessDisplay::setVisible(WindowId id, bool visible) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    it->second.visible = visible;
    if (!visible && active_ == id) active_ = 0;
}

void HeadlessDisplay::setTitle(WindowId id, const std::string& title) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.setup.title = title;
}

void HeadlessDisplay::setActive(WindowId id) {
    // An unknown id leaves the active window as it was.
    if (windows_.count(id)) active_ = id;
}

void HeadlessDisplay::minimize(WindowId id) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.minimized = true;
}

void HeadlessDisplay::present(WindowId id, const Surface& picture, std::span<const Rect> damage) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    Surface& screen = it->second.screen;
    // A change of size discards the old pixels, and only the damaged rectangles are filled again,
    // so the caller should then pass damage that covers the whole picture.
    if (screen.width() != picture.width() || screen.height() != picture.height())
        screen = Surface(picture.width(), picture.height(), 0);
    for (const Rect& d : damage) {
        // Clipping to the picture keeps the row copies inside both surfaces, which have the same
        // size by now.
        Rect r = d.intersect(picture.bounds());
        for (int y = r.top; y < r.bottom; ++y)
            std::copy(picture.row(y) + r.left, picture.row(y) + r.right, screen.row(y) + r.left);
    }
}

void HeadlessDisplay::push(Event e) {
    e.window = active_;
    pending_.push_back(e);
}

// Sources are tried in order: queued commands, the script, then the idle handler. False means that
// no command will come.
bool HeadlessDisplay::nextCommand(std::string& line) {
    for (;;) {
        if (!commands_.empty()) {
            line = commands_.front();
            commands_.pop_front();
            return true;
        }
        if (script_) {
            std::string raw;
            if (std::getline(*script_, raw)) {
                // Blank and comment lines are counted as well, so the number in an error message
                // matches the script.
                ++lineNumber_;
                line = trim(raw);
                if (line.empty() || line[0] == '#') continue;
                return true;
            }
            // Dropping the stream at its end keeps later calls from reading it again.
            script_ = nullptr;
        }
        if (idle_) {
            if (!idle_()) return false;
            continue;
        }
        return false;
    }
}

bool HeadlessDisplay::waitEvent(Event& event) {
    // Commands such as clock, shot or state queue no event, so lines are performed until one does
    // or the input ends.
    while (pending_.empty()) {
        std::string line;
        if (!nextCommand(line)) return false;
        std::string error = perform(line);
        if (!error.empty()) {
            // Flushed first, so that results printed by earlier commands come out before the
            // error.
            std::fflush(stdout);
            if (lineNumber_ > 0 && commands_.empty())
                std::fprintf(stderr, "kavro-headless: line %d: %s: %s\n", lineNumber_, error.c_str(), line.c_str());
            else
                std::fprintf(stderr, "kavro-headless: %s: %s\n", error.c_str(), line.c_str());
            std::exit(2);
        }
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// Looks only at events already queued and never reads a command, so polling does not run the
// script ahead.
bool HeadlessDisplay::pollEvent(Event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

int64_t HeadlessDisplay::calendarMillis() {
    // A fixed clock stands still until the next clock command changes it.
    if (fixedSeconds_) return *fixedSeconds_ * 1000;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void HeadlessDisplay::programEnded(int exitCode) {
    std::printf("exit %d\n", exitCode);
    std::fflush(stdout);
}

// Carries out one command and returns an empty string on success or the error text, which
// waitEvent prints before it ends the process.
std::string HeadlessDisplay::perform(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string rest;
    std::getline(in, rest);
    // Only the single separating space goes, because type keeps the rest as it is: with two spaces
    // before hi, it types a space and then hi.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    std::istringstream args(rest);

    if (command == "click") {
        std::string xs, ys, extra;
        long long x, y;
        args >> xs >> ys >> extra;
        // The words are read as text first, so that 7x or a third word is refused rather than
        // partly accepted.
        if (!parseInt(xs, x) || !parseInt(ys, y) || !extra.empty()) return "expected: click X Y";
        if (!windows_.count(active_)) return "no active window to click";
        const Rect& c = windows_[active_].setup.client;
        Event e;
        // Script coordinates count from the client area, events from the whole picture: with the
        // client corner at 4, 42, click 10 20 lands at 14, 62.
        e.x = c.left + static_cast<int>(x);
        e.y = c.top + static_cast<int>(y);
        e.type = EventType::MouseMove;
        push(e);
        e.type = EventType::MouseDown;
        push(e);
        e.type = EventType::MouseUp;
        push(e);
        return "";
    }
    if (command == "key") return pressKey(trim(rest));
    if (command == "type") return typeText(rest);
    if (command == "close") {
        if (!trim(rest).empty()) return "expected: close";
        Event e;
        e.type = EventType::Close;
        push(e);
        return "";
    }
    if (command == "clock") {
        long long s;
        if (!parseInt(trim(rest), s) || !clockInRange(s)) return "expected: clock SECONDS, a time from 1601 to 30828";
        // Commands run only when no event is pending, so the events of earlier commands were taken
        // before the clock changes.
        fixedSeconds_ = s;
        return "";
    }
    if (command == "shot" || command == "shot-window") {
        std::string file = trim(rest);
        if (file.empty()) return "expected: " + command + " FILE";
        return writeShot(file, command == "shot-window");
    }
    if (command == "state") {
        if (!trim(rest).empty()) return "expected: state";
        std::printf("%s\n", host_.describeState().c_str());
        std::fflush(stdout);
        return "";
    }
    if (command == "check-repaint") {
        std::string report = host_.verifyRepaint();
        std::printf("%s\n", report.empty() ? "repaint ok" : ("repaint differs: " + report).c_str());
        std::fflush(stdout);
        return "";
    }
    return "unknown command '" + command + "'";
}

// Takes a key with optional modifiers before it: ctrl+shift+f5 leaves f5 as the name and sets both
// modifier bits.
std::string HeadlessDisplay::pressKey(const std::string& setup) {
    if (setup.empty() || setup.find(' ') != std::string::npos) return "expected: key KEY";
    unsigned mods = 0;
    std::string name = setup;
    for (;;) {
        size_t plus = name.find('+');
        // A plus sign at the very end is not a separator but part of the key name.
        if (plus == std::string::npos || plus + 1 == name.size()) break;
        std::string m = name.substr(0, plus);
        if (m == "ctrl") mods |= ModCtrl;
        else if (m == "shift") mods |= ModShift;
        else if (m == "alt") mods |= ModAlt;
        else return "unknown modifier '" + m + "'";
        name = name.substr(plus + 1);
    }
    int key = namedKey(name);
    if (!key) return "unknown key '" + name + "'";
    if (!windows_.count(active_)) return "no active window for keys";
    // Modifiers go down first and up last, as a person presses them.
    const std::pair<unsigned, int> modifierKeys[] = {{ModCtrl, VK_CONTROL}, {ModShift, VK_SHIFT}, {ModAlt, VK_MENU}};
    // Holds the modifiers down so far, so each event shows the state just after it. For
    // ctrl+shift+f5 the downs carry Ctrl, then Ctrl and Shift; after the key, Shift's release
    // carries Ctrl and Ctrl's release carries none.
    unsigned held = 0;
    Event e;
    for (auto [bit, vk] : modifierKeys)
        if (mods & bit) {
            held |= bit;
            e.type = EventType::KeyDown;
            e.key = vk;
            e.mods = held;
            push(e);
        }
    // A modifier pressed as the key itself counts as held in its own down event but not in its up
    // event: key alt sends ModAlt, then 0.
    unsigned own = 0;
    if (key == VK_MENU) own = ModAlt;
    if (key == VK_CONTROL) own = ModCtrl;
    if (key == VK_SHIFT) own = ModShift;
    e.type = EventType::KeyDown;
    e.key = key;
    e.mods = mods | own;
    push(e);
    e.type = EventType::KeyUp;
    e.mods = mods;
    push(e);
    for (int i = 2; i >= 0; --i)
        if (mods & modifierKeys[i].first) {
            held &= ~modifierKeys[i].first;
            e.type = EventType::KeyUp;
            e.key = modifierKeys[i].second;
            e.mods = held;
            push(e);
        }
    return "";
}

std::string HeadlessDisplay::typeText(const std::string& text) {
    if (!windows_.count(active_)) return "no active window for typing";
    // Read as unsigned, so that codes above 127 do not turn negative.
    for (unsigned char ch : text) {
        Event e;
        int vk;
        unsigned mods;
        // Characters the keyboard layout can produce become a key down and up with the modifiers
        // in mods, without separate events for Shift itself. The rest are sent as Char events with
        // their 8-bit code.
        if (keyForChar(ch, vk, mods)) {
            e.type = EventType::KeyDown;
            e.key = vk;
            e.mods = mods;
            push(e);
            e.type = EventType::KeyUp;
            push(e);
        } else {
            e.type = EventType::Char;
            e.ch = ch;
            push(e);
        }
    }
    return "";
}

// The picture shows what was last presented, since nothing is repainted for it. The area is the
// whole window or just its client part.
std::string HeadlessDisplay::writeShot(const std::string& file, bool wholeWindow) {
    auto it = windows_.find(active_);
    if (it == windows_.end()) return "no active window to take a picture of";
    const NativeWindow& w = it->second;
    Rect area = wholeWindow ? w.screen.bounds() : w.setup.client;
    if (!writePng(file, w.screen, area)) return "cannot write " + file;
    return "";
}

} // namespace kavro::platform::display
