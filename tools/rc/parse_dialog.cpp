// DIALOG and DIALOGEX: the optional statements and the control statements, with the
// styles the short forms imply (added to the ones given; NOT takes one away).
#include "parser_base.h"

namespace kavro::rc {

namespace {

// One keyword's row: the class it creates, the styles it adds and whether text comes before the
// id. Unused style slots are null, and the names are looked up when a control is read.
struct ShortForm {
    const char* keyword;
    const char* className;
    const char* defaults[3]; // implied styles besides WS_CHILD | WS_VISIBLE
    bool hasText;
};

constexpr ShortForm kShortForms[] = {
    {"LTEXT", "STATIC", {"SS_LEFT", "WS_GROUP", nullptr}, true},
    {"RTEXT", "STATIC", {"SS_RIGHT", "WS_GROUP", nullptr}, true},
    {"CTEXT", "STATIC", {"SS_CENTER", "WS_GROUP", nullptr}, true},
    {"PUSHBUTTON", "BUTTON", {"BS_PUSHBUTTON", "WS_TABSTOP", nullptr}, true},
    {"DEFPUSHBUTTON", "BUTTON", {"BS_DEFPUSHBUTTON", "WS_TABSTOP", nullptr}, true},
    {"EDITTEXT", "EDIT", {"ES_LEFT", "WS_BORDER", "WS_TABSTOP"}, false},
};

// The predefined classes by name and by the ordinals templates use for them.
struct PredefinedClass {
    const char* name;
    int ordinal;
};
// Must stay in order of ordinal without gaps, as controlClass uses ordinal - 0x80 as the index:
// 0x82 gives entry 2, STATIC.
constexpr PredefinedClass kClasses[] = {{"BUTTON", 0x80},  {"EDIT", 0x81},      {"STATIC", 0x82},
                                        {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};

// The range of the int16_t fields, passed to number before each cast so that the cast loses no
// bits.
constexpr int16_t kMinCoord = INT16_MIN, kMaxCoord = INT16_MAX;

std::string controlClass(ParserBase& p) {
    const Token& t = p.peek();
    if (t.kind == TokenKind::String || t.kind == TokenKind::Identifier) {
        // Quoted or not and in any case, a predefined class comes back in the table's spelling:
        // button gives BUTTON. Other classes must be in quotes and keep their own spelling.
        for (const PredefinedClass& c : kClasses)
            if (sameKeyword(t.text, c.name)) {
                p.cursor().next();
                return c.name;
            }
        if (t.kind == TokenKind::String && !t.text.empty()) return p.cursor().next().text;
    }
    if (startsExpression(t)) {
        int64_t ordinal = p.number("a class ordinal", 0x80, 0x85);
        return kClasses[ordinal - 0x80].name;
    }
    p.cursor().failHere("a window class (\"BUTTON\", \"STATIC\", \"EDIT\" or a class name in quotes)");
}

void rectangle(ParserBase& p, Control& c) {
    c.x = static_cast<int16_t>(p.number("the control's x", kMinCoord, kMaxCoord));
    p.comma("the control's y");
    c.y = static_cast<int16_t>(p.number("the control's y", kMinCoord, kMaxCoord));
    p.comma("the control's width");
    c.cx = static_cast<int16_t>(p.number("the control's width", 0, kMaxCoord));
    p.comma("the control's height");
    c.cy = static_cast<int16_t>(p.number("the control's height", 0, kMaxCoord));
}

// Covers a 16-bit id read as signed or unsigned. Both fit in 32 bits, so -1 stays -1 and does not
// become 65535.
int32_t controlId(ParserBase& p) { return static_cast<int32_t>(p.number("a control id", -32768, 65535)); }

// [, exstyle [, help id]] after the last required parameter.
void extendedTail(ParserBase& p, Control& c, bool extended) {
    if (!p.acceptComma()) return;
    c.exStyle = p.styles(0, "an extended style");
    if (p.acceptComma()) {
        // The comma is already taken, so a plain DIALOG must fail here; for DIALOGEX the help id
        // is read and dropped.
        if (!extended) p.cursor().failHere("the end of the control (help ids belong to DIALOGEX)");
        p.number("a help id", INT32_MIN, UINT32_MAX);
    }
}

// Reads text, id, class and style, then the rectangle; the short forms put the style after the
// rectangle instead.
Control controlStatement(ParserBase& p, uint32_t childVisible, bool extended) {
    Control c;
    if (p.peek().kind == TokenKind::String) {
        c.text = p.cursor().next().text;
    } else if (startsExpression(p.peek())) {
        c.textId = static_cast<int32_t>(p.number("a resource number as the control's text", 0, 0xFFFF));
    } else {
        p.cursor().failHere("the control's text in quotes or a resource number");
    }
    p.comma("the control id");
    c.id = controlId(p);
    p.comma("the control's class");
    c.className = controlClass(p);
    p.comma("the control's style");
    // The implied bits are passed in as the start value, so that NOT WS_VISIBLE can clear one:
    // with the Win32 values 0x50000000 becomes 0x40000000.
    c.style = p.styles(childVisible, "a style");
    p.comma("the control's x");
    rectangle(p, c);
    extendedTail(p, c, extended);
    return c;
}

Control shortFormStatement(ParserBase& p, const ShortForm& form, uint32_t childVisible, bool extended) {
    Control c;
    c.className = form.className;
    if (form.hasText) {
        c.text = p.string("the control's text in quotes");
        p.comma("the control id");
    }
    c.id = controlId(p);
    p.comma("the control's x");
    rectangle(p, c);
    uint32_t style = childVisible;
    // Defaults go in before the written styles are read, so a NOT WS_TABSTOP in the script can
    // take one away. An extended style can only follow a written style, since the first comma
    // after the rectangle belongs to the style.
    for (const char* name : form.defaults)
        if (name) style |= p.symbol(name);
    if (p.acceptComma()) style = p.styles(style, "a style");
    c.style = style;
    extendedTail(p, c, extended);
    return c;
}

void controls(ParserBase& p, Dialog& d) {
    uint32_t childVisible = p.symbol("WS_CHILD") | p.symbol("WS_VISIBLE");
    while (!p.acceptEnd()) {
        if (p.cursor().acceptKeyword("CONTROL")) {
            d.controls.push_back(controlStatement(p, childVisible, d.extended));
            continue;
        }
        const ShortForm* form = nullptr;
        for (const ShortForm& f : kShortForms)
            if (p.cursor().peekKeyword(f.keyword)) form = &f;
        // Also reached at the end of the file, so a missing END stops here and the loop cannot run
        // on.
        if (!form)
            p.cursor().failHere("a control statement (CONTROL, LTEXT, RTEXT, CTEXT, PUSHBUTTON, DEFPUSHBUTTON, "
                                "EDITTEXT) or END");
        p.cursor().next();
        d.controls.push_back(shortFormStatement(p, *form, childVisible, d.extended));
    }
    // Tested once the list is complete: 65535 controls pass, one more fails.
    if (d.controls.size() > 0xFFFF) p.cursor().failHere("at most 65535 controls in one dialog");
}

} // namespace

// Expects the cursor behind the DIALOG or DIALOGEX keyword. The rectangle has a fixed place, the
// statements after it come in any order, and the dialog joins the script only once its END is
// read.
void parseDialog(ParserBase& p, uint16_t id, bool extended, Script& script) {
    Dialog d;
    d.id = id;
    d.extended = extended;
    d.language = p.language;
    p.skipMemoryOptions();
    d.x = static_cast<int16_t>(p.number("the dialog's x", kMinCoord, kMaxCoord));
    p.comma("the dialog's y");
    d.y = static_cast<int16_t>(p.number("the dialog's y", kMinCoord, kMaxCoord));
    p.comma("the dialog's width");
    d.cx = static_cast<int16_t>(p.number("the dialog's width", 0, kMaxCoord));
    p.comma("the dialog's height");
    d.cy = static_cast<int16_t>(p.number("the dialog's height", 0, kMaxCoord));
    if (extended && p.acceptComma()) p.number("a help id", INT32_MIN, UINT32_MAX);

    // Tells a missing STYLE from STYLE 0; only the missing one gets the default styles below.
    std::optional<uint32_t> style;
    for (;;) {
        if (p.cursor().acceptKeyword("STYLE")) {
            style = p.styles(0, "a dialog style");
        } else if (p.cursor().acceptKeyword("EXSTYLE")) {
            d.exStyle = p.styles(0, "an extended style");
        } else if (p.cursor().acceptKeyword("CAPTION")) {
            d.caption = p.string("the caption in quotes");
        } else if (p.cursor().acceptKeyword("FONT")) {
            d.pointSize = static_cast<uint16_t>(p.number("a point size", 1, 0xFFFF));
            p.comma("the font's name");
            d.fontName = p.string("the font's name in quotes");
            // Each value is read only if the one before it was given, so a character set needs
            // weight and italic first.
            if (extended && p.acceptComma()) { // weight, italic, character set: our fonts take the name and size
                p.number("a font weight", 0, 1000);
                if (p.acceptComma()) {
                    p.number("0 or 1 for italic", 0, 1);
                    if (p.acceptComma()) p.number("a character set", 0, 255);
                }
            }
        } else if (p.cursor().acceptKeyword("LANGUAGE")) {
            d.language = p.languageStatement();
        } else if (p.cursor().acceptKeyword("CHARACTERISTICS") || p.cursor().acceptKeyword("VERSION")) {
            p.number("a number", INT32_MIN, UINT32_MAX);
        } else if (p.cursor().peekKeyword("MENU") || p.cursor().peekKeyword("CLASS")) {
            // Refused by name here; otherwise the loop would end and leave the word to p.begin,
            // which could not give the reason.
            p.cursor().failHere(
                "STYLE, EXSTYLE, CAPTION, FONT or BEGIN (a dialog's own menu or class is not supported)");
        } else {
            break;
        }
    }
    // Without STYLE a dialog is a bordered pop-up with a system menu; CAPTION and FONT
    // bring the styles they need.
    d.style = style ? *style : p.symbol("WS_POPUP") | p.symbol("WS_BORDER") | p.symbol("WS_SYSMENU");
    // Added after the loop, so it does not matter whether STYLE comes before or after CAPTION and
    // FONT.
    if (d.caption) d.style |= p.symbol("WS_CAPTION");
    if (d.fontName) d.style |= p.symbol("DS_SETFONT");
    p.begin("the dialog's controls");
    controls(p, d);
    script.dialogs.push_back(std::move(d));
}

} // namespace kavro::rc
