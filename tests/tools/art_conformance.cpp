// Conformance of the generated pictures: the files that both resource compilers read must be
// plain Windows BMP and ICO files of the right sizes and palettes, and the cards must keep the
// frame, the white face, the back's panel and the suit colours the game's drawing relies on.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The pictures are read from the build tree, so they must have been generated before these tests
// run.
const std::string kArtDir = std::string(KAVRO_BINARY_DIR) + "/resources/art/";

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGrey{192, 192, 192};

// The order counts: palettes are compared entry by entry, and the court card test picks colours by
// position, 9 for red, 11 for yellow and 12 for blue.
const std::array<Rgb, 16> kStandard = {{{0, 0, 0},
                                        {128, 0, 0},
                                        {0, 128, 0},
                                        {128, 128, 0},
                                        {0, 0, 128},
                                        {128, 0, 128},
                                        {0, 128, 128},
                                        {192, 192, 192},
                                        {128, 128, 128},
                                        {255, 0, 0},
                                        {0, 255, 0},
                                        {255, 255, 0},
                                        {0, 0, 255},
                                        {255, 0, 255},
                                        {0, 255, 255},
                                        {255, 255, 255}}};

// A file that cannot be opened gives an empty vector, which the callers catch through their size
// checks.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shift binds tighter than the OR, so the bytes 0x36 0x02 give 0x0236. at() throws beyond the
// end, which turns a truncated file into a failed test instead of a stray read.
uint32_t le16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b.at(at) | b.at(at + 1) << 8); }
uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

// A decoded picture: palette indices top to bottom.
struct Picture {
    int width = 0, height = 0, bits = 0;
    std::vector<Rgb> palette;
    std::vector<uint8_t> index;
    // Both lookups are checked: a pixel past the data or an index past the palette throws.
    Rgb at(int x, int y) const { return palette.at(index.at(size_t(y) * size_t(width) + size_t(x))); }
};

// Reads the BITMAPINFOHEADER at `header`, its palette and `rows` bottom-up rows of pixels.
// Every header field the resource compilers look at is checked on the way.
Picture decodeDib(const std::vector<uint8_t>& b, size_t header, size_t pixels, int rows) {
    // The checks here are EXPECT because ASSERT needs a void function; decoding therefore goes on
    // after a failed field. The row count comes from the caller, since an icon's height field also
    // counts its mask.
    Picture p;
    EXPECT_EQ(le32(b, header), 40u) << "BITMAPINFOHEADER size";
    p.width = int(le32(b, header + 4));
    p.bits = int(le16(b, header + 14));
    EXPECT_EQ(le16(b, header + 12), 1u) << "planes";
    EXPECT_EQ(le32(b, header + 16), 0u) << "uncompressed";
    // A zero in this field stands for the full palette, 2 to the power of the depth: 16 entries at
    // 4 bits, 256 at 8.
    const size_t colours = le32(b, header + 32) ? le32(b, header + 32) : size_t(1) << p.bits;
    EXPECT_EQ(colours, size_t(1) << p.bits) << "full palette";
    for (size_t i = 0; i < colours; ++i) {
        // Each palette entry takes four bytes in the order blue, green, red, reserved, hence the
        // reversed reading below.
        const size_t at = header + 40 + 4 * i;
        p.palette.push_back({b.at(at + 2), b.at(at + 1), b.at(at)});
    }
    EXPECT_EQ(pixels, header + 40 + 4 * colours) << "pixels follow the palette";
    p.height = rows;
    // Rows are padded to whole 32-bit words: a card of 49 pixels at 4 bits has 196 bits, (196 +
    // 31) / 32 = 7 words, so 28 bytes.
    const size_t stride = size_t((p.width * p.bits + 31) / 32 * 4);
    p.index.resize(size_t(p.width) * size_t(rows));
    for (int y = 0; y < rows; ++y) {
        const size_t row = pixels + size_t(rows - 1 - y) * stride; // bottom-up
        for (int x = 0; x < p.width; ++x) {
            // At 4 bits two pixels share a byte, the left one in the high half: x = 5 reads byte
            // 20 / 8 = 2 and, being odd, its low half. Only 8 bits is told apart from this, so no
            // other depth is decoded.
            const uint8_t byte = b.at(row + size_t(x * p.bits / 8));
            p.index[size_t(y) * size_t(p.width) + size_t(x)] =
                p.bits == 8 ? byte : uint8_t(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
        }
    }
    return p;
}

Picture loadBmp(const std::string& name) {
    const std::vector<uint8_t> b = readFile(kArtDir + name);
    // 54 bytes are the 14 of the file header and the 40 of the info header. The empty picture
    // returned on failure has width 0, so the callers' ASSERT on the width stops them before they
    // read pixels.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << name << " is missing or not a BMP file; build the kavro_art target first";
        return {};
    }
    EXPECT_EQ(le32(b, 2), b.size()) << name << ": file size field";
    // The height is a signed field, and a negative one would mean rows stored top-down; the cast
    // keeps the sign so that the next check can see it.
    const int height = int(int32_t(le32(b, 22)));
    EXPECT_GT(height, 0) << name << ": rows stored bottom-up";
    // The info header follows the 14-byte file header. A card's pixels start at 14 + 40 + 64 =
    // 118, and 67 rows of 28 bytes bring the file to 1994 bytes.
    Picture p = decodeDib(b, 14, le32(b, 10), height);
    const size_t stride = size_t((p.width * p.bits + 31) / 32 * 4);
    EXPECT_EQ(b.size(), le32(b, 10) + stride * size_t(height)) << name << ": rows padded to four bytes";
    return p;
}

