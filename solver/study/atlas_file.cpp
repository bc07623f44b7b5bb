/*
 * Keeps the atlas in memory as blocks keyed by first second and turns it into its two CSV files
 * and back. Reading parses the main file, checks its rows against the header, the sums and the
 * total row, gives the rare deals to their blocks, and passes the blocks to add, the one way into
 * the atlas, which runs checkBlock and refuses a first second it already holds. Writing renders
 * the text again from the blocks and replaces the rare file first, then the main one. Faults
 * travel as an optional line of text, empty meaning success.
 */
#include "solver/study/atlas_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string_view>

namespace kavro::solver {

namespace {

constexpr const char* kRareHeader = "seconds,best";

// Splits on commas alone, with no quoting: an empty line gives one empty field and "total,,5"
// gives three. The views point into the caller's line, so they hold only until the next getline
// into it. One trailing carriage return is dropped, so files with CRLF line ends read too.
std::vector<std::string_view> fields(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> all;
    for (size_t start = 0;;) {
        size_t comma = line.find(',', start);
        all.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return all;
        start = comma + 1;
    }
}

// True only when the whole text is one number that fits the type: "12x" stops early, "" and " 7"
// do not parse, and "-1" fails for an unsigned type. The value means nothing after a false, since
// "12x" still stores 12.
template <typename Number>
bool number(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "b-20" -> -20
bool scoreColumn(std::string_view name, int& score) {
    // The bounds protect more than the header: withScore indexes byScore unchecked, so a column
    // let through outside them would reach past the array.
    return name.size() > 1 && name[0] == 'b' && number(name.substr(1), score) && score >= Tally::kBestScore &&
           score <= Tally::kWorstScore;
}

std::string range(uint64_t first, uint64_t last) { return std::to_string(first) + " to " + std::to_string(last); }

std::string reason() { return std::strerror(errno); }

// The whole of `text` in `path`, by a temporary file renamed over it: never half a file.
std::optional<std::string> writeAtomically(const std::string& path, const std::string& text) {
    // Beside the target, because rename replaces a file in one step only within one file system.
    const std::string temporary = path + ".partial";
    // O_TRUNC clears whatever a killed run left under the temporary name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + temporary + ": " + reason();
    for (size_t done = 0; done < text.size();) {
        // A write may take fewer bytes than asked, so each pass goes on from `done`.
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // The reason is taken first: close and unlink may set errno themselves.
            std::string why = "cannot write " + temporary + ": " + reason();
            ::close(fd);
            ::unlink(temporary.c_str());
            return why;
        }
        done += static_cast<size_t>(wrote);
    }
    // On the disk before the rename, or a crash could leave the new name on no data.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = "cannot write " + temporary + ": " + reason();
        ::unlink(temporary.c_str());
        return why;
    }
    // Until this succeeds, the old file under `path` has not been touched.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = "cannot rename " + temporary + " to " + path + ": " + reason();
        ::unlink(temporary.c_str());
        return why;
    }
    return std::nullopt;
}

} // namespace

// The start value fixes the type of the sum: a plain 0 would add up in int.
uint64_t AtlasBlock::deals() const { return std::accumulate(byScore.begin(), byScore.end(), uint64_t{0}); }

