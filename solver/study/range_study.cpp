#include "solver/study/range_study.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "solver/cards.h"
#include "solver/search.h"
#include "solver/study/csv.h"

namespace kavro::solver {

namespace {

using Clock = std::chrono::steady_clock;

// The time this thread has spent on a processor: a deal's time is the solver's work, not
// the waits of a thread that a loaded machine puts aside.
uint64_t threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

// Hands out chunks of seconds to the workers and takes their results back, keeping the
// workers at most a window of chunks ahead of what has been tallied.
class ChunkBoard {
public:
    ChunkBoard(uint64_t chunks, uint64_t window) : chunks_(chunks), window_(window) {}

    // The next chunk to work on, or false when all are handed out.
    bool take(uint64_t& chunk) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return next_ >= chunks_ || next_ < tallied_ + window_; });
        if (next_ >= chunks_) return false;
        chunk = next_++;
        return true;
    }

    void hand(uint64_t chunk, std::vector<DealResult> results) {
        {
            std::lock_guard lock(mutex_);
            done_.emplace(chunk, std::move(results));
        }
        ready_.notify_one();
    }

    // Waits up to `patience` for the next chunk in order; empty when none came.
    std::optional<std::vector<DealResult>> nextInOrder(std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, patience, [&] { return done_.count(tallied_) != 0; })) return std::nullopt;
        auto node = done_.extract(tallied_);
        ++tallied_;
        lock.unlock();
        room_.notify_all();
        return std::move(node.mapped());
    }

private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    const uint64_t chunks_;
    const uint64_t window_;
    uint64_t next_ = 0;
    uint64_t tallied_ = 0;
    std::map<uint64_t, std::vector<DealResult>> done_;
};

} // namespace

StudyResult runStudy(const StudySetup& setup) {
    const uint64_t total = uint64_t{setup.last} - setup.first + 1;
    const int jobs = std::max(1, setup.jobs);
    // Chunks small enough that every job has work to the end, large enough to cost nothing.
    const uint64_t chunkSize = std::clamp<uint64_t>(total / (uint64_t(jobs) * 16), 1, 1024);
    const uint64_t chunks = (total + chunkSize - 1) / chunkSize;
    ChunkBoard board(chunks, uint64_t(jobs) * 8);

    auto work = [&] {
        Solver solver;
        uint64_t chunk = 0;
        while (board.take(chunk)) {
            uint64_t begin = chunk * chunkSize;
            uint64_t end = std::min(total, begin + chunkSize);
            std::vector<DealResult> results;
            results.reserve(end - begin);
            for (uint64_t k = begin; k < end; ++k) {
                uint32_t second = static_cast<uint32_t>(setup.first + k);
                DeckOrder deck = dealOfSecond(second);
                uint64_t start = threadCpuNanoseconds();
                int best = solver.bestScore(deck);
                results.push_back(DealResult{second, best, threadCpuNanoseconds() - start});
            }
            board.hand(chunk, std::move(results));
        }
    };

    StudyResult result;
    Clock::time_point started = Clock::now();
    std::vector<std::jthread> workers;
    for (int job = 0; job < jobs; ++job) workers.emplace_back(work);

    uint64_t done = 0;
    Clock::time_point lastReport = started;
    if (setup.progress) setup.progress(0, total);
    for (uint64_t tallied = 0; tallied < chunks;) {
        if (auto results = board.nextInOrder(std::chrono::milliseconds(100))) {
            ++tallied;
            for (const DealResult& deal : *results) {
                result.tally.add(deal);
                if (setup.csv) *setup.csv << csvRow(deal);
            }
            done += results->size();
        }
        if (setup.progress && Clock::now() - lastReport >= std::chrono::milliseconds(200)) {
            lastReport = Clock::now();
            setup.progress(done, total);
        }
    }
    workers.clear(); // joins
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (setup.progress) setup.progress(done, total);
    return result;
}

} // namespace kavro::solver
