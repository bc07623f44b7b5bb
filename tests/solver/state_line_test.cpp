// Reading the runner's `state` line: a game in progress comes through whole, and every
// kind of wrong line is refused with a message that names what is wrong.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "solver/search.h"
#include "solver/state_line.h"

using namespace kavro::solver;
using nlohmann::json;

namespace {

// The line the runner prints for second 1700000000 after two draws and a play of the
// bottom row's last card (the Nine of Clubs onto the Ten of Clubs), with its other fields.
json sampleLine() {
    // The deck's first 24 cards are the stock, drawn from its end: two draws take deck[23] and
    // then deck[22], which leaves stockCount at 22.
    DeckOrder deck = dealOfSecond(1700000000);
    json line;
    line["active"] = "Kavro";
    line["pyramidCount"] = 27;
    line["stockCount"] = 22;
    line["deck"] = json::array();
    for (int id : deck) line["deck"].push_back(id);
    line["pyramid"] = json::array();
    // Slot s was dealt deck[24 + s], and -1 marks a card that is gone. The played card is slot 27,
    // deck[51], so the same card turns up as the waste below.
    for (int slot = 0; slot < 28; ++slot) line["pyramid"].push_back(slot == 27 ? -1 : deck[24 + slot]);
    line["waste"] = deck[51];
    line["undo"] = {{"kind", 2}, {"prevWaste", deck[22]}, {"row", 6}, {"column", 6}};
    return line;
}

TEST(StateLine, AGameInProgressComesThroughWhole) {
    auto read = readStateLine(sampleLine().dump());
    // The streamed text is evaluated only when the check fails, so std::get finds a message there;
    // after a good read it would throw.
    ASSERT_TRUE(std::holds_alternative<GameState>(read)) << std::get<std::string>(read);
    const GameState& game = std::get<GameState>(read);
    EXPECT_EQ(game.deck, dealOfSecond(1700000000));
    // Position holds the waste as an index into the deck, not as a card id: the line carries
    // deck[51] and 51 must come out. Bit 27 of the mask is clear for the empty slot 27.
    EXPECT_EQ(game.position, (Position{kFullPyramid & ~(1u << 27), 22, 51}));
}

TEST(StateLine, TheStartAndAClearedPyramidAreGames) {
    // Takes the sample back to the deal: slot 27 filled again, all 24 stock cards there and no
    // waste. A default Position must equal this start.
    json start = sampleLine();
    start["pyramidCount"] = 28;
    start["stockCount"] = 24;
    start["waste"] = -1;
    start["pyramid"][27] = start["deck"][51];
    auto read = readStateLine(start.dump());
    ASSERT_TRUE(std::holds_alternative<GameState>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<GameState>(read).position, Position{});

    // With the pyramid empty the count drops below zero by the stock left, so 5 cards give -5. The
    // waste deck[24] is slot 0, hence index 24.
    json cleared = sampleLine();
    for (auto& slot : cleared["pyramid"]) slot = -1;
    cleared["stockCount"] = 5;
    cleared["pyramidCount"] = -5;
    cleared["waste"] = cleared["deck"][24]; // the apex went last
    read = readStateLine(cleared.dump());
    ASSERT_TRUE(std::holds_alternative<GameState>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<GameState>(read).position, (Position{0, 5, 24}));
}

TEST(StateLine, WrongLinesAreNamed) {
    struct Case {
        const char* what;
        // Edits a fresh sample in each case, so the damage of one case does not reach the next.
        std::function<void(json&)> spoil;
        const char* message;
    };
    // Messages are compared whole, so a line that breaks several rules also fixes which one is
    // reported: erasing the first card shifts the deck against the pyramid, yet the length must be
    // named. The waste deck[10] is refused because 22 stock cards remain, so index 10 is still
    // undrawn.
    const std::vector<Case> cases = {
        {"no field", [](json& l) { l.erase("deck"); }, "the state line has no \"deck\""},
        {"short deck", [](json& l) { l["deck"].erase(l["deck"].begin()); }, "\"deck\" is not a list of 52 cards"},
        {"a card twice", [](json& l) { l["deck"][1] = l["deck"][0]; }, "\"deck\" holds the Seven of Diamonds twice"},
        {"no card", [](json& l) { l["deck"][3] = 52; }, "\"deck[3]\" is 52, not from 0 to 51"},
        {"not a number", [](json& l) { l["stockCount"] = "22"; }, "\"stockCount\" is not a whole number"},
        {"stock too big", [](json& l) { l["stockCount"] = 25; }, "\"stockCount\" is 25, not from 0 to 24"},
        {"a card where the deck has another", [](json& l) { l["pyramid"][0] = l["deck"][0]; },
         "\"pyramid[0]\" is the Seven of Diamonds, but the deck dealt the Queen of Clubs there"},
        {"a card gone from under another", [](json& l) { l["pyramid"][0] = -1; },
         "\"pyramid\" lacks a card while a card lying on it is still there"},
        {"a waste from nowhere", [](json& l) { l["waste"] = l["deck"][10]; },
         "\"waste\" is the Seven of Spades, neither the card drawn last nor one played from the pyramid"},
        {"an empty waste mid-game", [](json& l) { l["waste"] = -1; }, "\"waste\" is empty, but cards have been drawn"},
        {"a wrong count", [](json& l) { l["pyramidCount"] = 28; }, "\"pyramidCount\" is 28, but the pyramid shows 27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json line = sampleLine();
        c.spoil(line);
        auto read = readStateLine(line.dump());
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.message);
    }
    // Cut-off text must come back as a message, not as the JSON library's exception, while [1, 2]
    // parses but is no object.
    EXPECT_EQ(std::get<std::string>(readStateLine("{\"deck\": [")), "not a JSON state line");
    EXPECT_EQ(std::get<std::string>(readStateLine("[1, 2]")), "the state line is not a JSON object");
}

} // namespace
