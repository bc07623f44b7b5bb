/*
 * Writes and strictly reads the CSV rows of single deals, and merges files of them. CsvMerge's
 * addFile tallies the rows as it reads and keeps the seconds as runs, each with its file;
 * checkOverlaps then looks across those runs for deals counted twice, so it belongs after the last
 * file. joinRanges serves the atlas as well.
 */
#include "solver/study/csv.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "solver/cards.h"

namespace kavro::solver {

// Second 12 with best score -3 in 4500 ns gives "12,-3,true,4500".
std::string csvRow(const DealResult& deal) {
    return std::to_string(deal.second) + "," + std::to_string(deal.best) + "," + (deal.best <= 0 ? "true" : "false") +
           "," + std::to_string(deal.nanoseconds) + "\n";
}

namespace {

// Takes the field up to the next comma and moves `rest` past it; after the last field `rest` is
// empty. On a false, `rest` stays where it was.
template <typename Number>
bool readField(std::string_view& rest, Number& value) {
    size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || field.empty()) return false;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return true;
}

// A row as csvRow writes it, or false.
bool parseRow(std::string_view line, DealResult& deal) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    uint32_t second = 0;
    int best = 0;
    uint64_t nanoseconds = 0;
    if (!readField(line, second) || !readField(line, best)) return false;
    size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view clearable = line.substr(0, comma);
    line.remove_prefix(comma + 1);
    if (!readField(line, nanoseconds) || !line.empty()) return false;
    // Keeps scores that the tally has no place for away from it.
    if (best < Tally::kBestScore || best > Tally::kWorstScore) return false;
    if (clearable != (best <= 0 ? "true" : "false")) return false; // a cleared pyramid is what scores 0 or less
    deal = DealResult{second, best, nanoseconds};
    return true;
}

} // namespace

std::optional<std::string> openForReading(const std::string& path, std::ifstream& in) {
    std::error_code error;
    // A folder opens as a file would and fails only at the first read, as "no line".
    if (std::filesystem::is_directory(path, error)) return "cannot read " + path + ": it is a folder";
    in.open(path);
    if (!in) return "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

// Rows are counted as they are read, so after a fault the tally holds those before it and the
// merge is not to be used.
std::optional<std::string> CsvMerge::addFile(const std::string& path) {
    std::ifstream in;
    if (auto fault = openForReading(path, in)) return fault;
    size_t file = files_.size();
    files_.push_back(path);
    std::string line;
    if (!std::getline(in, line) || (line != kCsvHeader && line != std::string(kCsvHeader) + "\r"))
        return path + ": not a study's CSV (its first line is not " + kCsvHeader + ")";
    for (uint64_t number = 2; std::getline(in, line); ++number) {
        DealResult deal;
        if (!parseRow(line, deal))
            return path + " line " + std::to_string(number) + ": expected " + kCsvHeader + ", not '" + line + "'";
        tally_.add(deal);
        // Only a second directly after the last one, in the same file, lengthens a run: 5, 6, 7,
        // 10 makes 5 to 7 and 10. Keeping files apart lets checkOverlaps name the right ones.
        if (!runs_.empty() && runs_.back().file == file && runs_.back().seconds.last + 1 == deal.second)
            runs_.back().seconds.last = deal.second;
        else runs_.push_back(Run{{deal.second, deal.second}, file});
    }
    if (in.bad()) return "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> CsvMerge::checkOverlaps() {
    // The runs as the deals they count: a run crossing second 2^31 is two runs of deals.
    struct Deals {
        uint64_t first, last;  // distinct deal numbers
        uint64_t secondOffset; // the run's first second minus its first deal's number
        size_t file;
    };
    std::vector<Deals> deals;
    for (const Run& run : runs_) {
        uint64_t first = run.seconds.first;
        for (;;) {
            // Seconds from kDistinctDeals on deal the same cards over again, so they are numbered
            // from 0. A run from 2^31 - 2 to 2^31 + 3 becomes deals 2^31 - 2 to 2^31 - 1 with
            // offset 0, and deals 0 to 3 with offset 2^31.
            uint64_t offset = first >= kDistinctDeals ? kDistinctDeals : 0;
            uint64_t last = std::min<uint64_t>(run.seconds.last, offset + kDistinctDeals - 1);
            deals.push_back(Deals{first - offset, last - offset, offset, run.file});
            if (last == run.seconds.last) break;
            first = last + 1;
        }
    }
    std::sort(deals.begin(), deals.end(), [](const Deals& a, const Deals& b) { return a.first < b.first; });
    // Sorted by their first deals, a run shares a deal with an earlier one exactly when it
    // starts before the furthest earlier end.
    size_t reach = 0; // the run reaching furthest among those seen
    for (size_t i = 1; i < deals.size(); ++i) {
        if (deals[i].first <= deals[reach].last) {
            const std::string& a = files_[deals[reach].file];
            const std::string& b = files_[deals[i].file];
            std::string where = a == b ? "twice in " + a : "in " + a + " and in " + b;
            // The first shared deal, turned back into a second on each side. Deal 5 with offsets 0
            // and 2^31 is seconds 5 and 2147483653; with equal offsets it is one second counted
            // twice.
            uint64_t second = deals[i].first + deals[i].secondOffset;
            uint64_t earlier = deals[i].first + deals[reach].secondOffset;
            if (second == earlier) return "second " + std::to_string(second) + " is counted " + where;
            return "seconds " + std::to_string(std::min(second, earlier)) + " and " +
                   std::to_string(std::max(second, earlier)) + " deal the same cards, counted " + where;
        }
        if (deals[i].last > deals[reach].last) reach = i;
    }
    return std::nullopt;
}

// Sorting first means that a range can only touch or overlap the last one joined. 0 to 9, 3 to 5,
// 10 to 12 and 20 to 21 give 0 to 12 and 20 to 21; the max keeps the inner 3 to 5 from shortening
// 0 to 9.
std::vector<SecondRange> joinRanges(std::vector<SecondRange> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const SecondRange& a, const SecondRange& b) { return a.first < b.first; });
    std::vector<SecondRange> joined;
    for (const SecondRange& range : ranges) {
        if (!joined.empty() && range.first <= joined.back().last + 1)
            joined.back().last = std::max(joined.back().last, range.last);
        else joined.push_back(range);
    }
    return joined;
}

// These are seconds as the files list them, not deal numbers, so 5 and 2^31 + 5 stay apart here.
std::vector<SecondRange> CsvMerge::covered() const {
    std::vector<SecondRange> ranges;
    for (const Run& run : runs_) ranges.push_back(run.seconds);
    return joinRanges(std::move(ranges));
}

} // namespace kavro::solver
