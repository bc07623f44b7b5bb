// What the open menus look like: each pull-down of the program's menu is photographed (PNG files
// in the build folder, for a person to look at) and checked for the classic look.
#include <filesystem>

#include "resources/resource_ids.h"
#include "runner/png_file.h"
#include "gdi/gdi.h"
#include "gdi/style.h"
#include "menus_fixture.h"

namespace kavro::platform::menus::testing {
namespace {

uint32_t sys(int index) { return gdi::sysColorPixel(index); }

// How many pixels of `r` have colour `c`.
int count(const Surface& s, const Rect& r, uint32_t c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += s.at(x, y) == c;
    return n;
}

// Text is smoothed, so its ink is told by brightness: how many pixels of `r` lie within
// [low, high] (the mean of red, green and blue).
int countBrightness(const Surface& s, const Rect& r, int low, int high) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = s.at(x, y);
            int v = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            n += v >= low && v <= high;
        }
    return n;
}
int dark(const Surface& s, const Rect& r) { return countBrightness(s, r, 0, 0x60); }     // black text
int grey(const Surface& s, const Rect& r) { return countBrightness(s, r, 0x70, 0x98); }  // grey text
int light(const Surface& s, const Rect& r) { return countBrightness(s, r, 0xE0, 0xFF); } // white text or shadow

std::string shotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(KAVRO_BINARY_DIR) / "shots" / "menus";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

class MenuPictures : public MenuWindow {
protected:
    // The label and key text area of an item (left of it lies the check column).
    static Rect textArea(const Rect& item) {
        return {item.left + gdi::style::kPopupCheckColumn, item.top, item.right, item.bottom};
    }
    static Rect checkArea(const Rect& item) {
        return {item.left, item.top, item.left + gdi::style::kPopupCheckColumn, item.bottom};
    }
    // Nothing is drawn in the margin right of the key texts: the widest text fits.
    static Rect rightMargin(const Rect& item) {
        return {item.right - gdi::style::kPopupRightMargin + 2, item.top, item.right, item.bottom};
    }

    void checkPopup(const Surface& s, int titleIndex) {
        Rect t = title(titleIndex);
        EXPECT_EQ(s.at(t.left + 1, t.top + 1), sys(COLOR_HIGHLIGHT)) << "the open title is highlighted";
        Rect p = session().popupRect();
        ASSERT_FALSE(p.empty());
        EXPECT_TRUE(s.bounds().contains(p)) << "the pull-down lies inside the window's picture";
        EXPECT_EQ(p.left, t.left);
        EXPECT_EQ(p.top, bar().bottom);
        // A raised frame: light outer top-left, black outer bottom-right, white and grey inside.
        EXPECT_EQ(s.at(p.left, p.top), sys(COLOR_3DLIGHT));
        EXPECT_EQ(s.at(p.right - 1, p.bottom - 1), sys(COLOR_3DDKSHADOW));
        EXPECT_EQ(s.at(p.left + 1, p.top + 1), sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(s.at(p.right - 2, p.bottom - 2), sys(COLOR_BTNSHADOW));
        HMENU popup = GetSubMenu(menu(), titleIndex);
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            Rect r = session().popupItemRect(i);
            UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR) {
                int y = r.top + r.height() / 2 - 1;
                EXPECT_EQ(s.at(r.left + 4, y), sys(COLOR_BTNSHADOW)) << "etched separator";
                EXPECT_EQ(s.at(r.left + 4, y + 1), sys(COLOR_BTNHIGHLIGHT)) << "etched separator";
                continue;
            }
            Rect margin = rightMargin(r);
            EXPECT_EQ(count(s, margin, sys(COLOR_MENU)), margin.width() * margin.height()) << "item " << i;
            int black = dark(s, textArea(r));
            if (state & MF_GRAYED) {
                EXPECT_EQ(black, 0) << "greyed item " << i;
                EXPECT_GT(grey(s, textArea(r)), 20) << "greyed item " << i;
                EXPECT_GT(light(s, textArea(r)), 20) << "embossed item " << i;
            } else {
                EXPECT_GT(black, 20) << "item " << i << " has its text";
                EXPECT_EQ(light(s, textArea(r)), 0) << "item " << i;
            }
            int checkInk = dark(s, checkArea(r));
            if (state & MF_CHECKED) EXPECT_GE(checkInk, 15) << "check mark of item " << i;
            else EXPECT_EQ(checkInk, 0) << "no check mark on item " << i;
        }
    }
};

TEST_F(MenuPictures, EachPullDownOfTheMenu) {
    const char* names[] = {"game", "edit", "option", "help"};
    Surface closed = picture();
    for (int t = Game; t <= Help; ++t) {
        clickTitle(t);
        run({[&] {
                 key("shift"); // once more round the loop, so the screen shows the pull-down
             },
             [&] {
                 const Surface& s = picture();
                 EXPECT_TRUE(runner::writePng(shotPath(std::string("menu-") + names[t]), s, s.bounds()));
                 checkPopup(s, t);
                 key("escape");
             },
             [&] { key("escape"); }});
        // Closing leaves exactly the picture there was before.
        const Surface& after = picture();
        ASSERT_EQ(after.width(), closed.width());
        EXPECT_TRUE(std::equal(after.data(), after.data() + after.width() * after.height(), closed.data()))
            << "the picture after closing " << names[t] << " differs from before";
    }
}

TEST_F(MenuPictures, SelectedItemCheckMarksAndChangesWhileOpen) {
    key("alt+o");
    run({[&] { key("shift"); },
         [&] {
             const Surface& s = picture();
             EXPECT_TRUE(runner::writePng(shotPath("menu-option-selected"), s, s.bounds()));
             Rect first = session().popupItemRect(0);
             // Navy bar, white text and a white check mark on the selected item.
             EXPECT_GT(count(s, first, sys(COLOR_HIGHLIGHT)), first.width() * first.height() / 2);
             EXPECT_GT(light(s, textArea(first)), 20);
             EXPECT_GE(light(s, checkArea(first)), 15);
             int black = 0; // black text would show as pixels with little blue; navy and white have much
             for (int y = first.top; y < first.bottom; ++y)
                 for (int x = first.left; x < first.right; ++x) black += (s.at(x, y) & 0xFF) < 0x60;
             EXPECT_EQ(black, 0);
             CheckMenuItem(menu(), IDM_SHOWPLAYABLE, MF_UNCHECKED);
             key("shift");
         },
         [&] {
             const Surface& s = picture();
             Rect first = session().popupItemRect(0);
             EXPECT_EQ(light(s, checkArea(first)), 0) << "the mark went at once";
             CheckMenuItem(menu(), IDM_SHOWPLAYABLE, MF_CHECKED);
             EnableMenuItem(menu(), 2, MF_BYPOSITION | MF_GRAYED); // the open title itself
             key("shift");
         },
         [&] {
             EXPECT_EQ(session().openPopup(), nullptr) << "a title greyed while open closes its pull-down";
             key("escape");
         }});
    // The greyed title is drawn embossed on the bar.
    const Surface& s = picture();
    Rect t = title(Option);
    EXPECT_TRUE(runner::writePng(shotPath("menu-bar-option-greyed"), s, s.bounds()));
    EXPECT_EQ(dark(s, t), 0);
    EXPECT_GT(grey(s, t), 20);
    EXPECT_GT(light(s, t), 20);
    EnableMenuItem(menu(), 2, MF_BYPOSITION | MF_ENABLED);
    display::settle();
    EXPECT_GT(dark(picture(), t), 20);
    EXPECT_EQ(light(picture(), t), 0);
}

} // namespace
} // namespace kavro::platform::menus::testing
