// The atlas: the best score of every distinct deal, tallied by blocks of consecutive
// seconds, one CSV row per block and a total row:
//
//   first,last,deals,b-20,b-19,...,b26
//   0,16777215,16777216,0,1,...
//   total,,16777216,0,1,...
//
// with one column per best score from the lowest to the highest that any row has. Beside
// it, in the file named by rareDealsPath, every deal of the blocks with one of the rarest
// scores (kRareAtMost or lower, kRareAtLeast or higher), one `seconds,best` row each: the
// tally alone cannot say which deals those are, and there are few enough to list.
//
// Files are read strictly: a row that overlaps another, or disagrees with its block (its
// bounds, its deals, the sum of its scores, the rare deals listed for it), or a total row
// that is not the sum of the blocks, is refused with a line naming the file and what is
// wrong. A file is written whole to a temporary name and renamed over the old one, so that
// a reader, or a run killed at any moment, finds either the old file or the new.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "solver/cards.h"
#include "solver/study/csv.h"
#include "solver/study/tally.h"

namespace kavro::solver {

inline constexpr uint64_t kAtlasBlockSeconds = uint64_t{1} << 24; // 128 blocks cover the distinct deals
inline constexpr int kRareAtMost = -18;
inline constexpr int kRareAtLeast = 25;
constexpr bool isRare(int best) { return best <= kRareAtMost || best >= kRareAtLeast; }

struct RareDeal {
    uint32_t second = 0;
    int best = 0;
    bool operator==(const RareDeal&) const = default;
};

struct AtlasBlock {
    uint64_t first = 0;
    uint64_t last = 0;
    std::array<uint64_t, Tally::kWorstScore - Tally::kBestScore + 1> byScore{}; // from Tally::kBestScore up
    std::vector<RareDeal> rare;                                                 // in order of seconds

    uint64_t& withScore(int score) { return byScore[static_cast<size_t>(score - Tally::kBestScore)]; }
    uint64_t withScore(int score) const { return byScore[static_cast<size_t>(score - Tally::kBestScore)]; }
    uint64_t deals() const;
    bool operator==(const AtlasBlock&) const = default;
};

// "docs/solver/atlas.csv" -> "docs/solver/atlas-rare.csv"; any other name gets "-rare.csv".
std::string rareDealsPath(const std::string& atlasPath);

// Whether the file's first line is an atlas's header (else it may be a study's CSV).
bool looksLikeAtlas(const std::string& path);

class Atlas {
public:
    // Blocks of `blockSeconds` seconds (a power of two), the last ending at or before
    // `lastSecond`: the tests take small ones.
    explicit Atlas(uint64_t blockSeconds = kAtlasBlockSeconds, uint64_t lastSecond = kDistinctDeals - 1);

    uint64_t blockSeconds() const { return blockSeconds_; }
    uint64_t blockCount() const { return (lastSecond_ + 1) / blockSeconds_; }

    // Reads an atlas file and its rare deals, adding its blocks; a missing file adds
    // nothing when `missingIsEmpty`. On a fault, one line naming the file and the fault.
    std::optional<std::string> read(const std::string& path, bool missingIsEmpty = false);
    // Adds a block solved here, or read from `source`; refused when the atlas has it.
    std::optional<std::string> add(AtlasBlock block, const std::string& source = "this run");
    // Writes both files atomically (the rare deals first: a run killed between the two
    // leaves rare deals of a block the atlas has not, which reading drops).
    std::optional<std::string> write(const std::string& path) const;

    bool has(uint64_t blockNumber) const { return blocks_.count(blockNumber * blockSeconds_) != 0; }
    const std::map<uint64_t, AtlasBlock>& blocks() const { return blocks_; } // by first second
    Tally tally() const;                                                     // the scores of every block, no times
    std::vector<SecondRange> covered() const;                                // runs of blocks that touch, joined
    std::string text() const;                                                // the atlas file's contents
    std::string rareText() const;                                            // the rare deals file's contents

private:
    std::optional<std::string> checkBlock(const AtlasBlock& block) const;

    uint64_t blockSeconds_;
    uint64_t lastSecond_;
    std::map<uint64_t, AtlasBlock> blocks_;
    std::map<uint64_t, std::string> sources_; // the file each block came from
};

} // namespace kavro::solver