std::string rareDealsPath(const std::string& atlasPath) {
    const std::string suffix = ".csv";
    // Strictly longer than the suffix, so a name that is only ".csv" becomes ".csv-rare.csv".
    if (atlasPath.size() > suffix.size() &&
        atlasPath.compare(atlasPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        return atlasPath.substr(0, atlasPath.size() - suffix.size()) + "-rare.csv";
    return atlasPath + "-rare.csv";
}

// A file that cannot be opened yields no line and so answers false. The score columns are left for
// read to check.
bool looksLikeAtlas(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    return std::getline(in, line) && line.rfind("first,last,deals,", 0) == 0;
}

// `blockSeconds` must not be 0: blockCount divides by it and checkBlock takes remainders by it.
Atlas::Atlas(uint64_t blockSeconds, uint64_t lastSecond) : blockSeconds_(blockSeconds), lastSecond_(lastSecond) {}

std::optional<std::string> Atlas::checkBlock(const AtlasBlock& block) const {
    std::string name = "block " + range(block.first, block.last);
    // With blocks of 16 seconds, 16 to 31 passes, while 8 to 23 and 16 to 30 do not. On such fixed
    // bounds two blocks either start at the same second or share none, which is why add need
    // compare only first seconds.
    if (block.first % blockSeconds_ != 0 || block.last != block.first + blockSeconds_ - 1 || block.last > lastSecond_)
        return name + " is not a block of the atlas (blocks are " + std::to_string(blockSeconds_) +
               " seconds from a multiple of that, up to second " + std::to_string(lastSecond_) + ")";
    // Strictly rising seconds rule out repeats and disorder in one pass over neighbours.
    for (size_t i = 1; i < block.rare.size(); ++i)
        if (block.rare[i].second <= block.rare[i - 1].second)
            return name + " lists second " + std::to_string(block.rare[i].second) + " twice or out of order";
    // Each rare score is compared on its own, so a deal too many under one score cannot hide a
    // deal too few under another.
    for (int score = Tally::kBestScore; score <= Tally::kWorstScore; ++score) {
        if (!isRare(score)) continue;
        uint64_t listed = 0;
        for (const RareDeal& deal : block.rare) listed += deal.best == score;
        if (listed != block.withScore(score))
            return name + " counts " + std::to_string(block.withScore(score)) +
                   (block.withScore(score) == 1 ? " deal" : " deals") + " of best score " + std::to_string(score) +
                   " but lists " + std::to_string(listed);
    }
    return std::nullopt;
}

// By value: the block is moved into the atlas.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::optional<std::string> Atlas::add(AtlasBlock block, const std::string& source) {
    if (auto fault = checkBlock(block)) return source + ": " + *fault;
    // try_emplace moves the block only when its first second is new. On a duplicate, `at` is the
    // block already held, and the message names its bounds and source.
    auto [at, added] = blocks_.try_emplace(block.first, std::move(block));
    if (!added) {
        const std::string& earlier = sources_[at->first];
        return "block " + range(at->second.first, at->second.last) + " is " +
               (earlier == source ? "twice in " + source : "in " + earlier + " and in " + source);
    }
    sources_[at->first] = source;
    return std::nullopt;
}

// Gathers the blocks in `read` and adds them only at the end, because checkBlock wants each block
// with its rare deals in place. A fault before that point leaves the atlas as it was.
std::optional<std::string> Atlas::read(const std::string& path, bool missingIsEmpty) {
    std::error_code error;
    // An error while looking does not count as a missing file: taken for an empty atlas, it would
    // let runAtlas write over a file that may be there.
    if (missingIsEmpty && !std::filesystem::exists(path, error) && !error) return std::nullopt;
    std::ifstream in;
    if (auto fault = openForReading(path, in)) return fault;
    std::string line;
    std::vector<int> scores; // the score of each column from the fourth on
    if (!std::getline(in, line)) return path + ": empty, not an atlas";
    {
        std::vector<std::string_view> names = fields(line);
        bool fine = names.size() >= 4 && names[0] == "first" && names[1] == "last" && names[2] == "deals";
        for (size_t i = 3; fine && i < names.size(); ++i) {
            int score = 0;
            // Each column must be one above the last: b-2,b-1,b0 passes and b-2,b0 does not.
            // Scores without a column stay 0 in the blocks.
            fine = scoreColumn(names[i], score) && (scores.empty() || score == scores.back() + 1);
            scores.push_back(score);
        }
        if (!fine) return path + ": not an atlas (its first line is not first,last,deals,b<lowest>,...,b<highest>)";
    }
    std::vector<AtlasBlock> read;
    std::optional<AtlasBlock> total;
    for (uint64_t lineNumber = 2; std::getline(in, line); ++lineNumber) {
        std::string where = path + " line " + std::to_string(lineNumber);
        if (total) return where + ": a row after the total row";
        std::vector<std::string_view> row = fields(line);
        if (row.size() != scores.size() + 3)
            return where + ": " + std::to_string(row.size()) + " fields, the header has " +
                   std::to_string(scores.size() + 3);
        AtlasBlock block;
        // The total row has no seconds, so its block keeps bounds of 0 and is spared the check of
        // deals against seconds.
        bool isTotal = row[0] == "total" && row[1].empty();
        uint64_t deals = 0;
        bool fine = (isTotal || (number(row[0], block.first) && number(row[1], block.last))) && number(row[2], deals);
        for (size_t i = 0; fine && i < scores.size(); ++i) fine = number(row[i + 3], block.withScore(scores[i]));
        if (!fine) return where + ": not a row of whole numbers";
        if (block.deals() != deals)
            return where + ": " + std::to_string(deals) + " deals, but its scores add up to " +
                   std::to_string(block.deals());
        if (isTotal) total = block;
        else {
            // One deal per second: 0 to 15 needs 16. With last before first the unsigned
            // difference would wrap, so such a row passes here and is refused by checkBlock when
            // it is added.
            if (deals != block.last - block.first + 1 && block.last >= block.first)
                return where + ": " + std::to_string(deals) + " deals in " +
                       std::to_string(block.last - block.first + 1) + " seconds";
            read.push_back(block);
        }
    }
    if (in.bad()) return "cannot read " + path + ": " + reason();
    if (!total) return path + ": no total row (the file ends early)";
    // Compared score by score: two counts swapped within a row keep that row's deals right but
    // show up here.
    AtlasBlock sum;
    for (const AtlasBlock& block : read)
        for (size_t i = 0; i < sum.byScore.size(); ++i) sum.byScore[i] += block.byScore[i];
    if (sum.byScore != total->byScore) return path + ": the total row is not the sum of the blocks";

    // The rare deals, each in its block; those of a block the atlas lacks are a killed
    // run's, written just before the atlas would have been.
    const std::string rarePath = rareDealsPath(path);
    // One rare count above 0 makes the second file compulsory; its absence is then a fault, not an
    // empty list.
    bool anyRare = false;
    for (const AtlasBlock& block : read)
        for (int score = Tally::kBestScore; score <= Tally::kWorstScore; ++score)
            anyRare |= isRare(score) && block.withScore(score) > 0;
    std::ifstream rare;
    // Without rare deals to list, no file of them is needed (a file of blocks made by hand).
    if (anyRare || std::filesystem::exists(rarePath, error)) {
        if (auto fault = openForReading(rarePath, rare)) return fault;
        std::map<uint64_t, size_t> byFirst;
        for (size_t i = 0; i < read.size(); ++i) byFirst[read[i].first] = i;
        if (!std::getline(rare, line) || (line != kRareHeader && line != std::string(kRareHeader) + "\r"))
            return rarePath + ": not an atlas's rare deals (its first line is not " + kRareHeader + ")";
        for (uint64_t lineNumber = 2; std::getline(rare, line); ++lineNumber) {
            std::vector<std::string_view> row = fields(line);
            RareDeal deal;
            if (row.size() != 2 || !number(row[0], deal.second) || !number(row[1], deal.best) || !isRare(deal.best))
                return rarePath + " line " + std::to_string(lineNumber) + ": expected " + kRareHeader +
                       " with a rare best score, not '" + line + "'";
            // Steps back from the first block starting after the deal to the last one starting at
            // or before it. With blocks 0 to 15 and 32 to 47, second 20 finds the block at 32,
            // steps back to the one at 0, and is dropped because 20 is past 15.
            auto block = byFirst.upper_bound(deal.second);
            if (block == byFirst.begin()) continue;
            AtlasBlock& owner = read[std::prev(block)->second];
            if (deal.second <= owner.last) owner.rare.push_back(deal);
        }
        if (rare.bad()) return "cannot read " + rarePath + ": " + reason();
    }
    // Blocks added before a faulty one stay in the atlas, so after a fault it may be partly
    // filled; runAtlas gives it up.
    for (AtlasBlock& block : read)
        if (auto fault = add(std::move(block), path)) return *fault;
    return std::nullopt;
}

Tally Atlas::tally() const {
    Tally tally;
    for (const auto& [first, block] : blocks_)
        for (int score = Tally::kBestScore; score <= Tally::kWorstScore; ++score)
            tally.addCount(score, block.withScore(score));
    return tally;
}

// Blocks 0 to 15, 16 to 31 and 48 to 63 come back as 0 to 31 and 48 to 63.
std::vector<SecondRange> Atlas::covered() const {
    std::vector<SecondRange> ranges;
    for (const auto& [first, block] : blocks_) ranges.push_back({block.first, block.last});
    return joinRanges(std::move(ranges));
}

std::string Atlas::text() const {
    // The bounds start crossed, so the first count above 0 sets both, and bounds still crossed
    // after the loop mean that no deal was counted.
    int lowest = Tally::kWorstScore, highest = Tally::kBestScore;
    AtlasBlock total;
    for (const auto& [first, block] : blocks_)
        for (int score = Tally::kBestScore; score <= Tally::kWorstScore; ++score) {
            total.withScore(score) += block.withScore(score);
            if (block.withScore(score) == 0) continue;
            lowest = std::min(lowest, score);
            highest = std::max(highest, score);
        }
    if (lowest > highest) lowest = highest = 0; // no blocks yet: one column keeps the header whole
    std::string text = "first,last,deals";
    // Columns between the bounds are written even when all their counts are 0, since read refuses
    // a gap.
    for (int score = lowest; score <= highest; ++score) text += ",b" + std::to_string(score);
    auto row = [&](const std::string& first, const std::string& last, const AtlasBlock& block) {
        text += "\n" + first + "," + last + "," + std::to_string(block.deals());
        for (int score = lowest; score <= highest; ++score) text += "," + std::to_string(block.withScore(score));
    };
    for (const auto& [first, block] : blocks_) row(std::to_string(block.first), std::to_string(block.last), block);
    // Written even without blocks: the row is then "total,,0,0" under "first,last,deals,b0", which
    // read accepts.
    row("total", "", total);
    return text + "\n";
}

// Seconds rise through the whole file: the map goes by first second, and checkBlock has seen to
// the order within each block.
std::string Atlas::rareText() const {
    std::string text = std::string(kRareHeader) + "\n";
    for (const auto& [first, block] : blocks_)
        for (const RareDeal& deal : block.rare)
            text += std::to_string(deal.second) + "," + std::to_string(deal.best) + "\n";
    return text;
}

// A fault in the first write returns before the main file is touched.
std::optional<std::string> Atlas::write(const std::string& path) const {
    if (auto fault = writeAtomically(rareDealsPath(path), rareText())) return fault;
    return writeAtomically(path, text());
}

} // namespace kavro::solver
