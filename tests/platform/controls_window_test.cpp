// The controls as windows: push buttons, static texts and pictures, and the edit field,
// driven by the runner's input on a plain (non-dialog) parent.
#include <cstring>
#include <string>

#include "controls/edit_paint.h"
#include "dialogs_fixture.h"
#include "gdi/gdi.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace kavro::platform::dialogs::testing {
namespace {

// Adds to the dialog fixture what a test of a single control needs: it creates children of
// `owner`, feeds input to the runner, takes pictures of the active window and reads the
// notifications that the owner's journal has recorded.
class ControlTest : public DialogTest {
protected:
    // For a child window the menu argument of CreateWindowExA carries the control's id, which
    // comes back in its WM_COMMAND messages. The instance matters when the text names a resource,
    // as the bitmap test does.
    HWND make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id,
              HINSTANCE instance = nullptr) {
        HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, owner,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_NE(c, nullptr);
        SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
        return c;
    }
    // The tests measure text with this same font, so the widths and boundaries they compute match
    // what the controls draw.
    static HFONT font() { return gdi::dialogFont("MS Sans Serif", 8); }
    // Runner input to the owner, then everything it causes.
    void input(const std::string& line) {
        // An empty string from the runner means that the line was carried out. A failure here
        // leaves just this helper, and the calling test goes on.
        ASSERT_EQ(screen().perform(line), "") << line;
        display::settle();
    }
    // Settling first lets pending painting finish, so the picture shows the effect of messages
    // sent just before. The tests read it by the same client coordinates they gave to `make`.
    Surface shot() {
        display::settle();
        return screen().clientShot(screen().activeWindow());
    }
    // A copy of the list as it stands at the time of the call; call it again after more input.
    std::vector<WPARAM> commands() const { return journal().ownerCommands; }
};

