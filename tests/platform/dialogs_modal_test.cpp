// Modal dialogs: the keyboard interface, the focus rule of WM_INITDIALOG, the owner
// while a dialog is open, and dialogs opened one after another or one inside another.
#include "dialogs_fixture.h"

#include <cstring>

namespace kavro::platform::dialogs::testing {
namespace {

// Opens modal dialogs on the headless display and checks what a user at the keyboard would meet. A
// modal call does not return until its dialog ends, so a test queues its steps first and then
// opens the dialog; the modal loop runs one step whenever it waits for input. A step only queues a
// command, so the effect of a key is checked in the following step or after the call. The dialog
// procedures write to the shared journal, which the steps and the final checks read. The last step
// has to bring the dialog to its end, or the call would keep waiting.
TEST_F(DialogTest, EnterEscapeAndTheCloseBoxSendTheirIds) {
    struct Case {
        const char* input;
        int id;
    } cases[] = {{"key enter", IDOK}, {"key escape", IDCANCEL}, {"close", IDCANCEL}};
    for (const Case& c : cases) {
        // The three cases share one test, so the journal starts empty for each; otherwise index 0
        // and the size of 1 below would still speak of the first case.
        journal() = Journal{};
        steps({[&] { command(c.input); }});
        // endingProc ends the dialog with the command's id, so the result and the recorded command
        // must agree: Enter gives IDOK for both, Escape and the close box give IDCANCEL.
        EXPECT_EQ(run(kInfoDialog, endingProc, 77), c.id) << c.input;
        ASSERT_EQ(journal().commands.size(), 1u) << c.input;
        EXPECT_EQ(journal().commands[0], c.id) << c.input;
        EXPECT_EQ(journal().initParams[0], 77);
        EXPECT_FALSE(IsWindow(journal().dialogs[0])) << "the dialog is destroyed before its call returns";
    }
}

TEST_F(DialogTest, EnterWithoutADefaultButtonSendsIdOk) {
    steps({[&] { command("key enter"); }});
    EXPECT_EQ(run(kPlainDialog, endingProc), IDOK);
    ASSERT_EQ(journal().commands.size(), 1u);
    EXPECT_EQ(journal().commands[0], IDOK);
    // WM_COMMAND carries the window of the sending control in lParam. This template has no button,
    // so the id comes from the dialog manager alone and lParam is 0.
    EXPECT_EQ(journal().commandFrom[0], 0) << "no OK control to name";
}

// The name prompt's way: fill the field, select it all, focus it, answer FALSE.
INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // This branch returns before endingProc is reached, so it has to record the dialog itself;
        // without the entry the journal would miss it.
        journal().dialogs.push_back(dialog);
        SetDlgItemTextA(dialog, kEditId, "Previous");
        SendDlgItemMessageA(dialog, kEditId, EM_SETSEL, 0, -1);
        // The inner call starts from nullptr and yields the first tab stop, OK; the outer call
        // yields the one after it, the edit field.
        SetFocus(GetNextDlgTabItem(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE), FALSE));
        // FALSE tells the dialog manager that the focus is already set. With TRUE it would move
        // the focus to the first tab stop, and OK would take it from the field.
        return FALSE;
    }
    return endingProc(dialog, message, wParam, lParam);
}

// Packs the selection into one value, start in the low word and end in the high word, so that a
// test can compare both at once with MAKELONG(start, end).
DWORD selection(HWND edit) {
    // Starting at 99 makes an unanswered EM_GETSEL show up as 99, 99 and not as a plausible empty
    // selection at 0.
    DWORD start = 99, end = 99;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
}

TEST_F(DialogTest, InitDialogTrueFocusesTheFirstTabStop) {
    steps({[&] {
        HWND d = activeDialog();
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
        EXPECT_EQ(GetActiveWindow(), d);
        command("key escape");
    }});
    run(kPromptDialog, endingProc);
}

