#include "display/sdl/sdl_display.h"

#include <algorithm>

#include "api/win32/win32_constants.h"
#include "base/keyboard_layout.h"
#include "display/sdl/sdl_density.h"
#include "display/sdl/sdl_keys.h"

namespace kavro::platform::display::sdl {

SdlDisplay::SdlDisplay(std::optional<int> scale) : scale_(scale) {}

SdlDisplay::~SdlDisplay() {
    popups_.clear();
    windows_.clear();
    SDL_Quit();
}

NativeWindow* SdlDisplay::find(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

PopupWindow* SdlDisplay::findPopup(WindowId id) const {
    auto it = popups_.find(id);
    return it == popups_.end() ? nullptr : it->second.get();
}

PopupWindow* SdlDisplay::popupOver(const NativeWindow& owner, int x, int y) const {
    if (popups_.empty()) return nullptr;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(owner.sdl(), &wx, &wy);
    for (const auto& [id, popup] : popups_)
        if (popup->owner() == owner.id() && popup->onDesktop().contains(Point{wx + x, wy + y})) return popup.get();
    return nullptr;
}

// While a button is held, X gives the mouse to the window it was pressed in, even over a
// pop-up: a point there is read through the pop-up, which knows its place in the owner's
// picture exactly (the owner's own mapping skips the frame the desktop draws past its edges).
Point SdlDisplay::pointOf(const NativeWindow& w, int x, int y) const {
    if (PopupWindow* popup = popupOver(w, x, y)) {
        Rect r = popup->onDesktop();
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(w.sdl(), &wx, &wy);
        return popup->toOwnerPicture(wx + x - r.left, wy + y - r.top);
    }
    return w.toPicture(x, y);
}

WindowId SdlDisplay::createPopup(WindowId owner, Point at, int width, int height) {
    NativeWindow* o = find(owner);
    if (o == nullptr) return 0;
    std::unique_ptr<PopupWindow> popup =
        PopupWindow::open(owner, at, width, height, o->viewScale(), o->pictureToDesktop(at));
    if (!popup) return 0;
    WindowId id = popup->id();
    popups_[id] = std::move(popup);
    return id;
}

// The display's usable bounds (without panels and docks) that the window is on.
Rect SdlDisplay::screenArea(WindowId window) {
    NativeWindow* w = find(window);
    if (w == nullptr) return {};
    SDL_Rect usable;
    int display = SDL_GetWindowDisplayIndex(w->sdl());
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    return w->desktopToPicture(Rect::ofSize(usable.x, usable.y, usable.w, usable.h));
}

WindowId SdlDisplay::createWindow(const WindowSetup& setup) {
    NativeWindow* owner = setup.owner != 0 ? find(setup.owner) : nullptr;
    // A dialog takes its owner's scale as shown, so it matches a full-screen table.
    int scale = owner != nullptr ? owner->viewScale() : scale_.value_or(1);
    std::unique_ptr<NativeWindow> native = NativeWindow::open(setup, scale, owner);
    if (!native) return 0;
    if (!scale_) {
        // The first window settles the scale, from the screen it opened on. It is still
        // hidden, so it changes size unseen.
        scale_ = chooseScale(screenFacts(native->sdl()), setup.width, setup.height);
        native->setScale(*scale_);
    }
    WindowId id = native->id();
    events_.useWindow(native->sdl());
    windows_[id] = std::move(native);
    return id;
}

void SdlDisplay::destroyWindow(WindowId window) {
    if (popups_.erase(window) != 0) return;
    NativeWindow* w = find(window);
    if (w == nullptr) return;
    bool hadFocus = SDL_GetKeyboardFocus() == w->sdl();
    windows_.erase(window);
    if (pendingTextWindow_ == window) pendingText_.clear();
    // Without a window manager, SDL gives each window it shows the keyboard focus with
    // nothing to fall back to, so closing a dialog would leave no window taking keys.
    // A window manager would hand the focus to the owner; do it ourselves, for whichever
    // window the layer activates.
    if (hadFocus) {
        focusLost_ = true;
        if (lastActive_ != window) restoreFocus(lastActive_);
    }
}

void SdlDisplay::restoreFocus(WindowId window) {
    NativeWindow* w = find(window);
    if (w == nullptr) return;
    Uint32 flags = SDL_GetWindowFlags(w->sdl());
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_MINIMIZED)) return;
    focusLost_ = false;
    if (SDL_GetKeyboardFocus() == nullptr) SDL_SetWindowInputFocus(w->sdl());
}

