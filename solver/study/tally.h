// What a study counts: deals, the clearable ones, the best scores, and the time each took.
// Tallies of parts of a range add up to the tally of the whole, whatever the order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kavro::solver {

struct DealResult {
    uint32_t second = 0;
    int best = 0;
    uint64_t nanoseconds = 0; // the solver's time on a processor for the deal
};

// Times in bins fine enough for a median to a tenth of a microsecond at the speeds seen:
// 100 ns wide below 1 ms, 10 us below 100 ms, 10 ms above.
class TimeHistogram {
public:
    void add(uint64_t nanoseconds);
    void merge(const TimeHistogram& other);
    uint64_t count() const { return count_; }
    // The time that a share q (0 to 1) of the deals took at most, to the bin's middle.
    double quantile(double q) const;

private:
    static int binOf(uint64_t nanoseconds);
    static double middleOf(int bin);
    std::vector<uint64_t> bins_ = std::vector<uint64_t>(10'000 + 9'900 + 10'000);
    uint64_t count_ = 0;
};

class Tally {
public:
    static constexpr int kBestScore = -23; // a play needs a draw first
    static constexpr int kWorstScore = 28;

    void add(const DealResult& deal);
    void merge(const Tally& other);
    // Deals known only by their score, as an atlas keeps them: no time, no second.
    void addCount(int score, uint64_t count);

    uint64_t deals() const { return deals_; }
    uint64_t clearable() const;
    uint64_t withScore(int score) const { return byScore_[score - kBestScore]; }
    uint64_t totalNanoseconds() const { return totalNanoseconds_; }
    uint64_t worstNanoseconds() const { return worst_.nanoseconds; }
    uint32_t worstSecond() const { return worst_.second; }
    const TimeHistogram& times() const { return times_; }

private:
    uint64_t deals_ = 0;
    std::array<uint64_t, kWorstScore - kBestScore + 1> byScore_{};
    uint64_t totalNanoseconds_ = 0;
    DealResult worst_;
    TimeHistogram times_;
};

} // namespace kavro::solver
