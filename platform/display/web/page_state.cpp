/*
 * Builds a JSON snapshot of the windows by hand and, the other way, turns a menu choice into a
 * posted command. The snapshot starts from the active window and climbs its owners to the main
 * one; each helper appends to the same string, so call order is output order and callers supply
 * the commas between parts. A window's frame is written before its controls because that step also
 * fetches the screen rectangle that control positions are measured from. WebDisplay compares the
 * result with the last one told and passes on only a difference.
 */
#include "display/web/page_state.h"

#include <utility>

#include "api/program_state.h"
#include "api/windows_api.h"
#include "display/web/web_input.h"
#include "gdi/codepage.h"

namespace kavro::platform::display::web {
namespace {

// The layer's 8-bit text (Windows-1252) as a JSON string of UTF-8.
void appendText(std::string& json, const char* text) {
    json += '"';
    // Read as unsigned: where plain char is signed, bytes from 0x80 up would be negative, pass the
    // < 0x20 test and come out as spaces.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p == '"' || *p == '\\') {
            json += '\\';
            json += static_cast<char>(*p);
        } else if (*p == '\r' || *p == '\n' || *p == '\t') {
            json += *p == '\r' ? "\\r" : *p == '\n' ? "\\n" : "\\t";
        } else if (*p < 0x20 || *p == 0x7F) {
            // JSON forbids raw control characters inside a string; a space keeps the words on
            // either side apart.
            json += ' ';
        } else {
            appendUtf8(json, gdi::unicodeFromCp1252(*p));
        }
    }
    json += '"';
}

std::string windowText(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    // The length leaves out the terminating zero, hence one more byte; a window without text still
    // gets a valid buffer of 1.
    std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
    int got = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    // Cut to what was really copied, which also drops the terminator.
    text.resize(static_cast<size_t>(got < 0 ? 0 : got));
    return text;
}

void appendRect(std::string& json, const RECT& r) {
    json += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) + ',' +
            std::to_string(r.bottom) + ']';
}

// `hwnd`'s rectangle in the picture of the top-level window whose screen rectangle is `top`.
RECT pictureRect(HWND hwnd, const RECT& top) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // With the top-level window at (100, 50), a control at screen (130, 90) lands at (30, 40).
    OffsetRect(&r, -top.left, -top.top);
    return r;
}

// The picture's size and where its client area lies in it.
void appendFrame(std::string& json, HWND window, RECT& screen) {
    // `screen` is an output: the caller hands it on to appendControls.
    GetWindowRect(window, &screen);
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // A client rectangle starts at (0, 0), so it is moved by its screen corner less the window's:
    // (103, 92) less (100, 50) puts it at (3, 42).
    OffsetRect(&client, origin.x - screen.left, origin.y - screen.top);
    json += "\"picture\":[" + std::to_string(screen.right - screen.left) + ',' +
            std::to_string(screen.bottom - screen.top) + "],\"client\":";
    appendRect(json, client);
}

// The visible child controls that a dialog manager knows by their dialog codes, in reading
// order (top to bottom, then left to right): the order a sighted player reads them in.
void appendControls(std::string& json, HWND window, const RECT& screen, bool buttonsOnly) {
    struct Control {
        HWND hwnd;
        RECT rect;
    };
    // Holds the first 64 visible children; hidden ones take no slot, and the walk stops when it is
    // full.
    Control found[64];
    int count = 0;
    for (HWND c = GetWindow(window, GW_CHILD); c != nullptr && count < 64; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) found[count++] = {c, pictureRect(c, screen)};
    // Insertion sort, with equal corners left in window order. Controls at (left, top) (80, 40),
    // (10, 40) and (5, 12) come out as (5, 12), (10, 40), (80, 40).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0; --j) {
            const RECT& a = found[j - 1].rect;
            const RECT& b = found[j].rect;
            if (a.top < b.top || (a.top == b.top && a.left <= b.left)) break;
            std::swap(found[j - 1], found[j]);
        }
    HWND focus = GetFocus();
    bool first = true;
    for (int i = 0; i < count; ++i) {
        HWND c = found[i].hwnd;
        LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
        const char* kind = nullptr;
        if (code & DLGC_BUTTON) kind = "button";
        else if ((code & DLGC_HASSETSEL) && !buttonsOnly) kind = "field";
        else if ((code & DLGC_STATIC) && !buttonsOnly) {
            // The static type is a number in the low bits, not a set of flags, so it is masked and
            // compared whole.
            LONG type = GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK;
            if (type != SS_BITMAP && type != SS_ICON) kind = "text"; // a picture has no words
        }
        if (kind == nullptr) continue;
        // The comma hangs on `first`, not on `i`, since skipped controls write nothing.
        json += first ? "{" : ",{";
        first = false;
        json += "\"kind\":\"";
        json += kind;
        json += "\",\"text\":";
        appendText(json, windowText(c).c_str());
        json += ",\"rect\":";
        appendRect(json, found[i].rect);
        json += ",\"enabled\":";
        json += IsWindowEnabled(c) ? '1' : '0';
        json += ",\"focus\":";
        json += c == focus ? '1' : '0';
        json += ",\"default\":";
        json += (code & DLGC_DEFPUSHBUTTON) ? '1' : '0';
        json += '}';
    }
}

