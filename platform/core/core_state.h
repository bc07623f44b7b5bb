// The window core's state for the one thread of the program, and the lookups every
// part of the core shares.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "base/handle_table.h"
#include "core/window.h"

namespace kavro::platform::core {

struct QueuedMessage {
    MSG msg{};
    unsigned mods = 0; // modifier keys held when an input message was made
    bool input = false;
};

struct CoreState {
    display::Display* display = nullptr;
    HandleTable<Window> windows{kWindowHandleBase};
    std::map<std::string, std::unique_ptr<WindowClass>> classes; // by lower-case name
    std::vector<HWND> topLevels;                                 // creation order
    std::deque<QueuedMessage> queue;
    bool quitPosted = false;
    int quitCode = 0;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND mouseOver = nullptr;
    unsigned mods = 0; // modifier state of the message being handled
    bool leftButtonDown = false;
    HWND dragging = nullptr; // a top-level window whose caption the mouse holds
    Point dragFrom{0, 0};    // where it holds it, in the window's picture coordinates
    // A caption button the left button holds: it acts when released over it, and is drawn
    // held down while the pointer is over it.
    HWND captionPress = nullptr;
    int captionCommand = 0; // its SC_* command
    bool captionPushed = false;
    bool altAlone = false; // Alt went down and nothing else came since
    DWORD time = 0;
    MenuHooks menuHooks;
    InputHook inputHook;
    Point screenNext{40, 40}; // where the next CW_USEDEFAULT window goes
    // The text field the display was last told of (text_field.cpp).
    HWND textFocus = nullptr; // the focus when last asked whether it takes characters
    bool textWanted = false;
    display::WindowId textWindow = 0;
    Rect textField;
};

CoreState& state();
Window* find(HWND hwnd);
Window& topLevelWindow(Window& w);

// Where the window's client (0, 0) lies in its top-level picture.
Point clientOriginInPicture(const Window& w);
// The window's client rectangle in picture coordinates, clipped by its ancestors.
Rect clientRectInPicture(const Window& w);
// Shown, and every ancestor shown.
bool isShown(const Window& w);

// Painting and presenting (painting.cpp).
void invalidate(Window& w, const Region& clientArea, bool erase);
void invalidateAll(Window& w, bool erase); // the window and all its descendants
void invalidateUncovered(Window& child);   // after a child was hidden, moved or destroyed
HWND nextWindowToPaint();                  // first in paint order with an update region
void paintFrames();                        // frames, captions and menu bars marked dirty
void presentAll();                         // damaged areas of every picture to the display
bool anythingToPaint();
void createPicture(Window& w);
void destroyPicture(Window& w);

// Tells the display where text is typed, when that changed (text_field.cpp).
void tellTextField();

// Input (input.cpp).
void handleDisplayEvent(const display::Event& event);

// Messages (messages.cpp).
void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool input = false, unsigned mods = 0);
LRESULT send(Window& w, UINT message, WPARAM wParam, LPARAM lParam);

// Activation and focus (windows.cpp).
void activate(HWND topLevel);

} // namespace kavro::platform::core
