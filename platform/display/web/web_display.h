// The display in a web page: each top-level window a canvas on the page, placed as a
// desktop would place it (the main window centred, a dialog over its owner and within the
// page), drawn in device pixels at the scale page_scale.h chooses for the main window;
// the page's input becomes the layer's events.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/web/sharp_scale.h"
#include "display/web/web_input.h"

namespace kavro::platform::display::web {

class WebDisplay final : public Display {
public:
    // `scale` fixed (the page's ?scale=), or chosen from the page's size.
    explicit WebDisplay(std::optional<int> scale);
    // The program has returned from its WinMain: the page says so.
    ~WebDisplay() override;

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
    void setTextField(WindowId window, Rect field) override;
    bool waitEvent(Event& event) override;
    bool pollEvent(Event& event) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;

private:
    struct PageWindow {
        WindowSetup setup;
        Point at;          // the canvas's top-left corner on the page, in device pixels
        double factor = 1; // picture pixels to device pixels
        int width = 0;     // the picture's size on the page, in device pixels
        int height = 0;
        SharpScale sharp; // the drawing at a fractional factor
        bool placed = false;
        bool visible = false;
        bool popup = false; // a pop-up menu: its input is its owner's
        Point fromOwner;    // a pop-up's corner in its owner's picture
        Surface shown;      // a pop-up's picture, for drawing it again at a new scale
    };
    struct Page {
        int width = 0, height = 0;         // the area for windows, in device pixels
        int pageWidth = 0, pageHeight = 0; // the whole page, the help line included
        int unit = 1;                      // device pixels a canvas's size and place are multiples of
    };
    PageWindow* find(WindowId id);
    Page page() const;
    double factorFor(const PageWindow& w, const Page& page) const;
    void place(WindowId id, PageWindow& w);
    void placePopup(WindowId id, PageWindow& w, const PageWindow& owner);
    // The page changed size or density: a new scale for the main window, every window
    // placed again and presented whole.
    void rescale();
    bool nextEvent(Event& event);
    void tellPage();
    void tellTextField(); // where the page's text input goes, if anywhere

    std::optional<int> fixedScale_;
    double scale_ = 0; // the main window's factor; 0 until it is first shown
    std::map<WindowId, PageWindow> windows_;
    WindowId nextId_ = 1;
    WindowId active_ = 0;
    WindowId main_ = 0; // the first window without an owner: it sets the scale and the page's title
    Keyboard keyboard_;
    std::vector<Event> pending_; // events made by the display itself (Expose), before the page's
    std::vector<uint32_t> rgba_; // one presented rectangle on the page, in the canvas's byte order
    std::vector<Rect> bands_;    // the rectangles presented, in bands of rows
    std::string told_;           // what the page was last told the program shows
    WindowId textWindow_ = 0;    // the window whose edit field has the focus, if any
    Rect textField_;             // that field, in the window's picture coordinates
};

} // namespace kavro::platform::display::web
