/*
 * Counts deals by score and time in fixed arrays, so tallies merge by plain addition and quantiles
 * need no stored times. Tally::add updates the counts, time sum, slowest deal and histogram
 * together, while addCount changes only the counts.
 */
#include "solver/study/tally.h"

#include <cmath>

namespace kavro::solver {

// Bins 0 to 9,999, 10,000 to 19,899 and 19,900 to 29,899 hold the three widths; 2,500,000 ns falls
// in 10,150.
int TimeHistogram::binOf(uint64_t ns) {
    if (ns < 1'000'000) return static_cast<int>(ns / 100);
    if (ns < 100'000'000) return 10'000 + static_cast<int>((ns - 1'000'000) / 10'000);
    uint64_t steps = (ns - 100'000'000) / 10'000'000;
    return 19'900 + static_cast<int>(steps < 9'999 ? steps : 9'999); // beyond 100 s: the last bin
}

// Undoes binOf with the same limits, so both must change together: bin 10,150 gives 2,505,000 ns.
double TimeHistogram::middleOf(int bin) {
    if (bin < 10'000) return bin * 100.0 + 50;
    if (bin < 19'900) return 1e6 + (bin - 10'000) * 1e4 + 5e3;
    return 1e8 + (bin - 19'900) * 1e7 + 5e6;
}

void TimeHistogram::add(uint64_t nanoseconds) {
    ++bins_[binOf(nanoseconds)];
    ++count_;
}

void TimeHistogram::merge(const TimeHistogram& other) {
    for (size_t i = 0; i < bins_.size(); ++i) bins_[i] += other.bins_[i];
    count_ += other.count_;
}

double TimeHistogram::quantile(double q) const {
    if (count_ == 0) return 0;
    // The rank of the deal asked for, counting from 1: the median of 5 is the 3rd.
    uint64_t wanted = static_cast<uint64_t>(std::ceil(q * static_cast<double>(count_)));
    // With q = 0 the rank would be 0, which the first bin meets even when empty.
    if (wanted < 1) wanted = 1;
    uint64_t seen = 0;
    for (size_t bin = 0; bin < bins_.size(); ++bin) {
        seen += bins_[bin];
        if (seen >= wanted) return middleOf(static_cast<int>(bin));
    }
    return middleOf(static_cast<int>(bins_.size()) - 1);
}

void Tally::add(const DealResult& deal) {
    ++deals_;
    // The score must lie within kBestScore to kWorstScore; -23 lands at index 0.
    ++byScore_[deal.best - kBestScore];
    totalNanoseconds_ += deal.nanoseconds;
    times_.add(deal.nanoseconds);
    if (deals_ == 1 || deal.nanoseconds > worst_.nanoseconds) worst_ = deal;
}

void Tally::addCount(int score, uint64_t count) {
    deals_ += count;
    byScore_[score - kBestScore] += count;
}

void Tally::merge(const Tally& other) {
    if (other.deals_ == 0) return;
    // Must precede the addition to deals_, which would hide that this tally was empty. On equal
    // times this tally's own deal stays.
    if (deals_ == 0 || other.worst_.nanoseconds > worst_.nanoseconds) worst_ = other.worst_;
    deals_ += other.deals_;
    for (size_t i = 0; i < byScore_.size(); ++i) byScore_[i] += other.byScore_[i];
    totalNanoseconds_ += other.totalNanoseconds_;
    times_.merge(other.times_);
}

uint64_t Tally::clearable() const {
    uint64_t cleared = 0;
    for (int score = kBestScore; score <= 0; ++score) cleared += withScore(score);
    return cleared;
}

} // namespace kavro::solver
