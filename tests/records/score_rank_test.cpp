// Where a score enters the table, how an insertion moves the entries, and the text of the
// Low Scores columns.
#include <cstring>
#include <string>
#include <vector>

#include "game/table.h"
#include "records/low_scores.h"
#include "records_fixture.h"

using namespace recordstest;

namespace {

// Fills the table: filled entries with these scores from position 0, then empty entries
// of score 29 (or `emptyScore`, for tables not made by the game).
void setTable(const std::vector<int>& scores, int emptyScore = 29) {
    for (int i = 0; i < scoreEntries; i++) {
        if (i < (int)scores.size()) {
            std::string name = "P" + std::to_string(i);
            scoreTable[i] = makeRecord(name.c_str(), scores[i], 2000, 1, i + 1);
        } else {
            scoreTable[i] = makeRecord("", emptyScore, 0, 0, 0);
        }
    }
}

std::vector<int> filledScores() {
    std::vector<int> scores;
    for (int i = 0; i < scoreEntries && scoreTable[i].date.wYear != 0; i++) scores.push_back(scoreTable[i].score);
    return scores;
}

class ScoreRank : public RecordsTest {};

TEST_F(ScoreRank, FindsThePositionBelowTheLowestEntryThatDoesNotExceedTheScore) {
    const std::vector<int> full = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        std::vector<int> table;
        int emptyScore;
        int score;
        int rank;
    };
    const Case cases[] = {
        {{}, 29, 28, 0},
        {{}, 29, -23, 0},
        {{3, 5, 5, 12}, 29, 5, 3}, // below both 5s
        {{3, 5, 5, 12}, 29, 2, 0},
        {{3, 5, 5, 12}, 29, 12, 4},
        {{3, 5, 5, 12}, 29, 13, 4},
        {{3, 5, 5, 12}, 29, 3, 1},
        {full, 29, 10, -1}, // equal to position 9: does not enter
        {full, 29, 11, -1},
        {full, 29, 9, 9},
        {full, 29, 0, 0},
        {{0, 0, 3}, 29, -5, 0}, // a negative score ranks above every score of 0 or more
        {{-5, 0}, 29, -5, 1},
        {{4}, 0, 0, -1}, // a 60-byte file leaves position 9 at score 0
        {{4}, 0, -1, 0},
    };
    for (const Case& c : cases) {
        setTable(c.table, c.emptyScore);
        pyramidCount = c.score;
        EXPECT_EQ(findScoreRank(), c.rank) << "score " << c.score << " into a table of " << c.table.size();
    }
}

TEST_F(ScoreRank, InsertionMovesTheEntriesBelowDownAndDropsTheLast) {
    loadScoreTable(); // the file, for the saves
    struct Case {
        std::vector<int> table;
        int score;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{3, 5, 5, 12}, 5, {3, 5, 5, 5, 12}},
        {{3, 5, 5, 12}, 2, {2, 3, 5, 5, 12}},
        {{3, 5, 5, 12}, 13, {3, 5, 5, 12, 13}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -2, {-2, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{}, 28, {28}},
    };
    for (const Case& c : cases) {
        setTable(c.table);
        pyramidCount = c.score;
        ScoreRecord entry = makeRecord("New", c.score, 2001, 1, 1);
        insertScore(&entry, findScoreRank());
        EXPECT_EQ(filledScores(), c.after) << "score " << c.score;
        EXPECT_EQ(readFile("KavroSco.dat"), bytesOf(scoreTable, sizeof(ScoreTable)));
    }
    // Among equal scores the older entry stays above the newer one.
    setTable({3, 5, 5, 12});
    pyramidCount = 5;
    ScoreRecord entry = makeRecord("New", 5, 2001, 1, 1);
    insertScore(&entry, findScoreRank());
    EXPECT_STREQ(scoreTable[1].name, "P1");
    EXPECT_STREQ(scoreTable[2].name, "P2");
    EXPECT_STREQ(scoreTable[3].name, "New");
}

std::string column(int c) {
    char text[scoreColumnBytes];
    memset(text, 'x', sizeof text);
    formatScoreColumn(text, c);
    return text;
}

TEST_F(ScoreRank, ColumnsShowNamesDatesMonthFirstAndSignedScores) {
    scoreTable[0] = makeRecord("Ann", -3, 1996, 3, 5);
    scoreTable[1] = makeRecord("", 0, 2024, 12, 31);     // an empty name still has its line
    scoreTable[2] = makeRecord("%s%n%x", 7, 2000, 1, 1); // a name is never a format
    scoreTable[3] = makeRecord("x", 28, 65535, 65535, 65535);
    memset(scoreTable[3].name, 'N', sizeof scoreTable[3].name);       // no NUL in the field
    scoreTable[4] = makeRecord("Z\re\n\td\x1f\x7f", -32768, 1, 1, 1); // control characters show as spaces
    scoreTable[5] = makeRecord("", 29, 0, 0, 0);                      // empty: the list stops here
    scoreTable[6] = makeRecord("Hidden", 1, 2000, 1, 1);
    for (int i = 7; i < scoreEntries; i++) scoreTable[i] = makeRecord("", 29, 0, 0, 0);

    EXPECT_EQ(column(1), "Ann\r\r%s%n%x\r" + std::string(34, 'N') + "\rZ e  d \x7f\r");
    EXPECT_EQ(column(2), "3/5/1996\r12/31/2024\r1/1/2000\r65535/65535/65535\r1/1/1\r");
    EXPECT_EQ(column(3), "-3\r0\r7\r28\r-32768\r");
}

TEST_F(ScoreRank, AnEmptyTableShowsEmptyColumnsAndAFullOneFitsItsBuffer) {
    setTable({});
    for (int c = 1; c <= 3; c++) EXPECT_EQ(column(c), "") << "column " << c;

    for (int i = 0; i < scoreEntries; i++) {
        scoreTable[i] = makeRecord("", -32768, 65535, 65535, 65535);
        memset(scoreTable[i].name, 'W', sizeof scoreTable[i].name);
    }
    EXPECT_EQ(column(1).size(), 350u);
    EXPECT_EQ(column(2).size(), 180u);
    EXPECT_EQ(column(3).size(), 70u);
}

} // namespace
