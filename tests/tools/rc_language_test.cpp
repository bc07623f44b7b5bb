// The parts of the script language the real script does not use, as other scripts write
// them: short control forms and their implied styles, dialog defaults, accelerator forms,
// string escapes and the preprocessor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/windows_api.h"
#include "emitter.h"
#include "rc_test_support.h"

namespace kavro::rc {
namespace {

// Compiles small inline scripts and compares the parsed result field by field with values written
// out by hand; the last two tests check the C++ text the emitter makes instead. Scripts go through
// compiled(), which turns picture reading off and compiles under the name t.rc with the constants
// of the shared symbol header. It reports a failed compile with EXPECT, so the calling test still
// goes on with whatever the result holds. Where a size is checked with ASSERT, that check stops
// the test before it indexes a missing element.
Script compiled(const std::string& text, CompileOptions options = testing::symbolOptions()) {
    options.readPictures = false;
    CompileResult r = compileScriptText(text, "t.rc", options);
    EXPECT_TRUE(r.ok) << r.error;
    return r.script;
}

// A short form starts from child, visible and its own implied bits, and then the script's style
// expression works on that value. DEFPUSHBUTTON shows both directions: its implied WS_TABSTOP is
// cleared by NOT, while WS_DISABLED is added.
TEST(ScriptLanguage, ShortControlFormsAddTheirImpliedStylesAndNotTakesThemAway) {
    Script s = compiled(R"(
1 DIALOG 0, 0, 100, 100
BEGIN
  LTEXT "l", 1, 1, 2, 3, 4
  RTEXT "r", 2, 1, 2, 3, 4, SS_NOPREFIX
  CTEXT "c", 3, 1, 2, 3, 4, NOT WS_GROUP
  PUSHBUTTON "p", 4, 1, 2, 3, 4
  DEFPUSHBUTTON "d", 5, 1, 2, 3, 4, NOT WS_TABSTOP | WS_DISABLED
  EDITTEXT 6, 1, 2, 3, 4, ES_AUTOHSCROLL
  CONTROL "x", 7, "Button", NOT WS_VISIBLE | BS_DEFPUSHBUTTON, 1, 2, 3, 4, WS_EX_CLIENTEDGE
  CONTROL 5, 8, STATIC, SS_ICON, 1, 2, 3, 4
  CONTROL "y", 9, 0x81, 0, 1, 2, 3, 4
  CONTROL "z", 10, "MyClass", WS_TABSTOP, -1, -2, 3, 4
END
)");
    struct Want {
        const char* className;
        const char* text;
        // An ordinal in place of a text, as in CONTROL 5; -1 means there is none.
        int32_t textId;
        uint32_t style, exStyle;
    };
    // CONTROL starts from these two bits as well, so NOT WS_VISIBLE in the row for "x" leaves only
    // WS_CHILD of them.
    const uint32_t cv = WS_CHILD | WS_VISIBLE;
    // Class 0x81 must come out as EDIT but without the border and tab stop that EDITTEXT implies,
    // since CONTROL adds no class defaults. A class the compiler does not know keeps its name.
    const std::vector<Want> want = {
        {"STATIC", "l", -1, cv | SS_LEFT | WS_GROUP, 0},
        {"STATIC", "r", -1, cv | SS_RIGHT | WS_GROUP | SS_NOPREFIX, 0},
        {"STATIC", "c", -1, cv | SS_CENTER, 0},
        {"BUTTON", "p", -1, cv | BS_PUSHBUTTON | WS_TABSTOP, 0},
        {"BUTTON", "d", -1, cv | BS_DEFPUSHBUTTON | WS_DISABLED, 0},
        {"EDIT", nullptr, -1, cv | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
        {"BUTTON", "x", -1, WS_CHILD | BS_DEFPUSHBUTTON, WS_EX_CLIENTEDGE},
        {"STATIC", nullptr, 5, cv | SS_ICON, 0},
        {"EDIT", "y", -1, cv, 0},
        {"MyClass", "z", -1, cv | WS_TABSTOP, 0},
    };
    ASSERT_EQ(s.dialogs.size(), 1u);
    const std::vector<Control>& c = s.dialogs[0].controls;
    ASSERT_EQ(c.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        // The script numbers its controls from 1 in order, so the id follows from the index.
        EXPECT_EQ(c[i].id, int32_t(i + 1));
        EXPECT_EQ(c[i].className, want[i].className);
        if (want[i].text) {
            EXPECT_EQ(c[i].text, want[i].text);
        } else if (want[i].textId < 0) {
            EXPECT_FALSE(c[i].text.has_value()); // EDITTEXT has no text
        }
        EXPECT_EQ(c[i].textId, want[i].textId);
        EXPECT_EQ(c[i].style, want[i].style) << std::hex << c[i].style;
        EXPECT_EQ(c[i].exStyle, want[i].exStyle);
    }
    // Coordinates are signed: -1 must not come back as 65535.
    EXPECT_EQ(c[9].x, -1);
    EXPECT_EQ(c[9].y, -2);
}

// Without STYLE a dialog gets popup, border and system menu, and CAPTION adds its own bits to
// them. An explicit STYLE replaces that default, so the third dialog keeps only WS_POPUP plus what
// FONT adds. Keywords in lower case and braces for BEGIN and END must be accepted too.
TEST(ScriptLanguage, DialogDefaultsCaptionFontAndDialogEx) {
    Script s = compiled(R"(
1 DIALOG DISCARDABLE 1, 2, 30, 40
{
}
2 dialog 0, 0, 10, 10
caption "Plain"
begin
end
3 DIALOGEX 0, 0, 10, 10, 77
STYLE WS_POPUP
EXSTYLE WS_EX_TOPMOST
FONT 9, "Tahoma", 700, 1, 0
BEGIN
  PUSHBUTTON "b", 1, 0, 0, 5, 5, 0, WS_EX_CLIENTEDGE, 123
END
)");
    ASSERT_EQ(s.dialogs.size(), 3u);
    EXPECT_EQ(s.dialogs[0].style, uint32_t(WS_POPUP | WS_BORDER | WS_SYSMENU));
    EXPECT_EQ(s.dialogs[0].x, 1);
    EXPECT_EQ(s.dialogs[0].cy, 40);
    EXPECT_FALSE(s.dialogs[0].caption.has_value());
    EXPECT_FALSE(s.dialogs[0].fontName.has_value());
    EXPECT_EQ(s.dialogs[1].style, uint32_t(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION));
    EXPECT_EQ(s.dialogs[1].caption, "Plain");
    const Dialog& ex = s.dialogs[2];
    EXPECT_TRUE(ex.extended);
    // DS_SETFONT is not in the script: the FONT line sets it, because it tells Windows that the
    // template carries a font.
    EXPECT_EQ(ex.style, uint32_t(WS_POPUP | DS_SETFONT));
    EXPECT_EQ(ex.exStyle, uint32_t(WS_EX_TOPMOST));
    EXPECT_EQ(ex.fontName, "Tahoma");
    EXPECT_EQ(ex.pointSize, 9);
    ASSERT_EQ(ex.controls.size(), 1u);
    // The numbers after the size are style, extended style and help id, so 123 must not end up
    // here.
    EXPECT_EQ(ex.controls[0].exStyle, uint32_t(WS_EX_CLIENTEDGE));
}

// A caret turns a letter into its control character whatever its case: Z is 90, less 64 gives 26,
// and c gives 3 just as C would. A plain "a" stays the character 97. Options may be separated by
// commas or by spaces.
TEST(ScriptLanguage, AcceleratorForms) {
    Script s = compiled(R"(
5 ACCELERATORS
BEGIN
  "^Z", 1
  "^c", 2
  "a", 3
  VK_F1, 4, VIRTKEY, SHIFT, ALT
  0x41, 5, VIRTKEY
  "B", 6, VIRTKEY CONTROL NOINVERT
  "7", 7, ASCII
END
)");
    ASSERT_EQ(s.accelerators.size(), 1u);
    // Each row is flags, key and command. FVIRTKEY stands only where the script says VIRTKEY; the
    // other entries match typed characters.
    const std::vector<Accelerator> want = {
        {0, 26, 1},         {0, 3, 2},
        {0, 'a', 3},        {FVIRTKEY | FSHIFT | FALT, VK_F1, 4},
        {FVIRTKEY, 'A', 5}, {FVIRTKEY | FCONTROL | FNOINVERT, 'B', 6},
        {0, '7', 7},
    };
    const std::vector<Accelerator>& got = s.accelerators[0].entries;
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].flags, want[i].flags);
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].cmd, want[i].cmd);
    }
}

