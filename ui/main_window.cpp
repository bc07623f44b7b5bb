// Start-up, the main window and the routing of its commands.
#include "windows_api.h"

#include "game/commands.h"
#include "game/deck.h"
#include "game/player.h"
#include "game/rules.h"
#include "game/table.h"
#include "game/undo.h"
#include "records/low_scores.h"
#include "records/preferences.h"
#include "records/score_table.h"
#include "ui/app_state.h"
#include "ui/info_dialogs.h"
#include "ui/painting.h"

HINSTANCE appInstance;
HWND mainWindow;
HACCEL accelTable;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

static void createMainWindowContents(HWND window, const CREATESTRUCTA* creation)
{
    // Runs inside CreateWindowExA, so mainWindow is still null here; use the window parameter
    // instead.
    appInstance = creation->hInstance;
    createTableViews(window);
    HINSTANCE instance = (HINSTANCE)(LONG_PTR)GetWindowLongA(window, GWL_HINSTANCE);
    // For a child window the menu argument carries the control id, which comes back as the low
    // word of wParam in WM_COMMAND.
    CreateWindowExA(0, "BUTTON", "New Deal", WS_CHILD | WS_VISIBLE, 285, 5, 100, 20, window,
                    (HMENU)(INT_PTR)newDealButton, instance, NULL);
    CreateWindowExA(0, "BUTTON", "Redeal", WS_CHILD | WS_VISIBLE, 285, 30, 100, 20, window,
                    (HMENU)(INT_PTR)redealButton, instance, NULL);
    shuffleDeck();
    dealToSlots();
    loadPreferences(window);
}

static void routeCommand(HWND window, int id, LPARAM lParam)
{
    // lParam holds the control's handle when a control sent the command and is zero for menu items
    // and accelerators. Testing it first keeps button ids and menu command ids apart, even if two
    // share a number.
    if (lParam != 0) {
        // From a push button.
        if (id == newDealButton)
            newDeal(window);
        else if (id == redealButton)
            redeal(window);
        return;
    }
    switch (id) {
    case exitCommand:
        // DefWindowProcA answers WM_CLOSE by destroying the window, so this exit takes the same
        // path as the close box, through WM_DESTROY.
        SendMessageA(window, WM_CLOSE, 0, 0);
        break;
    case showPlayableCommand:
        toggleShowPlayable();
        break;
    case lowScoresCommand:
        showLowScores();
        break;
    case aboutCommand:
        runInfoDialogs(aboutDialog);
        break;
    case newDealCommand:
        newDeal(window);
        break;
    case redealCommand:
        redeal(window);
        break;
    case howToPlayCommand:
        runInfoDialogs(howToPlayDialog);
        break;
    case undoCommand:
        undoLastMove();
        break;
    }
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createMainWindowContents(window, (const CREATESTRUCTA*)lParam);
        return 0;
    case WM_DESTROY:
        // Makes GetMessageA return zero, which ends the loop in WinMain; the 0 given here becomes
        // the exit code.
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        paintMainWindow(window);
        return 0;
    case WM_COMMAND:
        routeCommand(window, LOWORD(wParam), lParam);
        return 0;
    case WM_LBUTTONDOWN:
        playFromPyramid(LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static void registerWindowClasses(HINSTANCE instance, HICON icon)
{
    // Not zeroed, so each field has to be set before the first registration. The later classes
    // reuse the structure and keep what they don't overwrite, such as the style, instance, cursor
    // and background.
    WNDCLASSEXA wc;
    wc.cbSize = sizeof(WNDCLASSEXA);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = MAKEINTRESOURCEA(mainMenuResource);
    wc.lpszClassName = "Kavro";
    wc.hIconSm = NULL;
    RegisterClassExA(&wc);

    wc.lpszClassName = "Card_Child";
    wc.lpfnWndProc = CardViewProc;
    wc.cbWndExtra = cardViewExtraBytes;
    wc.hIcon = NULL;
    wc.lpszMenuName = NULL;
    RegisterClassExA(&wc);

    wc.lpszClassName = "Stack_Child";
    wc.lpfnWndProc = StockViewProc;
    wc.cbWndExtra = 0;
    RegisterClassExA(&wc);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd)
{
    (void)hPrevInstance;
    (void)lpCmdLine;
    // The deck, undo state and resources are readied before the window exists, because
    // CreateWindowExA sends WM_CREATE before it returns and that handler already shuffles and
    // deals.
    loadDeck(hInstance);
    loadScoreTable();
    playerName[0] = '\0';
    undoRecord.kind = undoNone;
    undoRecord.prevWaste = noCard;
    undoRecord.row = -1;
    undoRecord.column = -1;
    cardBack = LoadBitmapA(hInstance, MAKEINTRESOURCEA(cardBackBitmap));
    accelTable = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(acceleratorResource));
    HICON icon = LoadIconA(hInstance, MAKEINTRESOURCEA(iconResource));
    registerWindowClasses(hInstance, icon);

    // There is no sizing frame or maximize box, which suits the fixed child positions: the buttons
    // end at 285 + 100 = 385, within the outer width of 397. The NULL menu argument selects the
    // class menu.
    HWND window = CreateWindowExA(0, "Kavro", "Kavro", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 397, 340, NULL, NULL, hInstance, NULL);
    mainWindow = window;
    ShowWindow(mainWindow, nShowCmd);
    UpdateWindow(mainWindow);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        // A matched key is sent to the window as WM_COMMAND inside this call, so dispatching the
        // message too would handle it twice.
        if (!TranslateAcceleratorA(mainWindow, accelTable, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return (int)msg.wParam;
}
