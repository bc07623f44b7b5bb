// Share modes between processes. Every open takes a lock on its own open file
// description: share mode 0 an exclusive one, any sharing a shared one. So a file opened
// without sharing keeps every other open out, and no file can be opened without sharing
// while another open holds it. (Finer combinations of access and sharing are not told
// apart: any sharing admits any other sharing open.)
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::kernel {

// False with errno EWOULDBLOCK when another open's lock conflicts.
bool takeShareLock(int fd, DWORD shareMode);

// Opens `path` as the holder of an exclusive lock, for a name operation (delete, rename)
// that Windows refuses while the file is open. Returns the descriptor, -1 with the
// last error set when the file is held (ERROR_SHARING_VIOLATION), or -2 when the file
// cannot be opened to test it (no read permission, a symbolic link): the caller goes on
// without the lock.
int holdForNameChange(const char* path);

// A file whose permission bits allow no writing at all counts as read-only, whoever asks:
// Windows' read-only attribute belongs to the file, not to the caller's rights.
bool isReadOnlyMode(unsigned mode);

} // namespace kavro::platform::kernel
