// Window classes and windows: creation, destruction, visibility, stacking, window values.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/core_state.h"

namespace kavro::platform::core {
namespace {

// Class names compare without regard to case, so registering and looking up both go through this
// key. A null name gives an empty string. The cast to unsigned char matters because std::tolower
// is undefined for a negative char.
std::string lowerName(LPCSTR name) {
    std::string s = name ? name : "";
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

WindowClass* findClass(LPCSTR name) {
    // An integer resource in place of a name is a small number, not a pointer, and lowerName would
    // read memory through it. A class can therefore be found by name but not by its atom.
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    auto it = state().classes.find(lowerName(name));
    return it == state().classes.end() ? nullptr : it->second.get();
}

// Outer size of a top-level window whose nonclient parts come from its style and menu.
FrameLayout layoutFor(DWORD style, bool hasMenu, int width, int height) {
    // Works inwards from the outer edge. A 200 by 100 window with caption and menu has a frame of
    // 3, its caption from y 3 to 22, its bar from 22 to 41, and its client area is {3, 41, 197,
    // 97}.
    FrameLayout f;
    f.window = {0, 0, width, height};
    int frame = 0;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so it is compared as a whole. A
    // plain nonzero test would give a window with only WS_BORDER a caption.
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || (style & WS_THICKFRAME)) frame = kFrameWidth;
    else if (style & WS_BORDER) frame = 1;
    int y = frame;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        f.caption = {frame, y, width - frame, y + kCaptionHeight};
        y += kCaptionHeight;
    }
    if (hasMenu) {
        f.menuBar = {frame, y, width - frame, y + kMenuBarHeight};
        y += kMenuBarHeight;
    }
    // The clamps keep the client area from turning inside out: at height 10 with a caption, y is
    // 22 and the bottom would be 7, so it becomes 22 and the area is empty.
    f.client = {frame, y, std::max(frame, width - frame), std::max(y, height - frame)};
    return f;
}

// A child stands in its parent's list and a top-level window in topLevels. Both are searched,
// since erasing a handle that is not in a list changes nothing.
void removeFromParent(Window& w) {
    if (Window* p = find(w.parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
    }
    auto& t = state().topLevels;
    t.erase(std::remove(t.begin(), t.end(), w.handle), t.end());
}

// Takes down a window and all below it: owned windows, WM_DESTROY to the window, its children,
// then WM_NCDESTROY. A handler thus still finds its children during WM_DESTROY and no longer
// during WM_NCDESTROY. The active window is left to DestroyWindow.
void destroyTree(Window& w) {
    w.destroying = true;
    // Owned pop-ups go first, as on Windows.
    std::vector<HWND> owned;
    // The handles are gathered first because DestroyWindow removes entries from the table being
    // walked.
    state().windows.forEach([&](uint32_t, Window& other) {
        if (other.owner == w.handle && !other.destroying) owned.push_back(other.handle);
    });
    for (HWND h : owned) DestroyWindow(h);

    send(w, WM_DESTROY, 0, 0);
    // A copy, since each child erases itself from w.children on its way out.
    std::vector<HWND> kids = w.children;
    for (HWND h : kids)
        if (Window* c = find(h)) destroyTree(*c);
    send(w, WM_NCDESTROY, 0, 0);

    // Nothing in the shared state may go on naming this window. It is done after the last message,
    // because a handler could still have set focus or capture to it.
    CoreState& s = state();
    if (s.focus == w.handle) s.focus = nullptr;
    if (s.capture == w.handle) s.capture = nullptr;
    if (s.mouseOver == w.handle) s.mouseOver = nullptr;
    // Messages for a window that is gone would reach nobody.
    std::erase_if(s.queue, [&](const QueuedMessage& q) { return q.msg.hwnd == w.handle; });
    removeFromParent(w);
    if (w.top) destroyPicture(w);
    if (!w.isChild() && w.menu) DestroyMenu(w.menu); // a window's menu goes with it
    // Last, because the steps above still read the record. After this line w must not be touched.
    s.windows.remove(fromHandle(w.handle));
}

} // namespace

// The one state shared by the whole core, built on the first call, so its use does not depend on
// the order in which static objects are initialised.
CoreState& state() {
    static CoreState s;
    return s;
}

// The pointer is borrowed and ends with the record, which a handler run by send may cause. The
// handle is what can be kept across a message and looked up again.
Window* find(HWND hwnd) { return hwnd ? state().windows.get(fromHandle(hwnd)) : nullptr; }

// Climbs the parent links. If a parent can no longer be found, the last window reached is
// returned, which is then still a child and has no picture of its own.
Window& topLevelWindow(Window& w) {
    Window* cur = &w;
    while (cur->isChild()) {
        Window* p = find(cur->parent);
        if (!p) break;
        cur = p;
    }
    return *cur;
}

HWND topLevelOf(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? topLevelWindow(*w).handle : nullptr;
}

FrameLayout frameLayout(HWND topLevel) {
    Window* w = find(topLevel);
    if (!w) return {};
    return layoutFor(w->style, w->menu != nullptr, w->rect.width(), w->rect.height());
}

// Adds up the offsets from the child to its top-level window. With a caption and no menu the
// client area starts at (3, 22), so a child at (10, 20) starts at (13, 42), and a child of that
// one at (5, 5) starts at (18, 47).
Point clientOriginInPicture(const Window& w) {
    if (!w.isChild()) {
        FrameLayout f = layoutFor(w.style, w.menu != nullptr, w.rect.width(), w.rect.height());
        return {f.client.left, f.client.top};
    }
    Window* p = find(w.parent);
    Point o = p ? clientOriginInPicture(*p) : Point{};
    return {o.x + w.rect.left, o.y + w.rect.top};
}

// The part of the window that its ancestors leave visible, as each level cuts the rectangle to its
// own. In a 200 wide captioned window, a child at x 150 with width 100 spans 153 to 253 and is cut
// at 197. Siblings lying above it are not taken into account.
Rect clientRectInPicture(const Window& w) {
    if (!w.isChild()) {
        return layoutFor(w.style, w.menu != nullptr, w.rect.width(), w.rect.height()).client;
    }
    Point o = clientOriginInPicture(w);
    Rect r = Rect::ofSize(o.x, o.y, w.rect.width(), w.rect.height());
    if (Window* p = find(w.parent)) r = r.intersected(clientRectInPicture(*p));
    return r;
}

// True only if the window and each ancestor up to the top-level window have their visible flag
// set. A child whose chain of parents is broken counts as hidden.
bool isShown(const Window& w) {
    const Window* cur = &w;
    while (cur) {
        if (!cur->visible) return false;
        if (!cur->isChild()) return true;
        cur = find(cur->parent);
    }
    return false;
}

void activate(HWND topLevel) {
    CoreState& s = state();
    Window* w = find(topLevel);
    // Returning early for the window already active keeps repeated calls from sending WM_ACTIVATE
    // again, also when a handler calls back into here.
    if (!w || w->isChild() || s.active == topLevel) return;
    HWND previous = s.active;
    // Set before the messages, so a handler that asks for the active window gets the new one.
    s.active = topLevel;
    if (Window* p = find(previous)) {
        // Both the old and the new window need their frames painted again, since activation has
        // changed for both.
        if (p->top) p->top->frameDirty = true;
        send(*p, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(topLevel));
    }
    if (w->top) {
        w->top->frameDirty = true;
        if (s.display && w->top->displayId) s.display->setActive(w->top->displayId);
    }
    send(*w, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
}

} // namespace kavro::platform::core

using namespace kavro::platform;
using namespace kavro::platform::core;

extern "C" {

WORD RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbWndExtra < 0) return 0;
    std::string key = lowerName(wc->lpszClassName);
    // A name can be registered once; a second attempt, in whatever case, returns 0 and leaves the
    // first class as it was.
    if (state().classes.count(key)) return 0;
    // Held by its own allocation so that its address stays put as the table grows: windows keep a
    // plain pointer to their class.
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->windowExtraBytes = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    // A menu name given as text is copied, because the caller's string need not outlive this call.
    // An ordinal is kept in menuName as it is, and CreateWindowExA tells the two apart by which
    // field is set.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        cls->menuNameText = wc->lpszMenuName;
        cls->menuName = nullptr;
    } else {
        cls->menuName = wc->lpszMenuName;
    }
    state().classes.emplace(key, std::move(cls));
    static WORD atom = 0xC000;
    return atom++;
}

