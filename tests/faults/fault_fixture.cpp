/*
 * Gives the fault tests a small disk that can be filled, emptied or made read-only, a table of
 * known scores, and helpers that play a game through a session. playOneGame builds on playToTheEnd
 * and then handles the windows that follow the game. The helpers return assertion results, so a
 * failure carries its reason to the calling test.
 */
#include "fault_fixture.h"

#include "support/rules.h"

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

SmallDisk::SmallDisk(long bytes) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    // A failed mount is not an error here: mounted_ stays false and whyNot_ holds the reason,
    // which lets a test skip itself.
    if (mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) mounted_ = true;
    else
        whyNot_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) +
                  "): these faults need root with the right to mount";
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree even while something still has a file open on it.
    // This runs before folder_ is destroyed.
    if (mounted_ && umount2(folder_.path().c_str(), MNT_DETACH) != 0)
        std::fprintf(stderr, "cannot unmount %s: %s\n", folder_.path().c_str(), std::strerror(errno));
}

long SmallDisk::fill() {
    int fd = open((path() + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 0;
    char block[4096];
    std::memset(block, 'f', sizeof block);
    long total = 0;
    // Writes 4096 bytes at a time until one write fails, then tries 2048, 1024 and so on down to
    // 1, so that no smaller remainder is left. A short write counts what it took and repeats the
    // same size.
    for (size_t size = sizeof block; size > 0;) {
        ssize_t n = write(fd, block, size);
        if (n > 0) total += n;
        else size /= 2; // the last pages, then the last bytes
    }
    fsync(fd);
    close(fd);
    return total;
}

void SmallDisk::freeSpace() {
    // With an error code, remove does not throw when the file is missing or cannot be deleted.
    std::error_code ignored;
    fs::remove(path() + "/filler", ignored);
}

bool SmallDisk::makeReadOnly() {
    // A remount changes the flags of the existing mount, so the files already on it stay readable.
    return mounted_ && mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// sampleTable(6, 3) holds "Player 0" to "Player 5" with scores 3 to 8, dated 37 days apart; the
// other entries keep their defaults. `filled` must not exceed the table's size.
support::ScoreModel sampleTable(int filled, int firstScore) {
    support::ScoreModel table;
    for (int i = 0; i < filled; i++) {
        support::Entry e;
        e.name = "Player " + std::to_string(i);
        e.score = static_cast<int16_t>(firstScore + i);
        e.date = support::systemTimeOf(900000000LL + 86400LL * 37 * i);
        table.entries[static_cast<size_t>(i)] = e;
    }
    return table;
}

::testing::AssertionResult playToTheEnd(support::Session& session) {
    // The limit turns a game that never runs out of moves into a failure instead of a hang.
    for (int moves = 0; moves < 200; moves++) {
        std::string move = support::greedyMove(session.state());
        if (move.empty()) return ::testing::AssertionSuccess();
        if (!session.step(move))
            return ::testing::AssertionFailure() << "no state after '" << move << "': " << session.error() << "\n"
                                                 << session.errorOutput();
        // Checked after each move, so a broken rule is reported at the move that shows it, not at
        // the end.
        std::vector<std::string> problems = support::ruleViolations(session.state());
        if (!problems.empty()) return ::testing::AssertionFailure() << problems.front();
    }
    return ::testing::AssertionFailure() << "the game did not end in 200 moves";
}

::testing::AssertionResult playOneGame(support::Session& session, const std::string& name, bool& prompted) {
    // Reset first, since a caller may pass the same variable for a second game.
    prompted = false;
    ::testing::AssertionResult played = playToTheEnd(session);
    if (!played) return played;
    // Back at the main window with no prompt: the game ended without asking for a name, which is a
    // success with `prompted` left false.
    if (session.state().active == "Kavro") return ::testing::AssertionSuccess();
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

::testing::AssertionResult endedCleanly(support::Session& session, int status) {
    // The -1 is tested first because it is not a wait status that the macros could take apart.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the program " << support::describeStatus(status) << "\n"
                                             << session.errorOutput();
    std::string errors = session.errorOutput();
    // An exit code of 0 is not enough: anything in the session's error output fails the check too.
    if (!errors.empty()) return ::testing::AssertionFailure() << "the program reported: " << errors;
    return ::testing::AssertionSuccess();
}

} // namespace faults