std::string cardName(int id) { return id < 0 ? "card_back.bmp" : "card_" + std::to_string(id) + ".bmp"; }

// ---- Files, sizes, depths and palettes ----

struct FileCase {
    std::string name;
    int width, height, bits;
};

std::vector<FileCase> allPictures() {
    std::vector<FileCase> cases;
    // The range starts at -1 to take in the card back, which has the same size and depth as the 52
    // faces.
    for (int id = -1; id < 52; ++id) cases.push_back({cardName(id), 49, 67, 4});
    cases.push_back({"banner.bmp", 506, 97, 8});
    cases.push_back({"title.bmp", 208, 95, 8});
    return cases;
}

TEST(ArtFiles, SizesDepthsAndPalettes) {
    for (const FileCase& c : allPictures()) {
        SCOPED_TRACE(c.name);
        const Picture p = loadBmp(c.name);
        // These stop the test at the first wrong picture, while the palette check below lets it go
        // on to the next.
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        ASSERT_EQ(p.bits, c.bits);
        if (c.bits == 4) {
            EXPECT_TRUE(std::equal(kStandard.begin(), kStandard.end(), p.palette.begin()));
        }
    }
}

TEST(ArtFiles, DialogPicturesSitOnLightGreyWithBlackPinkAndBlue) {
    for (const char* name : {"banner.bmp", "title.bmp"}) {
        SCOPED_TRACE(name);
        const Picture p = loadBmp(name);
        ASSERT_EQ(p.palette.size(), 256u);
        int black = 0, pinkish = 0, bluish = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Rgb c = p.at(x, y);
                black += c == kBlack;
                // Wide thresholds accept shades: (255, 128, 192) counts as pink and (0, 0, 255) as
                // blue. White is kept out of the pinks by its green and out of the blues by its
                // red.
                pinkish += c.r > 220 && c.b > 140 && c.g < 170;
                bluish += c.b > 220 && c.r < 90;
            }
        for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
            EXPECT_EQ(p.at(x, y), kGrey) << "corner " << x << "," << y;
        EXPECT_GT(black, 300);
        EXPECT_GT(pinkish, 100);
        EXPECT_GT(bluish, 100);
    }
}

// ---- The cards ----

bool onFrame(int x, int y) { return x == 0 || y == 0 || x == 48 || y == 66; }
// The four corner pixels also satisfy onFrame, so the frame test must ask this to know which of
// its pixels are white.
bool isCorner(int x, int y) { return (x == 0 || x == 48) && (y == 0 || y == 66); }