// Builds the record, links it into its lists, then asks the window procedure twice whether it
// accepts. The record is complete before the first message because handlers may use the handle at
// once. It returns null if either message refuses or a handler destroys the window.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    WindowClass* cls = findClass(className);
    if (!cls) return nullptr;
    CoreState& s = state();
    bool child = (style & WS_CHILD) != 0;
    Window* parentWindow = find(parent);
    if (child && !parentWindow) return nullptr;

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = toHandle<HWND>(s.windows.add(std::move(owned)));
    w->cls = cls;
    w->proc = cls->proc;
    // Visibility lives in the visible flag, not in the style. The window starts hidden, and
    // ShowWindow at the end makes the change, with its messages and painting.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->text = windowName ? windowName : "";
    w->extra.assign(static_cast<size_t>(cls->windowExtraBytes), 0);
    w->instance = instance;
    if (child) {
        w->parent = parent;
        // For a child, the menu argument carries the control id.
        w->id = static_cast<int>(reinterpret_cast<intptr_t>(menuOrId));
        if (width == CW_USEDEFAULT) width = 0;
        if (height == CW_USEDEFAULT) height = 0;
        if (x == CW_USEDEFAULT) x = 0;
        if (y == CW_USEDEFAULT) y = 0;
        w->rect = Rect::ofSize(x, y, std::max(0, width), std::max(0, height));
        // A new child goes to the top of its siblings.
        parentWindow->children.insert(parentWindow->children.begin(), w->handle);
    } else {
        // An owner is always recorded as a top-level window, so naming a button as the parent
        // makes the window around that button the owner.
        if (parentWindow) w->owner = topLevelWindow(*parentWindow).handle;
        w->menu = menuOrId;
        // The class menu serves only when the caller passes none.
        if (!w->menu && (cls->menuName || !cls->menuNameText.empty()))
            w->menu = LoadMenuA(cls->instance ? cls->instance : instance,
                                cls->menuName ? cls->menuName : cls->menuNameText.c_str());
        if (width == CW_USEDEFAULT) width = 320;
        if (height == CW_USEDEFAULT) height = 240;
        // If either coordinate is left to the system, both are replaced. Each such window opens 24
        // further right and down than the one before.
        if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
            x = s.screenNext.x;
            y = s.screenNext.y;
            s.screenNext = {s.screenNext.x + 24, s.screenNext.y + 24};
        }
        // At least one pixel each way, as a top-level window has a picture of its own; a child may
        // be empty.
        w->rect = Rect::ofSize(x, y, std::max(1, width), std::max(1, height));
        s.topLevels.push_back(w->handle);
        createPicture(*w);
    }
    if (style & WS_DISABLED) w->enabled = false;

    // Kept apart from w, which may no longer be valid once a message has been sent.
    HWND handle = w->handle;
    // Handlers see the position and size already settled, not CW_USEDEFAULT, but the style as the
    // caller gave it, with WS_VISIBLE still in it.
    CREATESTRUCTA cs{param,       instance,         menuOrId,
                     parent,      w->rect.height(), w->rect.width(),
                     w->rect.top, w->rect.left,     static_cast<LONG>(style),
                     windowName,  className,        exStyle};
    // The lookup covers a handler that destroyed the window and returned 0: there is then nothing
    // left to destroy, and the next check returns null.
    if (!send(*w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) && find(handle)) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!find(handle)) return nullptr;
    if (send(*w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    w = find(handle);
    if (!w) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = find(hwnd);
    // A window on its way out refuses a second call, so a WM_DESTROY handler that destroys its own
    // window does not start over.
    if (!w || w->destroying) return FALSE;
    // These are read now because the record is gone after destroyTree. The same holds for the area
    // a child uncovers, which depends on its rectangle and its parents.
    bool wasActive = state().active == hwnd;
    HWND owner = w->owner;
    if (w->isChild() && isShown(*w)) invalidateUncovered(*w);
    destroyTree(*w);
    if (wasActive) {
        state().active = nullptr;
        // A visible owner becomes active next. Otherwise the list is searched from its back, where
        // new windows are added: with A and B visible and C hidden, in that order, B is chosen.
        HWND next = owner;
        if (!find(next) || !find(next)->visible) {
            next = nullptr;
            for (auto it = state().topLevels.rbegin(); it != state().topLevels.rend(); ++it)
                if (find(*it)->visible) {
                    next = *it;
                    break;
                }
        }
        if (next) activate(next);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return find(hwnd) ? TRUE : FALSE; }

// Returns whether the window was visible before, not whether the call succeeded. Top-level windows
// also deal with the display and activation; children only with painting and focus.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->visible;
    bool show = cmdShow != SW_HIDE;
    CoreState& s = state();
    if (!w->isChild()) {
        // A minimized window still counts as visible, and this path neither activates it nor sends
        // WM_SHOWWINDOW.
        if (cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINIMIZED) {
            w->visible = true;
            w->iconic = true;
            if (s.display && w->top->displayId) {
                s.display->setVisible(w->top->displayId, true);
                s.display->minimize(w->top->displayId);
            }
            return wasVisible;
        }
        if (show && w->iconic && cmdShow == SW_RESTORE) w->iconic = false;
        // Nothing changes on the screen, but showing a visible window still activates it, unless
        // SW_SHOWNA asks for it to be left alone.
        if (show == wasVisible) {
            if (show && cmdShow != SW_SHOWNA) activate(hwnd);
            return wasVisible;
        }
        w->visible = show;
        send(*w, WM_SHOWWINDOW, show, 0);
        if (s.display && w->top->displayId) s.display->setVisible(w->top->displayId, show);
        if (show) {
            w->top->frameDirty = true;
            invalidateAll(*w, true);
            if (cmdShow != SW_SHOWNA) activate(hwnd);
        } else if (s.active == hwnd) {
            s.active = nullptr;
            if (Window* o = find(w->owner); o && o->visible) activate(o->handle);
        }
        return wasVisible;
    }
    if (show == wasVisible) return wasVisible;
    // A child hears of the change before its flag is switched. The handler may destroy it, hence
    // the new lookup.
    send(*w, WM_SHOWWINDOW, show, 0);
    w = find(hwnd);
    if (!w) return wasVisible;
    if (show) {
        w->visible = true;
        invalidateAll(*w, true);
    } else {
        invalidateUncovered(*w); // while still counted as shown, so the area is known
        w->visible = false;
        // A hidden child has nothing to paint, and showing it again invalidates it whole.
        w->update.clear();
        w->erasePending = false;
        // Focus must not stay inside a hidden branch. It is dropped without WM_KILLFOCUS.
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) s.focus = nullptr;
    }
    return wasVisible;
}

