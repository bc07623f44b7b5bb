// One row per deal, as `--csv` writes it, and the merge of such files from several runs.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "solver/study/tally.h"

namespace kavro::solver {

inline constexpr const char* kCsvHeader = "seconds,best,clearable,nanoseconds";

std::string csvRow(const DealResult& deal); // one line, with its newline

// A run of consecutive seconds, both ends included.
struct SecondRange {
    uint64_t first = 0;
    uint64_t last = 0;
    bool operator==(const SecondRange&) const = default;
};

// Opens `path` to read, or says why not: "cannot read PATH: it is a folder", or the
// system's reason ("No such file or directory", "Permission denied").
std::optional<std::string> openForReading(const std::string& path, std::ifstream& in);

// Adds up CSV files into one tally, refusing any deal that two rows count: the same
// second twice, or two seconds that deal the same cards (see kDistinctDeals).
class CsvMerge {
public:
    // Reads one file whole; on a malformed file, one line saying where and what.
    std::optional<std::string> addFile(const std::string& path);
    // Once every file is in: a second counted twice, if any, named with its files.
    std::optional<std::string> checkOverlaps();

    const Tally& tally() const { return tally_; }
    std::vector<SecondRange> covered() const; // in order, runs that touch joined

private:
    struct Run {
        SecondRange seconds;
        size_t file;
    };
    Tally tally_;
    std::vector<Run> runs_;
    std::vector<std::string> files_;
};

// The runs that touch joined, in order.
std::vector<SecondRange> joinRanges(std::vector<SecondRange> ranges);

} // namespace kavro::solver
