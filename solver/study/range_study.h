// A study of every second in a range: each deal solved on one of several threads, the
// results tallied (and written as CSV rows) in the order of the seconds, so that any
// number of jobs gives the same figures and the same file.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "solver/study/tally.h"

namespace kavro::solver {

struct StudySetup {
    uint32_t first = 0;
    uint32_t last = 0; // included
    int jobs = 1;
    std::ostream* csv = nullptr; // one row per deal, when set
    // Called on the calling thread a few times a second with the deals done so far.
    std::function<void(uint64_t done, uint64_t total)> progress;
};

struct StudyResult {
    Tally tally;
    double wallSeconds = 0;
};

StudyResult runStudy(const StudySetup& setup);

} // namespace kavro::solver