TEST_F(DialogTest, InitDialogFalseKeepsTheFocusTheProcedureChose) {
    steps({[&] {
               HWND edit = GetDlgItem(activeDialog(), kEditId);
               EXPECT_EQ(GetFocus(), edit);
               // "Previous" has 8 characters, so selecting from 0 to -1 in promptProc gives the
               // range 0 to 8.
               EXPECT_EQ(selection(edit), static_cast<DWORD>(MAKELONG(0, 8))) << "all of the text selected";
               command("type Jo"); // typing replaces the selection
           },
           [&] {
               char text[32];
               GetDlgItemTextA(activeDialog(), kEditId, text, sizeof text);
               EXPECT_STREQ(text, "Jo");
               command("key enter"); // the field does not want Enter: the default button's id
           }});
    EXPECT_EQ(run(kPromptDialog, promptProc), IDOK);
}

TEST_F(DialogTest, TabAndShiftTabGoRoundTheTabStops) {
    steps({[&] {
               HWND d = activeDialog();
               HWND ok = GetDlgItem(d, IDOK), edit = GetDlgItem(d, kEditId);
               // With nullptr as the starting control the search gives the first tab stop going
               // forward and the last one going backward.
               EXPECT_EQ(GetNextDlgTabItem(d, nullptr, FALSE), ok);
               EXPECT_EQ(GetNextDlgTabItem(d, nullptr, TRUE), edit);
               EXPECT_EQ(GetNextDlgTabItem(d, ok, FALSE), edit) << "the texts between are no tab stops";
               EXPECT_EQ(GetNextDlgTabItem(d, edit, FALSE), ok);
               EXPECT_EQ(GetNextDlgTabItem(d, ok, TRUE), edit);
               EnableWindow(edit, FALSE);
               // The dialog has two tab stops, so with the field disabled the search comes round
               // to the button it started from.
               EXPECT_EQ(GetNextDlgTabItem(d, ok, FALSE), ok) << "a disabled control is passed over";
               // The field must be enabled again before the Tab key below, which would otherwise
               // find no other control to move to.
               EnableWindow(edit, TRUE);
               // Gives the field three characters, so that the selection made by tabbing in has a
               // visible extent, 0 to 3.
               SetWindowTextA(edit, "abc");
               command("key tab");
           },
           [&] {
               HWND edit = GetDlgItem(activeDialog(), kEditId);
               EXPECT_EQ(GetFocus(), edit);
               EXPECT_EQ(selection(edit), static_cast<DWORD>(MAKELONG(0, 3))) << "tabbing into a field selects it";
               command("key tab");
           },
           [&] {
               EXPECT_EQ(GetFocus(), GetDlgItem(activeDialog(), IDOK)) << "round to the first";
               // The focus is on the first tab stop, so going backward must pass the start and
               // land on the last one, the field.
               command("key shift+tab");
           },
           [&] {
               EXPECT_EQ(GetFocus(), GetDlgItem(activeDialog(), kEditId));
               command("key escape");
           }});
    run(kPromptDialog, endingProc);
}