void appendMenu(std::string& json, HMENU bar) {
    json += '[';
    // No menu gives an empty array.
    int titles = bar != nullptr ? GetMenuItemCount(bar) : 0;
    char text[128];
    for (int t = 0; t < titles; ++t) {
        if (t > 0) json += ',';
        // Text beyond 127 characters is cut to fit the buffer.
        GetMenuStringA(bar, static_cast<UINT>(t), text, sizeof text, MF_BYPOSITION);
        json += "{\"text\":";
        appendText(json, text);
        json += ",\"items\":[";
        HMENU popup = GetSubMenu(bar, t);
        int items = popup != nullptr ? GetMenuItemCount(popup) : 0;
        for (int i = 0; i < items; ++i) {
            if (i > 0) json += ',';
            UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR) {
                json += "{\"separator\":1}";
                continue;
            }
            GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            json += "{\"text\":";
            appendText(json, text);
            // This id returns through a Command input to chooseMenuCommand.
            json += ",\"id\":" + std::to_string(GetMenuItemID(popup, i));
            json += ",\"grayed\":";
            json += (state & (MF_GRAYED | MF_DISABLED)) ? '1' : '0';
            json += ",\"checked\":";
            json += (state & MF_CHECKED) ? '1' : '0';
            json += '}';
        }
        json += "]}";
    }
    json += ']';
}

// The window without an owner that `hwnd` belongs to.
HWND ownerless(HWND hwnd) {
    while (hwnd != nullptr && GetWindow(hwnd, GW_OWNER) != nullptr) hwnd = GetWindow(hwnd, GW_OWNER);
    // Null stays null; from a dialog owned by another dialog the loop climbs past both.
    return hwnd;
}

} // namespace

std::string describePage() {
    HWND active = GetActiveWindow();
    HWND main = ownerless(active);
    std::string json = "{\"active\":";
    // With no active window this is an empty string, and "main" and "dialog" are both null.
    appendText(json, active != nullptr ? windowText(active).c_str() : "");
    json += ",\"main\":";
    if (main != nullptr) {
        RECT screen;
        json += "{\"title\":";
        appendText(json, windowText(main).c_str());
        json += ',';
        appendFrame(json, main, screen);
        json += ",\"enabled\":";
        // A minimized window counts as disabled here, as does one disabled behind a modal dialog.
        json += IsWindowEnabled(main) && !IsIconic(main) ? '1' : '0';
        json += ",\"buttons\":[";
        appendControls(json, main, screen, true);
        json += "],\"menu\":";
        appendMenu(json, GetMenu(main));
        // The bar lies just above the client area: the page outlines it for a menu command.
        RECT client;
        GetClientRect(main, &client);
        POINT origin = {0, 0};
        ClientToScreen(main, &origin);
        OffsetRect(&client, origin.x - screen.left, origin.y - screen.top);
        // With the client top at 42 and a menu height of 19, the bar spans 23 to 42.
        RECT bar = {client.left, client.top - GetSystemMetrics(SM_CYMENU), client.right, client.top};
        json += ",\"menuBar\":";
        appendRect(json, bar);
        json += '}';
    } else {
        json += "null";
    }
    json += ",\"dialog\":";
    if (active != nullptr && active != main) {
        RECT screen;
        json += "{\"caption\":";
        appendText(json, windowText(active).c_str());
        json += ',';
        appendFrame(json, active, screen);
        json += ",\"controls\":[";
        appendControls(json, active, screen, false);
        json += "]}";
    } else {
        json += "null";
    }
    // The outer object is still open here, and no comma has been written after "dialog".
    describeProgramState(json);
    return json + '}';
}

void chooseMenuCommand(unsigned id) {
    HWND main = GetActiveWindow();
    // While an owned window such as a dialog is active, the command is dropped.
    if (main == nullptr || GetWindow(main, GW_OWNER) != nullptr || !IsWindowEnabled(main)) return;
    HMENU menu = GetMenu(main);
    // GetMenuState answers -1 for an unknown id; a missing menu is given the same value, so one
    // test covers both.
    UINT state = menu != nullptr ? GetMenuState(menu, id, MF_BYCOMMAND) : static_cast<UINT>(-1);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR))) return;
    // Posted rather than sent, so the handler runs later from the program's message loop, not
    // inside nextEvent; the zero high word marks a menu command.
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

} // namespace kavro::platform::display::web
