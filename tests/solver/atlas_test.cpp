// The atlas of every distinct deal: blocks solved, written as they finish, a killed run
// taken up again to the very file an unbroken run writes, files joined, and every file
// whose rows overlap or disagree with their blocks refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "solver/cards.h"
#include "solver/study/atlas_file.h"
#include "solver/study/atlas_run.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace kavro::solver;

namespace {

// Small blocks around second 14267448, whose deal has the lowest best score known, so
// that the rare deals' file has something to hold.
constexpr uint64_t kBlockSeconds = 256;
constexpr uint64_t kFirstBlock = 14267448 / kBlockSeconds - 3;
constexpr uint64_t kLastBlock = kFirstBlock + 7;

AtlasSetup smallSetup(const std::string& path, int jobs) {
    AtlasSetup setup;
    setup.path = path;
    setup.blockSeconds = kBlockSeconds;
    setup.firstBlock = kFirstBlock;
    setup.lastBlock = kLastBlock;
    setup.jobs = jobs;
    return setup;
}

Atlas runOrFail(const AtlasSetup& setup) {
    auto outcome = runAtlas(setup);
    if (auto* fault = std::get_if<std::string>(&outcome)) ADD_FAILURE() << *fault;
    return std::get_if<AtlasResult>(&outcome) ? std::get<AtlasResult>(outcome).atlas : Atlas(kBlockSeconds);
}

TEST(AtlasRun, AKilledRunTakenUpAgainWritesTheSameFilesAsAnUnbrokenOne) {
    support::TempFolder folder("kavro-atlas");
    const std::string whole = folder.path() + "/whole.csv", broken = folder.path() + "/broken.csv";
    Atlas unbroken = runOrFail(smallSetup(whole, 3));
    ASSERT_EQ(unbroken.blocks().size(), 8u);
    // Each block is what one thread solving it alone finds, the rare deal among them.
    const AtlasBlock& lowest = unbroken.blocks().at((14267448 / kBlockSeconds) * kBlockSeconds);
    EXPECT_EQ(lowest, solveBlock(lowest.first, lowest.last));
    EXPECT_NE(std::find(lowest.rare.begin(), lowest.rare.end(), RareDeal{14267448, -20}), lowest.rare.end());

    // A run killed outright once three blocks are written, with others half solved.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtlasSetup setup = smallSetup(broken, 4);
        setup.progress = [](const AtlasProgress& progress) {
            if (progress.finished && progress.blocksDone == 3) kill(getpid(), SIGKILL);
        };
        runAtlas(setup);
        _exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    Atlas left(kBlockSeconds);
    ASSERT_EQ(left.read(broken), std::nullopt);
    EXPECT_EQ(left.blocks().size(), 3u);
    // And what a kill in the middle of a write leaves: a temporary file, never read.
    support::writeFile(broken + ".partial", "first,last,deals,b0\n12,");

    Atlas resumed = runOrFail(smallSetup(broken, 2));
    EXPECT_EQ(support::readFile(broken), support::readFile(whole));
    EXPECT_EQ(support::readFile(rareDealsPath(broken)), support::readFile(rareDealsPath(whole)));
    EXPECT_EQ(resumed.text(), unbroken.text());
}

TEST(AtlasRun, FilesOfBlocksJoinIntoTheWhole) {
    support::TempFolder folder("kavro-atlas");
    Atlas whole = runOrFail(smallSetup(folder.path() + "/whole.csv", 2));
    AtlasSetup first = smallSetup(folder.path() + "/a.csv", 1), second = smallSetup(folder.path() + "/b.csv", 2);
    first.lastBlock = kFirstBlock + 4;
    second.firstBlock = kFirstBlock + 5;
    runOrFail(first);
    runOrFail(second);
    Atlas joined(kBlockSeconds);
    ASSERT_EQ(joined.read(folder.path() + "/b.csv"), std::nullopt); // in any order
    ASSERT_EQ(joined.read(folder.path() + "/a.csv"), std::nullopt);
    EXPECT_EQ(joined.text(), whole.text());
    EXPECT_EQ(joined.rareText(), whole.rareText());
    EXPECT_EQ(joined.tally().deals(), 8 * kBlockSeconds);
    // The same block from another file, or twice in one, would count its deals twice.
    EXPECT_EQ(joined.read(folder.path() + "/a.csv"), "block " + std::to_string(kFirstBlock * kBlockSeconds) + " to " +
                                                         std::to_string(kFirstBlock * kBlockSeconds + 255) +
                                                         " is twice in " + folder.path() + "/a.csv");
    Atlas other(kBlockSeconds);
    ASSERT_EQ(other.read(folder.path() + "/a.csv"), std::nullopt);
    for (const auto& [firstSecond, block] : whole.blocks()) {
        auto fault = other.add(block, "whole.csv");
        if (firstSecond < second.firstBlock * kBlockSeconds)
            EXPECT_EQ(fault, "block " + std::to_string(firstSecond) + " to " + std::to_string(firstSecond + 255) +
                                 " is in " + folder.path() + "/a.csv and in whole.csv");
        else EXPECT_EQ(fault, std::nullopt);
    }
}

// Files of two tiny blocks (4 seconds each, up to second 7): one valid, then each fault.
TEST(AtlasFile, RowsThatOverlapOrDisagreeWithTheirBlocksAreRefused) {
    support::TempFolder folder("kavro-atlas");
    const std::string path = folder.path() + "/atlas.csv";
    const std::string header = "first,last,deals,b-18,b-17,b-16\n";
    const std::string rareHeader = "seconds,best\n";
    const std::string blocks = header + "0,3,4,0,0,4\n4,7,4,1,0,3\n";
    const std::string rare = rareHeader + "5,-18\n";
    struct Case {
        const char* what;
        std::string atlas;
        std::string rare;
        std::string fault; // after the atlas file's path; empty: read
    };
    const std::vector<Case> cases = {
        {"two blocks, the total their sum", blocks + "total,,8,1,0,7\n", rare, ""},
        {"a duplicate block", header + "0,3,4,0,0,4\n0,3,4,0,0,4\ntotal,,8,0,0,8\n", rareHeader,
         "!block 0 to 3 is twice in "},
        {"a block whose deals are not its scores' sum", header + "0,3,4,0,0,4\n4,7,4,1,0,4\ntotal,,9,1,0,8\n", rare,
         " line 3: 4 deals, but its scores add up to 5"},
        {"a block with more deals than seconds", header + "0,3,5,0,0,5\n4,7,4,1,0,3\ntotal,,9,1,0,8\n", rare,
         " line 2: 5 deals in 4 seconds"},
        {"a total that is not the blocks' sum", blocks + "total,,8,1,1,6\n", rare,
         ": the total row is not the sum of the blocks"},
        {"a block off the blocks' bounds", header + "2,5,4,0,0,4\ntotal,,4,0,0,4\n", rareHeader,
         ": block 2 to 5 is not a block of the atlas (blocks are 4 seconds from a multiple of that, up to second 7)"},
        {"a block past the last second", header + "8,11,4,0,0,4\ntotal,,4,0,0,4\n", rareHeader,
         ": block 8 to 11 is not a block of the atlas (blocks are 4 seconds from a multiple of that, up to second 7)"},
        {"a rare deal more than its block counts", blocks + "total,,8,1,0,7\n", rare + "6,-18\n",
         ": block 4 to 7 counts 1 deal of best score -18 but lists 2"},
        {"a rare deal missing", blocks + "total,,8,1,0,7\n", rareHeader,
         ": block 4 to 7 counts 1 deal of best score -18 but lists 0"},
        {"the file cut short", blocks, rare, ": no total row (the file ends early)"},
        {"a row after the total", header + "0,3,4,0,0,4\ntotal,,4,0,0,4\n4,7,4,1,0,3\n", rare,
         " line 4: a row after the total row"},
        {"score columns with a gap", "first,last,deals,b0,b2\n0,3,4,1,3\ntotal,,4,1,3\n", rareHeader,
         ": not an atlas (its first line is not first,last,deals,b<lowest>,...,b<highest>)"},
        {"a field that is not a number", header + "0,3,4,0,x,4\ntotal,,4,0,0,4\n", rareHeader,
         " line 2: not a row of whole numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::writeFile(path, c.atlas);
        support::writeFile(rareDealsPath(path), c.rare);
        Atlas atlas(4, 7);
        std::optional<std::string> fault = atlas.read(path);
        if (c.fault.empty()) {
            EXPECT_EQ(fault, std::nullopt);
            EXPECT_EQ(atlas.text(), c.atlas); // and written back as it was read
            EXPECT_EQ(atlas.rareText(), c.rare);
        } else if (c.fault[0] == '!') {
            EXPECT_EQ(fault, c.fault.substr(1) + path);
        } else {
            EXPECT_EQ(fault, path + c.fault);
        }
    }
    // A run killed between its two writes: the rare deals of a block the atlas does not
    // have yet are left out, to be written again with their block.
    support::writeFile(path, header + "0,3,4,0,0,4\ntotal,,4,0,0,4\n");
    support::writeFile(rareDealsPath(path), rare);
    Atlas atlas(4, 7);
    EXPECT_EQ(atlas.read(path), std::nullopt);
    EXPECT_EQ(atlas.rareText(), rareHeader);
}

TEST(DistinctDeals, SecondsHalfTheRangeApartDealTheSameCards) {
    std::mt19937 random(31);
    std::vector<uint32_t> seconds = {0, 1, 2147483647u, 1700000000u};
    for (int k = 0; k < 200; ++k) seconds.push_back(static_cast<uint32_t>(random()) >> 1);
    for (uint32_t second : seconds) {
        SCOPED_TRACE(second);
        EXPECT_EQ(dealOfSecond(second), dealOfSecond(second + static_cast<uint32_t>(kDistinctDeals)));
        EXPECT_NE(dealOfSecond(second), dealOfSecond(second ^ 1u)); // while the bits below it all count
        EXPECT_EQ(distinctDeal(second + static_cast<uint32_t>(kDistinctDeals)), second);
    }
}

} // namespace
