#include "records/data_file.h"

const int heldFileTries = 20;
const DWORD heldFilePause = 50; // milliseconds
const DWORD largestDataRecord = 520;

HANDLE openDataFile(const char* fileName)
{
    for (int attempt = 1;; attempt++) {
        HANDLE file =
            CreateFileA(fileName, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION || attempt == heldFileTries)
            return file;
        Sleep(heldFilePause);
    }
}

int writeDataRecord(HANDLE file, const void* record, DWORD size)
{
    if (size > largestDataRecord)
        return 0;
    // What the file holds where the record goes, to be put back if the write stops short.
    char previous[largestDataRecord];
    DWORD previousSize = GetFileSize(file, NULL);
    DWORD kept = 0;
    SetFilePointer(file, 0, NULL, FILE_BEGIN);
    if (previousSize == INVALID_FILE_SIZE || !ReadFile(file, previous, size, &kept, NULL))
        return 0; // a file that cannot be read back is left alone

    SetFilePointer(file, 0, NULL, FILE_BEGIN);
    DWORD written = 0;
    if (WriteFile(file, record, size, &written, NULL) && written == size)
        return 1;

    SetFilePointer(file, 0, NULL, FILE_BEGIN);
    DWORD restored = 0;
    WriteFile(file, previous, kept, &restored, NULL);
    if (previousSize < size) {
        SetFilePointer(file, (LONG)previousSize, NULL, FILE_BEGIN);
        SetEndOfFile(file);
    }
    return 0;
}
