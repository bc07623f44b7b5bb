// The program on the headless runner: a script on standard input, in a directory of the
// test's own, with the calendar clock fixed; and deals with a known course.
#pragma once

#include <string>
#include <vector>

namespace recordstest {

struct HeadlessRun {
    int status = -1;
    std::vector<std::string> states; // every `state` line
    std::string output;
    std::string errors;
};

HeadlessRun runHeadless(const std::string& dir, long long epoch, const std::string& script);

// Fields of a `state` line.
std::string textField(const std::string& state, const char* name);
long long numberField(const std::string& state, const char* name);
std::vector<long long> numbersField(const std::string& state, const char* name);

// The first epoch from `from` on whose deal has this course, computed with the game's own
// shuffle: the 24 draws end with nothing playable (the game ends, score 28), or the first
// draw makes a card playable.
long long blockedByDrawsEpoch(long long from);
long long playableAtFirstDrawEpoch(long long from);

// Script pieces.
std::string drawAll();                  // the 24 stock clicks
const char* const lowScoresMenu = "key alt+o\nkey down\nkey enter\n";
const char* const clearLowScores = "key tab\nkey space\n"; // from OK to Clear Low Scores

} // namespace recordstest