// The point is relative to the control's own client area, unlike the coordinates of the runner's
// clicks. Each half holds 16 bits, so a negative coordinate has to be cast to WORD by the caller.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }
// The state also carries other bits, such as the focus, so the pushed bit is masked out before the
// comparison.
bool pushed(HWND b) { return (SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

TEST_F(ControlTest, AClickSendsBnClickedWithTheButtonAndTakesTheFocus) {
    HWND button = make("BUTTON", "New Deal", 0, 285, 5, 100, 20, 100);
    // The button covers x 285 to 384 and y 5 to 24, so this point lies inside it.
    input("click 300 10");
    ASSERT_EQ(commands().size(), 1u);
    // The low word holds the control's id and the high word the notification code; the window
    // handle travels in the other parameter, checked next.
    EXPECT_EQ(commands()[0], MAKEWPARAM(100, BN_CLICKED));
    EXPECT_EQ(journal().ownerCommandFrom[0], reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(GetFocus(), button);
    EXPECT_FALSE(pushed(button));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlTest, MovingOffTheButtonWhileHeldReleasesItWithoutAClick) {
    HWND button = make("BUTTON", "Redeal", 0, 285, 30, 100, 20, 101);
    // The messages are sent straight to the button so that its state can be examined between
    // press, move and release, which a whole click from the runner would not allow.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 10));
    EXPECT_TRUE(pushed(button));
    EXPECT_EQ(GetCapture(), button);
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, at(150, 10));
    EXPECT_FALSE(pushed(button));
    // Row 19 is the last one inside a button 20 high.
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, at(50, 19));
    EXPECT_TRUE(pushed(button)) << "back over it: pressed again";
    // The cast turns -3 into 0xFFFD, which must be read back as a signed 16-bit value: the pointer
    // is now just above the button while its capture still brings it the messages.
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, at(50, static_cast<WORD>(-3)));
    // The release comes outside, so it ends the capture without sending a command.
    SendMessageA(button, WM_LBUTTONUP, 0, at(50, static_cast<WORD>(-3)));
    EXPECT_FALSE(pushed(button));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ControlTest, SpacePressesTheFocusedButtonAndClicksOnRelease) {
    HWND button = make("BUTTON", "New Deal", 0, 285, 5, 100, 20, 100);
    SetFocus(button);
    display::settle();
    SendMessageA(button, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(pushed(button));
    EXPECT_TRUE(commands().empty()) << "no click before the key comes up";
    // The value is that of a real key release: a repeat count of 1, with the two top bits saying
    // that the key was down and is now coming up.
    SendMessageA(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
    EXPECT_FALSE(pushed(button));
    input("key space"); // the whole way: the runner's key to the focus window
    // One click comes from the messages sent above and one from the runner's key.
    ASSERT_EQ(commands().size(), 2u);
    EXPECT_EQ(commands()[1], MAKEWPARAM(100, BN_CLICKED));
}

TEST_F(ControlTest, ADisabledButtonTakesNoInputAndItsClickReachesTheParent) {
    HWND button = make("BUTTON", "New Deal", 0, 285, 5, 100, 20, 100);
    EnableWindow(button, FALSE);
    // The point is over the disabled button, and the owner gets the click in its place.
    input("click 300 10");
    EXPECT_EQ(journal().ownerClicks, 1);
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(commands().empty());
    EXPECT_NE(GetFocus(), button);
    EnableWindow(button, TRUE);
    // The same message now produces a command, which shows that the disabled state alone held it
    // back before.
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(commands().size(), 1u);
}

TEST_F(ControlTest, TheDefaultLookIsAStyleTheDialogManagerCanSwitch) {
    HWND button = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 75, 23, IDOK);
    // A dialog manager asks for this code to learn which button has the default look and which can
    // be given it, so the code has to follow the current style.
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    Surface plain = shot();
    // TRUE asks for a repaint at once; the picture taken next depends on it.
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    Surface framed = shot();
    // The button was placed at (10, 10), so this is its outermost corner pixel.
    EXPECT_EQ(framed.at(10, 10), 0x000000u) << "the black outer frame";
    EXPECT_NE(plain.at(10, 10), framed.at(10, 10));
}

// Rows of the client area, within [left, right), that hold text (anything but the grey
// face), counted as separate bands.
int inkBands(const Surface& s, int left, int top, int right, int bottom) {
    // A band begins where a row with ink follows one without. Ink on rows 2 to 10 and 14 to 22
    // counts as 2, so lines of text are told apart by at least one blank row between them.
    int bands = 0;
    bool inBand = false;
    for (int y = top; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x) ink = s.at(x, y) != 0xC0C0C0u;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

TEST_F(ControlTest, StaticTextBreaksAtEveryLineEndAndWrapsAtSpaces) {
    // Two pixels more than the widest word leave no room for a second word beside any of them, so
    // four words must give four lines.
    const int word = gdi::textWidth(font(), "three", 5) + 2; // the widest word, not two of them
    struct Case {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"Ann\rBob\rCyd\r", 120, 3}, // the low-score columns: lines ended by CR alone
        {"Ann\r\nBob\nCyd", 120, 3},
        {"one two three four", word, 4},
        {"one two three four", 300, 1},
    };
    int y = 0;
    for (const Case& c : cases) {
        // The controls stay on the window, stacked 62 rows apart and 60 high, so each count covers
        // the rows of its own control. A line end after the last word adds no ink and so no band.
        make("STATIC", c.text, SS_LEFT, 0, y, c.width, 60, -1);
        Surface s = shot();
        EXPECT_EQ(inkBands(s, 0, y, c.width, y + 60), c.lines) << c.text;
        y += 62;
    }
}

TEST_F(ControlTest, SettingAStaticTextRepaintsItWhole) {
    HWND changed = make("STATIC", "A much longer text", SS_LEFT, 10, 10, 150, 13, -1);
    // This one shows the short text from the start and serves as the pattern for what the changed
    // one must look like.
    make("STATIC", "Hi", SS_LEFT, 10, 40, 150, 13, -1);
    // The long text has to be painted before it is replaced, or there would be no old pixels for
    // an incomplete repaint to leave behind.
    shot();
    SetWindowTextA(changed, "Hi");
    Surface s = shot();
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(s.at(10 + x, 10 + y), s.at(10 + x, 40 + y)) << "at " << x << "," << y;
    char text[8];
    EXPECT_EQ(GetWindowTextA(changed, text, sizeof text), 2);
    EXPECT_STREQ(text, "Hi");
}

TEST_F(ControlTest, ABitmapStaticTakesItsPicturesSize) {
    // The text "#number" names a bitmap by its resource id, which is looked up in the instance
    // passed last. The size of 10 by 10 asked for here gives way to the picture's own.
    HWND picture =
        make("STATIC", ("#" + std::to_string(IDB_TITLE)).c_str(), SS_BITMAP, 5, 7, 10, 10, -1, res::programInstance());
    RECT r;
    GetClientRect(picture, &r);
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    const Surface* pixels = gdi::bitmapPixels(bitmap);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(r.right, pixels->width());
    EXPECT_EQ(r.bottom, pixels->height());
    Surface s = shot();
    // Steps of 7 rows and 5 columns sample the picture instead of comparing it all.
    for (int y = 0; y < pixels->height(); y += 7)
        for (int x = 0; x < pixels->width(); x += 5)
            ASSERT_EQ(s.at(5 + x, 7 + y), pixels->at(x, y)) << "at " << x << "," << y;

    HDC screenDc = GetDC(owner);
    HBITMAP small = CreateCompatibleBitmap(screenDc, 30, 20);
    ReleaseDC(owner, screenDc);
    // Setting an image returns the one it replaces, so this also shows that the first bitmap was
    // still in place.
    EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(small)),
              reinterpret_cast<LRESULT>(bitmap));
    GetClientRect(picture, &r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 20);
    // The control goes before the bitmap it shows, so the bitmap is not deleted while still in
    // use.
    DestroyWindow(picture);
    DeleteObject(small);
}

