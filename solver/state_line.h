// A game in progress as the headless runner's `state` line tells it (its JSON), read into
// a deal and a position, with every field checked against what the rules can reach.
#pragma once

#include <string>
#include <variant>

#include "solver/cards.h"
#include "solver/position.h"

namespace kavro::solver {

struct GameState {
    DeckOrder deck{};
    Position position;
};

// The game, or one line saying what is wrong with the text.
std::variant<GameState, std::string> readStateLine(const std::string& text);

} // namespace kavro::solver
