/*
 * Solves the blocks an atlas still lacks on several threads and saves after each one. runAtlas
 * reads the atlas, lists the missing blocks and puts them on a BlockBoard; the workers take chunks
 * from it, solve them into parts of their own and hand these back. The calling thread alone
 * touches the atlas: it waits for whole blocks, adds and writes them, and reports progress. The
 * board's mutex guards the state that the threads change.
 */
#include "solver/study/atlas_run.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "solver/search.h"

namespace kavro::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Adds the deals of seconds first to last (included) to `block`.
void solveInto(Solver& solver, uint64_t first, uint64_t last, AtlasBlock& block) {
    // Seconds rise, so rare deals are appended in order. The block's bounds are left to the
    // caller.
    for (uint64_t second = first; second <= last; ++second) {
        int best = solver.bestScore(dealOfSecond(static_cast<uint32_t>(second)));
        ++block.withScore(best);
        if (isRare(best)) block.rare.push_back(RareDeal{static_cast<uint32_t>(second), best});
    }
}

// The blocks to solve, cut into chunks that the jobs take in order; a block whose chunks
// have all come back is handed to the writer.
class BlockBoard {
public:
    // A block of 2^24 seconds makes 256 chunks of 65,536; one of 16 seconds is a single chunk. A
    // power of two divides evenly, so the chunks cover the block exactly.
    BlockBoard(std::vector<uint64_t> firsts, uint64_t blockSeconds)
        : firsts_(std::move(firsts)), chunkSeconds_(std::min<uint64_t>(blockSeconds, 1 << 16)),
          chunksPerBlock_(blockSeconds / chunkSeconds_) {
        for (uint64_t first : firsts_) {
            Pending& pending = pending_[first];
            pending.block.first = first;
            pending.block.last = first + blockSeconds - 1;
        }
    }

    struct Chunk {
        uint64_t blockFirst, first, last;
    };

    bool take(Chunk& chunk) {
        std::lock_guard lock(mutex_);
        // `next_` counts chunks across all the blocks: with 256 to a block, 300 means chunk 44,
        // counted from 0, of the second block. Jobs that find one block fully taken thus move on
        // to the next without waiting.
        if (next_ >= firsts_.size() * chunksPerBlock_) return false;
        uint64_t blockFirst = firsts_[next_ / chunksPerBlock_];
        uint64_t first = blockFirst + (next_ % chunksPerBlock_) * chunkSeconds_;
        chunk = Chunk{blockFirst, first, first + chunkSeconds_ - 1};
        ++next_;
        return true;
    }

    void hand(const Chunk& chunk, AtlasBlock part) {
        std::lock_guard lock(mutex_);
        Pending& pending = pending_[chunk.blockFirst];
        for (size_t i = 0; i < part.byScore.size(); ++i) pending.block.byScore[i] += part.byScore[i];
        pending.block.rare.insert(pending.block.rare.end(), part.rare.begin(), part.rare.end());
        dealsDone_ += chunk.last - chunk.first + 1;
        if (++pending.chunksDone == chunksPerBlock_) {
            // Chunks come back in any order, and checkBlock refuses rare deals whose seconds do
            // not rise.
            std::sort(pending.block.rare.begin(), pending.block.rare.end(),
                      [](const RareDeal& a, const RareDeal& b) { return a.second < b.second; });
            whole_.push_back(std::move(pending.block));
            pending_.erase(chunk.blockFirst);
            ready_.notify_one();
        }
    }

    // Waits up to `patience` for a whole block.
    std::optional<AtlasBlock> nextWhole(std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        // The condition is tested before waiting too, so a block finished before this call is not
        // missed, and a spurious wake-up does not pass for one.
        if (!ready_.wait_for(lock, patience, [&] { return !whole_.empty(); })) return std::nullopt;
        AtlasBlock block = std::move(whole_.front());
        whole_.pop_front();
        return block;
    }

    // Hands out no more chunks: what is being solved is let go.
    void stop() {
        std::lock_guard lock(mutex_);
        // Chunks already taken are still solved and handed in; a stopped job ends at its next
        // take.
        next_ = firsts_.size() * chunksPerBlock_;
    }

