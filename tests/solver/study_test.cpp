// Studies of ranges: the same figures and rows for any number of jobs, tallies of parts
// that add up to the whole, and merges that refuse a second counted twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "solver/search.h"
#include "solver/study/csv.h"
#include "solver/study/progress.h"
#include "solver/study/range_study.h"
#include "support/temp_folder.h"

using namespace kavro::solver;

namespace {

// One run's output: the CSV text, header included, ready to be written out as a file for a merge,
// and the tally of the same deals.
struct Study {
    std::string csv;
    Tally tally;
};

// Studies `first` to `last`, both included, so 100 to 159 gives 60 rows. The header is written
// here because runStudy adds only the rows. It writes them through a pointer to the local stream,
// so the text is taken once it has returned.
Study study(uint32_t first, uint32_t last, int jobs) {
    std::ostringstream rows;
    rows << kCsvHeader << "\n";
    StudySetup setup;
    setup.first = first;
    setup.last = last;
    setup.jobs = jobs;
    setup.csv = &rows;
    StudyResult result = runStudy(setup);
    return {rows.str(), result.tally};
}

// The rows without their times, which differ from run to run.
std::string withoutTimes(const std::string& csv) {
    std::istringstream in(csv);
    std::string line, kept;
    while (std::getline(in, line)) kept += line.substr(0, line.rfind(',')) + "\n";
    return kept;
}

// The count for each score from kBestScore to kWorstScore, both included: entry i belongs to score
// kBestScore + i. Times are left out, so tallies of separate runs can be compared.
std::vector<uint64_t> scores(const Tally& tally) {
    std::vector<uint64_t> counts;
    for (int score = Tally::kBestScore; score <= Tally::kWorstScore; ++score) counts.push_back(tally.withScore(score));
    return counts;
}

// GoogleTest builds a new fixture for each test, so each has its own folder and file names such as
// a.csv can recur between tests.
class StudyFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) { return folder.path() + "/" + name; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // merge reads it. Opening also empties an existing file, which the repeated writes of bad.csv
    // depend on.
    void write(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }
    support::TempFolder folder{"kavro-study"};
};

TEST(RangeStudy, AnyNumberOfJobsGivesTheSameRowsAndFigures) {
    Study alone = study(1700000000, 1700000299, 1);
    Study together = study(1700000000, 1700000299, 5);
    EXPECT_EQ(withoutTimes(together.csv), withoutTimes(alone.csv));
    EXPECT_EQ(scores(together.tally), scores(alone.tally));
    EXPECT_EQ(together.tally.deals(), 300u);

    // Each row is the solver's answer for its second, in order.
    std::istringstream rows(alone.csv);
    std::string line;
    std::getline(rows, line);
    Solver solver;
    // `second` goes up by one per row read, so a row missing, repeated or out of place before the
    // last one fails the comparison.
    for (uint32_t second = 1700000000; std::getline(rows, line); ++second) {
        int best = solver.solve(dealOfSecond(second)).best;
        std::string expected =
            std::to_string(second) + "," + std::to_string(best) + "," + (best <= 0 ? "true" : "false");
        ASSERT_EQ(line.substr(0, line.rfind(',')), expected);
    }
    EXPECT_GT(alone.tally.clearable(), 0u);
    EXPECT_LT(alone.tally.clearable(), 300u);
}

TEST(RangeStudy, TheEndsOfTheSecondsAreIncluded) {
    // The last second is the largest uint32_t, where a 32-bit counter wraps to 0 instead of
    // passing the end.
    Study last = study(4294967290u, 4294967295u, 3);
    EXPECT_EQ(last.tally.deals(), 6u);
    // The newline before and the comma after make this match a whole first field, not digits
    // inside another one.
    EXPECT_NE(last.csv.find("\n4294967295,"), std::string::npos);
    // One deal for four jobs: more jobs than work must still count it once.
    Study first = study(0, 0, 4);
    EXPECT_EQ(first.tally.deals(), 1u);
    EXPECT_EQ(first.csv.substr(first.csv.find('\n') + 1, 2), "0,");
}

TEST_F(StudyFiles, MergedPartsMakeTheWholeTable) {
    Study whole = study(1700000000, 1700000199, 4);
    write("a.csv", study(1700000000, 1700000119, 2).csv);
    write("b.csv", study(1700000120, 1700000199, 3).csv);
    CsvMerge merge;
    ASSERT_EQ(merge.addFile(path("b.csv")), std::nullopt); // in any order
    ASSERT_EQ(merge.addFile(path("a.csv")), std::nullopt);
    ASSERT_EQ(merge.checkOverlaps(), std::nullopt);
    EXPECT_EQ(scores(merge.tally()), scores(whole.tally));
    EXPECT_EQ(merge.tally().clearable(), whole.tally.clearable());
    // 1700000119 and 1700000120 are neighbours, so the two parts come out as one range.
    EXPECT_EQ(merge.covered(), (std::vector<SecondRange>{{1700000000, 1700000199}}));
}

