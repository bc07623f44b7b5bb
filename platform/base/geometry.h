// Rectangles and regions inside the layer: half-open [left, right) x [top, bottom).
// A verb changes the object (Region::intersect, translate); its past participle returns a
// new value and leaves the object as it is (Rect::intersected, translated, united).
#pragma once

#include <algorithm>
#include <vector>

namespace kavro::platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect ofSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool contains(const Rect& r) const {
        return r.empty() || (r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom);
    }
    bool intersects(const Rect& r) const { return !intersected(r).empty(); }
    Rect intersected(const Rect& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
    }
    Rect united(const Rect& r) const {
        if (empty()) return r;
        if (r.empty()) return *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};

// A set of pixels kept as disjoint rectangles; small by nature (a few damaged areas).
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r) { add(r); }

    bool empty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    Rect bounds() const;
    void clear() { rects_.clear(); }

    void add(const Rect& r); // union; an area already covered adds nothing
    void add(const Region& other);
    void subtract(const Rect& r);
    void subtract(const Region& other);
    void intersect(const Rect& r);
    void intersect(const Region& other);
    void translate(int dx, int dy);

    bool intersects(const Rect& r) const;
    bool contains(Point p) const;
    bool covers(const Rect& r) const; // every pixel of r is in the region
    long long area() const;

private:
    std::vector<Rect> rects_;
};

} // namespace kavro::platform
