// What the rest of the layer (menus, dialogs, controls, the headless runner) asks of the
// window core beyond the Win32 calls. Coordinates named "picture" are those of a
// top-level window's whole picture: frame, caption, menu bar and client area.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "api/windows_api.h"
#include "base/geometry.h"
#include "display/display.h"
#include "base/surface.h"

namespace kavro::platform::core {

// The classic desktop's nominal metrics.
inline constexpr int kFrameWidth = 3;     // fixed (dialog) frame
inline constexpr int kCaptionHeight = 19; // caption bar, its bottom line included
inline constexpr int kMenuBarHeight = 19;

// Starts the window system on a display; called once by the layer's main().
void start(display::Display& display);
display::Display& currentDisplay();
bool hasDisplay(); // false in unit tests that never started one

// Nonclient layout of a top-level window in picture coordinates.
struct FrameLayout {
    Rect window;  // whole picture
    Rect caption; // empty without WS_CAPTION
    Rect menuBar; // empty without a menu
    Rect client;
};
FrameLayout frameLayout(HWND topLevel);

// The top-level window that holds `hwnd` (itself for a top-level window).
HWND topLevelOf(HWND hwnd);

// Pop-up menus over a top-level window, topmost last: each a window of its own on the
// display, free to reach past the owner (and the input over it comes as the owner's).
// Setting them again with the same places shows their pictures anew; the screen follows
// at the next present.
struct Overlay {
    const Surface* picture; // owned by the caller, alive while set
    Point at;               // picture coordinates of its top-left corner
};
void setOverlays(HWND topLevel, std::vector<Overlay> overlays);
// The usable screen around a top-level window, in its picture coordinates: where its
// pop-ups and dialogs must stay. Without a display, the screen GetSystemMetrics reports;
// with one that cannot tell, the window itself (or, `orTheWindow` false, nothing).
Rect screenAreaOf(HWND topLevel, bool orTheWindow = true);

// Raw input before it becomes messages. A hook that returns true has consumed the event
// (menus use it while a pull-down is open). The event's x, y are picture coordinates.
using InputHook = std::function<bool(HWND topLevel, const display::Event& event)>;
void setInputHook(InputHook hook); // an empty function removes it

// Asks the nonclient painter to redraw the menu bar of a top-level window.
void invalidateMenuBar(HWND topLevel);

// Hooks filled by the menus module, called by the core.
struct MenuHooks {
    // Paints the bar of `menu` into `hdc` (a context over the whole picture) within `bar`.
    void (*paintBar)(HWND topLevel, HMENU menu, HDC hdc, const Rect& bar) = nullptr;
    // A left-button press on the bar, in picture coordinates.
    void (*pressOnBar)(HWND topLevel, Point at) = nullptr;
    // The keyboard entry into the bar: F10 or Alt alone (ch 0), or Alt+character.
    void (*keyboardEntry)(HWND topLevel, unsigned ch) = nullptr;
    // The system menu: a press on the caption's icon or a right click on the caption (`click`,
    // in picture coordinates), or Alt+Space (null).
    void (*openSystemMenu)(HWND topLevel, const display::Event* click) = nullptr;
};
void setMenuHooks(const MenuHooks& hooks);

// The dialog manager's questions about a window.
BOOL isDialog(HWND hwnd);
void markDialog(HWND hwnd); // a window of the dialog class

// Move from the system menu: the arrow keys move the window, Enter (or a click) leaves it
// there, Escape puts it back.
void keyboardMove(HWND topLevel);

// The desktop's clipboard as 8-bit text: the display's, or one in memory when none runs.
void setClipboardText(const std::string& text);
std::string clipboardText();

// Whether a second left-button press makes a double click with the first: close by and
// soon after (times in the events' milliseconds).
bool isDoubleClick(Point first, uint32_t firstMillis, Point second, uint32_t secondMillis);

// Virtual time and the pump, for modal loops that must wait for input.
DWORD messageTime();

// What the headless runner inspects. The active window's title as the core holds it
// (asked without sending the window a message), "" when none is active:
std::string activeWindowTitle();
// Repaints every window whole and says where the picture then differs from what the
// screen showed before ("" when nothing differs): the check that partial repaints leave
// the same picture as a full one.
std::string verifyRepaint();

} // namespace kavro::platform::core
