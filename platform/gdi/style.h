// The classic look, kept apart from behaviour: every control, the menus and the window
// frame draw their parts through these functions, so the whole desktop looks the same
// and one place decides how it looks. Everything draws through an HDC with the system
// colours (COLOR_*); rectangles are in the context's coordinates, right and bottom
// exclusive. Text is drawn with the font selected into the context unless a function
// says otherwise; the context's text colour, background mode and font are left as found.
#pragma once

#include "api/windows_api.h"
#include "base/surface.h"

namespace kavro::platform::gdi::style {

// ---- basics

void fillSysColor(HDC hdc, const RECT& r, int colorIndex);
RECT inset(const RECT& r, int by);

enum class Edge {
    Raised,       // a window, dialog or pull-down: light grey and white over grey and black
    Sunken,       // an edit field or client edge: grey and black over white and light grey
    Button,       // a push button at rest: white and light grey over grey and black
    ButtonPushed, // a push button held down: black and grey over white and light grey
};
// A 3-D edge two pixels deep on the inside of `r`; the face is not filled.
void drawEdge(HDC hdc, const RECT& r, Edge edge);
// One-pixel lines: top and left in `topLeft`, bottom and right (corners included) in
// `bottomRight`, as COLOR_* indexes.
void drawBevelLines(HDC hdc, const RECT& r, int topLeft, int bottomRight);

// The dotted rectangle of the keyboard focus: every other pixel of `r`'s outline inverted
// (those whose x + y is odd), so that drawing it again removes it.
void drawFocusRect(HDC hdc, const RECT& r);

// Disabled text: a white copy one pixel down and right, the grey text over it. `format`
// is DrawTextA's.
void drawEmbossedText(HDC hdc, const char* text, int length, const RECT& r, UINT format);

// Text in a system colour with a transparent background; DrawTextA's format.
void drawText(HDC hdc, const char* text, int length, const RECT& r, UINT format, int colorIndex);

// ---- push buttons

struct ButtonState {
    bool pushed = false;
    bool isDefault = false; // the black outer frame of the default button
    bool focused = false;   // the dotted focus rectangle
    bool enabled = true;    // embossed grey label when false
};

// The frame and face of a push button filling `r`.
void drawButtonFace(HDC hdc, const RECT& r, const ButtonState& state);
// Where the label is centred: inside the frame, one pixel down and right while pushed.
RECT buttonLabelRect(const RECT& r, const ButtonState& state);
// Where the focus rectangle goes: on the face's outer pixels, just inside the bevel.
RECT buttonFocusRect(const RECT& r, const ButtonState& state);
// The whole button: face, centred one-line label ('&' underlines the next character),
// and the focus rectangle.
void drawButton(HDC hdc, const RECT& r, const char* text, const ButtonState& state);

// ---- edit fields

inline constexpr int kFieldBorder = 2;
// The sunken two-pixel border of an edit field and its white inside.
void drawField(HDC hdc, const RECT& r, bool enabled = true);
RECT fieldInterior(const RECT& r);

// ---- top-level windows

inline constexpr int kWindowFrameWidth = 3; // the fixed dialog frame
inline constexpr int kCaptionButtonWidth = 16;
inline constexpr int kCaptionButtonHeight = 14;

// The fixed frame of a top-level window, on the inside of its whole rectangle.
void drawWindowFrame(HDC hdc, const RECT& window);

enum class CaptionButton { None, Close, Minimize, Maximize };

// The buttons a caption shows: Close with a system menu; with it, a minimize or a maximize
// box brings both of the pair side by side, the one the window lacks greyed.
struct CaptionButtons {
    bool close = false;
    bool pair = false;
    bool canMinimize = false;
    bool canMaximize = false;
};

// The caption bar in `caption`, its bottom line included: navy with white bold text
// when active, grey with light grey text when not, and the small 3-D buttons at the
// right. `pushed` draws that button held down.
void drawCaption(HDC hdc, const RECT& caption, const char* text, bool active, const CaptionButtons& buttons,
                 CaptionButton pushed = CaptionButton::None, bool iconLeft = false);
// Where a window's small icon lies in its caption, at the left: the system menu's button
// for the painter and the hit test alike.
RECT captionIconRect(const RECT& caption);
// The window's icon at half its size in captionIconRect, where its AND mask (black where
// it shows) shows it; each small pixel the mean of the four it stands for. Called after
// drawCaption, whose text then starts to the right of the icon (`iconLeft`).
void drawCaptionIcon(HDC hdc, const RECT& caption, const Surface& icon, const Surface* mask);
// Where a button lies in a caption (empty when the caption shows none), for the painter
// and the hit test alike: Close at the right end, the pair touching each other to its left.
RECT captionButtonRect(const RECT& caption, CaptionButton which, const CaptionButtons& buttons);
// One caption button, its glyph centred; a greyed one's glyph is embossed.
void drawCaptionButton(HDC hdc, const RECT& r, CaptionButton glyph, bool pushed, bool enabled = true);
HFONT captionFont();

// ---- menus

HFONT menuFont(bool bold = false);

struct MenuItemState {
    bool highlighted = false; // selected: navy with white text
    bool grayed = false;
    bool checked = false;
    bool isDefault = false; // the default item: its texts in bold
};

// Pull-down metrics, in pixels.
inline constexpr int kPopupFrame = 3;        // raised edge and one pixel of face
inline constexpr int kPopupCheckColumn = 18; // left of the label, the check mark's column
inline constexpr int kPopupShortcutGap = 20; // least room between a label and its key text
inline constexpr int kPopupRightMargin = 16; // right of the key text
inline constexpr int kPopupSeparatorHeight = 8;
inline constexpr int kMenuTitlePad = 7; // either side of a bar title's text
int popupItemHeight();
// The width an item's text needs in a pull-down: check column, label, the gap and the
// key text after a '\t', right margin; in bold for the default item.
int popupItemWidth(const char* text, bool bold = false);
// The width of a title on the menu bar, its padding included.
int menuTitleWidth(const char* text);

// A title on the menu bar.
void drawMenuTitle(HDC hdc, const RECT& r, const char* text, const MenuItemState& state);
// The raised frame and face of a pull-down filling `r`.
void drawPopupFrame(HDC hdc, const RECT& r);
// An item of a pull-down: check mark, label with its mnemonic, key text after '\t'
// right-aligned.
void drawPopupItem(HDC hdc, const RECT& r, const char* text, const MenuItemState& state);
// A separator: an etched line across the middle of `r`.
void drawPopupSeparator(HDC hdc, const RECT& r);
// The 7 x 7 check mark centred on (cx, cy), in a COLOR_* index.
void drawCheckMark(HDC hdc, int cx, int cy, int colorIndex);

} // namespace kavro::platform::gdi::style
