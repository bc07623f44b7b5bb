/*
 * Turns the words of the command line into one Command, which holds either a single mode with its
 * settings or a string saying what is wrong. A first pass over the words mostly collects them; the
 * checks after it settle the mode, refuse options that do not belong to it and parse the texts
 * kept back. Because of that delay, options may come in nearly any order, but --merge takes the
 * words after it as files. Nothing is printed or opened here, so the caller has to look for the
 * string first.
 */
#include "solver/cli/options.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "solver/cards.h"

namespace kavro::solver {

// Several figures here repeat rules kept in code: the 32-bit limit of parseSecond, kDistinctDeals
// (2147483648), the block bound 127 and the exit statuses of the command. They are plain text, so
// a change to any of those has to be made here by hand. The numbers fit together: 128 blocks of
// 16777216 seconds are 2147483648 deals.
const char* const kUsage = "Usage: kavro-solve [--script | --json] SECONDS...\n"
                           "       kavro-solve [--script | --json] --state FILE\n"
                           "       kavro-solve --range FROM TO [--jobs N] [--csv FILE]\n"
                           "       kavro-solve --merge FILE...\n"
                           "       kavro-solve --atlas FILE [--jobs N] [--blocks FIRST-LAST]\n"
                           "       kavro-solve --atlas FILE --merge FILE...\n"
                           "Solves Kavro deals exactly: the best score any line of play reaches, whether the\n"
                           "pyramid can be cleared, and one best line.\n"
                           "\n"
                           "A deal is numbered by the calendar second (since 1970, UTC) whose shuffle dealt it\n"
                           "at start-up; 'kavro --deal SECONDS' plays it. Seconds run from 0 to 4294967295;\n"
                           "seconds S and S + 2147483648 deal the same cards (the shuffle never reaches the\n"
                           "seed's top bit), so there are 2147483648 distinct deals, seconds 0 to 2147483647.\n"
                           "\n"
                           "  SECONDS...      solve the deal of each second and print a best line: draws, and\n"
                           "                  plays naming the card and its place (rows 1 at the apex to 7 at\n"
                           "                  the bottom, columns from 1 at the left)\n"
                           "  --script        print each line as kavro-headless commands instead, to replay\n"
                           "                  with 'kavro-headless --epoch SECONDS'\n"
                           "  --json          print one JSON line per deal instead\n"
                           "  --state FILE    solve the game in progress in FILE ('-': standard input): one\n"
                           "                  'state' line of kavro-headless\n"
                           "  --range FROM TO study every second from FROM to TO: a progress bar on standard\n"
                           "                  error, then a table of the best scores and times; at most\n"
                           "                  2147483648 seconds, beyond which deals repeat\n"
                           "  --jobs N        solve on N threads (default: one per processor)\n"
                           "  --csv FILE      also write one row per deal to FILE\n"
                           "  --merge FILE... the same table from the CSV files of several studies, or from\n"
                           "                  atlas files, refusing a deal counted twice\n"
                           "  --atlas FILE    solve the blocks of 16777216 seconds that FILE lacks, of all\n"
                           "                  the distinct deals, writing each block to FILE (and the rarest\n"
                           "                  scores' deals to FILE-rare.csv) as it is done; run again to go on\n"
                           "                  after a stop. With --merge: join the files' blocks into FILE\n"
                           "  --blocks A-B    with --atlas: only blocks A to B (0 to 127), or one block A\n"
                           "  --help          show this help and exit\n"
                           "  --version       show the version and exit\n"
                           "\n"
                           "Scores are the game's: a cleared pyramid scores minus the stock cards left,\n"
                           "otherwise the cards left in the pyramid once the stock is out and nothing plays.\n"
                           "Lower is better. Exit status: 0 done, 1 a file could not be written, 2 bad input.\n";

namespace {

// Kept in 64 bits like the value it is compared with, so a number just above the limit is seen as
// too large and does not wrap round.
constexpr uint64_t kLastSecond = 0xFFFFFFFFull;

// A second as a person writes it: decimal digits, nothing else.
std::variant<uint32_t, std::string> parseSecond(const std::string& text) {
    // Parsed wider than the result: 4294967296 still fits here and can be named as beyond 32 bits.
    // A number too long even for 64 bits comes back as result_out_of_range and gets the same
    // message.
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" would give 12. This test and
    // the end check below refuse such text. It also picks the message: "4294967296" is beyond 32
    // bits, while "-5", "12x" and an empty word are not seconds at all.
    bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly && (error == std::errc::result_out_of_range || (error == std::errc() && value > kLastSecond)))
        return "'" + text + "' is beyond 32 bits (seconds run from 0 to 4294967295)";
    if (!digitsOnly || error != std::errc() || end != text.data() + text.size())
        return "'" + text + "' is not a second (a whole number from 0 to 4294967295)";
    return static_cast<uint32_t>(value);
}

std::string unknownOption(const std::string& arg) { return "unknown option '" + arg + "' (try 'kavro-solve --help')"; }

} // namespace

