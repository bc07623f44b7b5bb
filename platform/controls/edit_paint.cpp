#include "controls/edit_paint.h"

#include <algorithm>

#include "gdi/gdi.h"
#include "gdi/style.h"

namespace kavro::platform::controls {
namespace {

constexpr int kMargin = 2; // between the border and the text, either side

HFONT fontOrSystem(HFONT font) { return font ? font : gdi::systemFont(); }

} // namespace

EditGeometry editGeometry(HWND hwnd, HFONT font) {
    RECT client;
    GetClientRect(hwnd, &client);
    bool bordered =
        (GetWindowLongA(hwnd, GWL_STYLE) & WS_BORDER) || (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    int border = bordered ? gdi::style::kFieldBorder : 0;
    EditGeometry g;
    g.lineHeight = gdi::fontHeight(fontOrSystem(font));
    g.left = border + kMargin;
    g.width = std::max(1, static_cast<int>(client.right) - 2 * (border + kMargin));
    int inner = static_cast<int>(client.bottom) - 2 * border;
    g.top = border + std::max(0, (inner - g.lineHeight) / 2);
    return g;
}

std::vector<int> characterBoundaries(HFONT font, const std::string& text) {
    HFONT f = fontOrSystem(font);
    std::vector<int> x(text.size() + 1, 0);
    // Text is drawn with its spacing corrected between neighbours, so a character's place
    // is not the sum of the widths alone: each pair adds what it measures beyond its two.
    int previousWidth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int width = gdi::textWidth(f, text.data() + i, 1);
        int pairing = i > 0 ? gdi::textWidth(f, text.data() + i - 1, 2) - previousWidth - width : 0;
        x[i + 1] = x[i] + pairing + width;
        previousWidth = width;
    }
    return x;
}

void paintEdit(HDC hdc, const EditLook& look, const EditGeometry& g) {
    namespace style = gdi::style;
    if (look.bordered) style::drawField(hdc, look.bounds, look.enabled);
    else style::fillSysColor(hdc, look.bounds, look.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    if (!look.text) return;
    const std::string& text = *look.text;
    HFONT font = fontOrSystem(look.font);
    HGDIOBJ previous = SelectObject(hdc, font);
    std::vector<int> x = characterBoundaries(font, text);
    // Capping at the text's length keeps x[first] in range and gives the clamps below a valid
    // lower bound.
    const size_t first = std::min(look.firstVisible, text.size());
    const int right = g.left + g.width;
    auto clientX = [&](size_t i) { return g.left + x[i] - x[first]; };

    // Three runs: before, inside and after the selection, which shows only while focused.
    size_t selStart = look.focused ? std::clamp(look.selectionStart, first, text.size()) : text.size();
    // With "hello", first 1 and selection 0 to 3, the bounds are {1, 1, 3, 5}: an empty run, "el"
    // highlighted, then "lo". Unfocused, both ends sit at the text's end and the first run takes
    // everything. The selection's start must not exceed its end.
    size_t selEnd = look.focused ? std::clamp(look.selectionEnd, first, text.size()) : text.size();
    const size_t bounds[] = {first, selStart, selEnd, text.size()};
    for (int run = 0; run < 3; ++run) {
        size_t a = bounds[run], b = bounds[run + 1];
        if (b <= a) continue;
        int left = clientX(a);
        // Later runs start further right still, so none of them can be visible.
        if (left >= right) break;
        RECT r{left, g.top, right, g.top + g.lineHeight};
        int length = static_cast<int>(b - a);
        UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT;
        if (run == 1) {
            RECT band{left, g.top, std::min(right, clientX(b)), g.top + g.lineHeight};
            style::fillSysColor(hdc, band, COLOR_HIGHLIGHT);
            style::drawText(hdc, text.data() + a, length, r, format, COLOR_HIGHLIGHTTEXT);
        } else {
            style::drawText(hdc, text.data() + a, length, r, format, look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        }
    }
    // The caret: a one-pixel bar that inverts what it covers. No blinking: no timer runs.
    if (look.focused && look.caret >= first && look.caret <= text.size()) {
        int cx = clientX(look.caret);
        if (cx < right) PatBlt(hdc, cx, g.top, 1, g.lineHeight, DSTINVERT);
    }
    SelectObject(hdc, previous);
}

} // namespace kavro::platform::controls
