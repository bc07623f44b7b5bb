#include "records_fixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/player.h"
#include "game/table.h"

namespace fs = std::filesystem;

namespace recordstest {

void RecordsTest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "kavro-records-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previous_ = fs::current_path().string();
    fs::current_path(dir_);
    memset(scoreTable, 0, sizeof(ScoreTable));
    scoreFileUnread = 0;
    playerName[0] = '\0';
    showPlayable = 1;
}

void RecordsTest::TearDown()
{
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool fileExists(const std::string& path) { return fs::exists(path); }

void makeReadOnly(const std::string& path)
{
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

ScoreRecord makeRecord(const char* name, int score, int year, int month, int day)
{
    ScoreRecord r;
    memset(&r, 0, sizeof r);
    strncpy(r.name, name, sizeof r.name - 1);
    r.score = static_cast<SHORT>(score);
    r.date.wYear = static_cast<WORD>(year);
    r.date.wMonth = static_cast<WORD>(month);
    r.date.wDay = static_cast<WORD>(day);
    r.date.wHour = 12;
    return r;
}

std::string bytesOf(const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); }

std::string recordBytes(const ScoreRecord& record) { return bytesOf(&record, sizeof record); }

std::string emptyEntryBytes()
{
    std::string bytes(52, '\0');
    bytes[34] = 0x1D;
    return bytes;
}

std::string tableBytes(std::initializer_list<ScoreRecord> records)
{
    std::string bytes;
    for (const ScoreRecord& r : records)
        bytes += recordBytes(r);
    while (bytes.size() < 520)
        bytes += emptyEntryBytes();
    return bytes;
}

int16_t storedScore(const std::string& file, int position)
{
    int16_t score;
    memcpy(&score, file.data() + position * 52 + 34, 2);
    return score;
}

FileHolder::FileHolder(const char* name, int holdMillis) : timed_(holdMillis >= 0)
{
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
        std::abort();
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        close(release[1]);
        HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        char ok = file == INVALID_HANDLE_VALUE ? 'n' : 'y';
        if (write(ready[1], &ok, 1) != 1)
            _exit(3);
        if (holdMillis >= 0) {
            usleep(static_cast<useconds_t>(holdMillis) * 1000);
        } else {
            char any;
            if (read(release[0], &any, 1) < 0)
                _exit(4);
        }
        _exit(0); // the lock goes with the process
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char ok = 'n';
    held_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
    close(ready[0]);
}

FileHolder::~FileHolder() { release(); }

void FileHolder::release()
{
    if (pid_ <= 0)
        return;
    char go = 'x';
    if (!timed_ && write(release_, &go, 1) != 1)
        kill(pid_, SIGKILL);
    close(release_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

int withFileSizeLimit(long limit, void (*body)())
{
    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_FSIZE, &r);
        body();
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace recordstest
