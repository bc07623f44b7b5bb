/*
 * Keeps windows and their pictures in memory, so what was presented can be read back. Each window
 * is one map entry; calls with an unknown id change nothing or return null, false, blank or zero.
 * Damaged parts of a presented picture are copied into the entry's stored screen, which the
 * reading methods use. Input passes through one queue, filled at the back and drained from the
 * front.
 */
#include "display/headless/memory_display.h"

#include <algorithm>

namespace kavro::platform::display {

void MemoryDisplay::push(Event e) {
    // Overwrites whatever window the caller set; with no active window the event carries 0, and
    // window ids start at 1.
    e.window = active_;
    pending_.push_back(e);
}

const Surface* MemoryDisplay::screen(WindowId id) const {
    auto it = windows_.find(id);
    // Map entries stay in place as others come and go, so the pointer holds until this window is
    // destroyed.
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
    order_.push_back(id);
    return id;
}

void MemoryDisplay::destroyWindow(WindowId id) {
    windows_.erase(id);
    std::erase(order_, id);
    // No other window takes over here: input pushed before the next setActive carries window 0.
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

void MemoryDisplay::setActive(WindowId id) {
    if (windows_.count(id)) active_ = id;
}

void MemoryDisplay::minimize(WindowId id) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.minimized = true;
}

void MemoryDisplay::moveBy(WindowId id, Point delta) {
    if (auto it = windows_.find(id); it != windows_.end())
        it->second.moved = {it->second.moved.x + delta.x, it->second.moved.y + delta.y};
}

Point MemoryDisplay::moved(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? Point{0, 0} : it->second.moved;
}

void MemoryDisplay::present(WindowId id, const Surface& picture, std::span<const Rect> damage) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    Surface& screen = it->second.screen;
    // After a size change the old pixels are dropped, so whatever the damage leaves out stays 0.
    if (screen.width() != picture.width() || screen.height() != picture.height())
        screen = Surface(picture.width(), picture.height(), 0);
    for (const Rect& d : damage) {
        Rect r = d.intersect(picture.bounds());
        for (int y = r.top; y < r.bottom; ++y)
            std::copy(picture.row(y) + r.left, picture.row(y) + r.right, screen.row(y) + r.left);
    }
}

bool MemoryDisplay::waitEvent(Event& event) {
    // A source that returns true without pushing anything is simply asked again, so it must push
    // sooner or later or this never returns.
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
