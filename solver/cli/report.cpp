/*
 * Turns solved deals and tallies into finished text, returned as strings, so nothing is printed
 * here. The three reports on a deal start from the same answer and walk its moves in order: one as
 * numbered sentences, one as click commands, one as a single JSON line. Only the report for a
 * person replays the moves, because its closing line depends on the position they lead to. The
 * study table works from a tally instead, adding times and speed where there are figures for them.
 */
#include "solver/cli/report.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/layout.h"
#include "solver/study/progress.h"

namespace kavro::solver {

namespace {

// Adds 1 to the row and the column for a human reader; jsonReport writes the same two values
// without it.
std::string place(int slot) {
    return "row " + std::to_string(slotRow(slot) + 1) + ", column " + std::to_string(slotColumn(slot) + 1);
}

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string verdict(const Solution& solution) {
    return "best score " + std::to_string(solution.best) +
           (solution.clearable() ? ", the pyramid can be cleared" : ", the pyramid cannot be cleared");
}

// How the game ends after the line: the position the last move leaves.
Position endOf(const Answer& answer) {
    Position at = answer.from;
    // The moves must be a legal line from `from`, since afterMove applies them unchecked. With no
    // moves the result is `from` itself.
    for (const Move& move : answer.solution.moves) at = afterMove(at, move);
    return at;
}

// Tests whether a second is present, not its value, so second 0 still reads "Deal 0".
std::string heading(const Answer& answer) {
    return answer.second ? "Deal " + std::to_string(*answer.second) : std::string("The game given");
}

} // namespace

std::string personReport(const Answer& answer) {
    std::string text = heading(answer) + ": " + verdict(answer.solution) + ".\n";
    const std::vector<Move>& moves = answer.solution.moves;
    for (size_t i = 0; i < moves.size(); ++i) {
        char number[32];
        // Four digits, a dot and a space make six characters, the indent of the closing line
        // below.
        std::snprintf(number, sizeof number, "%4zu. ", i + 1);
        const Move& move = moves[i];
        std::string card = cardName(answer.deck[move.position]);
        text += number +
                (move.draw ? "Draw the " + card + "." : "Play the " + card + " (" + place(move.slot()) + ").") + "\n";
    }
    Position end = endOf(answer);
    // A cleared pyramid scores minus the stock left, so 3 cards left read "score -3". In the other
    // ending the score is itself the number of pyramid cards left, which is why it is printed
    // twice there.
    if (end.pyramid == 0)
        text += "      The pyramid is cleared with " + plural(end.stock, "card", "cards") +
                " left in the stock: score " + std::to_string(answer.solution.best) + ".\n";
    else
        text += "      The stock is out and nothing can be played: score " + std::to_string(answer.solution.best) +
                ", " + plural(answer.solution.best, "card", "cards") + " left in the pyramid.\n";
    return text;
}

std::string scriptReport(const Answer& answer) {
    std::string text = answer.second ? "# kavro-headless --epoch " + std::to_string(*answer.second)
                                     : std::string("# to go on from the state given");
    text += ": " + verdict(answer.solution) + "\n";
    for (const Move& move : answer.solution.moves) {
        // The stock's middle; a pyramid card in its top 20 pixels, which no other card covers.
        int x = move.draw ? stockViewX + cardWidth / 2
                          : slotLeft(slotRow(move.slot()), slotColumn(move.slot())) + cardWidth / 2;
        // 10 is halfway down those 20 pixels.
        int y = move.draw ? stockViewY + cardHeight / 2 : slotTop(slotRow(move.slot())) + 10;
        text += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return text;
}

std::string jsonReport(const Answer& answer) {
    nlohmann::ordered_json line;
    // The key is left out for a position read from a state line, so a reader must not count on it.
    if (answer.second) line["seconds"] = *answer.second;
    line["best"] = answer.solution.best;
    line["clearable"] = answer.solution.clearable();
    // Set before the loop so that a game already over gives an empty array instead of no "moves"
    // key.
    line["moves"] = nlohmann::ordered_json::array();
    for (const Move& move : answer.solution.moves) {
        nlohmann::ordered_json entry;
        entry["move"] = move.draw ? "draw" : "play";
        entry["card"] = answer.deck[move.position];
        // slot() means something only for a play: a draw's position lies below kStockSize, which
        // would make it negative.
        if (!move.draw) {
            entry["row"] = slotRow(move.slot());
            entry["column"] = slotColumn(move.slot());
        }
        line["moves"].push_back(entry);
    }
    return line.dump() + "\n";
}

namespace {

// An empty whole gives 0.0000 % instead of a division by zero; 1 of 8 gives 12.5000 %.
std::string percent(uint64_t part, uint64_t whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f %%",
                  whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return text;
}

std::string millis(double nanoseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", nanoseconds / 1e6);
    return text;
}

// Text wider than the column is kept whole. The test also keeps the unsigned subtraction from
// wrapping round.
std::string padLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Names at most the first four runs and counts the rest: with 7 runs the text ends in "and 3 more
// runs". The runs 0 to 9 and 12 to 12 give "seconds 0 to 9, 12".
std::string coverage(const std::vector<SecondRange>& covered) {
    std::string text;
    for (size_t i = 0; i < covered.size() && i < 4; ++i) {
        if (i > 0) text += ", ";
        text += covered[i].first == covered[i].last
                    ? std::to_string(covered[i].first)
                    : std::to_string(covered[i].first) + " to " + std::to_string(covered[i].last);
    }
    if (covered.size() > 4) text += " and " + std::to_string(covered.size() - 4) + " more runs";
    return (covered.size() == 1 && covered[0].first == covered[0].last ? "second " : "seconds ") + text;
}

} // namespace

std::string studyTable(const Tally& tally, const std::vector<SecondRange>& covered, std::optional<RunFigures> run) {
    std::string text = "Deals: " + groupedNumber(tally.deals()) + " (" + coverage(covered) + ")\n";
    text +=
        "Clearable: " + groupedNumber(tally.clearable()) + " (" + percent(tally.clearable(), tally.deals()) + ")\n\n";
    text += "| best score |         deals |     share |\n";
    text += "|-----------:|--------------:|----------:|\n";
    // The bounds start crossed, so a tally without deals prints no rows. Otherwise they close in
    // on the scores that occurred, and the rows between are printed even at zero: with only -3 and
    // 2 seen, the table runs from -3 to 2.
    int lowest = Tally::kWorstScore, highest = Tally::kBestScore;
    for (int score = Tally::kBestScore; score <= Tally::kWorstScore; ++score)
        if (tally.withScore(score) > 0) {
            lowest = std::min(lowest, score);
            highest = std::max(highest, score);
        }
    for (int score = lowest; score <= highest; ++score)
        text += "| " + padLeft(std::to_string(score), 10) + " | " + padLeft(groupedNumber(tally.withScore(score)), 13) +
                " | " + padLeft(percent(tally.withScore(score), tally.deals()), 9) + " |\n";
    // Without recorded times there is nothing to take quantiles of, so the whole line is left out.
    if (tally.times().count() > 0) {
        text += "\nTime per deal: median " + millis(tally.times().quantile(0.5)) + ", 99th percentile " +
                millis(tally.times().quantile(0.99)) + ", worst " +
                millis(static_cast<double>(tally.worstNanoseconds())) + " (second " +
                std::to_string(tally.worstSecond()) + "), mean " +
                millis(static_cast<double>(tally.totalNanoseconds()) / static_cast<double>(tally.deals())) + "\n";
    }
    if (run) {
        // Three figures however short the run: a study of a thousand deals takes
        // hundredths of a second, the atlas hours.
        double wall = run->wallSeconds;
        char seconds[64];
        if (wall < 60) std::snprintf(seconds, sizeof seconds, "%.3f s", wall);
        else std::snprintf(seconds, sizeof seconds, "%.0f s (%s)", wall, clockDuration(wall).c_str());
        // The speed counts only deals solved in this run, not others the table includes: 500
        // solved in 2 seconds give 250 a second, however many deals are listed. The floor of 1e-9
        // below keeps a wall time of 0 from dividing by zero.
        uint64_t solved = run->dealsSolved.value_or(tally.deals());
        text += "Wall time: " + std::string(seconds) + " with " + std::to_string(run->jobs) +
                (run->jobs == 1 ? " job" : " jobs") + " (" +
                groupedNumber(static_cast<uint64_t>(static_cast<double>(solved) / std::max(wall, 1e-9))) +
                " deals a second)\n";
    }
    return text;
}

} // namespace kavro::solver
