// What the dialog manager keeps for each open dialog window.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "api/windows_api.h"
#include "dialogs/dialog_units.h"

namespace kavro::platform::dialogs {

struct DialogState {
    HWND window = nullptr;
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    BaseUnits units;
    HWND owner = nullptr;
    bool ownerDisabled = false; // this dialog disabled its owner and owes it the enabling
    bool initializing = false;  // inside WM_INITDIALOG
    bool ended = false;         // EndDialog was called
    INT_PTR result = 0;
    int defaultId = IDOK;       // DM_GETDEFID
    std::vector<HWND> controls; // template order, which is the tab order
    HWND focusSave = nullptr;   // the control that had the focus last
    HWND lookDefault = nullptr; // the push button drawn as the default one
};

// Dialog states by window. Shared, so that a modal loop keeps its state alive even when
// the window is destroyed under it.
class DialogRegistry {
public:
    static std::shared_ptr<DialogState> find(HWND dialog);
    static void add(HWND dialog, std::shared_ptr<DialogState> state);
    static void remove(HWND dialog);

private:
    static std::map<HWND, std::shared_ptr<DialogState>>& states();
};

// The dialog's children in tab order: the template's controls, then any child added later.
std::vector<HWND> dialogChildren(HWND dialog);

// Moves the focus to a control as the dialog manager does: an edit field gets all its
// text selected, and the default push button look follows.
void focusControl(HWND dialog, HWND control);

// Draws the focused push button, or else the dialog's default button, as the default one.
void syncDefaultLook(HWND dialog);

} // namespace kavro::platform::dialogs