TEST(ArtCards, BlackFrameWithWhiteCorners) {
    for (int id = -1; id < 52; ++id) {
        SCOPED_TRACE(cardName(id));
        const Picture p = loadBmp(cardName(id));
        ASSERT_EQ(p.width, 49);
        for (int y = 0; y < 67; ++y)
            for (int x = 0; x < 49; ++x)
                if (onFrame(x, y)) {
                    ASSERT_EQ(p.at(x, y), isCorner(x, y) ? kWhite : kBlack) << x << "," << y;
                }
    }
}

// The index corners: where the rank and its small pip stand, top-left and turned bottom-right.
bool inIndex(int x, int y) { return (x <= 7 && y <= 19) || (x >= 41 && y >= 47); }

struct FaceCase {
    int suit; // 1 spades, 2 hearts, 3 diamonds, 4 clubs
    Rgb ink;
};
const FaceCase kSuits[] = {{1, kBlack}, {2, kRed}, {3, kRed}, {4, kBlack}};

TEST(ArtCards, FacesAreWhiteWithTheSuitsInk) {
    for (const FaceCase& suit : kSuits)
        for (int rank = 1; rank <= 13; ++rank) {
            // Ids run suit by suit from 0: the queen of hearts, suit 2 and rank 12, is 13 * 1 + 12
            // - 1 = 24.
            const int id = 13 * (suit.suit - 1) + rank - 1;
            SCOPED_TRACE(cardName(id));
            const Picture p = loadBmp(cardName(id));
            ASSERT_EQ(p.width, 49);
            int white = 0, ink = 0;
            for (int y = 1; y < 66; ++y)
                for (int x = 1; x < 48; ++x) {
                    const Rgb c = p.at(x, y);
                    white += c == kWhite;
                    // The index and, on number cards and aces, every mark is in the suit's ink.
                    if (inIndex(x, y) || rank <= 10) {
                        // On court cards only the index corners reach this point, so the ink count
                        // below must be met by the index alone; elsewhere the pips add to it.
                        ASSERT_TRUE(c == kWhite || c == suit.ink) << x << "," << y;
                        ink += c == suit.ink;
                    }
                }
            // A margin of pure white inside the frame, so the shading of a marked card shows.
            for (int i = 1; i < 48; ++i) ASSERT_EQ(p.at(i, 1), kWhite) << "row 1, x " << i;
            for (int i = 1; i < 66; ++i)
                ASSERT_TRUE(p.at(1, i) == kWhite && p.at(47, i) == kWhite) << "column 1 or 47, y " << i;
            EXPECT_GT(ink, 20) << "the index at least";
            // The inside of the frame has 47 * 65 = 3055 pixels. Number cards need more than 2291
            // of them white, court cards more than 1018.
            EXPECT_GT(white, rank <= 10 ? 47 * 65 * 3 / 4 : 47 * 65 / 3);
        }
}

TEST(ArtCards, CourtCardsArePicturesNotLetters) {
    // These are the ids whose remainder by 13 is 10, 11 or 12: jack, queen and king of each suit.
    for (int id : {10, 11, 12, 23, 24, 25, 36, 37, 38, 49, 50, 51}) {
        SCOPED_TRACE(cardName(id));
        const Picture p = loadBmp(cardName(id));
        ASSERT_EQ(p.width, 49);
        std::array<int, 16> used{};
        // Counts palette positions rather than colours. The array has 16 places because a 4-bit
        // index cannot exceed 15.
        for (uint8_t v : p.index) ++used[v];
        // A figure in colour: yellow, red and blue all appear in quantity.
        EXPECT_GT(used[11], 40) << "yellow";
        EXPECT_GT(used[9], 40) << "red";
        EXPECT_GT(used[12], 40) << "blue";
    }
}

// Rows where the lower half need not repeat the upper half turned: pips on the middle row
// stand upright, as do the Ace's pip and the 7's extra pip.
bool uprightBand(int rank, int y) {
    // Both bands are centred on row 33, the middle of 0 to 66: 14 + 52 and 28 + 38 are each 66.
    // Ranks 2, 4 and 10 and the court cards fall to the default and must match everywhere.
    switch (rank) {
    case 1:
        return true;
    case 7:
        return y >= 14 && y <= 52;
    case 3:
    case 5:
    case 6:
    case 8:
    case 9:
        return y >= 28 && y <= 38;
    default:
        return false;
    }
}

