#include "menus/menu_painter.h"

#include "gdi/gdi_internal.h"
#include "menus/menu_text.h"

namespace kavro::platform::menus {
namespace {

void fill(HDC hdc, const Rect& r, int colorIndex) {
    RECT rc{r.left, r.top, r.right, r.bottom};
    FillRect(hdc, &rc, GetSysColorBrush(colorIndex));
}

void hline(HDC hdc, int x0, int x1, int y, int colorIndex) { fill(hdc, {x0, y, x1, y + 1}, colorIndex); }
void vline(HDC hdc, int x, int y0, int y1, int colorIndex) { fill(hdc, {x, y0, x + 1, y1}, colorIndex); }

// Text with its mnemonic underlined, drawn by the text engine's '&' handling.
void drawText(HDC hdc, const std::string& text, Rect r, UINT format, int colorIndex) {
    SetTextColor(hdc, GetSysColor(colorIndex));
    RECT rc{r.left, r.top, r.right, r.bottom};
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_SINGLELINE | DT_VCENTER);
}

// Greyed text: a white copy one pixel down and right under the grey one, as if pressed in.
void drawEmbossed(HDC hdc, const std::string& text, Rect r, UINT format) {
    drawText(hdc, text, r.offset(1, 1), format, COLOR_BTNHIGHLIGHT);
    drawText(hdc, text, r, format, COLOR_GRAYTEXT);
}

// The 7 x 7 check mark, centred on (cx, cy).
void drawCheck(HDC hdc, int cx, int cy, int colorIndex) {
    static const char* const rows[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == '#') fill(hdc, Rect::ofSize(cx - 3 + x, cy - 3 + y, 1, 1), colorIndex);
}

// A small right-pointing triangle for an item that leads to a further pull-down.
void drawArrow(HDC hdc, int x, int cy, int colorIndex) {
    for (int i = 0; i < 4; ++i) vline(hdc, x + i, cy - 3 + i, cy + 4 - i, colorIndex);
}

// An item's label with the tab part removed, markers kept for the underline.
std::string labelSource(const std::string& text) { return text.substr(0, text.find('\t')); }

void paintPopupItem(HDC hdc, const MenuItem& item, const Rect& r, bool selected) {
    if (item.isSeparator()) {
        int y = r.top + r.height() / 2 - 1;
        hline(hdc, r.left + 1, r.right - 1, y, COLOR_BTNSHADOW);
        hline(hdc, r.left + 1, r.right - 1, y + 1, COLOR_BTNHIGHLIGHT);
        return;
    }
    bool grey = item.isGreyed();
    bool lit = selected && !item.isInactive();
    if (lit) fill(hdc, r, COLOR_HIGHLIGHT);
    int textColor = lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    Rect labelBox{r.left + kCheckColumn, r.top, r.right - kRightMargin, r.bottom};
    std::string label = labelSource(item.text);
    std::string shortcut = parseItemText(item.text).shortcut;
    if (grey) {
        drawEmbossed(hdc, label, labelBox, DT_LEFT);
        if (!shortcut.empty()) drawEmbossed(hdc, shortcut, labelBox, DT_RIGHT | DT_NOPREFIX);
    } else {
        drawText(hdc, label, labelBox, DT_LEFT, textColor);
        if (!shortcut.empty()) drawText(hdc, shortcut, labelBox, DT_RIGHT | DT_NOPREFIX, textColor);
    }
    int cy = r.top + r.height() / 2;
    if (item.flags & MF_CHECKED) {
        if (grey) drawCheck(hdc, r.left + kCheckColumn / 2 + 1, cy + 1, COLOR_BTNHIGHLIGHT);
        drawCheck(hdc, r.left + kCheckColumn / 2, cy, grey ? COLOR_GRAYTEXT : textColor);
    }
    if (item.isPopup()) drawArrow(hdc, r.right - kRightMargin / 2 - 2, cy, grey ? COLOR_GRAYTEXT : textColor);
}

void paintRaisedFrame(HDC hdc, int w, int h) {
    hline(hdc, 0, w - 1, 0, COLOR_3DLIGHT);
    vline(hdc, 0, 0, h - 1, COLOR_3DLIGHT);
    hline(hdc, 0, w, h - 1, COLOR_3DDKSHADOW);
    vline(hdc, w - 1, 0, h, COLOR_3DDKSHADOW);
    hline(hdc, 1, w - 2, 1, COLOR_BTNHIGHLIGHT);
    vline(hdc, 1, 1, h - 2, COLOR_BTNHIGHLIGHT);
    hline(hdc, 1, w - 1, h - 2, COLOR_BTNSHADOW);
    vline(hdc, w - 2, 1, h - 1, COLOR_BTNSHADOW);
}

} // namespace

void paintBar(HDC hdc, const Menu& menu, const Rect& bar, int selected) {
    fill(hdc, bar, COLOR_MENU);
    HGDIOBJ oldFont = SelectObject(hdc, menuFont());
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    std::vector<Rect> titles = layoutBar(menu, bar);
    for (size_t i = 0; i < titles.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (titles[i].empty() || item.isSeparator()) continue;
        bool grey = item.isGreyed();
        if (static_cast<int>(i) == selected && !item.isInactive()) {
            fill(hdc, titles[i], COLOR_HIGHLIGHT);
            drawText(hdc, item.text, titles[i], DT_CENTER, COLOR_HIGHLIGHTTEXT);
        } else if (grey) {
            drawEmbossed(hdc, item.text, titles[i], DT_CENTER);
        } else {
            drawText(hdc, item.text, titles[i], DT_CENTER, COLOR_MENUTEXT);
        }
    }
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

Surface renderPopup(const Menu& menu, const PopupLayout& layout, int selected) {
    Surface picture(layout.width, layout.height, gdi::sysColorPixel(COLOR_MENU));
    HDC hdc = gdi::openSurfaceDC(picture, {0, 0}, Region(picture.bounds()));
    if (!hdc) return picture;
    paintRaisedFrame(hdc, layout.width, layout.height);
    SelectObject(hdc, menuFont());
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < layout.items.size() && i < menu.items.size(); ++i)
        paintPopupItem(hdc, menu.items[i], layout.items[i], static_cast<int>(i) == selected);
    gdi::closeSurfaceDC(hdc);
    return picture;
}

} // namespace kavro::platform::menus
