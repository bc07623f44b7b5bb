// Solving an atlas's missing blocks: every job works on the same block at once, in chunks,
// so that blocks finish one after another and each is written the moment it is whole. A
// run killed at any time loses only the blocks it was solving; started again, it solves
// the blocks its file lacks and comes to the same file as an unbroken run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "solver/study/atlas_file.h"

namespace kavro::solver {

struct AtlasProgress {
    uint64_t dealsDone = 0; // by this run
    uint64_t dealsToDo = 0; // by this run, in all
    int blocksDone = 0;     // in the file, those read with it included
    int blocksWanted = 0;   // in the file at the end
    double elapsedSeconds = 0;
    const AtlasBlock* finished = nullptr; // the block just written, when that is the news
};

struct AtlasSetup {
    std::string path;
    uint64_t blockSeconds = kAtlasBlockSeconds;
    uint64_t lastSecond = kDistinctDeals - 1;
    uint64_t firstBlock = 0;
    uint64_t lastBlock = UINT64_MAX; // included; beyond the atlas's last block means up to it
    int jobs = 1;
    // On the calling thread: after each block written, and otherwise a few times a second.
    std::function<void(const AtlasProgress&)> progress;
};

struct AtlasResult {
    Atlas atlas;
    int blocksSolved = 0;
    double wallSeconds = 0;
};

// The atlas with every block asked for, or a line naming what is wrong (a file refused,
// a file that cannot be written).
std::variant<AtlasResult, std::string> runAtlas(const AtlasSetup& setup);

// One block solved on the calling thread (the tests' yardstick).
AtlasBlock solveBlock(uint64_t first, uint64_t last);

} // namespace kavro::solver
