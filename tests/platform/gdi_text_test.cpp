// Text: the fonts' sizes against what the program's texts need, DrawTextA's layout,
// background modes, colours and mnemonic prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/codepage.h"
#include "gdi/font_library.h"
#include "gdi/fonts.h"
#include "gdi/style.h"
#include "gdi_fixture.h"

using namespace kavro::platform;
using namespace kavro::platform::gdi;
using kavro::platform::gdi::testing::GdiTest;
using kavro::platform::gdi::testing::kBackdrop;

namespace {

int width(HFONT font, const char* text) { return textWidth(font, text, static_cast<int>(std::strlen(text))); }

// Dialog units at the 6 x 13 base units: 1.5 pixels across, 13/8 down.
int acrossDu(int du) { return du * 6 / 4; }
int downDu(int du) { return du * 13 / 8; }

TEST(DialogFont, EveryTemplateTextFitsItsControl) {
    HFONT font = dialogFont("MS Sans Serif", 8);
    // The stand-in face, named when the build machine lacked the one this was measured with.
    const FontFace& face = dialogFace("MS Sans Serif", 8, false);
    SCOPED_TRACE(std::string(face.family()) + " at " + std::to_string(face.pixelSize()) + " px");
    struct Case {
        const char* text;
        int widthDu;
    };
    const Case statics[] = {
        {"Presents", 28},
        {"Version 1.0", 36},
        {"Your Score is on of the ten best!", 102},
        {"Enter your name:", 54},
        {"Name", 20},
        {"Date", 16},
        {"Score", 20},
        // The longest date and score a column can show.
        {"12/31/65535", 56},
        {"-32768", 41},
    };
    for (const Case& c : statics)
        EXPECT_LE(width(font, c.text), acrossDu(c.widthDu))
            << '"' << c.text << "\" in " << acrossDu(c.widthDu) << " px";
    // Button labels are centred inside the button's frame.
    const Case buttons[] = {{"Clear Low Scores", 76}, {"About Kavro", 90}, {"Help", 90}, {"OK", 50}};
    for (const Case& c : buttons) {
        RECT label = style::buttonLabelRect(RECT{0, 0, acrossDu(c.widthDu), downDu(14)}, style::ButtonState{});
        EXPECT_LE(width(font, c.text), label.right - label.left) << c.text;
        EXPECT_LE(fontHeight(font), label.bottom - label.top) << c.text;
    }
    // One line in an 8-unit static; ten lines in the 80-unit score columns.
    EXPECT_LE(fontHeight(font), downDu(8));
    EXPECT_LE(10 * fontHeight(font), downDu(80));
}

TEST_F(GdiTest, TheRuleTextsWrapIntoTheirControls) {
    SelectObject(hdc, dialogFont("MS Sans Serif", 8));
    const int line = fontHeight(dialogFont("MS Sans Serif", 8));
    struct Case {
        const char* text;
        int widthDu, heightDu;
        int lines;
    };
    const Case cases[] = {
        {"To play, turn over cards for the deck.  Play cards off the pyramid that are either one higher or one "
         "lower in value than the card you turned over, but only if no other pyramid card is on top of the card "
         "you want to play.",
         340, 17, 2},
        {"Continue to play until either you run out of cards in the deck or the pyramid has been cleared.", 345, 13, 1},
    };
    for (const Case& c : cases) {
        RECT r{0, 0, acrossDu(c.widthDu), downDu(c.heightDu)};
        int height = DrawTextA(hdc, c.text, -1, &r, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_EQ(height, c.lines * line) << c.text;
        EXPECT_LE(height, downDu(c.heightDu)) << c.text;
        EXPECT_LE(r.right, acrossDu(c.widthDu)) << c.text;
    }
}

TEST(SystemFont, HoldsTheScoreLineInTheScoreArea) {
    HFONT font = systemFont();
    EXPECT_LE(fontHeight(font), 16);
    for (const char* line : {"Score: -23", "Score: -24", "Score: 28"}) EXPECT_LE(width(font, line), 70) << line;
    // A classic bold look: wider than the dialog face at the same text.
    EXPECT_GT(width(font, "Score"), width(dialogFont("MS Sans Serif", 8), "Score"));
}

TEST(Fonts, AFaceOrSizeNotBakedGetsTheNearestBakedOne) {
    // A face name nobody baked gets the stand-in, as "MS Sans Serif" does.
    EXPECT_EQ(dialogFont("No Such Face At All", 8), dialogFont("MS Sans Serif", 8));
    EXPECT_EQ(dialogFont("MS Sans Serif", 8), dialogFont("MS Sans Serif", 8));
    EXPECT_NE(dialogFont("MS Sans Serif", 8, true), dialogFont("MS Sans Serif", 8, false));
    EXPECT_GT(width(dialogFont("MS Sans Serif", 8, true), "Kavro"), width(dialogFont("MS Sans Serif", 8), "Kavro"));
    // Sizes out of the baked ones, and out of range, keep the weight and take the nearest size.
    for (int points : {1, 7, 12, 72, 1000}) {
        EXPECT_EQ(dialogFace("MS Sans Serif", points, false).bold(), false) << points;
        EXPECT_EQ(dialogFace("MS Sans Serif", points, true).bold(), true) << points;
    }
    EXPECT_EQ(&dialogFace("MS Sans Serif", 7, false), &dialogFace("MS Sans Serif", 8, false));
    EXPECT_EQ(&dialogFace("MS Sans Serif", 10, true), &systemFace()); // 13 px: the 12-pixel bold
}

TEST(Fonts, TheNearestBakedFontIsOfTheFamilyThenTheWeightThenTheSize) {
    const RasterFont fonts[] = {
        {"Sans", false, 10, 8, 2, nullptr, nullptr, ""},
        {"Sans", true, 10, 8, 2, nullptr, nullptr, ""},
        {"Sans", true, 14, 11, 3, nullptr, nullptr, ""},
        {"Mono", false, 12, 10, 2, nullptr, nullptr, ""},
    };
    struct Case {
        const char* family;
        bool bold;
        int pixelSize;
        size_t expected;
    } cases[] = {
        {"Sans", true, 10, 1},   {"sans", false, 10, 0}, // the exact one, the name in any case
        {"Sans", false, 14, 0},                          // the weight before the size
        {"Sans", true, 12, 1},                           // two as near: the smaller
        {"Sans", true, 13, 2},   {"Sans", true, 40, 2},
        {"Sans", true, -5, 1},   {"Mono", true, 10, 3}, // the family before all
        {"Serif", false, 12, 3},                        // no family of the name: the weight, then the size
        {"", true, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestFont(fonts, c.family, c.bold, c.pixelSize), c.expected)
            << c.family << (c.bold ? " bold " : " ") << c.pixelSize;
}

TEST(CodePage, MapsTheWindowsOnlyBytesAndPassesLatin1Through) {
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    const Case cases[] = {{0x41, 0x41},   {0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160},
                          {0x93, 0x201C}, {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081},
                          {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const Case& c : cases) EXPECT_EQ(unicodeFromCp1252(c.byte), c.unicode) << int(c.byte);
}

class Text : public GdiTest {
protected:
    void clear() { std::fill(picture.data(), picture.data() + size_t(picture.width()) * picture.height(), kBackdrop); }
    // The box of pixels that differ from the backdrop, or an empty one.
    Rect inked() const {
        Rect box{picture.width(), picture.height(), 0, 0};
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.at(x, y) != kBackdrop)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        return box;
    }
    SIZE extent(const char* text) {
        SIZE s{};
        GetTextExtentPoint32A(hdc, text, static_cast<int>(std::strlen(text)), &s);
        return s;
    }
};

TEST_F(Text, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    SetBkColor(hdc, RGB(192, 192, 192));
    ASSERT_TRUE(TextOutA(hdc, 5, 5, "Score: 9", 8));
    SIZE s = extent("Score: 9");
    EXPECT_EQ(inked(), Rect::ofSize(5, 5, s.cx, s.cy));
    EXPECT_EQ(s.cy, fontHeight(systemFont()));
    // The cell's corner is background; full-coverage ink is exactly the text colour.
    EXPECT_EQ(at(5, 5), 0xC0C0C0u);
    int black = 0;
    for (int y = 5; y < 5 + s.cy; ++y)
        for (int x = 5; x < 5 + s.cx; ++x) black += at(x, y) == 0;
    EXPECT_GT(black, 20);
}

TEST_F(Text, TransparentTextLeavesTheBackgroundAndUsesTheTextColour) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 0, 0));
    TextOutA(hdc, 5, 5, "Hi", 2);
    SIZE s = extent("Hi");
    Rect cell = Rect::ofSize(5, 5, s.cx, s.cy);
    EXPECT_TRUE(cell.contains(inked()));
    EXPECT_LT(changedIn(cell), s.cx * s.cy);
    EXPECT_EQ(at(cell.left, cell.top), kBackdrop);             // above the capitals
    EXPECT_EQ(at(cell.right - 1, cell.bottom - 1), kBackdrop); // below the baseline
    int red = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) red += at(x, y) == 0xFF0000u;
    EXPECT_GT(red, 10); // the stems of H
}

