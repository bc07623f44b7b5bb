/*
 * Keeps each window's presented picture in memory and hands queued input back as events, so the
 * layer runs without a desktop. The present method copies damaged parts into a window's stored
 * screen, and compose later paints those stored screens, by their places on an imagined desktop,
 * into the shots. Windows live in windows_, while order_ holds the same ids oldest first and
 * decides what overlaps what, so creating and destroying must change both. Ids count up from 1,
 * which leaves 0 to mean no window, both in active_ and as createPopup's answer to an unknown
 * owner.
 */
#include "display/headless/memory_display.h"

#include <algorithm>

namespace kavro::platform::display {

// The window is stamped when the event is pushed, so input already queued keeps its window if
// another becomes active before it is read.
void MemoryDisplay::push(Event e) {
    e.window = active_;
    pending_.push_back(e);
}

// The pointer leads into the map entry: later presents change the picture behind it, and
// destroying the window leaves it dangling.
const Surface* MemoryDisplay::screen(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second.screen;
}

const WindowSetup* MemoryDisplay::setup(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second.setup;
}

bool MemoryDisplay::visible(WindowId id) const {
    auto it = windows_.find(id);
    return it != windows_.end() && it->second.visible;
}

Surface MemoryDisplay::clientShot(WindowId id) const {
    auto it = windows_.find(id);
    if (it == windows_.end()) return {};
    const Rect& c = it->second.setup.client;
    Surface out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.set(x, y, it->second.screen.at(c.left + x, c.top + y));
    return out;
}

WindowId MemoryDisplay::createWindow(const WindowSetup& setup) {
    WindowId id = nextId_++;
    NativeWindow& w = windows_[id];
    w.setup = setup;
    w.screen = Surface(setup.width, setup.height, 0);
    // The new window is already in the map here, so the id check stops a setup that names the new
    // id as its owner from being placed against itself. Position (-1, -1) centres: a 200 x 100
    // dialog over a 640 x 480 owner at (192, 144) lands at (412, 334). Any other position is
    // measured between the two client corners, hence the subtraction of the window's own client
    // offset.
    if (auto owner = windows_.find(setup.owner); owner != windows_.end() && owner->first != id) {
        const NativeWindow& o = owner->second;
        if (setup.position.x == -1 && setup.position.y == -1)
            w.place = {o.place.x + (o.setup.width - setup.width) / 2, o.place.y + (o.setup.height - setup.height) / 2};
        else
            w.place = {o.place.x + o.setup.client.left + setup.position.x - setup.client.left,
                       o.place.y + o.setup.client.top + setup.position.y - setup.client.top};
    } else {
        w.place = {screen_.left + (screen_.width() - setup.width) / 2,
                   screen_.top + (screen_.height() - setup.height) / 2};
    }
    order_.push_back(id);
    return id;
}

WindowId MemoryDisplay::createPopup(WindowId owner, Point at, int width, int height) {
    auto o = windows_.find(owner);
    if (o == windows_.end()) return 0;
    Point corner{o->second.place.x + at.x, o->second.place.y + at.y};
    WindowId id = nextId_++;
    NativeWindow& w = windows_[id];
    w.setup.owner = owner;
    w.setup.width = width;
    w.setup.height = height;
    w.setup.content = w.setup.client = {0, 0, width, height};
    w.screen = Surface(width, height, 0);
    w.popup = true;
    w.visible = true;
    w.place = corner;
    order_.push_back(id);
    return id;
}

// The result is relative to the window's picture corner: for a window at (192, 144), a 1024 x 768
// screen runs from (-192, -144) to (832, 624).
Rect MemoryDisplay::screenArea(WindowId window) {
    Point corner = place(window);
    return screen_.translated(-corner.x, -corner.y);
}

Point MemoryDisplay::place(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? Point{0, 0} : it->second.place;
}

std::vector<WindowId> MemoryDisplay::popups() const {
    std::vector<WindowId> shown;
    for (WindowId id : order_)
        if (auto it = windows_.find(id); it != windows_.end() && it->second.popup && it->second.visible)
            shown.push_back(id);
    return shown;
}

void MemoryDisplay::compose(Surface& out, Point corner, bool popupsOnly) const {
    const Rect target = Rect::ofSize(corner.x, corner.y, out.width(), out.height());
    // Pop-ups last: they stand in front of every window.
    for (bool popups : {false, true}) {
        if (popupsOnly && !popups) continue;
        for (WindowId id : order_) {
            auto it = windows_.find(id);
            if (it == windows_.end() || !it->second.visible || it->second.minimized || it->second.popup != popups)
                continue;
            const NativeWindow& w = it->second;
            // Clipping happens in screen coordinates, and each side is then rebased to its own
            // corner. A window at x = -10 drawn for a corner at 0 is read from its column 10 and
            // written to column 0.
            Rect r = Rect::ofSize(w.place.x, w.place.y, w.screen.width(), w.screen.height()).intersected(target);
            for (int y = r.top; y < r.bottom; ++y) {
                const uint32_t* src = w.screen.row(y - w.place.y) + (r.left - w.place.x);
                std::copy(src, src + r.width(), out.row(y - corner.y) + (r.left - corner.x));
            }
        }
    }
}

// The active window is copied directly, whether or not it is visible or minimized, and other
// ordinary windows are left out. When the area reaches past the picture, the result shrinks to the
// part inside, so compose gets the clipped corner to keep the pop-ups aligned.
Surface MemoryDisplay::activeShot(const Rect& area) const {
    auto it = windows_.find(active_);
    if (it == windows_.end()) return {};
    const NativeWindow& w = it->second;
    Rect r = area.intersected(w.screen.bounds());
    Surface out(r.width(), r.height(), 0);
    for (int y = r.top; y < r.bottom; ++y)
        std::copy(w.screen.row(y) + r.left, w.screen.row(y) + r.right, out.row(y - r.top));
    compose(out, {w.place.x + r.left, w.place.y + r.top}, true);
    return out;
}

Surface MemoryDisplay::screenShot() const {
    Surface out(screen_.width(), screen_.height(), 0x008080); // the desktop, as COLOR_BACKGROUND
    compose(out, {screen_.left, screen_.top}, false);
    return out;
}

void MemoryDisplay::destroyWindow(WindowId id) {
    windows_.erase(id);
    std::erase(order_, id);
    // No other window is promoted; until the next setActive, pushed input is stamped with window
    // 0.
    if (active_ == id) active_ = 0;
}

void MemoryDisplay::setVisible(WindowId id, bool visible) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    it->second.visible = visible;
    if (!visible && active_ == id) active_ = 0;
}

