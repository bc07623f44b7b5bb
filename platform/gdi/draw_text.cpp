// DrawTextA: mnemonic prefixes, line breaks, word wrap, alignment and measuring.
#include <cstring>
#include <string>
#include <vector>

#include "gdi/text.h"

namespace kavro::platform::gdi {

namespace {

struct Line {
    size_t begin;
    size_t end;
    int width;
};

// The text as drawn: "&x" becomes x marked for underlining, "&&" a literal '&'.
void stripPrefixes(std::string_view text, bool prefixes, std::string& shown, std::vector<unsigned char>& marks) {
    shown.clear();
    marks.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        bool mark = false;
        if (prefixes && text[i] == '&') {
            if (++i == text.size()) break; // a lone '&' at the end shows nothing
            mark = text[i] != '&';
        }
        shown.push_back(text[i]);
        marks.push_back(mark ? 1 : 0);
    }
}

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Splits one paragraph (no line breaks in it) into lines no wider than `maxWidth`,
// breaking at spaces; the spaces at a break belong to neither line. A word wider than a
// line of its own is broken after its last character that fits (at least one a line), as
// Windows does. Lines are measured whole, as they will be drawn.
void wrapParagraph(FontFace& face, std::string_view s, size_t begin, size_t end, int maxWidth, std::vector<Line>& out) {
    auto widthOf = [&](size_t from, size_t to) { return face.runWidth(s.substr(from, to - from)); };
    size_t lineBegin = begin;
    while (true) {
        size_t fitEnd = std::string_view::npos; // end of the last word that fits
        size_t nextBegin = 0;                   // the word after it
        size_t i = lineBegin;
        while (true) {
            size_t wordBegin = i;
            while (wordBegin < end && s[wordBegin] == ' ') ++wordBegin;
            if (wordBegin == end) {
                out.push_back({lineBegin, end, widthOf(lineBegin, end)});
                return;
            }
            size_t wordEnd = wordBegin;
            while (wordEnd < end && s[wordEnd] != ' ') ++wordEnd;
            if (widthOf(lineBegin, wordEnd) > maxWidth) {
                if (fitEnd != std::string_view::npos) {
                    out.push_back({lineBegin, fitEnd, widthOf(lineBegin, fitEnd)});
                    lineBegin = nextBegin;
                    break;
                }
                // The word alone is too wide: it goes on from the next line.
                size_t cut = wordBegin + 1;
                while (cut + 1 < wordEnd && widthOf(lineBegin, cut + 1) <= maxWidth) ++cut;
                out.push_back({lineBegin, cut, widthOf(lineBegin, cut)});
                if (cut == end) return;
                lineBegin = cut;
                break;
            }
            fitEnd = wordEnd;
            nextBegin = wordEnd;
            while (nextBegin < end && s[nextBegin] == ' ') ++nextBegin;
            if (nextBegin == end) {
                out.push_back({lineBegin, end, widthOf(lineBegin, end)});
                return;
            }
            i = wordEnd;
        }
    }
}

void layoutLines(FontFace& face, std::string_view s, UINT format, int maxWidth, std::vector<Line>& lines) {
    lines.clear();
    if (format & DT_SINGLELINE) {
        lines.push_back({0, s.size(), runWidth(face, s)});
        return;
    }
    size_t begin = 0;
    while (begin < s.size()) {
        size_t end = begin;
        while (end < s.size() && !isBreak(s[end])) ++end;
        if (format & DT_WORDBREAK) wrapParagraph(face, s, begin, end, maxWidth, lines);
        else lines.push_back({begin, end, runWidth(face, s.substr(begin, end - begin))});
        // "\r\n" is one break, as are "\r" and "\n" alone; a final break opens no line.
        if (end < s.size() && s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ++end;
        begin = end + 1;
    }
}

} // namespace

} // namespace kavro::platform::gdi

using namespace kavro::platform;
using namespace kavro::platform::gdi;

extern "C" {

int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !rect || (!text && length != 0)) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));

    // Reused between calls: a repaint allocates nothing once these have grown.
    static std::string shown;
    static std::vector<unsigned char> marks;
    static std::vector<Line> lines;
    stripPrefixes(std::string_view(text ? text : "", size_t(length)), !(format & DT_NOPREFIX), shown, marks);
    if (shown.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }

    FontFace& face = dc->font();
    const int lineHeight = face.height();
    layoutLines(face, shown, format, rect->right - rect->left, lines);
    const int total = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    // Vertical placement applies to a single line only, as on Windows.
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
    }
    const int offset = y - rect->top;

    Canvas whole = dc->canvas();
    Canvas canvas =
        (format & DT_NOCLIP) ? whole : whole.limitedTo(dc->toDevice(rect->left, rect->top, rect->right, rect->bottom));
    const bool underline = !(format & DT_HIDEPREFIX);
    for (const Line& l : lines) {
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - l.width) / 2;
        else if (format & DT_RIGHT) x = rect->right - l.width;
        std::string_view run(shown.data() + l.begin, l.end - l.begin);
        drawRun(*dc, canvas, dc->toDevice(x, y), run, underline ? marks.data() + l.begin : nullptr);
        y += lineHeight;
    }
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return offset + lineHeight;
    return total;
}

} // extern "C"