void SdlDisplay::setVisible(WindowId window, bool visible) {
    if (NativeWindow* w = find(window)) {
        if (visible) {
            w->showing();
            SDL_ShowWindow(w->sdl());
        } else {
            SDL_HideWindow(w->sdl());
        }
    }
}

void SdlDisplay::setTitle(WindowId window, const std::string& title) {
    if (NativeWindow* w = find(window)) SDL_SetWindowTitle(w->sdl(), utf8FromCp1252(title).c_str());
}

void SdlDisplay::setActive(WindowId window) {
    NativeWindow* w = find(window);
    if (w == nullptr) return;
    lastActive_ = window;
    SDL_RaiseWindow(w->sdl());
    if (focusLost_) restoreFocus(window);
}

void SdlDisplay::minimize(WindowId window) {
    if (NativeWindow* w = find(window)) SDL_MinimizeWindow(w->sdl());
}

void SdlDisplay::moveBy(WindowId window, Point delta) {
    // The desktop draws and drags these windows' captions; this is only the layer's own
    // move, in its pixels, which the window shows enlarged.
    if (NativeWindow* w = find(window)) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(w->sdl(), &x, &y);
        SDL_SetWindowPosition(w->sdl(), x + delta.x * scale(), y + delta.y * scale());
    }
}

void SdlDisplay::present(WindowId window, const Surface& picture, std::span<const Rect> damage) {
    if (NativeWindow* w = find(window)) w->present(picture, damage);
    else if (PopupWindow* p = findPopup(window)) p->present(picture, damage);
}

// The desktop's clipboard holds UTF-8; the layer's text is 8-bit.
void SdlDisplay::setClipboardText(const std::string& text) { SDL_SetClipboardText(utf8FromCp1252(text).c_str()); }

std::string SdlDisplay::clipboardText() {
    char* utf8 = SDL_GetClipboardText(); // "" when empty or not text, never null but on failure
    if (utf8 == nullptr) return {};
    std::string text = cp1252FromUtf8(utf8);
    SDL_free(utf8);
    return text;
}

bool SdlDisplay::waitEvent(Event& event) {
    SDL_Event e;
    for (;;) {
        if (nextPendingChar(event)) return true;
        // Blocks on the desktop's connection: no timer, no polling.
        if (!events_.next(e, true)) return false;
        if (translate(e, event)) return true;
    }
}

bool SdlDisplay::pollEvent(Event& event) {
    if (nextPendingChar(event)) return true;
    SDL_Event e;
    while (events_.next(e, false)) {
        if (translate(e, event)) return true;
    }
    return false;
}

