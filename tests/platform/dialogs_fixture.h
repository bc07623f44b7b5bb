// An owner window on the headless display, a small table of dialog templates, and a way
// to act each time a modal loop waits for input.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "api/windows_api.h"
#include "resources/resource_ids.h"
#include "support/harness.h"

namespace kavro::platform::dialogs::testing {

// Template ids of the test table.
inline constexpr int kPromptDialog = 1; // OK (default), two texts, an edit field IDC_NAME_EDIT
inline constexpr int kInfoDialog = 2;   // OK (default), Help IDC_ABOUT_HELP, two texts
inline constexpr int kPlainDialog = 3;  // a text and an edit field 7, no button
inline constexpr int kEditId = IDC_NAME_EDIT;
inline constexpr int kHelpId = IDC_ABOUT_HELP;

// What the dialog procedures and the owner saw.
struct Journal {
    std::vector<int> commands;       // WM_COMMAND ids at the dialogs
    std::vector<LPARAM> commandFrom; // their lParam
    std::vector<HWND> dialogs;       // every dialog that got WM_INITDIALOG
    std::vector<LPARAM> initParams;
    int ownerPaints = 0;
    int ownerClicks = 0;
    std::vector<WPARAM> ownerCommands; // WM_COMMAND wParam at the owner
    std::vector<LPARAM> ownerCommandFrom;
};
Journal& journal();

class DialogTest : public ::testing::Test {
public:
    static HINSTANCE table(); // the test templates' instance

protected:
    void SetUp() override;
    void TearDown() override;

    runner::HeadlessRunner& screen() { return display::headlessForTests(); }
    // Queues steps: each runs once when a modal loop waits for input; a step acts by
    // giving runner commands (key, click, type, close, shot).
    void steps(std::vector<std::function<void()>> list);
    void command(const std::string& line) { screen().queueCommand(line); }
    INT_PTR run(int templateId, DLGPROC proc, LPARAM param = 0, HWND owner = nullptr);
    HWND activeDialog() const; // the last dialog opened that is still a window

    HWND owner = nullptr;

private:
    std::deque<std::function<void()>> steps_;
    int rescue_ = 0;
};

// Ends on OK and Cancel (with the id as result), ignores the rest; WM_INITDIALOG TRUE.
INT_PTR CALLBACK endingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kavro::platform::dialogs::testing
