// What kavro-solve prints: a deal's best line for a person, as runner commands, or as
// JSON, and a study's table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/cards.h"
#include "solver/search.h"
#include "solver/study/csv.h"
#include "solver/study/tally.h"

namespace kavro::solver {

// The deal of a second, or (no second) a position read from a state line.
struct Answer {
    std::optional<uint32_t> second;
    DeckOrder deck{};
    Position from;
    Solution solution;
};

std::string personReport(const Answer& answer);
std::string scriptReport(const Answer& answer);
std::string jsonReport(const Answer& answer); // one line

struct RunFigures {
    double wallSeconds = 0;
    int jobs = 0;
    std::optional<uint64_t> dealsSolved; // when not all the table's deals were solved in this run
};

std::string studyTable(const Tally& tally, const std::vector<SecondRange>& covered,
                       std::optional<RunFigures> run = std::nullopt);

} // namespace kavro::solver