bool SdlDisplay::translate(const SDL_Event& in, Event& out) {
    out = Event{};
    switch (in.type) {
    case SDL_WINDOWEVENT:
        return translateWindowEvent(in.window, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return translateKey(in.key, out);
    case SDL_TEXTINPUT: {
        PopupWindow* popup = findPopup(in.text.windowID);
        NativeWindow* w = popup ? find(popup->owner()) : find(in.text.windowID);
        if (w == nullptr) return false;
        queueText(cp1252FromUtf8(in.text.text), w->id());
        return nextPendingChar(out);
    }
    case SDL_MOUSEMOTION: {
        if (PopupWindow* popup = findPopup(in.motion.windowID)) {
            Point p = popup->toOwnerPicture(in.motion.x, in.motion.y);
            out = {EventType::MouseMove, popup->owner(), p.x, p.y, 1, 0, modsOf(SDL_GetModState()), 0};
            return true;
        }
        NativeWindow* w = find(in.motion.windowID);
        if (w == nullptr) return false;
        Point p = pointOf(*w, in.motion.x, in.motion.y);
        out = {EventType::MouseMove, w->id(), p.x, p.y, 1, 0, modsOf(SDL_GetModState()), 0};
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A press on a pop-up is its owner's: the menu that runs there hit-tests it.
        PopupWindow* popup = findPopup(in.button.windowID);
        NativeWindow* w = popup ? find(popup->owner()) : find(in.button.windowID);
        if (w == nullptr) return false;
        int button = in.button.button == SDL_BUTTON_LEFT ? 1 : in.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (button == 0) return false;
        Point p = popup ? popup->toOwnerPicture(in.button.x, in.button.y) : pointOf(*w, in.button.x, in.button.y);
        EventType type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        out = {type, w->id(), p.x, p.y, button, 0, modsOf(SDL_GetModState()), 0, in.button.timestamp};
        return true;
    }
    default:
        return false; // SDL_QUIT too: closing comes per window, as a close request
    }
}

bool SdlDisplay::translateWindowEvent(const SDL_WindowEvent& in, Event& out) {
    if (PopupWindow* popup = findPopup(in.windowID)) {
        if (in.event == SDL_WINDOWEVENT_EXPOSED) popup->repaintFromSurface();
        return false;
    }
    NativeWindow* w = find(in.windowID);
    if (w == nullptr) return false;
    out.window = w->id();
    switch (in.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.type = EventType::Close;
        return true;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (w->minimized()) return false;
        w->setMinimized(true);
        out.type = EventType::Minimize;
        return true;
    case SDL_WINDOWEVENT_RESTORED:
        if (!w->minimized()) return false;
        w->setMinimized(false);
        out.type = EventType::Restore;
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
        // SDL's surface keeps every pixel presented: give them to the desktop again
        // without troubling the layer.
        if (!w->takeMendedExpose()) w->repaintFromSurface();
        return false;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A new surface, blank: the layer must present the whole picture.
        w->surfaceLost();
        out.type = EventType::Expose;
        return true;
    default:
        return false;
    }
}

bool SdlDisplay::translateKey(const SDL_KeyboardEvent& in, Event& out) {
    // Should a desktop give a pop-up the keyboard after all, its keys are its owner's.
    PopupWindow* popup = findPopup(in.windowID);
    NativeWindow* w = popup ? find(popup->owner()) : find(in.windowID);
    if (w == nullptr) return false;
    int vk = virtualKeyOf(in.keysym);
    if (in.type == SDL_KEYDOWN) {
        // SDL queues a key press and the text it typed together. The layer makes characters
        // from key presses itself, as a US keyboard types them; when the desktop's layout
        // typed something else (an accented letter, another layout's punctuation, Caps
        // Lock), the text wins and the press is not passed on, or both would be typed.
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT &&
            next.text.windowID == in.windowID) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
            unsigned mods = modsOf(in.keysym.mod);
            std::string typed = cp1252FromUtf8(next.text.text);
            unsigned own = vk != 0 ? charForKey(vk, mods) : 0;
            bool keyTypesIt = own != 0 && typed.size() == 1 && static_cast<unsigned char>(typed[0]) == own;
            if (vk != 0 && (keyTypesIt || (mods & (ModCtrl | ModAlt)))) {
                // The layer types it, or it is a shortcut: the text is not wanted.
            } else {
                queueText(typed, w->id());
                return nextPendingChar(out);
            }
        }
    }
    if (vk == 0) return false;
    out.window = w->id();
    out.key = vk;
    out.mods = modsOf(in.keysym.mod);
    out.type = in.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    // Alt+F4 normally reaches us as the desktop's close request; without a window manager
    // that takes it, the key itself closes the window.
    if (out.type == EventType::KeyDown && vk == VK_F4 && out.mods == ModAlt) out.type = EventType::Close;
    return true;
}

void SdlDisplay::queueText(const std::string& typed, WindowId window) {
    for (char c : typed) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) {
            pendingText_ += c;
            pendingTextWindow_ = window;
        }
    }
}

// Text that came without a key press of its own (an input method, a key the layer has no
// code for): every character of it is passed on.
bool SdlDisplay::nextPendingChar(Event& out) {
    if (pendingText_.empty()) return false;
    if (find(pendingTextWindow_) == nullptr) {
        pendingText_.clear();
        return false;
    }
    out = Event{};
    out.type = EventType::Char;
    out.window = pendingTextWindow_;
    out.ch = static_cast<unsigned char>(pendingText_.front());
    pendingText_.erase(pendingText_.begin());
    return true;
}

} // namespace kavro::platform::display::sdl
