#include "fault_fixture.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace faults {

std::string headlessProgram()
{
    return KAVRO_HEADLESS_PATH;
}

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "kavro-faults-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

SmallDisk::SmallDisk(long bytes)
{
    std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        mounted_ = true;
    else
        whyNot_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) +
                  "): these faults need root with the right to mount";
}

SmallDisk::~SmallDisk()
{
    if (mounted_ && umount2(folder_.path().c_str(), MNT_DETACH) != 0)
        std::fprintf(stderr, "cannot unmount %s: %s\n", folder_.path().c_str(), std::strerror(errno));
}

long SmallDisk::fill()
{
    int fd = open((path() + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return 0;
    char block[4096];
    std::memset(block, 'f', sizeof block);
    long total = 0;
    for (size_t size = sizeof block; size > 0;) {
        ssize_t n = write(fd, block, size);
        if (n > 0)
            total += n;
        else
            size /= 2; // the last pages, then the last bytes
    }
    fsync(fd);
    close(fd);
    return total;
}

void SmallDisk::freeSpace()
{
    std::error_code ignored;
    fs::remove(path() + "/filler", ignored);
}

bool SmallDisk::makeReadOnly()
{
    return mounted_ && mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

LockHolder::LockHolder(const std::string& path, int holdMillis)
{
    int ready[2], release[2];
    // Close-on-exec, so that no program started meanwhile keeps the holder waiting.
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0)
        std::abort();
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
        if (write(ready[1], &answer, 1) != 1)
            _exit(3);
        if (holdMillis >= 0) {
            usleep(static_cast<useconds_t>(holdMillis) * 1000);
            _exit(0);
        }
        char any;
        while (read(release[0], &any, 1) < 0 && errno == EINTR) {
        }
        _exit(0); // the locks go with the process
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    holding_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
}

void LockHolder::release()
{
    if (pid_ <= 0)
        return;
    close(release_);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    holding_ = false;
}

LockHolder::~LockHolder()
{
    release();
}

soak::ScoreModel sampleTable(int filled, int firstScore)
{
    soak::ScoreModel table;
    for (int i = 0; i < filled; i++) {
        soak::Entry e;
        e.name = "Player " + std::to_string(i);
        e.score = static_cast<int16_t>(firstScore + i);
        e.date = soak::systemTimeOf(900000000LL + 86400LL * 37 * i);
        table.entries[static_cast<size_t>(i)] = e;
    }
    return table;
}

::testing::AssertionResult playToTheEnd(soak::Session& session)
{
    for (int moves = 0; moves < 200; moves++) {
        std::string move = soak::greedyMove(session.state());
        if (move.empty())
            return ::testing::AssertionSuccess();
        if (!session.step(move))
            return ::testing::AssertionFailure() << "no state after '" << move << "': " << session.error()
                                                 << "\n" << session.errorOutput();
        std::vector<std::string> problems = soak::ruleViolations(session.state());
        if (!problems.empty())
            return ::testing::AssertionFailure() << problems.front();
    }
    return ::testing::AssertionFailure() << "the game did not end in 200 moves";
}

::testing::AssertionResult playOneGame(soak::Session& session, const std::string& name, bool& prompted)
{
    prompted = false;
    ::testing::AssertionResult played = playToTheEnd(session);
    if (!played)
        return played;
    if (session.state().active == "Kavro")
        return ::testing::AssertionSuccess();
    if (session.state().active != "Low Score!!!")
        return ::testing::AssertionFailure() << "'" << session.state().active << "' opened at the end of the game";
    prompted = true;
    if (!session.step("type " + name) || !session.step("key enter"))
        return ::testing::AssertionFailure() << "the prompt did not take the name: " << session.error();
    if (session.state().active != "Low Scores")
        return ::testing::AssertionFailure() << "'" << session.state().active << "' after the prompt, not the list";
    if (!session.step("key enter") || session.state().active != "Kavro")
        return ::testing::AssertionFailure() << "the list did not close: " << session.error();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult endedCleanly(soak::Session& session, int status)
{
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the program " << soak::describeStatus(status) << "\n"
                                             << session.errorOutput();
    std::string errors = session.errorOutput();
    if (!errors.empty())
        return ::testing::AssertionFailure() << "the program reported: " << errors;
    return ::testing::AssertionSuccess();
}

} // namespace faults