void MemoryDisplay::setTitle(WindowId id, const std::string& title) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.setup.title = title;
}

// A pop-up or an unknown id, 0 included, leaves the current active window as it is.
void MemoryDisplay::setActive(WindowId id) {
    if (auto it = windows_.find(id); it != windows_.end() && !it->second.popup) active_ = id;
}

void MemoryDisplay::minimize(WindowId id) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.minimized = true;
}

void MemoryDisplay::moveBy(WindowId id, Point delta) {
    if (auto it = windows_.find(id); it != windows_.end()) {
        it->second.moved = {it->second.moved.x + delta.x, it->second.moved.y + delta.y};
        it->second.place = {it->second.place.x + delta.x, it->second.place.y + delta.y};
    }
}

Point MemoryDisplay::moved(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? Point{0, 0} : it->second.moved;
}

void MemoryDisplay::present(WindowId id, const Surface& picture, std::span<const Rect> damage) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    Surface& screen = it->second.screen;
    // A change of size discards the old pixels, so the damage must then cover the whole picture or
    // the rest stays 0.
    if (screen.width() != picture.width() || screen.height() != picture.height())
        screen = Surface(picture.width(), picture.height(), 0);
    for (const Rect& d : damage) {
        Rect r = d.intersected(picture.bounds());
        for (int y = r.top; y < r.bottom; ++y)
            std::copy(picture.row(y) + r.left, picture.row(y) + r.right, screen.row(y) + r.left);
    }
}

bool MemoryDisplay::waitEvent(Event& event) {
    // The source is asked again until something is queued, so one that returns true without
    // pushing is simply called once more.
    while (pending_.empty())
        if (!source_ || !source_()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

bool MemoryDisplay::pollEvent(Event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

} // namespace kavro::platform::display