// Packs the start into the low word and the end into the high word, so one comparison checks both.
// The message reports them in rising order and does not say at which one the caret stands.
DWORD selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
}

TEST_F(ControlTest, TheMouseSelectsAndShiftWithArrowsExtends) {
    HWND edit = make("EDIT", "hello world", WS_BORDER | ES_AUTOHSCROLL, 20, 20, 201, 23, IDC_NAME_EDIT);
    // Entry i is the distance from the start of the text to the boundary before character i;
    // adding `left` turns it into a position inside the field.
    std::vector<int> x = controls::characterBoundaries(font(), "hello world");
    int left = controls::editGeometry(edit, font()).left;
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, at(left + x[2], 10));
    EXPECT_EQ(GetFocus(), edit);
    // One pixel past the boundary before character 7 is still nearest to it, so the drag selects
    // characters 2 to 6.
    SendMessageA(edit, WM_MOUSEMOVE, MK_LBUTTON, at(left + x[7] + 1, 10));
    SendMessageA(edit, WM_LBUTTONUP, 0, at(left + x[7] + 1, 10));
    EXPECT_EQ(selection(edit), static_cast<DWORD>(MAKELONG(2, 7)));
    EXPECT_EQ(GetCapture(), nullptr);
    input("key shift+right");
    EXPECT_EQ(selection(edit), static_cast<DWORD>(MAKELONG(2, 8)));
    // The caret goes from 8 to 0 while the anchor stays at 2, so the selection turns over to the
    // other side of the anchor.
    input("key shift+home");
    EXPECT_EQ(selection(edit), static_cast<DWORD>(MAKELONG(0, 2))) << "the anchor stays where the drag began";
    // The selected "he" goes as a whole.
    input("key delete");
    char text[32];
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "llo world");
    input("key end");
    input("key backspace");
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "llo worl");
}

TEST_F(ControlTest, EveryChangeOfTheTextIsReportedToTheParent) {
    HWND edit = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 20, 20, 201, 23, IDC_NAME_EDIT);
    SetFocus(edit);
    input("type ab");
    input("key left");   // a move changes nothing
    input("key ctrl+q"); // a control character types nothing
    SetWindowTextA(edit, "xyz");
    // Two typed characters and one text set from outside make three reports; the arrow and the
    // control character add none.
    ASSERT_EQ(commands().size(), 3u);
    for (size_t i = 0; i < commands().size(); ++i) {
        EXPECT_EQ(commands()[i], MAKEWPARAM(IDC_NAME_EDIT, EN_CHANGE));
        EXPECT_EQ(journal().ownerCommandFrom[i], reinterpret_cast<LPARAM>(edit));
    }
}

