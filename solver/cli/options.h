// kavro-solve's command line.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kavro::solver {

enum class Format { Person, Script, Json };

struct SolveSeconds {
    Format format = Format::Person;
    std::vector<uint32_t> seconds;
};

struct SolveState {
    Format format = Format::Person;
    std::string file; // "-" for standard input
};

struct StudyRange {
    uint32_t first = 0;
    uint32_t last = 0;
    int jobs = 0;        // 0: one per processor
    std::string csvFile; // empty: no CSV
};

struct MergeFiles {
    std::vector<std::string> files;
    std::string atlasFile; // with --atlas: the atlas the files' blocks are joined into
};

struct BuildAtlas {
    std::string file;
    int jobs = 0; // 0: one per processor
    uint64_t firstBlock = 0;
    uint64_t lastBlock = UINT64_MAX; // included; the atlas's last by default
};

struct ShowHelp {};
struct ShowVersion {};

// Or a message naming what is wrong.
using Command =
    std::variant<SolveSeconds, SolveState, StudyRange, MergeFiles, BuildAtlas, ShowHelp, ShowVersion, std::string>;

Command parseCommandLine(const std::vector<std::string>& args); // without the program's name

extern const char* const kUsage;

} // namespace kavro::solver