TEST(ArtCards, LowerHalfIsTheUpperHalfTurned) {
    for (int id = 0; id < 52; ++id) {
        const int rank = id % 13 + 1;
        SCOPED_TRACE(cardName(id));
        const Picture p = loadBmp(cardName(id));
        ASSERT_EQ(p.width, 49);
        for (int y = 0; y < 67; ++y)
            for (int x = 0; x < 49; ++x)
                if (inIndex(x, y) || !(uprightBand(rank, y) || uprightBand(rank, 66 - y))) {
                    // A half turn takes (x, y) to (48 - x, 66 - y), so the top-left index lands on
                    // the bottom-right one: (7, 19) goes to (41, 47). The index is compared on
                    // every card, even on an Ace, whose whole face counts as upright.
                    ASSERT_EQ(p.at(x, y), p.at(48 - x, 66 - y)) << x << "," << y;
                }
    }
}

// The pips of number cards and Aces stand symmetric about the card's middle column.
TEST(ArtCards, PipLayoutsAreSymmetricSideToSide) {
    for (int id = 0; id < 52; ++id) {
        // Leaves out the court cards, whose figures need not mirror.
        if (id % 13 >= 10) continue;
        SCOPED_TRACE(cardName(id));
        const Picture p = loadBmp(cardName(id));
        ASSERT_EQ(p.width, 49);
        for (int y = 0; y < 67; ++y)
            for (int x = 0; x < 49; ++x)
                if (!inIndex(x, y) && !inIndex(48 - x, y)) {
                    // A pixel is compared only when its mirror is outside the index too; otherwise
                    // the blank top-right area would be held against the rank at the top left.
                    ASSERT_EQ(p.at(x, y), p.at(48 - x, y)) << x << "," << y;
                }
    }
}

// Pips are counted as separate patches of ink outside the index corners; touching pips would
// merge into one and show as a wrong count.
int countPatches(const Picture& p, Rgb ink) {
    // The flags are addressed with a fixed row length of 49, so the picture must be 49 wide; the
    // caller asserts that first.
    std::vector<bool> seen(p.index.size(), false);
    int patches = 0;
    // Rows 1 to 65 and columns 1 to 47 leave out the frame, whose black would count as one more
    // patch for spades and clubs.
    for (int y0 = 1; y0 < 66; ++y0)
        for (int x0 = 1; x0 < 48; ++x0) {
            if (seen[size_t(y0) * 49 + size_t(x0)] || inIndex(x0, y0) || !(p.at(x0, y0) == ink)) continue;
            ++patches;
            // Flood fill with its own stack instead of recursion. A pixel is marked when it is
            // pushed, not when it is popped, so none is pushed twice.
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[size_t(y0) * 49 + size_t(x0)] = true;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // All eight neighbours are followed, so pips that touch only at a diagonal
                        // still merge into one patch.
                        if (nx < 1 || ny < 1 || nx > 47 || ny > 65 || inIndex(nx, ny)) continue;
                        const size_t at = size_t(ny) * 49 + size_t(nx);
                        if (!seen[at] && p.at(nx, ny) == ink) {
                            seen[at] = true;
                            todo.push_back({nx, ny});
                        }
                    }
            }
        }
    return patches;
}

TEST(ArtCards, NumberCardsCarryAsManyPipsAsTheirRank) {
    for (const FaceCase& suit : kSuits)
        for (int rank = 1; rank <= 10; ++rank) {
            const int id = 13 * (suit.suit - 1) + rank - 1;
            SCOPED_TRACE(cardName(id));
            const Picture p = loadBmp(cardName(id));
            ASSERT_EQ(p.width, 49);
            EXPECT_EQ(countPatches(p, suit.ink), rank);
        }
}