// Looks at the ancestors too: a child with its own flag set is not visible while its parent is
// hidden.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = find(hwnd);
    return w && isShown(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

// Returns whether the window was disabled before. WM_ENABLE goes out only on a real change, and
// the WS_DISABLED bit follows the flag so that reading the style agrees with it.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled;
    if (w->enabled != (enable != FALSE)) {
        w->enabled = enable != FALSE;
        if (w->enabled) w->style &= ~WS_DISABLED;
        else w->style |= WS_DISABLED;
        // A disabled window may not go on holding the mouse.
        if (!w->enabled && state().capture == hwnd) state().capture = nullptr;
        send(*w, WM_ENABLE, w->enabled, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->iconic ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    if (!w->isChild()) {
        activate(hwnd);
        return TRUE;
    }
    Window* p = find(w->parent);
    auto& c = p->children;
    // Already topmost, so the repaint is spared.
    if (!c.empty() && c.front() == hwnd) return TRUE;
    c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
    c.insert(c.begin(), hwnd);
    if (isShown(*w)) invalidateAll(*w, true);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP) BringWindowToTop(hwnd);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        // MoveWindow takes a whole rectangle, so the half the flags tell to keep is filled in from
        // the present one. With SWP_NOSIZE, x and y are used and the old width and height stay.
        int nx = (flags & SWP_NOMOVE) ? w->rect.left : x;
        int ny = (flags & SWP_NOMOVE) ? w->rect.top : y;
        int nw = (flags & SWP_NOSIZE) ? w->rect.width() : cx;
        int nh = (flags & SWP_NOSIZE) ? w->rect.height() : cy;
        MoveWindow(hwnd, nx, ny, nw, nh, TRUE);
    }
    // Shown after the move, so that the window appears at its new place.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    Rect next = Rect::ofSize(x, y, std::max(0, width), std::max(0, height));
    if (next == w->rect) return TRUE;
    if (!w->isChild()) {
        // Moving a top-level window only records the new place: its picture is in coordinates of
        // its own and stays right. A new size needs a new picture, shown again on the display if
        // the window was visible, and painted whole.
        bool resized = next.width() != w->rect.width() || next.height() != w->rect.height();
        w->rect = next;
        if (resized) {
            destroyPicture(*w);
            createPicture(*w);
            if (w->visible && state().display) state().display->setVisible(w->top->displayId, true);
            invalidateAll(*w, true);
        }
        return TRUE;
    }
    bool shown = isShown(*w);
    // The old place must be invalidated before the rectangle changes and the new one after it, or
    // the area left behind would keep the child's image.
    if (shown) invalidateUncovered(*w);
    w->rect = next;
    if (shown) invalidateAll(*w, true);
    send(*w, WM_SIZE, 0, MAKELPARAM(next.width(), next.height()));
    return TRUE;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }

