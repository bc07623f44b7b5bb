#include "display/web/web_display.h"

#include <algorithm>
#include <cstdlib>

#include "display/web/page_state.h"
#include "display/web/web_bridge.h"
#include "gdi/codepage.h"

namespace kavro::platform::display::web {
namespace {

uint32_t canvasPixel(uint32_t p) {
    // 0x00RRGGBB to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR).
    return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

} // namespace

WebDisplay::WebDisplay(std::optional<int> scale) : fixedScale_(scale), scale_(scale.value_or(1)) {
    kavro_screen_start();
    kavro_screen_set_scale(scale_);
    kavro_page_start();
}

WebDisplay::~WebDisplay() { kavro_program_ended(); }

WebDisplay::PageWindow* WebDisplay::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// The largest whole scale at which every window shown (and `showing`, about to be) fits
// the page's desk (the page less its help line) in device pixels; at least 1. A dialog
// larger than the main window makes the scale smaller while it is open, so that no
// window is ever cut off.
int WebDisplay::chooseScale(WindowId showing) const {
    if (fixedScale_) return *fixedScale_;
    int width = 0, height = 0;
    kavro_screen_size(&width, &height);
    int widest = 1, tallest = 1;
    for (const auto& [id, w] : windows_) {
        if ((!w.visible && id != showing) || w.popup) continue;
        widest = std::max(widest, w.setup.width);
        tallest = std::max(tallest, w.setup.height);
    }
    return std::clamp(std::min(width / widest, height / tallest), 1, 8);
}

WindowId WebDisplay::createWindow(const WindowSetup& setup) {
    WindowId id = nextId_++;
    PageWindow& w = windows_[id];
    w.setup = setup;
    if (setup.owner == 0 && main_ == 0) {
        main_ = id;
        kavro_set_title(setup.title.c_str());
    }
    kavro_window_open(id, setup.owner != 0 ? 1 : 0);
    return id;
}

// Where a window goes when first shown: the main window centred on the page; a dialog with
// its client origin where the layer asks, from the owner's client origin, or else centred
// over its owner. Each stays on the page as far as it fits, moved or not.
void WebDisplay::place(WindowId id, PageWindow& w) {
    int pageWidth = 0, pageHeight = 0;
    kavro_screen_size(&pageWidth, &pageHeight);
    pageWidth /= scale_;
    pageHeight /= scale_;
    const WindowSetup& s = w.setup;
    PageWindow* owner = s.owner != 0 ? find(s.owner) : nullptr;
    if (!owner && !w.placed) {
        w.at = {(pageWidth - s.width) / 2, (pageHeight - s.height) / 2};
    } else if (owner && !w.placed) {
        const WindowSetup& o = owner->setup;
        if (s.position.x == -1 && s.position.y == -1)
            w.at = {owner->at.x + (o.width - s.width) / 2, owner->at.y + (o.height - s.height) / 2};
        else
            w.at = {owner->at.x + o.client.left + s.position.x - s.client.left,
                    owner->at.y + o.client.top + s.position.y - s.client.top};
    }
    w.at.x = std::max(0, std::min(w.at.x, pageWidth - s.width));
    w.at.y = std::max(0, std::min(w.at.y, pageHeight - s.height));
    w.placed = true;
    kavro_window_place(id, w.at.x * scale_, w.at.y * scale_, s.width * scale_, s.height * scale_, s.client.left,
                       s.client.top, s.client.right, s.client.bottom);
}

// A canvas over the others at its corner from the owner, which the page does not move in:
// the layer placed it within the page already.
WindowId WebDisplay::createPopup(WindowId owner, Point at, int width, int height) {
    PageWindow* o = find(owner);
    if (!o) return 0;
    WindowId id = nextId_++;
    PageWindow& w = windows_[id];
    w.setup.owner = owner;
    w.setup.width = width;
    w.setup.height = height;
    w.setup.content = w.setup.client = {0, 0, width, height};
    w.popup = true;
    w.fromOwner = at;
    w.at = {o->at.x + at.x, o->at.y + at.y};
    w.placed = w.visible = true;
    kavro_window_open(id, 2);
    kavro_window_place(id, w.at.x * scale_, w.at.y * scale_, width * scale_, height * scale_, 0, 0, width, height);
    kavro_window_show(id, 1);
    return id;
}

// The page is the screen.
Rect WebDisplay::screenArea(WindowId window) {
    PageWindow* w = find(window);
    if (!w) return {};
    int pageWidth = 0, pageHeight = 0;
    kavro_screen_size(&pageWidth, &pageHeight);
    return Rect{0, 0, pageWidth / scale_, pageHeight / scale_}.offset(-w->at.x, -w->at.y);
}

void WebDisplay::destroyWindow(WindowId window) {
    if (!find(window)) return;
    windows_.erase(window);
    kavro_window_close(window);
    if (active_ == window) active_ = 0;
    rescale(0);
}

void WebDisplay::setVisible(WindowId window, bool visible) {
    PageWindow* w = find(window);
    if (!w) return;
    if (visible && !w->visible) rescale(window);
    if (visible && !w->placed) place(window, *w);
    w->visible = visible;
    if (!visible) rescale(0);
    kavro_window_show(window, visible ? 1 : 0);
}

void WebDisplay::setTitle(WindowId window, const std::string& title) {
    PageWindow* w = find(window);
    if (!w) return;
    w->setup.title = title;
    if (window == main_) kavro_set_title(title.c_str());
}

void WebDisplay::setActive(WindowId window) {
    if (!find(window)) return;
    active_ = window;
    kavro_window_raise(window);
}

void WebDisplay::minimize(WindowId window) {
    PageWindow* w = find(window);
    if (!w) return;
    kavro_window_minimize(window, w->setup.title.c_str());
    Event e;
    e.type = EventType::Minimize;
    e.window = window;
    pending_.push_back(e);
}

void WebDisplay::moveBy(WindowId window, Point delta) {
    PageWindow* w = find(window);
    if (!w || !w->placed) return;
    w->at = {w->at.x + delta.x, w->at.y + delta.y};
    place(window, *w);
}

void WebDisplay::present(WindowId window, const Surface& picture, std::span<const Rect> damage) {
    PageWindow* w = find(window);
    if (!w) return;
    if (!w->placed) place(window, *w);
    if (w->popup && &picture != &w->shown) w->shown = picture;
    const int s = scale_;
    for (const Rect& d : damage) {
        Rect r = d.intersect(picture.bounds());
        if (r.empty()) continue;
        const size_t rowPixels = size_t(r.width()) * s;
        rgba_.resize(rowPixels * size_t(r.height()) * s);
        uint32_t* out = rgba_.data();
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* src = picture.row(y) + r.left;
            uint32_t* first = out;
            for (int x = 0; x < r.width(); ++x) {
                uint32_t p = canvasPixel(src[x]);
                for (int k = 0; k < s; ++k) *out++ = p;
            }
            for (int k = 1; k < s; ++k, out += rowPixels) std::copy(first, first + rowPixels, out);
        }
        kavro_window_present(window, reinterpret_cast<const uint8_t*>(rgba_.data()), r.left * s, r.top * s,
                             r.width() * s, r.height() * s);
    }
}

void WebDisplay::rescale(WindowId showing, bool pageChanged) {
    int scale = chooseScale(showing);
    if (scale == scale_ && !pageChanged) return;
    scale_ = scale;
    kavro_screen_set_scale(scale_);
    // A dialog keeps its place over its owner: take the offsets before anything moves.
    std::map<WindowId, Point> fromOwner;
    for (auto& [id, w] : windows_)
        if (PageWindow* owner = w.setup.owner != 0 ? find(w.setup.owner) : nullptr)
            fromOwner[id] = {w.at.x - owner->at.x, w.at.y - owner->at.y};
    // Owners have lower ids than their dialogs, so they are placed first.
    for (auto& [id, w] : windows_) {
        if (!w.placed) continue;
        if (w.popup) {
            const PageWindow& owner = *find(w.setup.owner);
            w.at = {owner.at.x + w.fromOwner.x, owner.at.y + w.fromOwner.y};
            kavro_window_place(id, w.at.x * scale_, w.at.y * scale_, w.setup.width * scale_, w.setup.height * scale_, 0,
                               0, w.setup.width, w.setup.height);
            const Rect whole = w.shown.bounds();
            present(id, w.shown, std::span<const Rect>(&whole, 1));
            continue;
        }
        if (auto it = fromOwner.find(id); it != fromOwner.end()) {
            const PageWindow& owner = *find(w.setup.owner);
            w.at = {owner.at.x + it->second.x, owner.at.y + it->second.y};
        } else {
            w.placed = false; // the main window centred again
        }
        place(id, w);
        Event e;
        e.type = EventType::Expose;
        e.window = id;
        pending_.push_back(e);
    }
}

bool WebDisplay::nextEvent(Event& event) {
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.erase(pending_.begin());
            return true;
        }
        WebInput in{};
        if (!kavro_next_input(reinterpret_cast<int32_t*>(&in))) return false;
        switch (in.type) {
        case WebInputType::MouseMove:
        case WebInputType::MouseDown:
        case WebInputType::MouseUp: {
            PageWindow* w = find(static_cast<WindowId>(in.window));
            if (!w) continue;
            event = Event{};
            event.type = in.type == WebInputType::MouseMove   ? EventType::MouseMove
                         : in.type == WebInputType::MouseDown ? EventType::MouseDown
                                                              : EventType::MouseUp;
            event.window = static_cast<WindowId>(in.window);
            event.x = in.x;
            event.y = in.y;
            event.button = in.button;
            event.mods = static_cast<unsigned>(in.mods);
            if (w->popup) { // the owner's input, at the same point of its picture
                event.window = w->setup.owner;
                event.x += w->fromOwner.x;
                event.y += w->fromOwner.y;
            }
            // When it came, for telling a double click from two clicks.
            event.millis = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::steady_clock::now().time_since_epoch())
                                                     .count());
            return true;
        }
        case WebInputType::KeyDown:
        case WebInputType::KeyUp:
            if (std::optional<Event> e = keyboard_.translate(in)) {
                event = *e;
                if (!find(event.window)) event.window = active_;
                return true;
            }
            continue;
        case WebInputType::Restore:
            if (!find(static_cast<WindowId>(in.window))) continue;
            event = Event{};
            event.type = EventType::Restore;
            event.window = static_cast<WindowId>(in.window);
            return true;
        case WebInputType::Resize:
            rescale(0, true);
            continue;
        case WebInputType::Command:
            chooseMenuCommand(static_cast<unsigned>(in.key));
            // An event for no window: the pump looks at its queue again, where the posted
            // command now waits, instead of waiting for the next input.
            event = Event{};
            event.window = 0;
            return true;
        }
    }
}

bool WebDisplay::waitEvent(Event& event) {
    if (nextEvent(event)) return true;
    // The program has done all it can with the input it had: the page learns what it shows.
    tellPage();
    // Back to the browser until the page queues an input: nothing runs meanwhile.
    while (!nextEvent(event)) kavro_wait_input();
    return true;
}

// Only a change is told: a pointer moving over the table changes nothing to be said.
void WebDisplay::tellPage() {
    std::string now = describePage();
    if (now == told_) return;
    told_ = std::move(now);
    kavro_page_state(told_.c_str());
}

bool WebDisplay::pollEvent(Event& event) { return nextEvent(event); }

// The page's clipboard holds Unicode; the layer's text is 8-bit.
void WebDisplay::setClipboardText(const std::string& text) {
    std::string utf8;
    for (unsigned char c : text) appendUtf8(utf8, gdi::unicodeFromCp1252(c));
    kavro_clipboard_set(utf8.c_str());
}

std::string WebDisplay::clipboardText() {
    char* utf8 = kavro_clipboard_get();
    std::string text = cp1252FromUtf8(utf8);
    std::free(utf8);
    return text;
}

} // namespace kavro::platform::display::web
