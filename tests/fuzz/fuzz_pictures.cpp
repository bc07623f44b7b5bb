// Fuzz target: the picture packer and its reader. A picture made from the input (any size
// up to a few hundred pixels across, at 1, 4, 8 or 24 bits, in runs and single pixels, rows
// repeated and mirrored) is packed as kavro-rc packs bitmaps; packed, every part the input
// names reads as the BMP file gives it. The input itself, read as a compact picture, is
// read without leaving it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "resources/bmp_decoder.h"
#include "resources/compact_picture.h"
#include "tests/platform/resources_test_pictures.h"
#include "tools/rc/compact_bitmaps.h"

namespace {

namespace res = kavro::platform::res;
using kavro::platform::Rect;
using res::testing::Bytes;

class Collected final : public kavro::platform::SpanSink {
    Rect part_;

public:
    explicit Collected(const Rect& part)
        : part_(part), pixels(size_t(part.width()) * size_t(part.height()), 0xDEADBEEF) {}
    void span(int x, int y, int count, const uint32_t* from) override {
        FUZZ_CHECK(count > 0 && part_.contains(Rect{x, y, x + count, y + 1}), "a span outside the part");
        std::copy_n(from, count, pixels.begin() + long(y - part_.top) * part_.width() + (x - part_.left));
    }
    std::vector<uint32_t> pixels;
};

// The picture: its size and depth, a palette, then each row: runs of pixels (a value and a
// length), or an earlier row again, either way round.
Bytes pictureFrom(fuzzsupport::InputReader& in) {
    const int bitsChoice[] = {1, 4, 8, 24};
    const int bits = bitsChoice[in.byte() % 4];
    const int width = 1 + in.word() % 320, height = 1 + in.byte() % 24;
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        const int colours = 1 + in.byte() % (1 << bits);
        for (int i = 0; i < colours; ++i) palette.push_back(uint32_t(in.byte()) * 0x010101u ^ uint32_t(i) << 16);
    }
    std::vector<std::vector<uint32_t>> values;
    for (int y = 0; y < height; ++y) {
        const uint8_t how = in.byte();
        if (y > 0 && how % 4 >= 2) {
            std::vector<uint32_t> again = values[how / 4 % values.size()];
            if (how % 4 == 2) std::reverse(again.begin(), again.end());
            values.push_back(std::move(again));
            continue;
        }
        std::vector<uint32_t> row;
        while (int(row.size()) < width) {
            const uint8_t b = in.byte();
            const uint32_t value = bits <= 8 ? uint32_t(b) % (1u << bits) : uint32_t(b) * 0x0103u;
            const uint8_t length = in.byte(); // half of the runs single pixels, the rest up to 64
            row.insert(row.end(), std::min<size_t>(length < 128 ? 1 : 1 + length % 64, size_t(width) - row.size()),
                       value);
        }
        values.push_back(std::move(row));
    }
    const Bytes rows =
        res::testing::packedRows(width, height, bits, [&](int x, int y) { return values[size_t(y)][size_t(x)]; });
    const uint32_t used = bits <= 8 ? uint32_t(palette.size()) : 0;
    return res::testing::bmpFile(res::testing::dib(width, height, bits, palette, rows, used), palette.size() * 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    fuzzsupport::InputReader in(data, size);
    const Bytes bmp = pictureFrom(in);
    // Packed, not read back as kavro-rc does: a fault shows as a difference, not as the file kept.
    const auto maybe = kavro::rc::packBitmap(bmp);
    auto file = res::checkBmp(bmp.data(), bmp.size());
    FUZZ_CHECK(file.has_value(), "the picture made is not a BMP file");
    if (maybe) {
        const Bytes& packed = *maybe;
        FUZZ_CHECK(kavro::rc::compactBitmap(bmp) == packed, "a packed picture that reads back otherwise");
        auto compact = res::checkCompactPicture(packed.data(), packed.size());
        FUZZ_CHECK(compact && compact->width == file->width && compact->height == file->height &&
                       compact->bitsPerPixel == file->bitsPerPixel,
                   "a packed picture of another size or depth");
        FUZZ_CHECK(packed.size() < bmp.size(), "a packed picture no smaller");
        for (int i = 0; i < 4; ++i) {
            const int left = in.word() % file->width, top = in.byte() % file->height;
            const Rect part{left, top, left + 1 + in.word() % (file->width - left),
                            top + 1 + in.byte() % (file->height - top)};
            Collected fromBmp(part), fromPacked(part);
            FUZZ_CHECK(res::readBmpPart(bmp.data(), bmp.size(), part, fromBmp), "the BMP file unread");
            FUZZ_CHECK(res::readCompactPart(packed.data(), packed.size(), part, fromPacked),
                       "the packed picture unread");
            FUZZ_CHECK(fromPacked.pixels == fromBmp.pixels, "a part read differently packed");
        }
    }

    // The input as a compact picture's bytes, in a buffer of exactly their size.
    Bytes raw(res::kCompactMagic, res::kCompactMagic + 4);
    raw.insert(raw.end(), data, data + size);
    if (auto compact = res::checkCompactPicture(raw.data(), raw.size())) {
        const Rect whole{0, 0, std::min(compact->width, 512), std::min(compact->height, 64)};
        Collected got(whole);
        FUZZ_CHECK(res::readCompactPart(raw.data(), raw.size(), whole, got), "a checked picture unread");
    }
    return 0;
}