// The old value is read first, by the same rules as GetWindowLongPtrA. A bad index sets the last
// error and returns 0.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = find(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_ID:
        w->id = static_cast<int>(value);
        break;
    case GWL_STYLE:
        // The visible bit is dropped here and put back from the flag on reading, so writing a
        // style neither shows nor hides a window.
        w->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
        break;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWL_USERDATA:
        w->userData = value;
        break;
    default:
        // A dialog whose class reserves fewer than 4 extra bytes keeps its message result in a
        // field of its own. With 4 or more, the value goes into the extra bytes like any other.
        if (w->dialog && index == DWL_MSGRESULT && w->extra.size() < 4) {
            w->dialogResult = value;
            break;
        }
        // All four bytes must lie inside the reserved space: with 8 extra bytes, index 4 is the
        // last that fits and 5 is refused.
        if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        uint32_t v = static_cast<uint32_t>(value);
        std::memcpy(w->extra.data() + index, &v, 4); // window values are 32-bit little-endian
        break;
    }
    return old;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case GWL_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWL_USERDATA:
        return w->userData;
    default:
        if (w->dialog && index == DWL_MSGRESULT && w->extra.size() < 4) return w->dialogResult;
        if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Signed, so a stored -1 comes back as -1 when widened to LONG_PTR.
        int32_t v;
        std::memcpy(&v, w->extra.data() + index, 4);
        return v;
    }
}

