// The geometry and look of a single-line edit field.
#pragma once

#include <string>
#include <vector>

#include "api/windows_api.h"

namespace kavro::platform::controls {

// Where the text lies inside the field: a sunken border (with WS_BORDER or a client
// edge) and a small margin around a band `width` pixels wide.
struct EditGeometry {
    int left = 0;  // client x of the first visible character
    int top = 0;   // client y of the text line
    int width = 1; // pixels of text visible
    int lineHeight = 0;
};
EditGeometry editGeometry(HWND hwnd, HFONT font);

// x of each character boundary from the text's start: boundaries[i] is the width of the
// first i characters.
std::vector<int> characterBoundaries(HFONT font, const std::string& text);

struct EditLook {
    RECT bounds{};
    bool bordered = false;
    bool enabled = true;
    bool focused = false; // selection and caret shown only then
    const std::string* text = nullptr;
    HFONT font = nullptr;
    size_t firstVisible = 0; // the character at the field's left edge
    size_t selectionStart = 0;
    size_t selectionEnd = 0;
    size_t caret = 0;
};

void paintEdit(HDC hdc, const EditLook& look, const EditGeometry& geometry);

} // namespace kavro::platform::controls
