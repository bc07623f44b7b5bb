#include "display/web/web_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/web/page_scale.h"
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

WebDisplay::WebDisplay(std::optional<int> scale) : fixedScale_(scale) {
    kavro_screen_start();
    if (fixedScale_) kavro_screen_set_scale(*fixedScale_);
    kavro_page_start();
}

WebDisplay::~WebDisplay() { kavro_program_ended(); }

WebDisplay::PageWindow* WebDisplay::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

WebDisplay::Page WebDisplay::page() const {
    Page p;
    kavro_screen_size(&p.width, &p.height, &p.pageWidth, &p.pageHeight, &p.unit);
    p.unit = std::max(1, p.unit);
    return p;
}

// The main window takes the page's scale (page_scale.h); a dialog takes the main window's,
// and is drawn smaller only when it would not fit the page at that scale (How to Play on
// a phone held upright). A fixed scale (?scale=) holds for every window.
double WebDisplay::factorFor(const PageWindow& w, const Page& page) const {
    if (fixedScale_) return *fixedScale_;
    const int width = w.setup.width, height = w.setup.height;
    if (w.setup.owner == 0 && (main_ == 0 || &w == &windows_.at(main_)))
        return fillScale(width, height, page.width, page.height, page.pageWidth, page.pageHeight);
    const double main =
        scale_ > 0 ? scale_ : fillScale(width, height, page.width, page.height, page.pageWidth, page.pageHeight);
    const double fit = std::min(double(page.width) / width, double(page.height) / height);
    return fit >= main ? main : std::max(fit, kSmallestScale);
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
// over its owner. Each stays on the page as far as it fits, moved or not, on whole
// multiples of the page's unit so that the browser shows each canvas pixel as one device
// pixel.
void WebDisplay::place(WindowId id, PageWindow& w) {
    const Page p = page();
    const WindowSetup& s = w.setup;
    if (!w.placed || w.width == 0) {
        w.factor = factorFor(w, p);
        if (id == main_) {
            scale_ = w.factor;
            kavro_screen_set_scale(scale_);
        }
        w.width = deviceLength(s.width, w.factor);
        w.height = deviceLength(s.height, w.factor);
        if (!isWholeScale(w.factor)) w.sharp.setSizes(s.width, s.height, w.width, w.height);
    }
    PageWindow* owner = s.owner != 0 ? find(s.owner) : nullptr;
    auto round = [](double v) { return static_cast<int>(std::lround(v)); };
    if (!owner && !w.placed) {
        w.at = {(p.width - w.width) / 2, (p.height - w.height) / 2};
    } else if (owner && !w.placed) {
        const WindowSetup& o = owner->setup;
        if (s.position.x == -1 && s.position.y == -1)
            w.at = {owner->at.x + (owner->width - w.width) / 2, owner->at.y + (owner->height - w.height) / 2};
        else
            w.at = {
                owner->at.x + round((o.client.left + s.position.x) * owner->factor) - round(s.client.left * w.factor),
                owner->at.y + round((o.client.top + s.position.y) * owner->factor) - round(s.client.top * w.factor)};
    }
    const int padded = (w.width + p.unit - 1) / p.unit * p.unit,
              paddedHeight = (w.height + p.unit - 1) / p.unit * p.unit;
    auto snap = [&](int v, int room) {
        v = std::max(0, std::min(v, room));
        const int near = (v + p.unit / 2) / p.unit * p.unit;
        return near > room && near >= p.unit ? near - p.unit : near;
    };
    w.at.x = snap(w.at.x, p.width - padded);
    w.at.y = snap(w.at.y, p.height - paddedHeight);
    w.placed = true;
    kavro_window_place(id, w.at.x, w.at.y, w.width, w.height, p.unit, s.width, s.height, s.client.left, s.client.top,
                       s.client.right, s.client.bottom);
    if (id == textWindow_) tellTextField();
}

// A canvas over the others at its corner from the owner, at the owner's scale, which the
// page does not move in: the layer placed it within the page already.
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
    w.placed = w.visible = true;
    kavro_window_open(id, 2);
    placePopup(id, w, *find(owner));
    kavro_window_show(id, 1);
    return id;
}

void WebDisplay::placePopup(WindowId id, PageWindow& w, const PageWindow& owner) {
    w.factor = owner.factor;
    w.width = deviceLength(w.setup.width, w.factor);
    w.height = deviceLength(w.setup.height, w.factor);
    if (!isWholeScale(w.factor)) w.sharp.setSizes(w.setup.width, w.setup.height, w.width, w.height);
    w.at = {owner.at.x + static_cast<int>(std::lround(w.fromOwner.x * owner.factor)),
            owner.at.y + static_cast<int>(std::lround(w.fromOwner.y * owner.factor))};
    kavro_window_place(id, w.at.x, w.at.y, w.width, w.height, page().unit, w.setup.width, w.setup.height, 0, 0,
                       w.setup.width, w.setup.height);
}