TEST_F(Text, DrawTextCentresOneLineAcrossAndDown) {
    RECT r{0, 0, 49, 67};
    int height = DrawTextA(hdc, "24", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SIZE s = extent("24");
    Rect cell = Rect::ofSize((49 - s.cx) / 2, (67 - s.cy) / 2, s.cx, s.cy);
    EXPECT_EQ(inked(), cell);
    EXPECT_EQ(height, cell.bottom); // with DT_VCENTER: from the top to the text's bottom

    close();
    picture = Surface(80, 60, kBackdrop);
    open();
    r = RECT{10, 0, 70, 20};
    EXPECT_EQ(DrawTextA(hdc, "24", 2, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM), 20);
    EXPECT_EQ(inked(), Rect::ofSize(70 - s.cx, 20 - s.cy, s.cx, s.cy));
}

TEST_F(Text, DrawTextBreaksLinesAndMeasuresThem) {
    const int line = fontHeight(systemFont());
    const int one = extent("one").cx, two = extent("two").cx, three = extent("three").cx;
    const int oneTwo = extent("one two").cx, aaa = extent("aaa").cx;
    struct Case {
        const char* text;
        UINT format;
        int width;
        int lines;
        int widest;
    };
    const Case cases[] = {
        {"one two three", DT_WORDBREAK, oneTwo + 1, 2, oneTwo},
        {"one two three", DT_WORDBREAK, oneTwo - 1, 3, three},       // breaks at every space
        {"aaaaaaa", DT_WORDBREAK, aaa, 3, aaa},                      // a word wider than the line breaks
        {"a aaaaaaa", DT_WORDBREAK, aaa, 4, aaa},                    // on a line of its own first
        {"aaa", DT_WORDBREAK, 1, 3, extent("a").cx},                 // a character a line at least
        {"one   two", DT_WORDBREAK, one + 1, 2, std::max(one, two)}, // spaces at a break are dropped
        {"one two three", 0, 5, 1, extent("one two three").cx},      // no wrapping without DT_WORDBREAK
        {"one\rtwo\nthree\r\nfour", 0, 1000, 4, three},
        {"one\r\r", 0, 1000, 2, one}, // a final break opens no line
        {"one\rtwo", DT_SINGLELINE, 1000, 1, extent("one\rtwo").cx},
    };
    for (const Case& c : cases) {
        RECT r{3, 4, 3 + c.width, 5};
        int height = DrawTextA(hdc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, c.lines * line) << c.text;
        EXPECT_EQ(r.bottom, 4 + c.lines * line) << c.text;
        EXPECT_EQ(r.right, 3 + c.widest) << c.text;
        EXPECT_EQ(r.left, 3);
    }
    EXPECT_EQ(changedIn(picture.bounds()), 0); // measuring draws nothing
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawTextA(hdc, "", -1, &r, DT_CALCRECT), 0);
    EXPECT_EQ(r.right, 0);
}