Command parseCommandLine(const std::vector<std::string>& args) {
    std::optional<Format> format;
    // Returns a message on a clash and nothing on success. Giving the same option twice is
    // accepted; only --script together with --json is refused.
    auto setFormat = [&](Format wanted) -> std::optional<std::string> {
        if (format && *format != wanted) return "choose one of --script and --json";
        format = wanted;
        return std::nullopt;
    };
    // From here on the locals hold what the words asked for, and an empty optional means the
    // option was not given. An option given again replaces its earlier value, while seconds add
    // up.
    std::vector<std::string> seconds;
    std::optional<std::string> stateFile;
    std::optional<StudyRange> range;
    // Kept as text until the mode is known, so --jobs in the wrong mode is answered with where it
    // belongs before its number is looked at.
    std::optional<std::string> jobsText, csvFile;
    std::optional<MergeFiles> merge;
    std::optional<std::string> atlasFile, blocksText;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i past the value, so the loop does not read it again as an option. The next word
        // is taken whatever it looks like: "--state -" depends on that, and "--csv --json" names a
        // file called --json.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Stands before the merge test, so --help and --version work even among the files of
        // --merge. They end the parse at once; only a complaint about an earlier word can come
        // before them.
        if (arg == "--help" || arg == "-h") return ShowHelp{};
        if (arg == "--version") return ShowVersion{};
        if (merge) { // every further argument is a file
            // Also takes words that look like options, which is why --atlas has to come before
            // --merge: after it, --atlas and its FILE would both be listed as files to merge.
            merge->files.push_back(arg);
            continue;
        }
        if (arg == "--script" || arg == "--json") {
            if (auto clash = setFormat(arg == "--script" ? Format::Script : Format::Json)) return *clash;
        } else if (arg == "--state") {
            auto file = value();
            if (!file) return std::string("option '--state' needs a FILE, or - for standard input");
            stateFile = *file;
        } else if (arg == "--range") {
            // Both values have to be there before either is read: with i at 0, three words pass (2
            // < 3) and two are refused. The two ++i steps below rely on this check.
            if (i + 2 >= args.size()) return std::string("option '--range' needs FROM and TO");
            auto from = parseSecond(args[++i]);
            if (auto* message = std::get_if<std::string>(&from)) return *message;
            auto to = parseSecond(args[++i]);
            if (auto* message = std::get_if<std::string>(&to)) return *message;
            range = StudyRange{};
            range->first = std::get<uint32_t>(from);
            range->last = std::get<uint32_t>(to);
            // Equal ends are accepted and make a range of one second. Refusing a backwards range
            // here also keeps the subtraction in the length check further down from wrapping.
            if (range->first > range->last)
                return "range backwards: " + std::to_string(range->first) + " comes after " +
                       std::to_string(range->last);
        } else if (arg == "--jobs") {
            jobsText = value();
            if (!jobsText) return std::string("option '--jobs' needs a number of jobs");
        } else if (arg == "--csv") {
            csvFile = value();
            if (!csvFile) return std::string("option '--csv' needs a FILE");
        } else if (arg == "--merge") {
            merge = MergeFiles{};
        } else if (arg == "--atlas") {
            atlasFile = value();
            if (!atlasFile) return std::string("option '--atlas' needs a FILE");
        } else if (arg == "--blocks") {
            blocksText = value();
            if (!blocksText) return std::string("option '--blocks' needs FIRST-LAST or one block");
        } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            return unknownOption(arg);
        } else {
            // A lone "-" and words such as "-5" land here too, as the branch above leaves them
            // alone; parseSecond later says that they are not seconds.
            seconds.push_back(arg);
        }
    }

    // --atlas with --merge joins files into the atlas: one mode, the merge.
    int modes = !seconds.empty() + stateFile.has_value() + range.has_value() + merge.has_value() +
                (atlasFile.has_value() && !merge);
    // The count adds one for each mode asked for, however many seconds were listed. "--atlas A
    // --merge B" counts as 1, while "5 --range 1 2" counts as 2 and is refused below.
    if (modes == 0)
        return std::string(
            "nothing to solve: give SECONDS, --state, --range, --merge or --atlas (try 'kavro-solve --help')");
    if (modes > 1) return std::string("give one of SECONDS, --state, --range, --merge and --atlas");
    // An atlas without --merge is the mode that solves blocks. Joining files solves nothing, so
    // --jobs is refused there, and --blocks likewise two lines down.
    if (jobsText && !range && !(atlasFile && !merge)) return std::string("--jobs goes with --range or --atlas");
    if (csvFile && !range) return std::string("--csv goes with --range");
    if (blocksText && !(atlasFile && !merge)) return std::string("--blocks goes with --atlas");
    if (format && (range || merge || atlasFile)) return std::string("--script and --json go with SECONDS or --state");

    // 0 means not given and leaves the number of threads to the command that runs. A typed 0 is
    // refused below, so the two cannot be confused.
    int jobs = 0;
    if (jobsText) {
        // The target is a signed int, so "-3" parses and is caught by the lower bound. "8x" stops
        // after the 8 and is caught by the end test.
        auto [end, error] = std::from_chars(jobsText->data(), jobsText->data() + jobsText->size(), jobs);
        if (error != std::errc() || end != jobsText->data() + jobsText->size() || jobs < 1 || jobs > 1024)
            return "'" + *jobsText + "' is not a number of jobs (a whole number from 1 to 1024)";
    }
    // Tested before the atlas because both can be set: with --merge the atlas name is only the
    // target of the join, and the branch below would start solving instead.
    if (merge) {
        if (merge->files.empty()) return std::string("option '--merge' needs the CSV files of the studies or atlases");
        if (atlasFile) merge->atlasFile = *atlasFile;
        return *merge;
    }
    if (atlasFile) {
        // The whole run of blocks by default: 0 up to a bound above any block number. --blocks
        // narrows both ends.
        BuildAtlas atlas{*atlasFile, jobs, 0, UINT64_MAX};
        if (blocksText) {
            const std::string& text = *blocksText;
            // The first dash splits the text: "3-7" gives 3 and 7, and "5" gives 5 for both ends.
            // "-5" and "5-" leave one half empty, and "1-2-3" leaves "2-3" as the second half; all
            // three are refused.
            size_t dash = text.find('-');
            uint64_t first = 0, last = 0;
            // True only when the digits are not empty and are used up to the last character, so a
            // number followed by other text does not count.
            auto whole = [](std::string_view digits, uint64_t& value) {
                auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
                return !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
            };
            // The comma expression copies the single block to last and then yields true. The value
            // of the assignment alone would be 0 for block 0, and "--blocks 0" would be refused.
            bool fine = dash == std::string::npos ? whole(text, first) && (last = first, true)
                                                  : whole(std::string_view(text).substr(0, dash), first) &&
                                                        whole(std::string_view(text).substr(dash + 1), last);
            // Testing last against 127 bounds first as well, since first may not exceed last.
            if (!fine || first > last || last > 127)
                return "'" + text + "' is not a run of blocks (FIRST-LAST or one block, from 0 to 127)";
            atlas.firstBlock = first;
            atlas.lastBlock = last;
        }
        return atlas;
    }
    // The length test compares the difference, one less than the number of seconds. 0 to
    // 2147483647 differs by 2147483647 and passes with every distinct deal in it; 0 to 2147483648
    // differs by exactly kDistinctDeals and is refused, as its two ends deal the same cards.
    if (range) {
        // Seconds s and s + 2^31 deal the same cards: a longer range counts deals twice.
        if (range->last - range->first >= kDistinctDeals)
            return "seconds " + std::to_string(range->first) + " to " + std::to_string(range->last) +
                   " deal some cards twice: seconds S and S + 2147483648 deal the same, so a range holds at most "
                   "2147483648 distinct deals; 'kavro-solve --atlas' tallies them all (docs/solver/atlas.csv)";
        range->jobs = jobs;
        if (csvFile) range->csvFile = *csvFile;
        return *range;
    }
    if (stateFile) return SolveState{format.value_or(Format::Person), *stateFile};
    SolveSeconds solve{format.value_or(Format::Person), {}};
    // Parsed only now, so a clash of modes is reported before a badly written second. One bad word
    // refuses the whole list before any deal is solved. Order and repeats are kept, and S and S +
    // 2147483648 stay two entries although their cards are the same.
    for (const std::string& text : seconds) {
        auto second = parseSecond(text);
        if (auto* message = std::get_if<std::string>(&second)) return *message;
        solve.seconds.push_back(std::get<uint32_t>(second));
    }
    return solve;
}

} // namespace kavro::solver
