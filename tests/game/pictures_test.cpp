// The screens a player sees, the same pixel for pixel as the stored pictures: the main
// window, each menu open, the four dialogs and a full Low Scores table, drawn with
// fontconfig pointed at an empty configuration with no font directory, as on a machine
// without any font package.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pictures/stored_picture.h"

using namespace gametest;

namespace {

// A full table whose names run from plain to accented to clipped by the column.
void writeFullScores(const std::string& dir) {
    // Two names are split where a hex escape must end, which is no missing comma.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const char* names[10] = {"Ann",
                             "Zo\xEB Lindqvist",
                             "Fran\xE7ois & Co",
                             "\xC5sa \xD6"
                             "berg",
                             "M\xFCller-L\xFC"
                             "denscheid",
                             "O'Brien (42)",
                             "Jo\xE3o Gon\xE7\x61lves",
                             "WWWWWWWWWWWWWWWWWWWW",
                             "iiiiiiii lllll",
                             "\x80 \x99 \xA9 \xAE \xB1 \xBD \xDF \xF7"};
    // NOLINTEND(bugprone-suspicious-missing-comma)
    std::string table;
    for (int i = 0; i < 10; i++) {
        std::string record(52, '\0');
        record.replace(0, std::string(names[i]).size(), names[i]);
        int16_t score = static_cast<int16_t>(-23 + i * 5);
        int year = 2017 + i, month = 1 + i, day = 3 + 2 * i;
        record[34] = static_cast<char>(score & 0xFF);
        record[35] = static_cast<char>((score >> 8) & 0xFF);
        record[36] = static_cast<char>(year & 0xFF);
        record[37] = static_cast<char>(year >> 8);
        record[38] = static_cast<char>(month);
        record[42] = static_cast<char>(day);
        table += record;
    }
    writeFile(dir + "/KavroSco.dat", table);
}

// Fontconfig pointed at `dir`'s empty fonts.conf for the runs made meanwhile.
class EmptyFontconfig {
public:
    explicit EmptyFontconfig(const std::string& dir) {
        setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
        setenv("FONTCONFIG_PATH", dir.c_str(), 1);
    }
    ~EmptyFontconfig() {
        unsetenv("FONTCONFIG_FILE");
        unsetenv("FONTCONFIG_PATH");
    }
    EmptyFontconfig(const EmptyFontconfig&) = delete;
    EmptyFontconfig& operator=(const EmptyFontconfig&) = delete;
};

struct Screen {
    const char* name;
    std::string script; // ends with the input that shows the screen; the shot is added
    bool fullTable;
};

std::vector<Screen> screens() {
    const KnownDeal& cleared = knownDeal(Goal::ClearWithStockLeft);
    std::string clearing = movesScript(cleared.moves);
    return {
        {"main", "", false},
        {"menu-game", "key alt+g\n", false},
        {"menu-edit", "key alt+e\n", false},
        {"menu-option", "key alt+o\nkey down\n", false},
        {"menu-help", "key alt+h\n", false},
        {"played", draws(3), false},
        {"about", "key alt+h\nkey down\nkey enter\n", false},
        {"how-to-play", "key alt+h\nkey enter\n", false},
        {"low-scores", "key alt+o\nkey down\nkey enter\n", true},
        {"name-prompt", clearing + "type Jo & Kim\n", false},
        {"new-low-score", clearing + "type Jo & Kim\nkey enter\n", true},
        {"cleared", clearing + "type Jo & Kim\nkey enter\nkey escape\n", false},
    };
}

TEST(Pictures, EveryScreenIsTheSameAsTheStoredPicture) {
    const unsigned epoch = knownDeal(Goal::ClearWithStockLeft).epoch;
    TempFolder noFonts;
    writeFile(noFonts.path() + "/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    EmptyFontconfig empty(noFonts.path());
    for (const Screen& screen : screens()) {
        TempFolder dir;
        if (screen.fullTable) writeFullScores(dir.path());
        std::string shot = dir.path() + "/shot.png";
        ScriptRun run = runScript(screen.script + "shot-window " + shot + "\n", epoch, dir.path());
        ASSERT_EQ(run.status, 0) << screen.name << ": " << run.errors;
        EXPECT_EQ(storedpicture::compareWithStored(shot, screen.name), "") << screen.name;
    }
}

} // namespace