// Asks the button itself how it is drawn. This is separate from the default id the dialog keeps,
// and the test below relies on the two being able to differ.
bool drawnAsDefault(HWND button) { return (SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0; }

TEST_F(DialogTest, TheDefaultLookFollowsTheFocusedPushButton) {
    steps({[&] {
               HWND d = activeDialog();
               EXPECT_TRUE(drawnAsDefault(GetDlgItem(d, IDOK)));
               EXPECT_FALSE(drawnAsDefault(GetDlgItem(d, kHelpId)));
               command("key tab");
           },
           [&] {
               HWND d = activeDialog();
               EXPECT_EQ(GetFocus(), GetDlgItem(d, kHelpId));
               EXPECT_FALSE(drawnAsDefault(GetDlgItem(d, IDOK)));
               EXPECT_TRUE(drawnAsDefault(GetDlgItem(d, kHelpId)));
               // DM_GETDEFID returns the id in the low word and a flag in the high word, hence
               // LOWORD.
               EXPECT_EQ(LOWORD(SendMessageA(d, DM_GETDEFID, 0, 0)), IDOK) << "the dialog's own default stays";
               command("key enter"); // presses the focused button
           },
           [&] {
               // endingProc records Help but does not end the dialog for it, so the same dialog is
               // still open and the steps can go on.
               ASSERT_EQ(journal().commands.size(), 1u);
               EXPECT_EQ(journal().commands[0], kHelpId);
               command("key tab");
           },
           [&] {
               HWND d = activeDialog();
               EXPECT_TRUE(drawnAsDefault(GetDlgItem(d, IDOK)));
               EXPECT_FALSE(drawnAsDefault(GetDlgItem(d, kHelpId)));
               command("key escape");
           }});
    run(kInfoDialog, endingProc);
}

TEST_F(DialogTest, TheFieldKeepsEverythingTypedAndTheReaderGetsWhatFits) {
    const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789ABCD"; // 40 characters
    steps({[&] { command("type " + typed); },
           [&] {
               HWND edit = GetDlgItem(activeDialog(), kEditId);
               // promptProc left "Previous" selected, so the typing replaces it: the length is 40,
               // not 8 + 40 = 48.
               EXPECT_EQ(GetWindowTextLengthA(edit), 40);
               char name[32];
               // Filling the buffer with 'x' means that the NUL ending the string can only have
               // come from the call.
               std::memset(name, 'x', sizeof name);
               EXPECT_EQ(GetWindowTextA(edit, name, sizeof name), 31);
               EXPECT_EQ(std::string(name), typed.substr(0, 31)) << "31 characters and a NUL";
               // Room for one byte holds just the terminator, so no characters are copied and the
               // count is 0.
               char tiny[1] = {'x'};
               EXPECT_EQ(GetDlgItemTextA(activeDialog(), kEditId, tiny, 1), 0u);
               EXPECT_EQ(tiny[0], '\0');
               command("key enter");
           }});
    run(kPromptDialog, promptProc);
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileOpenAndKeepsRepainting) {
    // Kept outside the step so that the handle can still be tested after the dialog has gone.
    HWND dialog = nullptr;
    steps({[&] {
               dialog = activeDialog();
               EXPECT_FALSE(IsWindowEnabled(owner));
               EXPECT_EQ(GetActiveWindow(), dialog);
               // Opening the dialog may already have painted the owner; from 0, only paints after
               // the InvalidateRect below are counted.
               journal().ownerPaints = 0;
               InvalidateRect(owner, nullptr, TRUE);
               command("key shift"); // any input, so the loop runs once more
           },
           [&] {
               EXPECT_GT(journal().ownerPaints, 0) << "the modal loop paints the owner too";
               command("key enter");
           }});
    run(kInfoDialog, endingProc);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(IsWindow(dialog));
}

// Dialogs that replace each other: Help ends this one and names the next.
int nextDialog = 0;
// Chooses who opens the next dialog: when false, the loop in the test does so after the current
// call has returned; when true, switchingProc does so from inside its own WM_COMMAND.
bool openFromInside = false;

INT_PTR CALLBACK switchingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Here ownerClicks counts dialogs that found their owner enabled while starting, so the test
    // expects it to stay 0.
    if (message == WM_INITDIALOG) journal().ownerClicks += IsWindowEnabled(GetWindow(dialog, GW_OWNER)) ? 1 : 0;
    if (message == WM_COMMAND && LOWORD(wParam) == kHelpId) {
        journal().commands.push_back(kHelpId);
        // EndDialog only marks the dialog to close; the window lasts until this procedure returns,
        // so its owner can still be looked up below.
        EndDialog(dialog, 0);
        if (openFromInside)
            DialogBoxParamA(DialogTest::table(), MAKEINTRESOURCEA(kInfoDialog), GetWindow(dialog, GW_OWNER),
                            switchingProc, 0);
        else nextDialog = kInfoDialog;
        // Returning here keeps endingProc from recording the same command a second time.
        return TRUE;
    }
    return endingProc(dialog, message, wParam, lParam);
}