    uint64_t dealsDone() {
        std::lock_guard lock(mutex_);
        return dealsDone_;
    }

private:
    struct Pending {
        AtlasBlock block;
        uint64_t chunksDone = 0;
    };
    std::mutex mutex_;
    std::condition_variable ready_;
    const std::vector<uint64_t> firsts_;
    // Must stay declared before chunksPerBlock_, whose initialiser divides by it: members are
    // initialised in order of declaration.
    const uint64_t chunkSeconds_;
    const uint64_t chunksPerBlock_;
    uint64_t next_ = 0;
    uint64_t dealsDone_ = 0;
    std::map<uint64_t, Pending> pending_;
    std::deque<AtlasBlock> whole_;
};

} // namespace

AtlasBlock solveBlock(uint64_t first, uint64_t last) {
    Solver solver;
    AtlasBlock block;
    block.first = first;
    block.last = last;
    solveInto(solver, first, last, block);
    return block;
}

std::variant<AtlasResult, std::string> runAtlas(const AtlasSetup& setup) {
    AtlasResult result{Atlas(setup.blockSeconds, setup.lastSecond)};
    Atlas& atlas = result.atlas;
    if (auto fault = atlas.read(setup.path, true)) return *fault;
    if (setup.firstBlock >= atlas.blockCount())
        return "block " + std::to_string(setup.firstBlock) + " is beyond the atlas's last, " +
               std::to_string(atlas.blockCount() - 1);
    // The check above ensures at least one block, so the subtraction cannot wrap.
    const uint64_t lastBlock = std::min(setup.lastBlock, atlas.blockCount() - 1);
    // Holds first seconds, not block numbers.
    std::vector<uint64_t> missing;
    for (uint64_t block = setup.firstBlock; block <= lastBlock; ++block)
        if (!atlas.has(block)) missing.push_back(block * setup.blockSeconds);
    AtlasProgress progress;
    progress.dealsToDo = missing.size() * setup.blockSeconds;
    progress.blocksWanted = static_cast<int>(atlas.blocks().size() + missing.size());
    progress.blocksDone = static_cast<int>(atlas.blocks().size());
    // Before any work: a file that cannot be written is said at once, not after a block.
    if (auto fault = atlas.write(setup.path)) return *fault;

    const Clock::time_point started = Clock::now();
    // Declared before the workers, so that on any way out they are joined before the board they
    // use is destroyed.
    BlockBoard board(missing, setup.blockSeconds);
    // Each job has its own Solver and part, so solving needs no lock; only take and hand do.
    auto work = [&] {
        Solver solver;
        BlockBoard::Chunk chunk{};
        while (board.take(chunk)) {
            AtlasBlock part;
            solveInto(solver, chunk.first, chunk.last, part);
            board.hand(chunk, std::move(part));
        }
    };
    std::vector<std::jthread> workers;
    for (int job = 0; job < std::max(1, setup.jobs); ++job) workers.emplace_back(work);

    auto report = [&](const AtlasBlock* finished) {
        if (!setup.progress) return;
        progress.dealsDone = board.dealsDone();
        progress.elapsedSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        progress.finished = finished;
        setup.progress(progress);
    };
    std::optional<std::string> fault;
    Clock::time_point lastReport = started;
    while (result.blocksSolved < static_cast<int>(missing.size())) {
        if (std::optional<AtlasBlock> block = board.nextWhole(std::chrono::milliseconds(200))) {
            // Adds a copy, so `block` still gives the key for the report below. The pointer
            // reported is to the atlas's own block, which later additions to the map do not move.
            if ((fault = atlas.add(*block))) break;
            if ((fault = atlas.write(setup.path))) break;
            ++result.blocksSolved;
            ++progress.blocksDone;
            report(&atlas.blocks().at(block->first));
            lastReport = Clock::now();
        } else if (Clock::now() - lastReport >= std::chrono::milliseconds(500)) {
            report(nullptr);
            lastReport = Clock::now();
        }
    }
    // Before the join, or the workers would first solve all the chunks left.
    if (fault) board.stop();
    workers.clear(); // joins
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (fault) return *fault;
    return result;
}

} // namespace kavro::solver
