// Opening and writing the two data files, shared by the score table and the preferences.
#pragma once

#include "windows_api.h"

// Opens a data file the one way both files are opened: read and write access, no sharing,
// created empty when absent. Another copy of the program holds a file only for the moment
// of one operation, so a held file is tried again for about a second before it counts as
// one that cannot be opened (INVALID_HANDLE_VALUE).
HANDLE openDataFile(const char* fileName);

// Writes a whole record over the start of an open data file in one call, leaving any
// bytes beyond it as they are. When the write stops short (a full disk), the bytes the
// file held there are put back and the file keeps its former length, so that it never
// holds a torn record. Returns 1 when the record was written, else 0.
int writeDataRecord(HANDLE file, const void* record, DWORD size);
