#include "records/score_table.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "game/table.h"
#include "records/data_file.h"

// The file's layout is the in-memory layout: keep it the same on every build.
static_assert(std::endian::native == std::endian::little, "the data files are little-endian");
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is eight 16-bit fields");
static_assert(offsetof(ScoreRecord, score) == 34 && offsetof(ScoreRecord, date) == 36, "ScoreRecord layout");
static_assert(sizeof(ScoreRecord) == 52, "ScoreRecord is 52 bytes");
static_assert(sizeof(ScoreTable) == 520, "ScoreTable is 520 bytes");

const char scoreFileName[] = "KavroSco.dat";

ScoreTable scoreTable;
int scoreFileUnread;

void loadScoreTable()
{
    HANDLE file = openDataFile(scoreFileName);
    DWORD count = 0;
    if (file != INVALID_HANDLE_VALUE) {
        SetFilePointer(file, 0, NULL, FILE_BEGIN);
        if (!ReadFile(file, scoreTable, sizeof(ScoreTable), &count, NULL))
            count = 0;
    }
    scoreFileUnread = 0;
    if (count == 0) {
        for (int i = 0; i < scoreEntries; i++) {
            scoreTable[i].name[0] = '\0';
            scoreTable[i].score = emptyEntryScore;
            scoreTable[i].date.wYear = 0;
        }
        // Only a file known to be empty takes the empty table; one that could not be
        // opened or read may hold scores, and keeps them.
        if (file != INVALID_HANDLE_VALUE && GetFileSize(file, NULL) == 0) {
            if (writeDataRecord(file, scoreTable, sizeof(ScoreTable)))
                FlushFileBuffers(file);
        } else {
            scoreFileUnread = 1;
        }
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

void saveScoreTable()
{
    if (scoreFileUnread)
        return; // the file may hold scores that this table never saw
    HANDLE file = openDataFile(scoreFileName);
    if (file == INVALID_HANDLE_VALUE)
        return;
    if (writeDataRecord(file, scoreTable, sizeof(ScoreTable)))
        FlushFileBuffers(file);
    CloseHandle(file);
}

// Where a score enters the table: below the lowest filled entry that does not exceed it.
static SHORT rankOfScore(LONG score)
{
    if (score >= scoreTable[scoreEntries - 1].score)
        return -1;
    for (int i = scoreEntries - 1; i >= 0; i--) {
        if (scoreTable[i].date.wYear == 0)
            continue;
        if (scoreTable[i].score <= score)
            return (SHORT)(i + 1);
    }
    return 0;
}

SHORT findScoreRank()
{
    return rankOfScore(pyramidCount);
}

static void placeScore(const ScoreRecord* record, int position)
{
    for (int i = scoreEntries - 2; i >= position; i--)
        memcpy(&scoreTable[i + 1], &scoreTable[i], sizeof(ScoreRecord));
    memcpy(&scoreTable[position], record, sizeof(ScoreRecord));
}

// The last load could not open the file: read it again, so that its scores are kept, and
// put back the scores this run entered meanwhile. Returns how many were put back, or -1
// when the file still cannot be read (the table then stays as it was).
int rereadScoreFile()
{
    ScoreTable entered;
    memcpy(entered, scoreTable, sizeof(ScoreTable));
    loadScoreTable();
    if (scoreFileUnread) {
        memcpy(scoreTable, entered, sizeof(ScoreTable));
        return -1;
    }
    int putBack = 0;
    for (int i = 0; i < scoreEntries; i++) {
        if (entered[i].date.wYear == 0)
            continue;
        SHORT position = rankOfScore(entered[i].score);
        if (position >= 0) {
            placeScore(&entered[i], position);
            putBack++;
        }
    }
    return putBack;
}

void insertScore(const ScoreRecord* record, int position)
{
    ScoreRecord copy;
    memcpy(&copy, record, sizeof(ScoreRecord));
    if (scoreFileUnread) {
        int putBack = rereadScoreFile();
        if (putBack >= 0) {
            // The table changed under the position found before: rank the score again.
            position = rankOfScore(copy.score);
            if (position < 0) {
                if (putBack > 0)
                    saveScoreTable();
                return;
            }
        }
    }
    if (position < 0 || position >= scoreEntries)
        return;
    placeScore(&copy, position);
    saveScoreTable();
}
