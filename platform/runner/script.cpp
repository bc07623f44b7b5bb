/*
 * Takes one command each time the display asks for input and turns it into display events, a
 * picture file, a clock setting or a printed answer. performNext gets a line from nextCommand,
 * hands it to perform and ends the process when an error text comes back; an empty text means
 * success. Clicks and keys are checked in full before their first event is pushed, so a refused
 * one leaves no half-made input behind.
 */
#include "runner/script.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "api/windows_api.h"
#include "base/keyboard_layout.h"
#include "base/whole_number.h"
#include "kernel/calendar_clock.h"
#include "runner/png_file.h"

namespace kavro::platform::runner {

using display::Event;
using display::EventType;

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Leaves out untouched when the text is not a whole number, so callers may read it only after a
// true result.
bool parseInt(const std::string& s, long long& out) {
    const std::optional<long long> n = wholeNumber(s.c_str());
    if (n) out = *n;
    return n.has_value();
}

// Returns 0 for an unknown name. Letters and digits have their ASCII codes as key codes, so `a`
// gives 65; a capital letter is refused.
int namedKey(const std::string& name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c >= '0' && c <= '9') return c;
        return 0;
    }
    static const std::map<std::string, int> keys = {
        {"enter", VK_RETURN},   {"escape", VK_ESCAPE}, {"tab", VK_TAB},     {"space", VK_SPACE},
        {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"left", VK_LEFT},   {"right", VK_RIGHT},
        {"up", VK_UP},          {"down", VK_DOWN},     {"home", VK_HOME},   {"end", VK_END},
        {"alt", VK_MENU},       {"ctrl", VK_CONTROL},  {"shift", VK_SHIFT}, {"insert", VK_INSERT},
    };
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    // `f5` gives VK_F1 + 4, while `f13` is out of range and ends as unknown.
    if (name[0] == 'f') {
        long long n;
        if (parseInt(name.substr(1), n) && n >= 1 && n <= 12) return VK_F1 + static_cast<int>(n) - 1;
    }
    return 0;
}

} // namespace

// The callback holds this, so the script must stay alive and in place for as long as the display
// may call it.
Script::Script(display::MemoryDisplay& display, Probe& probe) : display_(display), probe_(probe) {
    display_.setInputSource([this] { return performNext(); });
}

void Script::queueCommands(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) commands_.push_back(l);
}

bool Script::hasActiveWindow() const { return display_.setup(display_.activeWindow()) != nullptr; }

// Queued commands go first, then the stream, then the idle handler; false means that no input will
// come.
bool Script::nextCommand(std::string& line) {
    for (;;) {
        if (!commands_.empty()) {
            line = commands_.front();
            commands_.pop_front();
            return true;
        }
        if (stream_) {
            std::string raw;
            if (std::getline(*stream_, raw)) {
                ++lineNumber_;
                line = trim(raw);
                // Blank lines and # lines are skipped after being counted, so reported line
                // numbers match the script.
                if (line.empty() || line[0] == '#') continue;
                return true;
            }
            // A stream that has ended is dropped and not read again, until setStream supplies
            // another.
            stream_ = nullptr;
        }
        if (idle_) {
            // True sends the loop round to look for what the handler added; a handler that adds
            // nothing is called again at once.
            if (!idle_()) return false;
            continue;
        }
        return false;
    }
}

bool Script::performNext() {
    std::string line;
    if (!nextCommand(line)) return false;
    std::string error = perform(line);
    if (!error.empty()) {
        // Earlier answers go out before the error, which keeps them in order when both streams
        // share one output.
        std::fflush(stdout);
        if (lineNumber_ > 0 && commands_.empty())
            std::fprintf(stderr, "kavro-headless: line %d: %s: %s\n", lineNumber_, error.c_str(), line.c_str());
        else std::fprintf(stderr, "kavro-headless: %s: %s\n", error.c_str(), line.c_str());
        std::exit(2);
    }
    return true;
}

std::string Script::click(std::istream& args) {
    std::string xs, ys, button, extra;
    long long x, y;
    // Missing words stay empty and a surplus one lands in extra, so both show up in the check
    // below.
    args >> xs >> ys >> button >> extra;
    if (!parseInt(xs, x) || !parseInt(ys, y) || !(button.empty() || button == "right") || !extra.empty())
        return "expected: click X Y [right]";
    if (!hasActiveWindow()) return "no active window to click";
    // Script coordinates count from the client area: with its corner at 10,30, `click 5 7` lands
    // at 15,37.
    const Rect& c = display_.setup(display_.activeWindow())->client;
    Event e;
    e.button = button == "right" ? 2 : 1;
    e.x = c.left + static_cast<int>(x);
    e.y = c.top + static_cast<int>(y);
    e.type = EventType::MouseMove;
    display_.push(e);
    e.type = EventType::MouseDown;
    display_.push(e);
    e.type = EventType::MouseUp;
    display_.push(e);
    return "";
}