TEST_F(DialogTest, AnyNumberOfDialogsReplaceEachOther) {
    for (bool inside : {false, true}) {
        journal() = Journal{};
        openFromInside = inside;
        std::vector<std::function<void()>> list;
        // Six steps press Help and the seventh presses OK, which makes 6 replacements and 7
        // dialogs.
        for (int i = 0; i < 6; ++i)
            list.push_back([&] {
                // A new dialog has its focus on OK, so Tab must come first for Enter to press
                // Help.
                command("key tab");
                command("key enter");
            });
        list.push_back([&] {
            EXPECT_FALSE(IsWindowEnabled(owner));
            command("key enter");
        });
        steps(list);
        nextDialog = kInfoDialog;
        while (nextDialog) {
            int id = nextDialog;
            // Cleared before the dialog opens, because switchingProc sets it while the call is
            // running; clearing it afterwards would lose the request. The loop therefore runs
            // seven times when the test opens the dialogs, and once when they nest.
            nextDialog = 0;
            DialogBoxParamA(table(), MAKEINTRESOURCEA(id), owner, switchingProc, 0);
        }
        EXPECT_EQ(journal().dialogs.size(), 7u) << "from inside: " << inside;
        EXPECT_EQ(journal().ownerClicks, 0) << "every dialog found its owner disabled";
        for (HWND d : journal().dialogs) EXPECT_FALSE(IsWindow(d));
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
    }
}

INT_PTR CALLBACK outerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kHelpId) {
        // The outer dialog is the owner here, so it is disabled and stays open beneath.
        // switchingProc, in contrast, passes on its own owner and ends itself.
        DialogBoxParamA(DialogTest::table(), MAKEINTRESOURCEA(kPromptDialog), dialog, endingProc, 0);
        return TRUE;
    }
    return endingProc(dialog, message, wParam, lParam);
}

TEST_F(DialogTest, ADialogOpensAnotherOverItself) {
    steps({[&] {
               command("key tab");
               command("key enter"); // Help: the inner dialog
           },
           [&] {
               ASSERT_EQ(journal().dialogs.size(), 2u);
               // The journal lists dialogs in the order they opened, so the outer one comes first.
               HWND outer = journal().dialogs[0], inner = journal().dialogs[1];
               EXPECT_EQ(GetActiveWindow(), inner);
               EXPECT_FALSE(IsWindowEnabled(outer));
               EXPECT_FALSE(IsWindowEnabled(owner));
               command("key escape");
           },
           [&] {
               HWND outer = journal().dialogs[0];
               EXPECT_FALSE(IsWindow(journal().dialogs[1]));
               EXPECT_TRUE(IsWindowEnabled(outer));
               EXPECT_EQ(GetActiveWindow(), outer);
               EXPECT_TRUE(IsChild(outer, GetFocus())) << "the focus is back in the outer dialog";
               EXPECT_FALSE(IsWindowEnabled(owner)) << "the outer dialog still holds its owner";
               command("key escape");
           }});
    EXPECT_EQ(run(kInfoDialog, outerProc), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, QuittingInsideTheModalLoopEndsItAndLeavesTheQuitForTheCaller) {
    steps({[&] {
        // The quit is posted while the modal loop is running, so that loop is the first to meet
        // it. It must end the dialog and post the quit again for the loop outside.
        PostQuitMessage(5);
        command("key shift");
    }});
    run(kInfoDialog, endingProc);
    EXPECT_FALSE(IsWindow(journal().dialogs[0]));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    // Taking the message out of the queue also keeps the quit from reaching a later modal loop on
    // this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

} // namespace
} // namespace kavro::platform::dialogs::testing
