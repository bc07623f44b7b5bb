/*
 * Keeps a set of pixels as rectangles that never overlap, so the area is a plain sum and no pixel
 * counts twice. Cutting goes through one helper: adding cuts the newcomer by what the region
 * already holds, subtracting cuts what it holds by the given rectangle. The coverage test
 * subtracts the region from the rectangle and looks for a remainder.
 */
#include "base/geometry.h"

namespace kavro::platform {
namespace {

// Appends the parts of `r` that lie outside `cut` (at most four pieces).
void appendDifference(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
    Rect c = r.intersected(cut);
    if (c.empty()) {
        out.push_back(r);
        return;
    }
    // The top and bottom strips take the full width, the side pieces only the height of the cut,
    // so no corner appears twice. Cutting (2, 3, 5, 6) out of (0, 0, 10, 10) gives (0, 0, 10, 3),
    // (0, 6, 10, 10), (0, 3, 2, 6) and (5, 3, 10, 6).
    if (r.top < c.top) out.push_back({r.left, r.top, r.right, c.top});
    if (c.bottom < r.bottom) out.push_back({r.left, c.bottom, r.right, r.bottom});
    if (r.left < c.left) out.push_back({r.left, c.top, c.left, c.bottom});
    if (c.right < r.right) out.push_back({c.right, c.top, r.right, c.bottom});
}

} // namespace

Rect Region::bounds() const {
    Rect b;
    for (const Rect& r : rects_) b = b.united(r);
    return b;
}

void Region::add(const Rect& r) {
    if (r.empty()) return;
    // Most additions meet no rectangle of the region, or fall inside one: no cutting then.
    bool meets = false;
    for (const Rect& have : rects_) {
        if (have.contains(r)) return;
        meets = meets || have.intersects(r);
    }
    if (!meets) {
        rects_.push_back(r);
        return;
    }
    // The stored rectangles stay as they are; only r is cut, by one after another, until what
    // remains is new.
    std::vector<Rect> pieces{r};
    std::vector<Rect> next;
    for (const Rect& have : rects_) {
        if (!have.intersects(r)) continue; // leaves every piece of r whole
        next.clear();
        for (const Rect& p : pieces) appendDifference(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::add(const Region& other) {
    for (const Rect& r : other.rects_) add(r);
}

void Region::subtract(const Rect& r) {
    if (r.empty() || rects_.empty()) return;
    std::vector<Rect> next;
    for (const Rect& have : rects_) appendDifference(have, r, next);
    rects_.swap(next);
}

void Region::subtract(const Region& other) {
    for (const Rect& r : other.rects_) subtract(r);
}

void Region::intersect(const Rect& r) {
    // kept never passes the rectangle being read, so no unread one is overwritten.
    size_t kept = 0; // in place: clipping never adds a rectangle
    for (const Rect& have : rects_) {
        Rect c = have.intersected(r);
        if (!c.empty()) rects_[kept++] = c;
    }
    rects_.resize(kept);
}

void Region::intersect(const Region& other) {
    Region result;
    for (const Rect& mine : rects_)
        for (const Rect& theirs : other.rects_) {
            Rect c = mine.intersected(theirs);
            if (!c.empty()) result.rects_.push_back(c); // both sides disjoint, so pieces are too
        }
    rects_.swap(result.rects_);
}

void Region::translate(int dx, int dy) {
    for (Rect& r : rects_) r = r.translated(dx, dy);
}

bool Region::intersects(const Rect& r) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& have) { return have.intersects(r); });
}

bool Region::contains(Point p) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& have) { return have.contains(p); });
}

bool Region::covers(const Rect& r) const {
    // An empty r makes an empty region and therefore counts as covered.
    Region rest(r);
    rest.subtract(*this);
    return rest.empty();
}

long long Region::area() const {
    long long a = 0;
    // Widened before multiplying, as 70000 x 70000 does not fit an int.
    for (const Rect& r : rects_) a += static_cast<long long>(r.width()) * r.height();
    return a;
}

} // namespace kavro::platform
