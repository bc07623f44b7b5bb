// Files through the kernel calls: creation dispositions, byte counts, share mode 0 as a
// lock against other processes, read-only files, failing writes, names.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "api/windows_api.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh directory of its own, which is the current directory.
class KernelFiles : public ::testing::Test {
protected:
    // The current directory is remembered before it is changed, because TearDown has to go back to
    // it. Tests can then use bare file names, and a forked child inherits the same directory.
    void SetUp() override {
        folder_ = std::make_unique<support::TempFolder>("kavro-kernel");
        dir_ = folder_->path();
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the folder before it is released, so that the process does not stand in a
        // directory that is going away.
        fs::current_path(previous_);
        // Passing an error code keeps the permissions call from throwing during teardown.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, ignored); // a test may leave it read-only
        folder_.reset();
    }
    std::unique_ptr<support::TempFolder> folder_;

    // The temporary stream is closed at the end of the statement, so the bytes are in the file,
    // and no descriptor is left open, when the caller goes on.
    static void writeBytes(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so compare with non-empty text to
    // prove that a file is there.
    static std::string readBytes(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Asks for read and write access with share mode 0, which conflicts with any other open handle
    // on the file. By default a missing file is created.
    static HANDLE openExclusive(const char* name, DWORD creation = OPEN_ALWAYS) {
        return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    fs::path dir_;
    fs::path previous_;
};

// A child process that opens `name` without sharing and keeps it open until told to stop.
class HoldingProcess {
public:
    // Uses two pipes: the child reports on `ready` whether its open succeeded, and waits on
    // `release` for the word to stop. The constructor blocks until that report, so the file is
    // already held, or known not to be, when held() is asked.
    explicit HoldingProcess(const char* name) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // If the child kept its copy of this write end, its read below would never see end of
            // file should the parent die.
            close(release[1]);
            // Opened after the fork, so the handle belongs to the child alone and the parent's own
            // opens really come from another process.
            HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                   nullptr);
            char ok = h == INVALID_HANDLE_VALUE ? 'n' : 'y';
            if (write(ready[1], &ok, 1) != 1) _exit(3);
            char any;
            // Blocks until stop() sends a byte or the parent's end closes, which reads as 0 bytes.
            // Both lead to a normal exit.
            if (read(release[0], &any, 1) < 0) _exit(4);
            // _exit skips the exit handlers and stream buffers copied from the parent's test run.
            // The system closes the held file as the process ends.
            _exit(0);
        }
        // With the parent's copy closed, a child that dies before reporting gives end of file
        // here, and held_ becomes false instead of the read hanging.
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char ok = 'n';
        held_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~HoldingProcess() { stop(); }
    bool held() const { return held_; }
    // May be called more than once: pid_ is set to -1 at the end, so the destructor's call after
    // an explicit stop() does nothing.
    void stop() {
        if (pid_ <= 0) return;
        char go = 'x';
        if (write(release_, &go, 1) != 1) kill(pid_, SIGKILL);
        close(release_);
        int status = 0;
        // Waiting for the child's end reaps it and guarantees that its hold on the file is gone
        // when stop() returns.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// OPEN_ALWAYS succeeds both times, so the last error is what tells a created file from an existing
// one. It must be read before another call can change it.
TEST_F(KernelFiles, OpenAlwaysCreatesAnEmptyFileAndThenReportsItExisted) {
    HANDLE h = openExclusive("new.dat");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    EXPECT_LE(reinterpret_cast<uintptr_t>(h), 0xFFFFFFFFu); // fits a 32-bit value
    EXPECT_EQ(GetFileSize(h, nullptr), 0u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_TRUE(fs::exists("new.dat"));

    h = openExclusive("new.dat");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(KernelFiles, CreationDispositions) {
    struct Case {
        DWORD creation;
        bool exists;
        bool opens;
        DWORD error;    // last error after the call
        long sizeAfter; // -1: no file
    };
    // An existing file starts as the 3 bytes "abc", so a size of 3 afterwards means the content
    // was kept and 0 means it was emptied or newly made. CREATE_ALWAYS and OPEN_ALWAYS report
    // ERROR_ALREADY_EXISTS although they succeed.
    const Case cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, 0},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, 3},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, -1},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, 3},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 3},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, -1},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "creation " << c.creation << " exists " << c.exists);
        // Clears what the previous case left behind. Removing a missing file is no error.
        fs::remove("f.dat");
        if (c.exists) writeBytes("f.dat", "abc");
        HANDLE h = openExclusive("f.dat", c.creation);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        if (c.sizeAfter < 0) EXPECT_FALSE(fs::exists("f.dat"));
        else EXPECT_EQ((long)fs::file_size("f.dat"), c.sizeAfter);
    }
    // OPEN_ALWAYS creates a missing file but not the folders on the way to it.
    EXPECT_EQ(openExclusive("no/such/dir/f.dat"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST_F(KernelFiles, ReadsAndWritesReturnByteCounts) {
    HANDLE h = openExclusive("f.dat");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Starts at a value no call here returns, so a count left unset would show.
    DWORD count = 99;
    ASSERT_TRUE(WriteFile(h, "0123456789", 10, &count, nullptr));
    EXPECT_EQ(count, 10u);
    // The write left the pointer at 10, so it has to go back to the start before reading.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
    char buffer[100] = {};
    ASSERT_TRUE(ReadFile(h, buffer, 4, &count, nullptr));
    EXPECT_EQ(count, 4u);
    // Asks for 96 bytes where 6 remain: a short read is a success with the smaller count. The
    // zeroed buffer supplies the terminator for the comparison below.
    ASSERT_TRUE(ReadFile(h, buffer + 4, sizeof buffer - 4, &count, nullptr));
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(std::string(buffer), "0123456789");
    ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &count, nullptr)); // at the end: success, no bytes
    EXPECT_EQ(count, 0u);
    CloseHandle(h);
}

