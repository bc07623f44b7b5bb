// kavro-bench-launch: starts a program and measures it from outside, the way a player
// meets it: the time from exec to its first frame on screen, its memory and threads once
// started, what it costs while it sits idle, and what it uploads for later input.
//
//   kavro-bench-launch --probe LIB [--dir DIR] [--settle MS] [--idle SECONDS]
//                      [--then COMMAND]... PROGRAM [ARG]...
//
// LIB is the present probe (present_probe.c), preloaded into the program: it reports
// each frame handed to the screen. The moment of exec is taken in the child just before
// execve, on the same clock. Each COMMAND runs in turn through /bin/sh once the program
// has settled, with KAVRO_BENCH_PID set (to send it input); the frames the K-th one
// caused follow as lines "upload K COUNT X,Y,W,H ...".
//
// Prints one line of NAME=VALUE fields (and the upload lines); exits 1 when the program
// did not show a frame.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A "Name:  value" field of /proc/.../status, as a number.
long long statusField(const std::string& status, const char* name) {
    std::string key = std::string("\n") + name + ":";
    size_t at = ("\n" + status).find(key);
    if (at == std::string::npos) return -1;
    return std::atoll(status.c_str() + at + key.size() - 1);
}

// What the kernel has counted of a process, summed over its threads.
struct Usage {
    long long cpuNs = 0;    // schedstat: time on a processor
    long long runs = 0;     // schedstat: times it was put on a processor
    long long switches = 0; // voluntary and involuntary context switches
    long long ticks = 0;    // utime + stime of /proc/PID/stat, in clock ticks
    long long faults = 0;   // minor and major page faults
};

Usage usageOf(pid_t pid) {
    Usage u;
    std::string base = "/proc/" + std::to_string(pid);
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (dirent* e = readdir(tasks)) {
            if (e->d_name[0] == '.') continue;
            std::string task = base + "/task/" + e->d_name;
            long long onCpu = 0, waiting = 0, runs = 0;
            std::istringstream(readFile(task + "/schedstat")) >> onCpu >> waiting >> runs;
            u.cpuNs += onCpu;
            u.runs += runs;
            std::string status = readFile(task + "/status");
            u.switches +=
                statusField(status, "voluntary_ctxt_switches") + statusField(status, "nonvoluntary_ctxt_switches");
        }
        closedir(tasks);
    }
    // Fields 14 and 15 (utime, stime) follow the command name, which ends at the last ')'.
    std::string stat = readFile(base + "/stat");
    size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        std::istringstream rest(stat.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 10 || i == 12) u.faults += std::atoll(field.c_str());
            if (i == 14 || i == 15) u.ticks += std::atoll(field.c_str());
        }
    }
    return u;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage() {
    std::fprintf(stderr, "usage: kavro-bench-launch --probe LIB [--dir DIR] [--settle MS] [--idle SECONDS] "
                         "[--then COMMAND] PROGRAM [ARG]...\n");
    return 2;
}

// Reads the probe's lines as they come, for up to `waitMs` of quiet after the last one.
class ProbeReader {
public:
    explicit ProbeReader(int fd) : fd_(fd) {}
    bool nextLine(std::string& line, int waitMs) {
        for (;;) {
            size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, waitMs) != 1) return false;
            char chunk[4096];
            ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, size_t(n));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

} // namespace

int main(int argc, char** argv) {
    const char* dir = nullptr;
    const char* probeLibrary = nullptr;
    std::vector<const char*> then;
    int settleMs = 500;
    int idleSeconds = 0;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i += 2) {
        if (i + 1 >= argc) return usage();
        if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
        else if (std::strcmp(argv[i], "--probe") == 0) probeLibrary = argv[i + 1];
        else if (std::strcmp(argv[i], "--then") == 0) then.push_back(argv[i + 1]);
        else if (std::strcmp(argv[i], "--settle") == 0) settleMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--idle") == 0) idleSeconds = std::atoi(argv[i + 1]);
        else return usage();
    }
    if (i >= argc || probeLibrary == nullptr) return usage();

    int probe[2];
    if (pipe(probe) != 0) return 1;
    fcntl(probe[0], F_SETFD, FD_CLOEXEC);
    // The child writes the moment of its exec here; it outlives the exec untouched.
    auto* execAt = static_cast<long long*>(
        mmap(nullptr, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (execAt == MAP_FAILED) return 1;
    *execAt = 0;

    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        if (dir != nullptr && chdir(dir) != 0) _exit(127);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
            close(quiet);
        }
        // Beside what the caller preloads already (the fixed clock of the upload run).
        const char* preloaded = getenv("LD_PRELOAD");
        std::string preload = probeLibrary;
        if (preloaded != nullptr && *preloaded != '\0') preload += std::string(":") + preloaded;
        setenv("LD_PRELOAD", preload.c_str(), 1);
        setenv("KAVRO_BENCH_PRESENT_FD", std::to_string(probe[1]).c_str(), 1);
        *execAt = monotonicNs();
        execvp(argv[i], argv + i);
        _exit(127);
    }
    close(probe[1]);

    // The read end stays open while the program runs, so its probe never writes to nobody.
    ProbeReader reader(probe[0]);
    std::string first;
    long long frameAt = reader.nextLine(first, 20000) ? std::atoll(first.c_str()) : 0;
    if (frameAt == 0 || *execAt == 0) {
        std::fprintf(stderr, "kavro-bench-launch: %s showed no frame\n", argv[i]);
        stop(pid);
        return 1;
    }

    // The processor time it took to get there: the rest of the start-up was waiting.
    const Usage started = usageOf(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    std::printf("startup_us=%lld startup_cpu_us=%lld startup_faults=%lld rss_kb=%lld threads=%lld",
                (frameAt - *execAt) / 1000, started.cpuNs / 1000, started.faults, statusField(status, "VmRSS"),
                statusField(status, "Threads"));
    if (idleSeconds > 0) {
        Usage before = usageOf(pid);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        Usage after = usageOf(pid);
        std::printf(" idle_cpu_ns=%lld idle_runs=%lld idle_switches=%lld idle_ticks=%lld", after.cpuNs - before.cpuNs,
                    after.runs - before.runs, after.switches - before.switches, after.ticks - before.ticks);
    }
    std::printf("\n");
    setenv("KAVRO_BENCH_PID", std::to_string(pid).c_str(), 1);
    // Uploads after the first frame and before any input are "upload 0": there should be none.
    for (size_t k = 0; k <= then.size(); ++k) {
        std::fflush(stdout);
        if (k > 0 && std::system(then[k - 1]) != 0) std::printf("then_failed=%zu\n", k);
        // What the program uploads in answer, until it has been quiet for a while.
        std::string line;
        while (!then.empty() && reader.nextLine(line, 400)) {
            size_t space = line.find(' ');
            std::printf("upload %zu %s\n", k, space == std::string::npos ? "" : line.c_str() + space + 1);
        }
    }
    stop(pid);
    close(probe[0]);
    return 0;
}
