#include "records/preferences.h"

#include <bit>
#include <cstring>

#include "game/commands.h"
#include "game/player.h"
#include "game/rules.h"
#include "game/table.h"
#include "records/data_file.h"

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");
static_assert(sizeof(PrefsRecord) == 104, "PrefsRecord is 104 bytes");

const char prefsFileName[] = "KavroPrf.dat";

// The length of the text in a field, which need not hold a NUL within `limit` bytes.
static size_t boundedLength(const char* text, size_t limit)
{
    const void* end = memchr(text, '\0', limit);
    return end != NULL ? (size_t)((const char*)end - text) : limit;
}

void loadPreferences(HWND window)
{
    // A file shorter than the record is applied as a whole record: the bytes it does not
    // supply count as zero.
    PrefsRecord record;
    memset(&record, 0, sizeof record);
    DWORD count = 0;
    HANDLE file = openDataFile(prefsFileName);
    if (file != INVALID_HANDLE_VALUE) {
        SetFilePointer(file, 0, NULL, FILE_BEGIN);
        if (!ReadFile(file, &record, sizeof record, &count, NULL))
            count = 0;
        CloseHandle(file);
    }
    if (count == 0)
        return;

    // At most 31 characters, up to the first NUL.
    size_t length = boundedLength(record.name, sizeof playerName - 1);
    memcpy(playerName, record.name, length);
    playerName[length] = '\0';

    if (record.showPlayable == 0) {
        showPlayable = 0;
        clearHighlights();
        CheckMenuItem(GetMenu(window), showPlayableCommand, MF_BYCOMMAND | MF_UNCHECKED);
    } else {
        showPlayable = 1;
        scanPlayable();
        CheckMenuItem(GetMenu(window), showPlayableCommand, MF_BYCOMMAND | MF_CHECKED);
    }
}

void savePreferences()
{
    PrefsRecord record;
    memset(&record, 0, sizeof record);
    record.showPlayable = showPlayable != 0 ? 1 : 0;
    memcpy(record.name, playerName, boundedLength(playerName, sizeof playerName - 1));

    HANDLE file = openDataFile(prefsFileName);
    if (file == INVALID_HANDLE_VALUE)
        return;
    writeDataRecord(file, &record, sizeof record);
    CloseHandle(file);
}