TEST(ArtCards, BackHasTheFramedPanelOnACrossedRedField) {
    const Picture p = loadBmp("card_back.bmp");
    ASSERT_EQ(p.width, 49);
    int red = 0, white = 0;
    for (int y = 1; y < 66; ++y)
        for (int x = 1; x < 48; ++x) {
            // The panel is 24 by 20 pixels and its inside 20 by 16, which leaves a black border
            // two pixels thick. The inside is tested first below because its pixels belong to the
            // panel as well.
            const bool panel = x >= 12 && x <= 35 && y >= 23 && y <= 42;
            const bool inside = x >= 14 && x <= 33 && y >= 25 && y <= 40;
            const Rgb c = p.at(x, y);
            if (inside) {
                ASSERT_EQ(c, kWhite) << x << "," << y;
            } else if (panel) {
                ASSERT_EQ(c, kBlack) << x << "," << y;
            } else {
                ASSERT_TRUE(c == kRed || c == kWhite) << x << "," << y;
                red += c == kRed;
                white += c == kWhite;
            }
        }
    // The two counts cover only the field around the panel, so the panel's white cannot tip the
    // comparison.
    EXPECT_GT(red, white) << "a red field";
    EXPECT_GT(white, 200) << "with white crosses";
}

// ---- The icon and the desktop pictures ----

TEST(ArtIcon, OneSixteenColourImageWithItsMask) {
    const std::vector<uint8_t> b = readFile(kArtDir + "kavro.ico");
    // 22 bytes are the 6-byte icon header and one 16-byte directory entry; everything read before
    // the image itself lies within them.
    ASSERT_GE(b.size(), 22u) << "build the kavro_art target first";
    EXPECT_EQ(le16(b, 0), 0u);
    EXPECT_EQ(le16(b, 2), 1u) << "an icon";
    ASSERT_EQ(le16(b, 4), 1u) << "one image";
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16) << "colour count";
    EXPECT_EQ(le16(b, 12), 4u) << "bits per pixel";
    const size_t bytes = le32(b, 14), offset = le32(b, 18);
    // The image must end exactly at the end of the file, which also bounds the reads that follow.
    ASSERT_EQ(offset + bytes, b.size());
    EXPECT_EQ(le32(b, offset + 8), 64u) << "height counts image and mask";
    // The pixels start after 40 bytes of header and 16 palette entries of 4 bytes. 32 rows are
    // passed explicitly because the height field says 64.
    const Picture colour = decodeDib(b, offset, offset + 40 + 64, 32);
    ASSERT_EQ(colour.width, 32);
    EXPECT_TRUE(std::equal(kStandard.begin(), kStandard.end(), colour.palette.begin()));
    // A row of 32 pixels at 4 bits is 16 bytes, so the mask starts 512 bytes after the pixels. At
    // one bit a pixel it has 4 bytes a row, 128 in all, and the image totals 744 bytes.
    const size_t mask = offset + 40 + 64 + 16 * 32;
    ASSERT_EQ(mask + 4 * 32, b.size());
    int clear = 0, yellow = 0, red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Mask rows are bottom-up too, with the leftmost pixel in the highest bit: x = 10 is
            // byte 1, bit 0x80 >> 2 = 0x20. A set bit means transparent.
            const bool transparent = b[mask + size_t(31 - y) * 4 + size_t(x / 8)] & (0x80 >> (x % 8));
            if (transparent) {
                ++clear;
                // Icons are drawn by masking the screen and then XORing the image onto it, so any
                // colour but black here would tint the background.
                EXPECT_EQ(colour.at(x, y), kBlack) << "transparent pixels are black in the image";
            }
            yellow += !transparent && colour.at(x, y) == Rgb{255, 255, 0};
            red += !transparent && colour.at(x, y) == kRed;
        }
    EXPECT_GT(clear, 100);
    EXPECT_GT(yellow, 150) << "the pyramid's bricks";
    EXPECT_GT(red, 5) << "the card's pip";
}

TEST(ArtIcon, DesktopPicturesArePngsOfTheirSize) {
    for (int size : {48, 256}) {
        const std::vector<uint8_t> b = readFile(kArtDir + "kavro-" + std::to_string(size) + ".png");
        // 33 bytes are the 8-byte PNG signature and the complete IHDR chunk of 25, enough for
        // every index used below.
        ASSERT_GE(b.size(), 33u) << "build the kavro_art target first";
        EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
        // PNG numbers are big-endian, unlike those of BMP and ICO: 0 0 1 0 is 256. The width is at
        // offset 16 and the height at 20.
        auto be32 = [&](size_t at) { return uint32_t(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]); };
        EXPECT_EQ(be32(16), uint32_t(size));
        EXPECT_EQ(be32(20), uint32_t(size));
    }
}

} // namespace