// The client x of the caret: the one column of the field's text band that is black from
// top to bottom.
int caretColumn(const Surface& s, const controls::EditGeometry& g, int fieldX, int fieldY) {
    // Positions count from the control's own left edge, with `fieldX` added just to read the
    // picture, so results can be compared with `g.left` wherever the field stands. The result is
    // -1 when no column is black all the way.
    int found = -1;
    for (int x = g.left; x < g.left + g.width; ++x) {
        bool solid = true;
        for (int y = g.top; y < g.top + g.lineHeight && solid; ++y) solid = s.at(fieldX + x, fieldY + y) == 0;
        if (solid) {
            EXPECT_EQ(found, -1) << "one caret only";
            found = x;
        }
    }
    return found;
}

TEST_F(ControlTest, ALongTextScrollsSoThatTheCaretStaysInTheField) {
    HWND edit = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 20, 20, 201, 23, IDC_NAME_EDIT);
    SetFocus(edit);
    // Sixty wide letters are far more than the field can show, so it must scroll.
    input("type " + std::string(60, 'm'));
    controls::EditGeometry g = controls::editGeometry(edit, font());
    int caret = caretColumn(shot(), g, 20, 20);
    EXPECT_GE(caret, g.left + g.width - 8) << "at the right end of the field";
    EXPECT_LT(caret, g.left + g.width);
    input("key home");
    // Home has to bring the scroll back to 0, which puts the caret on the first column of the text
    // area.
    EXPECT_EQ(caretColumn(shot(), g, 20, 20), g.left);
    input("key end");
    EXPECT_EQ(caretColumn(shot(), g, 20, 20), caret);
}

// The columns between the last ink of the text and the caret, in a field at `fieldX`, 0.
int gapBeforeCaret(const Surface& s, const controls::EditGeometry& g, int fieldX, int caret) {
    // Anything that is not white counts as ink. The caret's own column is left out, and no y
    // offset is added, so the field must stand at the top of the window.
    int lastInk = -1;
    for (int x = g.left; x < caret; ++x)
        for (int y = g.top; y < g.top + g.lineHeight; ++y)
            if (s.at(fieldX + x, y) != 0xFFFFFFu) lastInk = x;
    return caret - lastInk;
}

TEST_F(ControlTest, ALongNameScrollsSoThatTheCaretStandsRightAfterItsLastCharacter) {
    // Mixed letters, whose spacing is corrected pair by pair as they are drawn.
    const std::string name = "Wolfgang Maximilian Abercrombie";
    ASSERT_EQ(name.size(), 31u);
    // Both fields have the same size, style and font, so the geometry taken from one serves for
    // both.
    HWND alone = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 0, 0, 120, 23, 1);
    HWND field = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 130, 0, 120, 23, 2);
    controls::EditGeometry g = controls::editGeometry(field, font());
    // The last letter alone shows how far its ink stands from the caret after it.
    SetFocus(alone);
    // The same letter that ends the name, so the two gaps can be compared directly.
    input("type e");
    Surface s = shot();
    const int letterGap = gapBeforeCaret(s, g, 0, caretColumn(s, g, 0, 0));
    SetFocus(field);
    input("type " + name);
    s = shot();
    int caret = caretColumn(s, g, 130, 0);
    // If the name were drawn narrower than it was measured, the caret would stand too far right
    // and this gap would be wider than the one after the single letter.
    EXPECT_EQ(gapBeforeCaret(s, g, 130, caret), letterGap) << "no empty field between the name and the caret";
    EXPECT_GE(caret, g.left + g.width - 8) << "at the right end of the field";
    EXPECT_LT(caret, g.left + g.width);
    // Scrolling away and back must give the same place as typing did, so the position does not
    // depend on how the caret got there.
    input("key home");
    input("key end");
    EXPECT_EQ(caretColumn(shot(), g, 130, 0), caret);
}

TEST_F(ControlTest, WithoutAutoScrollTypingStopsAtTheFieldsEdge) {
    // The style lacks ES_AUTOHSCROLL, so the width of the field limits the text.
    HWND edit = make("EDIT", "", WS_BORDER, 20, 20, 60, 23, IDC_NAME_EDIT);
    SetFocus(edit);
    input("type " + std::string(30, 'm'));
    char text[64];
    int kept = GetWindowTextA(edit, text, sizeof text);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 30);
    // The last boundary is the width of the whole text. It must stay below the field's width,
    // which leaves at least one column for the caret.
    EXPECT_LT(controls::characterBoundaries(font(), text).back(), controls::editGeometry(edit, font()).width);
}

} // namespace
} // namespace kavro::platform::dialogs::testing