TEST_F(StudyFiles, ASecondCountedTwiceIsRefused) {
    write("a.csv", study(100, 159, 2).csv);
    write("b.csv", study(150, 170, 2).csv);
    write("c.csv", study(10, 20, 1).csv);
    {
        CsvMerge merge;
        ASSERT_EQ(merge.addFile(path("c.csv")), std::nullopt);
        ASSERT_EQ(merge.addFile(path("a.csv")), std::nullopt);
        ASSERT_EQ(merge.addFile(path("b.csv")), std::nullopt);
        // Seconds 150 to 159 are in both files and the first of them is named. Adding the files
        // succeeds all the same; the overlap shows only in checkOverlaps, so a merge needs that
        // call before its tally is used.
        EXPECT_EQ(merge.checkOverlaps(), "second 150 is counted in " + path("a.csv") + " and in " + path("b.csv"));
    }
    {
        CsvMerge merge; // the same file given twice
        ASSERT_EQ(merge.addFile(path("c.csv")), std::nullopt);
        ASSERT_EQ(merge.addFile(path("c.csv")), std::nullopt);
        EXPECT_EQ(merge.checkOverlaps(), "second 10 is counted twice in " + path("c.csv"));
    }
    {
        std::string rows = study(30, 33, 1).csv;
        // The copy starts after the header's newline, as a second header would be refused as a
        // malformed row. The seconds then run 30 to 33 and again 30 to 33.
        write("d.csv", rows + rows.substr(rows.find('\n') + 1)); // the rows once more, within one file
        CsvMerge merge;
        ASSERT_EQ(merge.addFile(path("d.csv")), std::nullopt);
        EXPECT_EQ(merge.checkOverlaps(), "second 30 is counted twice in " + path("d.csv"));
    }
    {
        CsvMerge merge; // apart, with a gap: fine, and the gap shows
        ASSERT_EQ(merge.addFile(path("a.csv")), std::nullopt);
        ASSERT_EQ(merge.addFile(path("c.csv")), std::nullopt);
        EXPECT_EQ(merge.checkOverlaps(), std::nullopt);
        // The ranges come in ascending order although the later one was added first.
        EXPECT_EQ(merge.covered(), (std::vector<SecondRange>{{10, 20}, {100, 159}}));
    }
}

TEST_F(StudyFiles, MalformedFilesAreNamedWithTheirLine) {
    const std::string header = std::string(kCsvHeader) + "\n";
    struct Case {
        std::string text;
        std::string message; // after the file's path
    };
    const std::vector<Case> cases = {
        {"", ": not a study's CSV (its first line is not seconds,best,clearable,nanoseconds)"},
        {"second,best\n1,2,false,3\n",
         ": not a study's CSV (its first line is not seconds,best,clearable,nanoseconds)"},
        {header + "1,2,false,3\n1x,2,false,3\n",
         " line 3: expected seconds,best,clearable,nanoseconds, not '1x,2,false,3'"},
        {header + "1,-2,false,3\n", " line 2: expected seconds,best,clearable,nanoseconds, not '1,-2,false,3'"},
        {header + "1,29,false,3\n", " line 2: expected seconds,best,clearable,nanoseconds, not '1,29,false,3'"},
        {header + "4294967296,2,false,3\n",
         " line 2: expected seconds,best,clearable,nanoseconds, not '4294967296,2,false,3'"},
        {header + "1,2,false\n", " line 2: expected seconds,best,clearable,nanoseconds, not '1,2,false'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("bad.csv", c.text);
        CsvMerge merge;
        EXPECT_EQ(merge.addFile(path("bad.csv")), path("bad.csv") + c.message);
    }
    CsvMerge merge;
    EXPECT_EQ(merge.addFile(path("missing.csv")), "cannot read " + path("missing.csv") + ": No such file or directory");
    EXPECT_EQ(merge.addFile(folder.path()), "cannot read " + folder.path() + ": it is a folder");
}

TEST(TimeFigures, QuantilesAndTheWorstDeal) {
    Tally tally;
    // 100 deals from 10 us to 1 ms, and one slow one.
    for (uint32_t k = 1; k <= 100; ++k) tally.add(DealResult{k, 3, k * 10'000});
    tally.add(DealResult{7777, -2, 40'000'000});
    EXPECT_NEAR(tally.times().quantile(0.5), 510'000, 100); // the 51st of 101
    // The 100th of 101 times in order, 1,000,000 ns; the slow deal is the 101st and must not pull
    // this figure up.
    EXPECT_NEAR(tally.times().quantile(0.99), 1'000'000, 5'000);
    EXPECT_EQ(tally.worstSecond(), 7777u);
    EXPECT_EQ(tally.worstNanoseconds(), 40'000'000u);
    EXPECT_EQ(tally.clearable(), 1u);
}

TEST(Progress, TheLineTellsShareRateAndTimeLeft) {
    // A quarter done fills 5 of the 20 marks; 250,000 deals in 10 seconds is 25,000 a second, and
    // the 750,000 left take 30 seconds more.
    EXPECT_EQ(progressLine(250'000, 1'000'000, 10.0, 20),
              "[#####---------------]  25.0 %  250,000 of 1,000,000 deals  25,000 a second  0:30 left");
    // With nothing done and no time passed there is no rate to divide by, so the line ends after
    // the deals. The total is 2 to the 32nd, one more than 32 bits hold.
    EXPECT_EQ(progressLine(0, 4'294'967'296ull, 0.0, 4), "[----]   0.0 %  0 of 4,294,967,296 deals");
    EXPECT_EQ(clockDuration(3 * 3600 + 4 * 60 + 10), "3:04:10");
}

} // namespace
