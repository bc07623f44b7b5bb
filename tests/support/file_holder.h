// Another program holding a file for its exclusive use: a child process that opens the
// file (creating it when missing) and takes both kinds of whole-file lock a program may
// take for that (flock and an open-file-description lock), until released, or for
// `holdMillis` when that is 0 or more. The constructor returns once the file is held.
#pragma once

#include <string>
#include <sys/types.h>

namespace support {

class FileHolder {
public:
    explicit FileHolder(const std::string& path, int holdMillis = -1);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    bool held() const { return held_; }
    void release();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

} // namespace support
