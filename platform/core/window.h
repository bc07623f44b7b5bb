// The window record and the class record of the window core.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "api/windows_api.h"
#include "base/geometry.h"
#include "core/window_system.h"
#include "display/display.h"
#include "base/surface.h"

namespace kavro::platform::core {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr; // an ordinal, or menuNameText
    std::string menuNameText;
};

// What only a top-level window has: its own picture on the display.
struct TopLevelPicture {
    Surface picture; // frame, caption, menu bar and client area
    display::WindowId displayId = 0;
    Region damage; // picture areas changed since the last present
    std::vector<Overlay> overlays;
    std::vector<display::WindowId> popups; // the overlays' windows on the display, once shown
    bool overlaysChanged = false;          // their pictures are to be presented again
    bool frameDirty = true;                // caption, frame and menu bar need painting
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;      // child windows only
    HWND owner = nullptr;       // pop-ups and overlapped windows
    std::vector<HWND> children; // stacking order, topmost first
    Rect rect;                  // child: parent's client coordinates; top-level: screen coordinates
    std::string text;
    std::vector<uint8_t> extra; // cbWndExtra window values
    LONG_PTR userData = 0;
    LONG_PTR dialogResult = 0; // DWL_MSGRESULT of a dialog
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;      // top-level: its menu bar
    int id = 0;                // child id
    Region update;             // client coordinates
    bool erasePending = false; // applies to the whole update region
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    bool destroying = false;
    bool dialog = false;
    bool beganPaint = false;              // BeginPaint ran since WM_PAINT was dispatched
    std::unique_ptr<TopLevelPicture> top; // top-level windows only

    bool isChild() const { return (style & WS_CHILD) != 0; }
};

} // namespace kavro::platform::core
