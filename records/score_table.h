// The low-score table: the ten best results, lowest score first, and its file.
#pragma once

#include "windows_api.h"

// One entry: 52 bytes, little-endian, no gaps; the file holds the table's bytes as they are.
struct ScoreRecord {
    char name[34];   // NUL-ended text; the bytes after the NUL are not significant
    SHORT score;     // pyramid cards left, or minus the stock left when the pyramid was cleared
    SYSTEMTIME date; // UTC; wYear 0 marks an empty entry
};

const int scoreEntries = 10;
typedef ScoreRecord ScoreTable[scoreEntries];

const SHORT emptyEntryScore = 29; // above every finished game's score
extern const char scoreFileName[];

extern ScoreTable scoreTable;

// 1 while the table in memory did not come from the file: the last load could not open it
// (another copy held it, or it is read-only). Such a table is never written over the file,
// which may hold scores; the next insertion reads the file again first.
extern int scoreFileUnread;

void loadScoreTable();
void saveScoreTable();
SHORT findScoreRank(); // position 0..9 at which the current score enters, or -1
void insertScore(const ScoreRecord* record, int position);

// While scoreFileUnread, or when scoreFileChanged: reads the file again and puts back the
// scores of the table in memory that the file lacks; returns how many were put back, or -1
// when the file still cannot be read.
int rereadScoreFile();
// 1 when the file holds other bytes than this run last read from it or wrote to it (the
// bytes kept in knownScoreFile; none known while knownScoreFileBytes is 0): another copy of
// the program stored an entry meanwhile.
int scoreFileChanged();
extern ScoreTable knownScoreFile;
extern DWORD knownScoreFileBytes;
