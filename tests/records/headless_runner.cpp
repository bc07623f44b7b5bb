/*
 * Runs the headless game as a child process on a script and hands back its status, its output and
 * the JSON lines that are its states. The field readers pick values out of one such line by plain
 * text search. The epoch searches repeat the game's deal in this process until one suits the test,
 * and their result must go to runHeadless as the epoch, since it seeds the deal there too.
 */
#include "headless_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>

#include "game/deck.h"
#include "records_fixture.h"

namespace recordstest {

HeadlessRun runHeadless(const std::string& dir, long long epoch, const std::string& script)
{
    const char* runner = KAVRO_HEADLESS_PATH;
    // The script and the output lie beside the program's directory, not in it.
    std::string io = dir + ".io";
    std::filesystem::create_directories(io);
    writeFile(io + "/script", script);
    // The redirections are opened after the cd, so dir must be an absolute path, and the single
    // quotes mean that no path may contain one.
    std::string command = "cd '" + dir + "' && '" + runner + "' --epoch " + std::to_string(epoch) + " <'" + io +
                          "/script' >'" + io + "/out' 2>'" + io + "/err'";
    int raw = std::system(command.c_str());
    HeadlessRun run;
    // Death by a signal gives 128 plus its number, so an abort reads as 134.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.output = readFile(io + "/out");
    run.errors = readFile(io + "/err");
    std::error_code ignored;
    std::filesystem::remove_all(io, ignored);
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{')
            run.states.push_back(line);
    return run;
}

namespace {

// Where the value of a top-level field starts, or npos.
size_t valueAt(const std::string& state, const char* name)
{
    // The quotes and colon keep stock from matching stockCount; the first match in the line wins.
    std::string key = std::string("\"") + name + "\":";
    size_t at = state.find(key);
    return at == std::string::npos ? at : at + key.size();
}

} // namespace

std::string textField(const std::string& state, const char* name)
{
    size_t at = valueAt(state, name);
    if (at == std::string::npos || state[at] != '"')
        return "<no " + std::string(name) + ">";
    std::string text;
    for (size_t i = at + 1; i < state.size() && state[i] != '"'; i++) {
        if (state[i] != '\\') {
            text += state[i];
            continue;
        }
        char escape = state[++i];
        if (escape == 'u') {
            text += static_cast<char>(std::stoi(state.substr(i + 1, 4), nullptr, 16));
            // Leaves i on the last hex digit, which the loop's own step then passes.
            i += 4;
        } else {
            text += escape == 'n' ? '\n' : escape == 'r' ? '\r' : escape == 't' ? '\t' : escape;
        }
    }
    return text;
}

long long numberField(const std::string& state, const char* name)
{
    size_t at = valueAt(state, name);
    // A missing field gives a number no count can equal, so a comparison fails instead of passing
    // as 0.
    if (at == std::string::npos)
        return -999999;
    return std::atoll(state.c_str() + at);
}

std::vector<long long> numbersField(const std::string& state, const char* name)
{
    std::vector<long long> numbers;
    size_t at = valueAt(state, name);
    if (at == std::string::npos || state[at] != '[')
        return numbers;
    size_t end = state.find(']', at);
    std::istringstream items(state.substr(at + 1, end - at - 1));
    std::string item;
    while (std::getline(items, item, ','))
        numbers.push_back(std::atoll(item.c_str()));
    return numbers;
}

namespace {

void dealFor(long long epoch)
{
    // Reloading first makes each deal depend on its epoch alone, not on the deals tried before it.
    loadDeck(NULL);
    seedRandom(static_cast<DWORD>(epoch));
    mixDeck();
}

bool adjacent(int a, int b)
{
    return a - b == 1 || b - a == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// Whether a waste card at deck position `waste` makes a bottom-row card playable.
bool bottomRowPlayable(int waste)
{
    // The last seven of the 52 cards form the bottom row.
    for (int position = 45; position < 52; position++)
        if (adjacent(deck[waste].rank, deck[position].rank))
            return true;
    return false;
}

} // namespace

long long blockedByDrawsEpoch(long long from)
{
    for (long long epoch = from;; epoch++) {
        dealFor(epoch);
        // Drawing never uncovers a card, so only the last waste card against the bottom row counts.
        if (!bottomRowPlayable(0))
            return epoch;
    }
}

long long playableAtFirstDrawEpoch(long long from)
{
    for (long long epoch = from;; epoch++) {
        dealFor(epoch);
        // The stock is drawn from index 23 down to 0, so 23 is the first waste card.
        if (bottomRowPlayable(23))
            return epoch;
    }
}

std::string drawAll()
{
    std::string script;
    for (int i = 0; i < 24; i++)
        script += "click 150 225\n";
    return script;
}

} // namespace recordstest