TEST_F(KernelFiles, FilePointerEndOfFileAndSize) {
    HANDLE h = openExclusive("f.dat");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD count;
    WriteFile(h, "0123456789", 10, &count, nullptr);
    // From the end, 10 - 4 = 6; one back from there is 5. SetEndOfFile then cuts the file at the
    // pointer, which leaves 5 bytes.
    EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_CURRENT), 5u);
    EXPECT_TRUE(SetEndOfFile(h));
    // Preset to a non-zero value to show that the high half of the size is written even when it is
    // 0.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(h, &high), 5u);
    EXPECT_EQ(high, 0u);

    // 5 - 6 would be -1, before the start of the file.
    EXPECT_EQ(SetFilePointer(h, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 5u); // a refused move leaves the pointer

    // The two halves make one 64-bit distance, 1 * 2^32 + 2. The low half of the new position is
    // returned and the high half comes back through moveHigh.
    LONG moveHigh = 1; // 4 GiB + 2: a sparse position past the end
    EXPECT_EQ(SetFilePointer(h, 2, &moveHigh, FILE_BEGIN), 2u);
    EXPECT_EQ(moveHigh, 1);
    CloseHandle(h);
}

TEST_F(KernelFiles, AccessIsCheckedPerHandle) {
    writeBytes("f.dat", "abc");
    HANDLE reader = CreateFileA("f.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The failed write below must reset this to 0, so that a caller who looks at the count alone
    // is not misled.
    DWORD count = 9;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(count, 0u);
    CloseHandle(reader);

    EXPECT_FALSE(CloseHandle(reader)); // closed twice
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, &count, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_EQ(readBytes("f.dat"), "abc");
}

TEST_F(KernelFiles, ShareModeZeroKeepsEveryOtherOpenOut) {
    HANDLE first = openExclusive("f.dat");
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_EQ(openExclusive("f.dat"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    // Offering to share does not help the newcomer: the first handle's share mode of 0 refuses it,
    // even for reading.
    EXPECT_EQ(
        CreateFileA("f.dat", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr),
        INVALID_HANDLE_VALUE);
    CloseHandle(first);

    // Opens that share admit each other, and keep out an open that does not share.
    HANDLE a = CreateFileA("f.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE b = CreateFileA("f.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(a, INVALID_HANDLE_VALUE);
    EXPECT_NE(b, INVALID_HANDLE_VALUE);
    EXPECT_EQ(openExclusive("f.dat"), INVALID_HANDLE_VALUE);
    CloseHandle(a);
    CloseHandle(b);
    // Works again once both readers are closed, so a closed handle leaves no lock behind.
    HANDLE again = openExclusive("f.dat");
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

TEST_F(KernelFiles, AFileHeldByAnotherProcessCannotBeOpenedDeletedOrReplaced) {
    writeBytes("held.dat", "scores");
    writeBytes("other.dat", "other");
    HoldingProcess holder("held.dat");
    ASSERT_TRUE(holder.held());

    // CREATE_ALWAYS and TRUNCATE_EXISTING would empty the file, so the lock has to be tested
    // before anything is cut. The content check after the loop depends on that order.
    for (DWORD creation : {OPEN_ALWAYS, OPEN_EXISTING, CREATE_ALWAYS, TRUNCATE_EXISTING}) {
        EXPECT_EQ(openExclusive("held.dat", creation), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    }
    EXPECT_FALSE(DeleteFileA("held.dat"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFileExA("other.dat", "held.dat", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    EXPECT_EQ(readBytes("held.dat"), "scores"); // a refused truncating open truncated nothing

    holder.stop();
    HANDLE h = openExclusive("held.dat", OPEN_EXISTING);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
}

TEST_F(KernelFiles, AReadOnlyFileTakesNoWriteAccessNorDeletion) {
    writeBytes("ro.dat", "abc");
    // Read-only is expressed by taking away the write bits. The superuser is not bound by them on
    // POSIX systems, so the kernel calls have to look at the mode themselves.
    fs::permissions("ro.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(openExclusive("ro.dat"), INVALID_HANDLE_VALUE); // also for the superuser
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    HANDLE reader = CreateFileA("ro.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    EXPECT_FALSE(DeleteFileA("ro.dat"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(readBytes("ro.dat"), "abc");

    // A file created read-only is still written through the handle that created it.
    HANDLE made = CreateFileA("made.dat", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    EXPECT_TRUE(WriteFile(made, "xy", 2, &count, nullptr));
    CloseHandle(made);
    // The read-only mark applies to later opens, so asking for write access again is refused.
    EXPECT_EQ(openExclusive("made.dat"), INVALID_HANDLE_VALUE);
}

TEST_F(KernelFiles, ADirectoryIsNotOpenedAsAFile) {
    fs::create_directory("dir.dat");
    EXPECT_EQ(openExclusive("dir.dat"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    // POSIX lets a directory be opened for reading, so this case does not fail by itself there and
    // needs its own refusal.
    EXPECT_EQ(CreateFileA("dir.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileA("dir.dat"));
    EXPECT_TRUE(fs::is_directory("dir.dat"));
}

TEST_F(KernelFiles, AWriteThatCannotCompleteFailsWithTheBytesItWrote) {
    // The child may not grow files past 100 bytes: the disk is "full" at that size.
    pid_t child = fork();
    // The limit is set in a child because it would otherwise stay in force for the rest of the
    // test run.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends a process that passes the limit. Ignored, the write returns
        // an error that WriteFile can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        HANDLE h = CreateFileA("full.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) _exit(10);
        char data[300] = {};
        DWORD written = 1234;
        // Of the 300 bytes the first 100 fit. The call must fail and still report those 100, with
        // ERROR_DISK_FULL as the reason.
        BOOL ok = WriteFile(h, data, sizeof data, &written, nullptr);
        DWORD error = GetLastError();
        // Test macros in the child would not reach the parent's results, so each failed check has
        // its own exit code, which appears in the parent's comparison.
        if (ok) _exit(11);
        if (written != 100) _exit(12);
        if (error != ERROR_DISK_FULL) _exit(13);
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size("full.dat"), 100u);
}

TEST_F(KernelFiles, DeleteAndMove) {
    EXPECT_FALSE(DeleteFileA("missing.dat"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    writeBytes("a.dat", "new");
    writeBytes("b.dat", "old");
    // Without the replace flag an existing target is refused, and its old content must survive the
    // attempt.
    EXPECT_FALSE(MoveFileExA("a.dat", "b.dat", 0));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(readBytes("b.dat"), "old");
    EXPECT_TRUE(MoveFileExA("a.dat", "b.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(readBytes("b.dat"), "new");
    EXPECT_FALSE(fs::exists("a.dat"));
    EXPECT_TRUE(MoveFileExA("b.dat", "c.dat", 0));
    // The previous move took b.dat away, so the source is missing now.
    EXPECT_FALSE(MoveFileExA("b.dat", "d.dat", 0));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(DeleteFileA("c.dat"));
    EXPECT_FALSE(fs::exists("c.dat"));
}

} // namespace
