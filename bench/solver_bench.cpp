// The solver's time per deal on one core, as bench/run.sh reads it: the best score alone
// (what a study of a range or the atlas spends on each deal) and the best score with its
// line (what `kavro-solve SECONDS` does), each over the same consecutive deals, timed on the
// thread's own processor clock so that a loaded machine's waits do not count; and, for the
// comparison, the search alone that the first solver was.
//
// Usage: kavro-bench-solver [FIRST [COUNT]]   (1700000000 and 10,000 by default)
// Prints "best-score median_ns=N worst_ns=N worst_second=S" and the same for "with-line"
// and "search-alone".
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "solver/cards.h"
#include "solver/search.h"

namespace {

uint64_t threadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

struct Timed {
    uint64_t nanoseconds;
    uint32_t second;
};

void report(const char* what, std::vector<Timed> times) {
    std::sort(times.begin(), times.end(), [](const Timed& a, const Timed& b) { return a.nanoseconds < b.nanoseconds; });
    const Timed& median = times[(times.size() - 1) / 2];
    std::printf("%s median_ns=%llu worst_ns=%llu worst_second=%u\n", what,
                static_cast<unsigned long long>(median.nanoseconds),
                static_cast<unsigned long long>(times.back().nanoseconds), times.back().second);
}

} // namespace

int main(int argc, char** argv) {
    using namespace kavro::solver;
    const uint32_t first = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1700000000u;
    const uint32_t count = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 10000u;
    if (count == 0) return 2;
    Solver solver;
    std::vector<Timed> alone, withLine, searched;
    int checksum = 0; // uses every answer, so that none is optimised away
    for (uint32_t k = 0; k < count; ++k) {
        DeckOrder deck = dealOfSecond(first + k);
        uint64_t start = threadNanoseconds();
        int best = solver.bestScore(deck);
        uint64_t middle = threadNanoseconds();
        Solution solution = solver.solve(deck);
        uint64_t end = threadNanoseconds();
        int bySearch = solver.searchAlone(deck).best;
        uint64_t after = threadNanoseconds();
        if (solution.best != best || bySearch != best) {
            std::fprintf(stderr, "second %u: best score %d, but a line of %d and a search of %d\n", first + k, best,
                         solution.best, bySearch);
            return 1;
        }
        checksum += best + static_cast<int>(solution.moves.size());
        alone.push_back({middle - start, first + k});
        withLine.push_back({end - middle, first + k});
        searched.push_back({after - end, first + k});
    }
    report("best-score", alone);
    report("with-line", withLine);
    report("search-alone", searched);
    std::fprintf(stderr, "checksum %d\n", checksum);
    return 0;
}
