// Malformed scripts stop the compiler with the file, the line and what was expected,
// never with a crash or a half-compiled table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rc_test_support.h"
#include "support/temp_folder.h"

namespace kavro::rc {
namespace {

// One row of the table: a script that must fail, and where and how the compiler must say so.
struct BadScript {
    const char* name;
    const char* text;
    int line;
    const char* says; // part of the message after "bad.rc:LINE: "
};

const BadScript kBadScripts[] = {
    {"unterminated string", "1 MENU\nBEGIN\n  POPUP \"&Game\nEND\n", 3, "closing '\"' expected"},
    {"item without its id", "1 MENU\nBEGIN\n POPUP \"G\"\n BEGIN\n  MENUITEM \"x\" 40005\n END\nEND\n", 5,
     "',' and the item's command id expected"},
    {"menu left open", "1 MENU\nBEGIN\n POPUP \"G\"\n BEGIN\n  MENUITEM \"x\", 1\n\n", 5,
     "MENUITEM, POPUP or END expected, found the end of the file"},
    {"unknown menu option", "1 MENU\nBEGIN\n MENUITEM \"x\", 1, GREYED\nEND\n", 3, "a menu option"},
    {"command id too large", "1 MENU\nBEGIN\n MENUITEM \"x\", 70000\nEND\n", 3,
     "a command id from 0 to 65535 expected"},
    {"popup without items", "1 MENU\nBEGIN\n POPUP \"G\"\n MENUITEM \"x\", 1\nEND\n", 4,
     "BEGIN of the pop-up's items expected"},
    {"unknown style name", "1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP |\n  WS_BOGUS\nBEGIN\nEND\n", 3,
     "unknown name 'WS_BOGUS'"},
    {"NOT without a value", "1 DIALOG 0, 0, 10, 10\nSTYLE NOT\nBEGIN\nEND\n", 3, "a dialog style after NOT expected"},
    {"coordinate out of range",
     "1 DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"a\", 1, \"BUTTON\", 0, 40000, 0, 1, 1\nEND\n", 3,
     "the control's x from -32768 to 32767 expected, found 40000"},
    {"negative size", "1 DIALOG 0, 0, -10, 10\nBEGIN\nEND\n", 1, "the dialog's width from 0 to 32767 expected"},
    {"missing control class", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"a\", 1, 0, 0, 0, 1, 1\nEND\n", 3,
     "a class ordinal from 128 to 133 expected, found 0"},
    {"short control list", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 0, 0\nEND\n", 4,
     "',' and the control's width expected, found 'END'"},
    {"unsupported control", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  CHECKBOX \"a\", 1, 0, 0, 5, 5\nEND\n", 3,
     "a control statement (CONTROL, LTEXT"},
    {"dialog menus are not ours", "1 DIALOG 0, 0, 10, 10\nMENU 5\nBEGIN\nEND\n", 2,
     "a dialog's own menu or class is not supported"},
    {"duplicate resource", "1 MENU\nBEGIN\nEND\n\n1 MENU\nBEGIN\nEND\n", 5, "MENU 1 is defined twice"},
    {"dialog and dialogex share numbers", "7 DIALOG 0,0,1,1\nBEGIN\nEND\n7 DIALOGEX 0,0,1,1\nBEGIN\nEND\n", 4,
     "DIALOG 7 is defined twice"},
    {"unknown resource type", "1 SPRITE \"a.spr\"\n", 1, "a resource type (MENU, ACCELERATORS"},
    {"unsupported resource type", "1 RCDATA \"a.bin\"\n", 1, "RCDATA resources are not supported"},
    {"named resource", "MAINMENU MENU\nBEGIN\nEND\n", 1, "a resource number or LANGUAGE expected, found 'MAINMENU'"},
    {"resource number 0", "0 MENU\nBEGIN\nEND\n", 1, "a resource number from 1 to 65535 expected"},
    {"modifier on a character", "1 ACCELERATORS\nBEGIN\n  \"a\", 5, CONTROL\nEND\n", 3,
     "VIRTKEY expected with SHIFT, CONTROL or ALT"},
    {"small letter as virtual key", "1 ACCELERATORS\nBEGIN\n  \"n\", 5, VIRTKEY, CONTROL\nEND\n", 3,
     "a capital letter with VIRTKEY expected"},
    {"control character as virtual key", "1 ACCELERATORS\nBEGIN\n  \"^Z\", 5, VIRTKEY\nEND\n", 3,
     "a plain key with VIRTKEY expected"},
    {"two characters", "1 ACCELERATORS\nBEGIN\n  \"ab\", 5\nEND\n", 3, "one character in quotes"},
    {"VIRTKEY and ASCII", "1 ACCELERATORS\nBEGIN\n  \"A\", 5, VIRTKEY, ASCII\nEND\n", 3,
     "either VIRTKEY or ASCII expected"},
    {"trailing comma in options", "1 ACCELERATORS\nBEGIN\n  \"A\", 5, VIRTKEY,\nEND\n", 4, "an accelerator option"},
    {"missing #endif", "#ifdef RC_INVOKED\n1 MENU\nBEGIN\nEND\n", 1, "#endif expected for this conditional"},
    {"#else twice", "#ifdef X\n#else\n#else\n#endif\n", 3, "#endif expected after #else"},
    {"#endif alone", "\n#endif\n", 2, "#if, #ifdef or #ifndef expected before #endif"},
    {"#error", "#ifndef KAVRO_NEVER\n#error this build needs art\n#endif\n", 2, "#error this build needs art"},
    {"unknown directive", "#frobnicate\n", 1, "a known preprocessor directive expected, found #frobnicate"},
    {"include not found", "#include \"no_such_header.h\"\n", 1, "cannot find 'no_such_header.h'"},
    {"unterminated comment", "1 MENU\n/* begins\nhere\n", 2, "end of comment '*/' expected"},
    {"division by zero", "1 DIALOG 0, 0, 10 / 0, 10\nBEGIN\nEND\n", 1, "a divisor other than 0 expected"},
    {"macro with parameters", "#define PICK(a) a\n1 MENU\nBEGIN\n MENUITEM \"x\", PICK(3)\nEND\n", 4,
     "'PICK' is a macro with parameters"},
    {"macro that refers to itself", "#define A B\n#define B A\n1 DIALOG 0, 0, A, 1\nBEGIN\nEND\n", 3,
     "unknown name 'A'"},
    {"macro that explodes",
     "#define A0 1 | 1\n#define A1 A0|A0\n#define A2 A1|A1\n#define A3 A2|A2\n#define A4 A3|A3\n"
     "#define A5 A4|A4\n#define A6 A5|A5\n#define A7 A6|A6\n#define A8 A7|A7\n#define A9 A8|A8\n"
     "#define B0 A9|A9\n#define B1 B0|B0\n#define B2 B1|B1\n#define B3 B2|B2\n#define B4 B3|B3\n"
     "#define B5 B4|B4\n#define B6 B5|B5\n1 DIALOG 0,0,1,1\nSTYLE B6\nBEGIN\nEND\n",
     19, "less than 100000 tokens"},
    {"number too large", "1 DIALOG 0x100000000, 0, 1, 1\nBEGIN\nEND\n", 1, "a number of at most 32 bits expected"},
    {"bad escape", "1 MENU\nBEGIN\n MENUITEM \"a\\qb\", 1\nEND\n", 3, "a known escape"},
    {"stray character", "1 MENU\nBEGIN\n MENUITEM \"a\", 1 \x01\nEND\n", 3, "a script token expected"},
    {"string table", "STRINGTABLE\nBEGIN\n 1, \"a\"\nEND\n", 1, "string tables are not supported"},
    {"empty file name", "5 BITMAP \"\"\n", 1, "a file name expected"},
    {"picture without quotes", "5 BITMAP card.bmp\n", 1, "the bitmap file's name in quotes expected"},
};

// Carries no state of its own; it only lets the test below run once for each row of the table.
class MalformedScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(MalformedScript, StopsWithFileLineAndWhatWasExpected) {
    const BadScript& bad = GetParam();
    CompileOptions options = testing::symbolOptions();
    // The rows that name pictures have no such files, so the scripts are judged by their text
    // alone.
    options.readPictures = false;
    CompileResult result = compileScriptText(bad.text, "bad.rc", options);
    ASSERT_FALSE(result.ok) << bad.name;
    std::string prefix = "bad.rc:" + std::to_string(bad.line) + ": ";
    EXPECT_EQ(result.error.rfind(prefix, 0), 0u) << result.error;
    EXPECT_NE(result.error.find(bad.says), std::string::npos) << result.error;
    // This matters for faults that follow a complete resource: in "duplicate resource" the first
    // MENU is well formed, yet it must not be left in the result.
    EXPECT_TRUE(result.script.menus.empty() && result.script.dialogs.empty()) << "no half-compiled table";
}

// GoogleTest allows only letters, digits and underscores here and wants each name once, so "#endif
// alone" becomes "_endif_alone". Two rows whose names differ only in punctuation would clash. The
// cast is needed because isalnum is undefined for negative char values.
std::string caseName(const ::testing::TestParamInfo<BadScript>& info) {
    std::string n;
    for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedScript, ::testing::ValuesIn(kBadScripts), caseName);

// Pictures and includes need real files: a folder of them per test.
class ScriptFiles : public ::testing::Test {
protected:
    // Must stay declared before dir_, which is initialised from its path. GoogleTest builds a new
    // fixture for every test, so no files carry over from one to the next.
    support::TempFolder folder_{"kavro-rc"};
    std::filesystem::path dir_ = folder_.path();
    std::string write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the compiler opens the file.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    CompileResult compile(const std::string& script) {
        CompileOptions options = testing::symbolOptions();
        // Nothing here creates this folder; it is added as a search place so that a test can look
        // for it in the message.
        options.includeDirs.push_back((dir_ / "art").string());
        // The script is written beside the other files of the test, and a second compile in the
        // same test overwrites it.
        return compileScript(write("script.rc", script), options);
    }
};

TEST_F(ScriptFiles, MissingPictureNamesTheFileTheLineAndWhereItLooked) {
    CompileResult r = compile("\n\n109 BITMAP \"card_0.bmp\"\n");
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("script.rc:3: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("cannot find 'card_0.bmp'"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find((dir_ / "art").string()), std::string::npos) << r.error;
}

TEST_F(ScriptFiles, PictureOfTheWrongKindIsRefused) {
    write("not_a_bitmap.bmp", "GIF89a and some more bytes of a picture");
    // The length is given because the text starts with a zero byte and would otherwise be taken as
    // empty. These 6 bytes are an icon header that promises two images, with none of the 32 bytes
    // of directory entries behind it.
    write("truncated.ico", std::string("\0\0\1\0\2\0", 6));
    CompileResult bitmap = compile("1 BITMAP \"not_a_bitmap.bmp\"\n");
    ASSERT_FALSE(bitmap.ok);
    EXPECT_NE(bitmap.error.find("script.rc:1: a BMP file"), std::string::npos) << bitmap.error;
    CompileResult icon = compile("1 ICON \"truncated.ico\"\n");
    ASSERT_FALSE(icon.ok);
    EXPECT_NE(icon.error.find("script.rc:1: an ICO file with its whole directory"), std::string::npos) << icon.error;
}

TEST_F(ScriptFiles, IncludeOfItselfStopsAtTheDepthLimit) {
    // compile saves this text as script.rc, so the file includes itself without end; the test
    // passes only if the compiler gives up with an error of its own.
    CompileResult r = compile("#include \"script.rc\"\n");
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("script.rc:1: #include nested less deeply expected"), std::string::npos) << r.error;
}

TEST_F(ScriptFiles, ErrorInAnIncludedHeaderNamesThatHeader) {
    std::string header = write("ids.h", "#define IDM_NEW 40005\n#define IDM_BAD 12abc\n");
    CompileResult r = compile("#include \"ids.h\"\n1 MENU\nBEGIN\n MENUITEM \"x\", IDM_BAD\nEND\n");
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind(header + ":2: a number expected, found '12a'", 0), 0u) << r.error;
}

TEST_F(ScriptFiles, HeaderWithPragmaOnceIsReadOnce) {
    write("menu.h", "#pragma once\n#define IDM_NEW 40005\n1 MENU\nBEGIN\n MENUITEM \"x\", IDM_NEW\nEND\n");
    write("plain.h", "#define TWICE 2\n");
    // plain.h has no guard, so its second reading repeats the same #define, which must be
    // accepted; menu.h must be skipped the second time.
    CompileResult r = compile("#include \"menu.h\"\n#include \"plain.h\"\n#include \"menu.h\"\n#include \"plain.h\"\n");
    ASSERT_TRUE(r.ok) << r.error; // a second reading would define MENU 1 twice
    ASSERT_EQ(r.script.menus.size(), 1u);
    // The id comes from the macro in the header, so the one reading that took place was a full
    // one.
    EXPECT_EQ(r.script.menus[0].items[0].id, 40005);
}

} // namespace
} // namespace kavro::rc
