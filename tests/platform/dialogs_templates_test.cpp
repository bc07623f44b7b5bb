// The program's own dialog templates as the dialog manager builds them: sizes in pixels
// from dialog units, placement over the owner's client area, pictures at their size.
// Each one is also written as a PNG for looking at.
#include <filesystem>
#include <string>

#include "dialogs_fixture.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace kavro::platform::dialogs::testing {
namespace {

// The Low Scores dialog with every column as full as it gets: ten lines each.
INT_PTR CALLBACK filledProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG && GetDlgItem(dialog, IDC_NAME_COLUMN)) {
        std::string names, dates, scores;
        for (int i = 0; i < 10; ++i) {
            names += i == 0 ? std::string("Maximilian Longname") + "\r" : "Player " + std::to_string(i) + "\r";
            dates += "12/" + std::to_string(20 + i) + "/2026\r";
            scores += std::to_string(i * 3 - 24) + "\r";
        }
        SetDlgItemTextA(dialog, IDC_NAME_COLUMN, names.c_str());
        SetDlgItemTextA(dialog, IDC_DATE_COLUMN, dates.c_str());
        SetDlgItemTextA(dialog, IDC_SCORE_COLUMN, scores.c_str());
    }
    if (message == WM_INITDIALOG && GetDlgItem(dialog, IDC_NAME_EDIT)) {
        // As the name prompt starts: the last name, all selected, in the focused field.
        journal().dialogs.push_back(dialog);
        SetDlgItemTextA(dialog, IDC_NAME_EDIT, "Player One");
        SendDlgItemMessageA(dialog, IDC_NAME_EDIT, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, IDC_NAME_EDIT));
        return FALSE;
    }
    return endingProc(dialog, message, wParam, lParam);
}

std::string shotPath(int id) {
    std::filesystem::path dir = std::filesystem::path(KAVRO_BINARY_DIR) / "shots";
    std::filesystem::create_directories(dir);
    return (dir / ("dialog_" + std::to_string(id) + ".png")).string();
}

TEST_F(DialogTest, TheProgramsTemplatesGetTheirPixelSizesOverTheOwnersClientArea) {
    struct Case {
        int id;
        int width, height; // client pixels of the template size at 6 x 13 base units
    } cases[] = {{IDD_NAME, 222, 127}, {IDD_LOWSCORES, 380, 205}, {IDD_ABOUT, 530, 310}, {IDD_HOWTOPLAY, 530, 310}};
    for (const Case& c : cases) {
        journal() = Journal{};
        steps({[&] {
            HWND d = activeDialog();
            RECT r;
            GetClientRect(d, &r);
            EXPECT_EQ(r.right, c.width) << c.id;
            EXPECT_EQ(r.bottom, c.height) << c.id;
            POINT dialogOrigin{0, 0}, ownerOrigin{0, 0};
            ClientToScreen(d, &dialogOrigin);
            ClientToScreen(owner, &ownerOrigin);
            EXPECT_EQ(dialogOrigin.x, ownerOrigin.x) << c.id << ": placed at 0,0 of the owner's client area";
            EXPECT_EQ(dialogOrigin.y, ownerOrigin.y) << c.id;
            // Pictures take their own size, whatever the template says.
            for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
                BITMAP bm{};
                HGDIOBJ picture = reinterpret_cast<HGDIOBJ>(SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
                ASSERT_TRUE(GetObjectA(picture, sizeof bm, &bm)) << c.id;
                RECT pr;
                GetClientRect(child, &pr);
                EXPECT_EQ(pr.right, bm.bmWidth) << c.id;
                EXPECT_EQ(pr.bottom, bm.bmHeight) << c.id;
            }
            command("shot " + shotPath(c.id));
            command("key escape");
        }});
        DialogBoxParamA(res::programInstance(), MAKEINTRESOURCEA(c.id), owner, filledProc, 0);
        EXPECT_EQ(journal().dialogs.size(), 1u) << c.id << " opened";
    }
}

} // namespace
} // namespace kavro::platform::dialogs::testing
