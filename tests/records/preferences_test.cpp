// The preferences file: every kind of file at start-up, the bytes a save writes, and a
// save that cannot complete.
#include <cstring>
#include <optional>

#include "game/player.h"
#include "game/table.h"
#include "records/preferences.h"
#include "records_fixture.h"

using namespace recordstest;

namespace {

const char* const prefsFile = "KavroPrf.dat";

// The flag takes bytes 0 to 3 and the name starts at byte 4. A name of up to 100 characters keeps
// the size at 104; one of exactly 100 leaves no room for a NUL.
std::string prefsBytes(uint32_t flag, const std::string& name) {
    std::string bytes(104, '\0');
    memcpy(&bytes[0], &flag, 4);
    bytes.replace(4, name.size(), name);
    return bytes;
}

class Preferences : public RecordsTest {};

TEST_F(Preferences, LoadingEveryKindOfFile) {
    std::string noNul = prefsBytes(0, std::string(100, 'L')); // 100 letters, no NUL
    struct Case {
        const char* label;
        // nullopt means that no file exists, while an empty string means a file of zero bytes.
        std::optional<std::string> contents;
        bool readOnly;
        LONG showPlayableAfter;
        const char* nameAfter;
    };
    // In the cut-name case, eight bytes are the four of the flag and "Alex". In the read-only case
    // the file says off and Bob, so the expected 1 and empty name show that nothing was taken from
    // it.
    const Case cases[] = {
        {"no file: created empty, nothing changes", std::nullopt, false, 1, ""},
        {"empty file", "", false, 1, ""},
        {"option off", prefsBytes(0, "Bob"), false, 0, "Bob"},
        {"option on", prefsBytes(1, "Bob"), false, 1, "Bob"},
        {"a flag of 2 counts as on", prefsBytes(2, "Bob"), false, 1, "Bob"},
        {"a name without NUL gives its first 31 characters", noNul, false, 0, "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"},
        {"longer than 104 bytes", prefsBytes(0, "Bob") + "tail", false, 0, "Bob"},
        {"60 bytes: the missing bytes count as zero", prefsBytes(0, "Al").substr(0, 60), false, 0, "Al"},
        {"a name cut by the end of the file", prefsBytes(1, "Alexander").substr(0, 8), false, 1, "Alex"},
        {"one byte 0: off, no name", std::string(1, '\0'), false, 0, ""},
        {"one byte 1: on, no name", std::string(1, '\1'), false, 1, ""},
        {"read-only: as if empty", prefsBytes(0, "Bob"), true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The file of the case before must not stay, or the case without a file would load it.
        std::remove(prefsFile);
        if (c.contents) writeFile(prefsFile, *c.contents);
        if (c.readOnly) makeReadOnly(prefsFile);
        // Set back for each case, since loading leaves these alone when it reads nothing; the
        // values of the case before would otherwise show through.
        showPlayable = 1;
        playerName[0] = '\0';
        loadPreferences(NULL);
        EXPECT_EQ(showPlayable, c.showPlayableAfter);
        EXPECT_STREQ(playerName, c.nameAfter);
        EXPECT_TRUE(fileExists(prefsFile));
        EXPECT_EQ(readFile(prefsFile), c.contents ? *c.contents : ""); // loading never writes
    }
}

TEST_F(Preferences, ASaveWritesTheOptionAndTheNameWithZeroBytesAfterIt) {
    showPlayable = 0;
    savePreferences();
    EXPECT_EQ(readFile(prefsFile), prefsBytes(0, ""));
    strcpy(playerName, "Ann");
    showPlayable = 1;
    savePreferences();
    EXPECT_EQ(readFile(prefsFile), prefsBytes(1, "Ann"));

    // The tail lies past the 104 bytes that a save writes. Loading also replaces the Ann still in
    // memory, so the Bob saved below comes from this file.
    writeFile(prefsFile, prefsBytes(2, "Bob") + "tail");
    loadPreferences(NULL);
    savePreferences(); // a stored 2 is written back as 1, and the tail stays
    EXPECT_EQ(readFile(prefsFile), prefsBytes(1, "Bob") + "tail");
}

TEST_F(Preferences, AHeldFileKeepsTheStartUpSettings) {
    writeFile(prefsFile, prefsBytes(0, "Bob"));
    // Holds the file until the end of the test. Its contents differ from the start-up settings in
    // both values, so reading any of it would show.
    FileHolder holder(prefsFile);
    ASSERT_TRUE(holder.held());
    loadPreferences(NULL);
    EXPECT_EQ(showPlayable, 1);
    EXPECT_STREQ(playerName, "");
}

TEST_F(Preferences, ASaveThatStopsShortLeavesTheFileAsItWas) {
    // Both files are shorter than the 50-byte limit and a save needs 104 bytes, so in either case
    // the write has to grow the file and is stopped on the way.
    for (const std::string& contents : {std::string(), prefsBytes(0, "Bob").substr(0, 30)}) {
        writeFile(prefsFile, contents);
        // The body runs in a child process, so the name it sets does not reach this one. The 0
        // shows that the save came back normally although it could not finish.
        EXPECT_EQ(withFileSizeLimit(50,
                                    [] {
                                        strcpy(playerName, "Ann");
                                        savePreferences();
                                    }),
                  0);
        EXPECT_EQ(readFile(prefsFile), contents);
    }
}

} // namespace
