// Pictures as the generator builds them: palette indices in rows top to bottom, and
// the palettes they are written with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavro::artgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

using Palette = std::vector<Rgb>;

// The sixteen base colours, in the order every 16-colour Windows picture uses.
enum Colour : uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};

const Palette& standardPalette();

class IndexedImage {
public:
    IndexedImage() = default;
    IndexedImage(int width, int height, uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    // Writes outside the picture are dropped, so shapes may run over the edge.
    void set(int x, int y, uint8_t value);
    void fillRect(int x, int y, int w, int h, uint8_t value);
    // The same picture turned half a turn, as the lower half of a card shows its upper half.
    IndexedImage rotated180() const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    size_t index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace kavro::artgen
