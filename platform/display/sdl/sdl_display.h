// The display on the player's screen: native windows through SDL's window surface, and
// SDL's input turned into the layer's events.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "display/display.h"
#include "display/sdl/sdl_event_source.h"
#include "display/sdl/sdl_popup.h"
#include "display/sdl/sdl_window.h"

namespace kavro::platform::display::sdl {

class SdlDisplay final : public Display {
public:
    // SDL's video is up; `scale` unset picks one from the screen when the first window opens.
    explicit SdlDisplay(std::optional<int> scale);
    ~SdlDisplay() override;

    WindowId createWindow(const WindowSetup& setup) override;
    void destroyWindow(WindowId window) override;
    void setVisible(WindowId window, bool visible) override;
    void setTitle(WindowId window, const std::string& title) override;
    void setActive(WindowId window) override;
    void minimize(WindowId window) override;
    void moveBy(WindowId window, Point delta) override;
    void present(WindowId window, const Surface& picture, std::span<const Rect> damage) override;
    WindowId createPopup(WindowId owner, Point at, int width, int height) override;
    Rect screenArea(WindowId window) override;
    bool waitEvent(Event& event) override;
    bool pollEvent(Event& event) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;

    int scale() const { return scale_.value_or(1); }

private:
    NativeWindow* find(WindowId id) const;
    PopupWindow* findPopup(WindowId id) const;
    // The pop-up of `owner` under a point of the owner's native window, or null.
    PopupWindow* popupOver(const NativeWindow& owner, int x, int y) const;
    // A point of a native window in its picture, or in its owner's through the pop-up over it.
    Point pointOf(const NativeWindow& w, int x, int y) const;
    // Turns one SDL event into a layer event; false for events the layer does not see.
    bool translate(const SDL_Event& in, Event& out);
    bool translateWindowEvent(const SDL_WindowEvent& in, Event& out);
    bool translateKey(const SDL_KeyboardEvent& in, Event& out);
    void queueText(const std::string& typed, WindowId window);
    bool nextPendingChar(Event& out);

    void restoreFocus(WindowId window);

    std::optional<int> scale_;
    std::map<WindowId, std::unique_ptr<NativeWindow>> windows_;
    std::map<WindowId, std::unique_ptr<PopupWindow>> popups_;
    std::string pendingText_; // typed characters not yet handed out
    WindowId pendingTextWindow_ = 0;
    EventSource events_;
    WindowId lastActive_ = 0;
    bool focusLost_ = false; // a window with the keyboard focus went; see destroyWindow
};

} // namespace kavro::platform::display::sdl
