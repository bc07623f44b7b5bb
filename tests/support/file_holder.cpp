/*
 * Forks a child that locks a whole file and answers over one pipe whether it got both locks, while
 * a second pipe keeps it waiting. The parent blocks on that one-byte answer, so the outcome is
 * known when construction ends. Closing the parent's end of the second pipe lets the child go.
 */
#include "support/file_holder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

FileHolder::FileHolder(const std::string& path, int holdMillis) {
    int ready[2], release[2];
    // Close-on-exec, so that no program started meanwhile keeps the holder waiting.
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        close(release[1]);
        int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        bool ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && fcntl(fd, F_OFD_SETLK, &whole) == 0;
        char answer = ok ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(3);
        if (holdMillis >= 0) {
            usleep(static_cast<useconds_t>(holdMillis) * 1000);
            _exit(0);
        }
        char any;
        while (read(release[0], &any, 1) < 0 && errno == EINTR) {}
        _exit(0); // the locks go with the process
    }
    // With its own copy of the write end open, the parent would wait forever on a child that died
    // before answering.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    held_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
}

void FileHolder::release() {
    if (pid_ <= 0) return;
    // The close ends the child's read, so it must come before waitpid.
    close(release_);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    held_ = false;
}

FileHolder::~FileHolder() { release(); }

} // namespace support