// The page's area for windows, in the window's picture pixels.
Rect WebDisplay::screenArea(WindowId window) {
    PageWindow* w = find(window);
    if (!w) return {};
    const Page p = page();
    const double f = w->factor > 0 ? w->factor : 1;
    auto at = [f](int device) { return static_cast<int>(std::floor(device / f)); };
    return Rect{at(-w->at.x), at(-w->at.y), at(p.width - w->at.x), at(p.height - w->at.y)};
}

void WebDisplay::setTextField(WindowId window, Rect field) {
    textWindow_ = window;
    textField_ = field;
    tellTextField();
}

void WebDisplay::tellTextField() {
    PageWindow* w = find(textWindow_);
    if (!w || !w->placed) {
        kavro_text_field(0, 0, 0, 0, 0);
        return;
    }
    auto device = [&](int v) { return static_cast<int>(std::lround(v * w->factor)); };
    kavro_text_field(textWindow_, w->at.x + device(textField_.left), w->at.y + device(textField_.top),
                     device(textField_.width()), device(textField_.height()));
}

void WebDisplay::destroyWindow(WindowId window) {
    if (!find(window)) return;
    windows_.erase(window);
    if (window == textWindow_) setTextField(0, {});
    kavro_window_close(window);
    if (active_ == window) active_ = 0;
}

void WebDisplay::setVisible(WindowId window, bool visible) {
    PageWindow* w = find(window);
    if (!w) return;
    if (visible && !w->placed) place(window, *w);
    w->visible = visible;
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
    w->at = {w->at.x + static_cast<int>(std::lround(delta.x * w->factor)),
             w->at.y + static_cast<int>(std::lround(delta.y * w->factor))};
    place(window, *w);
}

void WebDisplay::present(WindowId window, const Surface& picture, std::span<const Rect> damage) {
    PageWindow* w = find(window);
    if (!w) return;
    if (!w->placed) place(window, *w);
    if (w->popup && &picture != &w->shown) w->shown = picture;
    // A large rectangle goes in bands of rows, so that what is held at once for the page
    // stays within kBandPixels however large the scale.
    constexpr size_t kBandPixels = size_t(1) << 20;
    if (!isWholeScale(w->factor)) {
        for (const Rect& d : damage) {
            Rect whole = w->sharp.deviceRect(d.intersected(picture.bounds()));
            if (whole.empty()) continue;
            const int rows = std::max<int>(1, static_cast<int>(kBandPixels / size_t(whole.width())));
            for (int top = whole.top; top < whole.bottom; top += rows) {
                Rect r{whole.left, top, whole.right, std::min(whole.bottom, top + rows)};
                w->sharp.draw(picture, r, rgba_);
                kavro_window_present(window, reinterpret_cast<const uint8_t*>(rgba_.data()), r.left, r.top, r.width(),
                                     r.height());
            }
        }
        return;
    }
    const int s = static_cast<int>(w->factor);
    std::vector<Rect>& bands = bands_;
    bands.clear();
    for (const Rect& d : damage) {
        Rect whole = d.intersected(picture.bounds());
        if (whole.empty()) continue;
        const int rows = std::max<int>(1, static_cast<int>(kBandPixels / (size_t(whole.width()) * s * s)));
        for (int top = whole.top; top < whole.bottom; top += rows)
            bands.push_back({whole.left, top, whole.right, std::min(whole.bottom, top + rows)});
    }
    for (const Rect& r : bands) {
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

void WebDisplay::rescale() {
    // A dialog keeps its place over its owner: take the offsets (in the owner's picture
    // pixels) before anything moves.
    std::map<WindowId, std::pair<double, double>> fromOwner;
    for (auto& [id, w] : windows_)
        if (PageWindow* owner = w.setup.owner != 0 ? find(w.setup.owner) : nullptr)
            fromOwner[id] = {(w.at.x - owner->at.x) / owner->factor, (w.at.y - owner->at.y) / owner->factor};
    if (PageWindow* m = find(main_)) scale_ = factorFor(*m, page());
    // Owners have lower ids than their dialogs, so they are placed first.
    for (auto& [id, w] : windows_) {
        if (!w.placed) continue;
        if (w.popup) {
            const PageWindow& owner = *find(w.setup.owner);
            placePopup(id, w, owner);
            const Rect whole = w.shown.bounds();
            present(id, w.shown, std::span<const Rect>(&whole, 1));
            continue;
        }
        w.width = 0; // sized again
        if (auto it = fromOwner.find(id); it != fromOwner.end()) {
            const PageWindow& owner = *find(w.setup.owner);
            w.at = {owner.at.x + static_cast<int>(std::lround(it->second.first * owner.factor)),
                    owner.at.y + static_cast<int>(std::lround(it->second.second * owner.factor))};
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
            rescale();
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