HWND GetParent(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    return w->isChild() ? w->parent : w->owner;
}

// True at any depth below parent, but not for the window itself. The climb ends at a top-level
// window, so an owned window is not a child of its owner.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = find(hwnd);
    while (w && w->isChild()) {
        if (w->parent == parent) return TRUE;
        w = find(w->parent);
    }
    return FALSE;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    // Children are kept topmost first, so the front is the top one.
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    const std::vector<HWND>* siblings = nullptr;
    if (w->isChild()) siblings = &find(w->parent)->children;
    else siblings = &state().topLevels;
    // The window's own place in the list; the next and previous cases return null at the ends.
    auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings->empty() ? nullptr : siblings->front();
    case GW_HWNDLAST:
        return siblings->empty() ? nullptr : siblings->back();
    case GW_HWNDNEXT:
        return (it == siblings->end() || it + 1 == siblings->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == siblings->begin() || it == siblings->end()) ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

// Searches direct children only. If two share an id, the one lowest in the stacking order is
// found, which is the first created unless they were restacked.
HWND GetDlgItem(HWND dialog, int id) {
    Window* w = find(dialog);
    if (!w) return nullptr;
    // Creation order is the order a template lists its controls; the list keeps it reversed.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (Window* c = find(*it); c && c->id == id) return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->isChild() ? w->id : 0;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!w || !rect) return FALSE;
    int width = w->rect.width(), height = w->rect.height();
    // A child has no frame here, so its whole rectangle is client area. For a top-level window the
    // frame is taken off: 200 by 100 with caption and menu leaves 194 by 56.
    if (!w->isChild()) {
        FrameLayout f = frameLayout(hwnd);
        width = f.client.width();
        height = f.client.height();
    }
    *rect = {0, 0, width, height};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!w || !rect) return FALSE;
    if (!w->isChild()) {
        *rect = {w->rect.left, w->rect.top, w->rect.right, w->rect.bottom};
        return TRUE;
    }
    // A child's rectangle is in its parent's coordinates, so its corner is found by converting its
    // own origin to the screen.
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    *rect = {p.x, p.y, p.x + w->rect.width(), p.y + w->rect.height()};
    return TRUE;
}