std::string Script::perform(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string rest;
    std::getline(in, rest);
    // Only the separating space goes: `type` followed by two spaces and `a` types a space, then
    // `a`.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    std::istringstream args(rest);

    if (command == "click") return click(args);
    if (command == "key") return pressKey(trim(rest));
    if (command == "type") return typeText(rest);
    if (command == "clipboard") {
        display_.setClipboardText(rest); // the rest of the line, as another program would have copied it
        return "";
    }
    if (command == "close") {
        if (!trim(rest).empty()) return "expected: close";
        Event e;
        e.type = EventType::Close;
        display_.push(e);
        return "";
    }
    if (command == "clock") {
        long long s;
        if (!parseInt(trim(rest), s) || !kernel::calendarSecondsInRange(s))
            return "expected: clock SECONDS, a time from 1601 to 30828";
        kernel::fixCalendarClock(s);
        return "";
    }
    if (command == "shot" || command == "shot-window" || command == "shot-screen") {
        // Only the ends are trimmed, so a file name may contain spaces.
        std::string file = trim(rest);
        if (file.empty()) return "expected: " + command + " FILE";
        if (command == "shot-screen")
            return writePng(file, display_.screenShot(), display_.screenRect()) ? "" : "cannot write " + file;
        return writeShot(file, command == "shot-window");
    }
    if (command == "state") {
        if (!trim(rest).empty()) return "expected: state";
        std::printf("%s\n", probe_.describeState().c_str());
        std::fflush(stdout);
        return "";
    }
    if (command == "check-repaint") {
        std::string report = probe_.verifyRepaint();
        // The joined string is a temporary that lives until printf returns, so its c_str() is
        // still valid there.
        std::printf("%s\n", report.empty() ? "repaint ok" : ("repaint differs: " + report).c_str());
        std::fflush(stdout);
        return "";
    }
    return "unknown command '" + command + "'";
}

std::string Script::pressKey(const std::string& setup) {
    if (setup.empty() || setup.find(' ') != std::string::npos) return "expected: key KEY";
    unsigned mods = 0;
    std::string name = setup;
    for (;;) {
        size_t plus = name.find('+');
        // A plus at the very end belongs to the key name and ends the loop. `ctrl+shift+a` leaves
        // both bits set and the name `a`.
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
    if (!hasActiveWindow()) return "no active window for keys";
    // Modifiers go down first and up last, as a person presses them.
    const std::pair<unsigned, int> modifierKeys[] = {{ModCtrl, VK_CONTROL}, {ModShift, VK_SHIFT}, {ModAlt, VK_MENU}};
    unsigned held = 0;
    Event e;
    for (auto [bit, vk] : modifierKeys)
        if (mods & bit) {
            held |= bit;
            e.type = EventType::KeyDown;
            e.key = vk;
            e.mods = held;
            display_.push(e);
        }
    // A modifier pressed as the key itself counts in its own key-down only: `key alt` sends ModAlt
    // going down and 0 coming up.
    unsigned own = 0;
    if (key == VK_MENU) own = ModAlt;
    if (key == VK_CONTROL) own = ModCtrl;
    if (key == VK_SHIFT) own = ModShift;
    e.type = EventType::KeyDown;
    e.key = key;
    e.mods = mods | own;
    display_.push(e);
    e.type = EventType::KeyUp;
    e.mods = mods;
    display_.push(e);
    // Releases in reverse order, each event carrying what is still held: after `ctrl+shift+a`,
    // shift goes up with ModCtrl, then ctrl with 0.
    for (int i = 2; i >= 0; --i)
        if (mods & modifierKeys[i].first) {
            held &= ~modifierKeys[i].first;
            e.type = EventType::KeyUp;
            e.key = modifierKeys[i].second;
            e.mods = held;
            display_.push(e);
        }
    return "";
}

std::string Script::typeText(const std::string& text) {
    if (!hasActiveWindow()) return "no active window for typing";
    // Unsigned, so that bytes above 127 do not turn negative.
    for (unsigned char ch : text) {
        Event e;
        int vk;
        unsigned mods;
        // The modifiers travel in the event's mods alone, with no key events of their own; a byte
        // that has no key is pushed as a Char event.
        if (keyForChar(ch, vk, mods)) {
            e.type = EventType::KeyDown;
            e.key = vk;
            e.mods = mods;
            display_.push(e);
            e.type = EventType::KeyUp;
            display_.push(e);
        } else {
            e.type = EventType::Char;
            e.ch = ch;
            display_.push(e);
        }
    }
    return "";
}

// What the screen shows over the active window: its picture, and any pop-up menu in front
// of it where the menu is.
std::string Script::writeShot(const std::string& file, bool wholeWindow) {
    const Surface* screen = display_.screen(display_.activeWindow());
    if (screen == nullptr) return "no active window to take a picture of";
    Rect area = wholeWindow ? screen->bounds() : display_.setup(display_.activeWindow())->client;
    Surface shot = display_.activeShot(area);
    if (!writePng(file, shot, shot.bounds())) return "cannot write " + file;
    return "";
}

} // namespace kavro::platform::runner