TEST_F(Text, WrappedLinesAreDrawnOneUnderTheOther) {
    const int line = fontHeight(systemFont());
    RECT r{0, 0, extent("one").cx + 2, 60};
    EXPECT_EQ(DrawTextA(hdc, "one two", -1, &r, DT_WORDBREAK), 2 * line);
    EXPECT_EQ(inked().top, 0);
    EXPECT_EQ(inked().bottom, 2 * line);
    EXPECT_EQ(inked().right, std::max(extent("one").cx, extent("two").cx));
}

TEST_F(Text, PrefixesUnderlineTheNextCharacterUnlessTurnedOff) {
    SelectObject(hdc, dialogFont("MS Sans Serif", 8));
    const char* text = "&File";
    RECT measured{0, 0, 100, 100};
    DrawTextA(hdc, text, -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(measured.right, extent("File").cx);
    RECT literal{0, 0, 100, 100};
    DrawTextA(hdc, "A&&B", -1, &literal, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(literal.right, extent("A&B").cx);
    RECT plain{0, 0, 100, 100};
    DrawTextA(hdc, text, -1, &plain, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(plain.right, extent("&File").cx);

    // The underline: a full row of ink under the F, one pixel below the baseline.
    SetBkMode(hdc, TRANSPARENT);
    RECT r{0, 0, 100, 30};
    DrawTextA(hdc, text, -1, &r, DT_SINGLELINE);
    Surface marked = picture;
    picture = Surface(80, 60, kBackdrop);
    DrawTextA(hdc, "File", -1, &r, DT_SINGLELINE);
    int differentRows = 0, underlineRow = -1;
    for (int y = 0; y < picture.height(); ++y) {
        bool differs = false;
        for (int x = 0; x < picture.width(); ++x) differs |= marked.at(x, y) != picture.at(x, y);
        if (differs) {
            ++differentRows;
            underlineRow = y;
        }
    }
    ASSERT_EQ(differentRows, 1);
    const int f = extent("F").cx;
    for (int x = 0; x < f; ++x) EXPECT_EQ(marked.at(x, underlineRow), 0u) << x;
    EXPECT_EQ(marked.at(f, underlineRow), picture.at(f, underlineRow));
    EXPECT_LT(underlineRow, fontHeight(dialogFont("MS Sans Serif", 8)));
}

TEST_F(Text, DrawTextClipsToItsRectangleUnlessToldNot) {
    RECT r{10, 10, 14, 14};
    DrawTextA(hdc, "Wide text", -1, &r, DT_SINGLELINE);
    EXPECT_TRUE((Rect{10, 10, 14, 14}).contains(inked()));
    EXPECT_GT(changedIn(picture.bounds()), 0);
    DrawTextA(hdc, "Wide text", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(inked().right, 30);
}

TEST_F(Text, EightBitTextUsesTheWindowsCodePage) {
    // é and the euro sign have glyphs; a control character takes no room.
    EXPECT_GT(extent("\xE9").cx, 0);
    EXPECT_GT(extent("\x80").cx, 0);
    EXPECT_EQ(extent("\x01").cx, 0);
    SetBkMode(hdc, TRANSPARENT);
    TextOutA(hdc, 0, 0, "\x80", 1);
    EXPECT_GT(changedIn(picture.bounds()), 5);
}

// The faces the layer draws with, as a program selects them.
struct NamedFont {
    const char* name;
    HFONT font;
};
std::vector<NamedFont> everyFont() {
    return {{"system", systemFont()},
            {"dialog", dialogFont("MS Sans Serif", 8)},
            {"dialog bold", dialogFont("MS Sans Serif", 8, true)},
            {"fixed", reinterpret_cast<HFONT>(GetStockObject(OEM_FIXED_FONT))}};
}

TEST_F(Text, EveryFontInksWhollyInTheTextColourOrNotAtAll) {
    // Black and white glyphs: enlarged, no pixel of a grey edge blurs them.
    picture = Surface(300, 40, kBackdrop);
    open();
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 0, 0));
    for (const NamedFont& f : everyFont()) {
        SelectObject(hdc, f.font);
        for (int first = 0x20; first < 0x100; first += 32) {
            clear();
            char run[32];
            for (int i = 0; i < 32; ++i) run[i] = static_cast<char>(first + i);
            TextOutA(hdc, 2, 2, run, 32);
            int ink = 0, other = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    uint32_t p = picture.at(x, y);
                    ink += p == 0xFF0000u;
                    other += p != 0xFF0000u && p != kBackdrop;
                }
            EXPECT_GT(ink, 32) << f.name << " from " << first;
            EXPECT_EQ(other, 0) << f.name << " from " << first;
        }
    }
}

TEST_F(Text, TheBoldDialogFontIsVisiblyHeavier) {
    // Its stems are two pixels where the regular face's are one, so a caption reads as bold.
    auto ink = [&](HFONT font, const char* text) {
        clear();
        SelectObject(hdc, font);
        SetBkMode(hdc, TRANSPARENT);
        TextOutA(hdc, 2, 2, text, static_cast<int>(std::strlen(text)));
        return changedIn(picture.bounds());
    };
    HFONT regular = dialogFont("MS Sans Serif", 8), bold = dialogFont("MS Sans Serif", 8, true);
    EXPECT_GE(ink(bold, "Low Scores"), ink(regular, "Low Scores") * 3 / 2);
    auto stem = [&](HFONT font) { // the ink across the middle of an l
        ink(font, "l");
        Rect box = inked();
        int across = 0;
        for (int x = box.left; x < box.right; ++x) across += at(x, (box.top + box.bottom) / 2) != kBackdrop;
        return across;
    };
    EXPECT_EQ(stem(regular), 1);
    EXPECT_EQ(stem(bold), 2);
}

TEST_F(Text, ARunIsDrawnWhereItsCharactersAreMeasured) {
    // A caret placed by adding up single characters' widths, as the edit field places it,
    // stands exactly where the text drawn as one run puts each character.
    picture = Surface(300, 40, kBackdrop);
    for (const NamedFont& f : everyFont()) {
        for (const char* text : {"Jo & Kim", "Your Score is on of the ten best!", "WAVE fjord, Tilly's"}) {
            const int length = static_cast<int>(std::strlen(text));
            open();
            SelectObject(hdc, f.font);
            SetBkMode(hdc, TRANSPARENT);
            TextOutA(hdc, 2, 2, text, length);
            Surface whole = picture;
            clear();
            int x = 2;
            for (int i = 0; i < length; ++i) {
                TextOutA(hdc, x, 2, text + i, 1);
                x += extent(std::string(1, text[i]).c_str()).cx;
            }
            EXPECT_EQ(extent(text).cx, x - 2) << f.name << ": " << text;
            int differing = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int px = 0; px < picture.width(); ++px) differing += picture.at(px, y) != whole.at(px, y);
            EXPECT_EQ(differing, 0) << f.name << ": " << text;
            clear();
        }
    }
}

} // namespace