// The top-level window's corner on the screen is the origin of its picture. For a window at (100,
// 50) and a child whose client area starts at (13, 42) in the picture, the child's (0, 0) becomes
// (113, 92).
BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = find(hwnd);
    if (!w || !point) return FALSE;
    Window& top = topLevelWindow(*w);
    Point o = clientOriginInPicture(*w);
    point->x += top.rect.left + o.x;
    point->y += top.rect.top + o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    // Finds where the client origin lies on the screen and subtracts it: with the origin at (113,
    // 92), the point (120, 100) becomes (7, 8).
    POINT origin{0, 0};
    if (!point || !ClientToScreen(hwnd, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // Text is set and read by message, so a window procedure can keep it in its own way. A null
    // text is passed as an empty one.
    return static_cast<BOOL>(send(*w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount) {
    Window* w = find(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    return static_cast<int>(send(*w, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? static_cast<int>(send(*w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// Moves the focus, activating the window's top-level window first. Null takes the focus away from
// every window; an unknown handle changes nothing and returns null.
HWND SetFocus(HWND hwnd) {
    CoreState& s = state();
    HWND previous = s.focus;
    if (hwnd == previous) return previous;
    Window* w = find(hwnd);
    if (hwnd && !w) return nullptr;
    if (w) {
        Window& top = topLevelWindow(*w);
        if (s.active != top.handle) activate(top.handle);
        // WM_ACTIVATE handlers often set the focus themselves. If they chose another window, that
        // one is now the previous holder and gets WM_KILLFOCUS.
        if (s.focus == hwnd) return previous; // activation may have set it already
        previous = s.focus;
    }
    s.focus = hwnd;
    if (Window* old = find(previous)) send(*old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have destroyed the new window or moved the focus on;
    // WM_SETFOCUS is then left out.
    if (Window* now = find(hwnd); now && s.focus == hwnd)
        send(*now, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus(void) { return state().focus; }
HWND GetActiveWindow(void) { return state().active; }

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = state().active;
    Window* w = find(hwnd);
    if (w && !w->isChild()) activate(hwnd);
    return previous;
}

HWND SetCapture(HWND hwnd) {
    HWND previous = state().capture;
    // An unknown or null handle ends the capture.
    state().capture = find(hwnd) ? hwnd : nullptr;
    return previous;
}

BOOL ReleaseCapture(void) {
    HWND previous = state().capture;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds no holder and
    // sends nothing more.
    state().capture = nullptr;
    if (Window* w = find(previous)) send(*w, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture(void) { return state().capture; }

// Fixed values that do not depend on the display. Caption, frame and menu sizes are the constants
// layoutFor uses, so a program that adds them to a client size gets the matching outer size: 194
// plus twice 3 is 200.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return 1024;
    case SM_CYSCREEN:
        return 768;
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kFrameWidth;
    case SM_CYMENU:
        return kMenuBarHeight;
    default:
        return 0;
    }
}

HMENU GetMenu(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->isChild() ? w->menu : nullptr;
}

// The window takes over the new menu, which destroyTree destroys with it. The menu it replaces is
// not destroyed here and stays with the caller.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = find(hwnd);
    if (!w || w->isChild()) return FALSE;
    bool hadMenu = w->menu != nullptr;
    w->menu = menu;
    // Only gaining or losing the bar shifts the client area, by kMenuBarHeight; swapping one menu
    // for another repaints just the frame.
    if (hadMenu != (menu != nullptr)) invalidateAll(*w, true); // the client area moved
    if (w->top) w->top->frameDirty = true;
    return TRUE;
}

} // extern "C"