// Options combine with commas or spaces, and INACTIVE becomes MF_DISABLED. Flags belong to the
// item that names them: the inner popup does not take over MF_GRAYED from its parent.
TEST(ScriptLanguage, MenuOptionsAndNestedPopups) {
    Script s = compiled(R"(
7 MENU
BEGIN
  POPUP "&File", GRAYED
  BEGIN
    MENUITEM "a", 1, CHECKED, GRAYED
    MENUITEM "b", 2, INACTIVE HELP
    POPUP "More"
    BEGIN
      MENUITEM "c", 3, MENUBARBREAK
    END
  END
  MENUITEM "", 4
END
)");
    ASSERT_EQ(s.menus.size(), 1u);
    const std::vector<MenuItem>& top = s.menus[0].items;
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].flags, uint32_t(MF_POPUP | MF_GRAYED));
    ASSERT_EQ(top[0].items.size(), 3u);
    EXPECT_EQ(top[0].items[0].flags, uint32_t(MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(top[0].items[1].flags, uint32_t(MF_DISABLED | MF_HELP));
    EXPECT_EQ(top[0].items[2].flags, uint32_t(MF_POPUP));
    ASSERT_EQ(top[0].items[2].items.size(), 1u);
    EXPECT_EQ(top[0].items[2].items[0].flags, uint32_t(MF_MENUBARBREAK));
    EXPECT_EQ(top[0].items[2].items[0].id, 3);
    // An empty text is still a text; this comparison would fail for an item whose text is absent.
    EXPECT_EQ(top[1].text, "");
    EXPECT_EQ(top[1].id, 4);
}

TEST(ScriptLanguage, StringEscapes) {
    Script s = compiled(R"(
1 MENU
BEGIN
  MENUITEM "say ""hi""", 1
  MENUITEM "a\tb\r\nc\\d\"e\x41\101\0017", 2
  MENUITEM L"wide", 3
END
)");
    ASSERT_EQ(s.menus[0].items.size(), 3u);
    EXPECT_EQ(s.menus[0].items[0].text, "say \"hi\"");
    // The length of 14 counts one byte for each escape. An octal escape takes at most three
    // digits, so \0017 is the byte 1 followed by the character 7.
    EXPECT_EQ(s.menus[0].items[1].text, std::string("a\tb\r\nc\\d\"eAA\0017", 14));
    EXPECT_EQ(s.menus[0].items[2].text, "wide");
}

TEST(ScriptLanguage, PreprocessorDefinesConditionsAndExpressions) {
    CompileOptions options = testing::symbolOptions();
    // The value is text that is replaced like any other macro, so it works both in the #if line
    // and as a menu id.
    options.defines.emplace_back("FROM_COMMAND_LINE", "3");
    Script s = compiled(R"(
#include <windows.h>
#include <commctrl.h>
#pragma code_page(1252)
#define IDM_BASE 40000
#define IDM_NEW (IDM_BASE + 5)
#define PICK(a) a
#ifdef RC_INVOKED
#  define CHOSEN 1
#else
#  define CHOSEN 2
#endif
#if defined(FROM_COMMAND_LINE) && FROM_COMMAND_LINE > 2 && !defined(NOT_THERE)
#  define LEVEL 10
#elif 1
#  define LEVEL 20
#endif
#ifndef LEVEL
#  error LEVEL must be set
#endif
#define GONE 5
#undef GONE
#ifdef GONE
#  error GONE is still defined
#endif
#if 0
  this is not a script: 1 MENU BEGIN
#endif
1 MENU
BEGIN
  MENUITEM "a", IDM_NEW
  MENUITEM "b", CHOSEN
  MENUITEM "c", LEVEL
  MENUITEM "d", (1 << 4) | 3 * 2 - ~0 / 1 % 7
  MENUITEM "e", FROM_COMMAND_LINE
END
)",
                        options);
    ASSERT_EQ(s.menus.size(), 1u);
    std::vector<uint16_t> ids;
    for (const MenuItem& m : s.menus[0].items) ids.push_back(m.id);
    // 40005 must survive as an unsigned 16-bit id. LEVEL is 10 because a taken #if shuts out the
    // #elif, although its condition is true. In the fourth id ~0 / 1 % 7 is -1, so 6 - -1 gives 7,
    // and 16 | 7 gives 23.
    EXPECT_EQ(ids, (std::vector<uint16_t>{40005, 1, 10, (1 << 4) | (3 * 2 - (~0 / 1 % 7)), 3}));
}

