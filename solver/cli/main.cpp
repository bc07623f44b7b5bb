// kavro-solve: every deal of the game, solved exactly.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "solver/cli/options.h"
#include "solver/cli/report.h"
#include "solver/state_line.h"
#include "solver/study/atlas_run.h"
#include "solver/study/progress.h"
#include "solver/study/range_study.h"

#ifndef KAVRO_VERSION
// Has to be a string literal: the --version output joins it to the text on both sides by literal
// concatenation, so a number or a variable here would not compile.
#define KAVRO_VERSION "unknown"
#endif

namespace kavro::solver {
namespace {

// With kCannotWrite below, these are the exit statuses the help text promises to scripts; change
// them together with the last lines of kUsage.
constexpr int kBadInput = 2;
constexpr int kCannotWrite = 1;

// Returns the status it was given, so a caller can report and leave in one statement. The message
// goes to standard error, which keeps standard output for results alone.
int fail(const std::string& message, int status = kBadInput) {
    std::cerr << "kavro-solve: " << message << "\n";
    return status;
}

std::string render(Format format, const Answer& answer) {
    switch (format) {
    case Format::Script:
        return scriptReport(answer);
    case Format::Json:
        return jsonReport(answer);
    // Leaves the switch for the return below it, so the function still ends in a return without a
    // default case.
    case Format::Person:
        break;
    }
    return personReport(answer);
}

// One Solver serves the whole list. Each answer is printed before the next deal is solved, in the
// order given, and a second named twice is solved and printed twice.
int solveSeconds(const SolveSeconds& command) {
    Solver solver;
    for (uint32_t second : command.seconds) {
        Answer answer;
        answer.second = second;
        answer.deck = dealOfSecond(second);
        answer.solution = solver.solve(answer.deck);
        std::cout << render(command.format, answer);
    }
    return 0;
}

int solveState(const SolveState& command) {
    // Stays unopened when the name is "-"; the reference below then binds to std::cin, and the
    // reading loop is the same for both sources.
    std::ifstream file;
    if (command.file != "-")
        if (auto fault = openForReading(command.file, file)) return fail(*fault);
    std::istream& in = command.file == "-" ? std::cin : file;
    const std::string name = command.file == "-" ? "standard input" : command.file;
    std::string text, line;
    int lines = 0;
    while (std::getline(in, line)) {
        // Blank lines are skipped and not counted, with \r among the blanks so that an empty line
        // with a CR LF ending passes too. A state line with empty lines around it is accepted; a
        // second line with text is refused as soon as it is met.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (++lines > 1) return fail(name + ": more than one line; give one state line");
        text = line;
    }
    if (lines == 0) return fail(name + ": no state line");
    auto game = readStateLine(text);
    // The result holds either a message or a GameState, so the string has to be ruled out before
    // the std::get calls below, which would throw on the wrong alternative.
    if (auto* message = std::get_if<std::string>(&game)) return fail(name + ": " + *message);
    Answer answer;
    answer.deck = std::get<GameState>(game).deck;
    answer.from = std::get<GameState>(game).position;
    answer.solution = Solver().solve(answer.deck, answer.from);
    std::cout << render(command.format, answer);
    return 0;
}

int studyRange(const StudyRange& command) {
    std::ofstream csv;
    if (!command.csvFile.empty()) {
        // Opened before any deal is solved, so a path that cannot be written ends the command at
        // once and not after a long run. Truncating drops the rows of an earlier study in the same
        // file.
        csv.open(command.csvFile, std::ios::trunc);
        if (!csv) return fail("cannot write " + command.csvFile + ": " + std::strerror(errno), kCannotWrite);
        csv << kCsvHeader << "\n";
    }
    StudySetup setup;
    setup.first = command.first;
    setup.last = command.last;
    // A jobs value of 0 means --jobs was not given. hardware_concurrency may return 0 when the
    // count is unknown, hence the floor of one thread.
    setup.jobs = command.jobs > 0 ? command.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A null pointer stands for no CSV file. The stream is a local of this function and has to
    // outlive runStudy.
    setup.csv = csv.is_open() ? &csv : nullptr;
    // The bar redraws itself, which only a terminal shows as meant.
    ProgressBar bar(std::cerr);
    auto started = std::chrono::steady_clock::now();
    if (isatty(STDERR_FILENO))
        setup.progress = [&](uint64_t done, uint64_t total) {
            bar.show(done, total, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        };
    StudyResult result = runStudy(setup);
    bar.finish();
    if (csv.is_open()) {
        // Closed before the test because rows may still sit in the stream's buffer: a full disk
        // can show only when close writes them out. On such a failure the table is not printed.
        csv.close();
        if (!csv) return fail("cannot write " + command.csvFile, kCannotWrite);
    }
    std::cout << studyTable(result.tally, {SecondRange{command.first, command.last}},
                            RunFigures{result.wallSeconds, setup.jobs, std::nullopt});
    return 0;
}

// Without a finished block the text starts like "5 of 128 blocks"; with one, the block written
// comes first and the same count follows it. Both forms end in the figures for deals and time.
std::string atlasProgressLine(const AtlasProgress& progress) {
    std::string line = std::to_string(progress.blocksDone) + " of " + std::to_string(progress.blocksWanted) + " blocks";
    if (progress.finished)
        line = "block " + std::to_string(progress.finished->first) + " to " + std::to_string(progress.finished->last) +
               " written: " + std::to_string(progress.blocksDone) + " of " + std::to_string(progress.blocksWanted) +
               " blocks";
    line += ", " + progressLine(progress.dealsDone, progress.dealsToDo, progress.elapsedSeconds, 20);
    return line;
}

// A trial read into a temporary: only its verdict is used, and the run below gets the path, not
// this atlas.
int buildAtlas(const BuildAtlas& command) {
    // A file refused is bad input; what fails once the run is under way is the writing.
    if (auto fault = Atlas().read(command.file, true)) return fail(*fault);
    AtlasSetup setup;
    setup.path = command.file;
    setup.jobs = command.jobs > 0 ? command.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Without --blocks the parser leaves 0 and UINT64_MAX in these two, so the last block is then
    // an upper bound and not the number of a real block.
    setup.firstBlock = command.firstBlock;
    setup.lastBlock = command.lastBlock;
    // On a terminal one line drawn over itself; in a log, a line for each block written.
    const bool terminal = isatty(STDERR_FILENO);
    ProgressBar bar(std::cerr);
    setup.progress = [&](const AtlasProgress& progress) {
        if (terminal) {
            std::string line = atlasProgressLine(progress);
            bar.showText(line);
        } else if (progress.finished) {
            // Reached only when a block has just been finished, so the updates in between add
            // nothing to a log.
            std::cerr << atlasProgressLine(progress) << std::endl;
        }
    };
    auto outcome = runAtlas(setup);
    bar.finish();
    if (auto* fault = std::get_if<std::string>(&outcome)) return fail(*fault, kCannotWrite);
    const AtlasResult& result = std::get<AtlasResult>(outcome);
    RunFigures run{result.wallSeconds, setup.jobs, std::nullopt};
    // Widened before the multiplication: by the help text's figures, 128 blocks of 16777216
    // seconds make 2147483648, one more than a 32-bit int can hold.
    run.dealsSolved = static_cast<uint64_t>(result.blocksSolved) * kAtlasBlockSeconds;
    std::cout << studyTable(result.atlas.tally(), result.atlas.covered(), run);
    return 0;
}

int mergeAtlases(const MergeFiles& command) {
    // Everything is joined in memory first. The blocks already in the --atlas file go in before
    // those of the listed files, and the write comes after every file has been accepted, so a
    // refused file leaves the target as it was.
    Atlas atlas;
    if (!command.atlasFile.empty())
        if (auto fault = atlas.read(command.atlasFile, true)) return fail(*fault);
    for (const std::string& file : command.files) {
        Atlas part;
        if (auto fault = part.read(file)) return fail(*fault);
        for (const auto& [first, block] : part.blocks())
            if (auto fault = atlas.add(block, file)) return fail(*fault);
    }
    if (!command.atlasFile.empty())
        if (auto fault = atlas.write(command.atlasFile)) return fail(*fault, kCannotWrite);
    std::cout << studyTable(atlas.tally(), atlas.covered());
    return 0;
}

int mergeFiles(const MergeFiles& command) {
    // Atlases and studies' rows are told apart by their first lines; one kind at a time.
    size_t atlases = 0;
    // Adds 1 for each file that looks like an atlas. With two atlases among three files the sum is
    // 2, which is neither 0 nor 3, and the command is refused below.
    for (const std::string& file : command.files) atlases += looksLikeAtlas(file);
    if (atlases == command.files.size() && atlases > 0) return mergeAtlases(command);
    if (!command.atlasFile.empty() || atlases > 0)
        return fail(atlases > 0 ? "give either atlas files or studies' CSV files to --merge, not both"
                                : "--atlas with --merge joins atlas files, not studies' CSV files");
    CsvMerge merge;
    for (const std::string& file : command.files)
        if (auto problem = merge.addFile(file)) return fail(*problem);
    // Has to follow the last addFile, since an overlap can lie between any two of the files; the
    // table is printed only once this has passed.
    if (auto problem = merge.checkOverlaps()) return fail(*problem);
    std::cout << studyTable(merge.tally(), merge.covered());
    return 0;
}

} // namespace
} // namespace kavro::solver

namespace {

int runCommandLine(int argc, char** argv) {
    using namespace kavro::solver;
    Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // A string in the Command is the parser's complaint and not a mode, so it is dealt with before
    // the modes are tried.
    if (auto* message = std::get_if<std::string>(&command)) return fail(*message);
    if (std::holds_alternative<ShowHelp>(command)) {
        std::cout << kUsage;
        return 0;
    }
    if (std::holds_alternative<ShowVersion>(command)) {
        std::cout << "kavro-solve " KAVRO_VERSION "\n";
        return 0;
    }
    // The variant holds one alternative, so at most one of the tests below matches and no status
    // overwrites another.
    int status = 0;
    if (auto* solve = std::get_if<SolveSeconds>(&command)) status = solveSeconds(*solve);
    if (auto* state = std::get_if<SolveState>(&command)) status = solveState(*state);
    if (auto* range = std::get_if<StudyRange>(&command)) status = studyRange(*range);
    if (auto* merge = std::get_if<MergeFiles>(&command)) status = mergeFiles(*merge);
    if (auto* atlas = std::get_if<BuildAtlas>(&command)) status = buildAtlas(*atlas);
    // Output may wait in a buffer, so a full disk can stay unseen until the flush; the stream is
    // tested after it. A status that already tells of a failure is kept.
    std::cout.flush();
    if (status == 0 && !std::cout) return fail("cannot write the standard output", kCannotWrite);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Memory or a thread the system refuses ends the run with one line, not an abort.
    try {
        return runCommandLine(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavro-solve: %s\n", e.what());
    } catch (...) {
        std::fputs("kavro-solve: an unexpected failure\n", stderr);
    }
    // Reached only from the handlers above; a normal end returns inside the try block.
    return 1;
}
