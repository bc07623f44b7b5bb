/*
 * Turns counts and seconds into one line of text and redraws it in place on a terminal.
 * ProgressBar::show has progressLine build the line and passes it to showText, which remembers the
 * drawn length so that the next call can cover it. finish ends the line and resets that length.
 */
#include "solver/study/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace kavro::solver {

std::string groupedNumber(uint64_t number) {
    std::string digits = std::to_string(number);
    // Goes from right to left, so a comma put in does not shift the places still to come: 1234567
    // gets one at 4, then at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

std::string clockDuration(double seconds) {
    // Rounded before the split into minutes, so 59.6 gives 1:00, not 0:60; negative times become
    // 0.
    auto whole = static_cast<uint64_t>(std::llround(std::max(0.0, seconds)));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(whole / 3600),
                      static_cast<unsigned long long>(whole / 60 % 60), static_cast<unsigned long long>(whole % 60));
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(whole / 60),
                      static_cast<unsigned long long>(whole % 60));
    return text;
}

std::string progressLine(uint64_t done, uint64_t total, double elapsedSeconds, int width) {
    // An empty total counts as complete, which avoids 0/0. `done` must not exceed `total`, or the
    // subtractions below go under zero.
    double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    int filled = static_cast<int>(share * width);
    std::string line = "[" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(width - filled), '-') + "]";
    char percent[16];
    std::snprintf(percent, sizeof percent, " %5.1f %%", share * 100);
    line += percent;
    line += "  " + groupedNumber(done) + " of " + groupedNumber(total) + " deals";
    // Rate and time left only once there is something to go on.
    if (done > 0 && elapsedSeconds > 0) {
        double rate = static_cast<double>(done) / elapsedSeconds;
        line += "  " + groupedNumber(static_cast<uint64_t>(rate)) + " a second";
        line += "  " + clockDuration(static_cast<double>(total - done) / rate) + " left";
    }
    return line;
}

void ProgressBar::show(uint64_t done, uint64_t total, double elapsedSeconds) {
    showText(progressLine(done, total, elapsedSeconds));
}

void ProgressBar::showText(const std::string& text) {
    std::string line = text;
    size_t length = line.size();
    if (length < shown_) line.append(shown_ - length, ' '); // wipe what a longer line left
    // The carriage return goes back to the line's start; without a newline, the flush makes the
    // text appear now.
    out_ << '\r' << line << std::flush;
    // The length without the padding: blanks need no wiping next time.
    shown_ = length;
}

void ProgressBar::finish() {
    if (shown_ > 0) out_ << '\n' << std::flush;
    shown_ = 0;
}

} // namespace kavro::solver