// The three mark bytes stand directly before a comment, so they must be dropped before the first
// token is read.
TEST(ScriptLanguage, ByteOrderMarkAndWindowsLineEndsAreRead) {
    Script s = compiled("\xEF\xBB\xBF// saved by an editor\r\n1 MENU\r\nBEGIN\r\n  MENUITEM \"a\", 1\r\nEND\r\n");
    ASSERT_EQ(s.menus.size(), 1u);
    EXPECT_EQ(s.menus[0].items[0].text, "a");
}

TEST(EmittedCpp, StringLiteralsKeepEveryByte) {
    EXPECT_EQ(cppString("plain"), "\"plain\"");
    EXPECT_EQ(cppString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // A shorter \11 would join with the 1 to \111, which is the letter I.
    EXPECT_EQ(cppString("\t1"), "\"\\0111\""); // three octal digits: the 1 stays a character
    // The question mark is escaped as well, so a row of them cannot form a trigraph.
    EXPECT_EQ(cppString("\xE9?"), "\"\\351\\077\"");
    EXPECT_EQ(cppString(std::string("\0x", 2)), "\"\\000x\"");
}

// C++ has no arrays of length zero, so an empty list is emitted as a null pointer with count 0.
TEST(EmittedCpp, EmptyTablesAndPopupsBecomeNullPointers) {
    Script s = compiled("1 MENU\nBEGIN\n POPUP \"p\"\n BEGIN\n END\nEND\n2 DIALOG 0,0,1,1\nBEGIN\nEND\n");
    std::string out, error;
    ASSERT_TRUE(emitCpp(s, EmitOptions{"testTable", "t.rc"}, out, error)) << error;
    EXPECT_NE(out.find("{\"p\", 0, 0x00000010, nullptr, 0}"), std::string::npos) << out;
    // 0x80880000 is the default dialog style: popup 0x80000000, border 0x00800000 and system menu
    // 0x00080000. The first two null pointers are the absent caption and font.
    EXPECT_NE(out.find("{2, 0x80880000, 0x00000000, 0, 0, 1, 1, nullptr, nullptr, 0, nullptr, 0}"), std::string::npos)
        << out;
    EXPECT_NE(out.find("const ResourceTable testTable{"), std::string::npos);
    EXPECT_NE(out.find("nullptr, 0,\n    dialogs, 1,"), std::string::npos) << "no accelerators" << out;
}

} // namespace
} // namespace kavro::rc
