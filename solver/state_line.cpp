/*
 * Reads a game state from a line of JSON, or returns a message about the first thing wrong with
 * it. The deck is read first, because the pyramid is checked against it and the waste card is
 * looked up in it. Only when the single fields hold does the position as a whole go through
 * `isReachable`, the same test the solver makes, and last the stated count is compared with the
 * position.
 */
#include "solver/state_line.h"

#include <bit>

#include <nlohmann/json.hpp>

#include "solver/search.h"

namespace kavro::solver {

namespace {

using nlohmann::json;

// A whole number in [low, high], or a message naming the field.
std::variant<int, std::string> wholeNumber(const json& value, const std::string& name, int low, int high) {
    // A number written with a fraction, even 3.0, is a float to the JSON library and is refused.
    if (!value.is_number_integer()) return "\"" + name + "\" is not a whole number";
    long long number = value.get<long long>();
    // The range is checked on the wide type, before the narrowing to int.
    if (number < low || number > high)
        return "\"" + name + "\" is " + std::to_string(number) + ", not from " + std::to_string(low) + " to " +
               std::to_string(high);
    return static_cast<int>(number);
}

} // namespace

std::variant<GameState, std::string> readStateLine(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    json line = json::parse(text, nullptr, false);
    if (line.is_discarded()) return std::string("not a JSON state line");
    if (!line.is_object()) return std::string("the state line is not a JSON object");
    // Checked up front because operator[] on this non-const object would insert a null for a
    // missing key.
    for (const char* field : {"deck", "pyramid", "stockCount", "waste", "pyramidCount"})
        if (!line.contains(field)) return std::string("the state line has no \"") + field + "\"";

    GameState game;
    const json& deck = line["deck"];
    if (!deck.is_array() || deck.size() != 52) return std::string("\"deck\" is not a list of 52 cards");
    // 52 ids from 0 to 51 without a repeat make a full deck, so each card has exactly one deck
    // position.
    bool seen[52] = {};
    for (size_t position = 0; position < 52; ++position) {
        auto id = wholeNumber(deck[position], "deck[" + std::to_string(position) + "]", 0, 51);
        if (auto* message = std::get_if<std::string>(&id)) return *message;
        int card = std::get<int>(id);
        if (seen[card]) return "\"deck\" holds the " + cardName(card) + " twice";
        seen[card] = true;
        game.deck[position] = static_cast<uint8_t>(card);
    }

    const json& pyramid = line["pyramid"];
    if (!pyramid.is_array() || pyramid.size() != kPyramidSize)
        return std::string("\"pyramid\" is not a list of 28 slots");
    // A new Position starts with a full pyramid, so the bits are cleared before the slots that
    // still hold a card set theirs.
    game.position.pyramid = 0;
    for (int slot = 0; slot < kPyramidSize; ++slot) {
        std::string name = "pyramid[" + std::to_string(slot) + "]";
        auto id = wholeNumber(pyramid[slot], name, -1, 51);
        if (auto* message = std::get_if<std::string>(&id)) return *message;
        int card = std::get<int>(id);
        if (card < 0) continue;
        // The position keeps only a bit per slot, so a card differing from the deal could not be
        // represented.
        if (card != game.deck[kStockSize + slot])
            return "\"" + name + "\" is the " + cardName(card) + ", but the deck dealt the " +
                   cardName(game.deck[kStockSize + slot]) + " there";
        game.position.pyramid |= 1u << slot;
    }

    auto stock = wholeNumber(line["stockCount"], "stockCount", 0, kStockSize);
    if (auto* message = std::get_if<std::string>(&stock)) return *message;
    game.position.stock = std::get<int>(stock);

    auto waste = wholeNumber(line["waste"], "waste", -1, 51);
    if (auto* message = std::get_if<std::string>(&waste)) return *message;
    int wasteCard = std::get<int>(waste);
    game.position.waste = -1;
    // Turns the card's id into its deck position: if deck[30] is the waste card, waste becomes 30.
    // An id of -1 skips the search and leaves the waste empty.
    for (int position = 0; position < 52 && wasteCard >= 0; ++position)
        if (game.deck[position] == wasteCard) game.position.waste = position;

    if (!isReachable(game.position)) {
        // The shape is tested first, so the later messages can take the pyramid as one that play
        // can leave.
        if (Shapes::all().indexOf(game.position.pyramid) < 0)
            return std::string("\"pyramid\" lacks a card while a card lying on it is still there");
        if (wasteCard < 0) return std::string("\"waste\" is empty, but cards have been drawn");
        if (game.position.stock == kStockSize)
            return std::string("with the whole stock left, the waste must be empty and the pyramid full");
        return "\"waste\" is the " + cardName(wasteCard) +
               ", neither the card drawn last nor one played from the pyramid";
    }

    // The game's count is the score: the cards left, or minus the stock once cleared.
    auto count = wholeNumber(line["pyramidCount"], "pyramidCount", -kStockSize, kPyramidSize);
    if (auto* message = std::get_if<std::string>(&count)) return *message;
    int left = std::popcount(game.position.pyramid);
    // Five cards left expect 5; a cleared pyramid with 3 stock cards expects -3.
    int expected = left > 0 ? left : -game.position.stock;
    if (std::get<int>(count) != expected)
        return "\"pyramidCount\" is " + std::to_string(std::get<int>(count)) + ", but the pyramid shows " +
               std::to_string(expected);
    return game;
}

} // namespace kavro::solver
