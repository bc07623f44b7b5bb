// The study's progress bar: one line on a terminal, drawn over itself.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace kavro::solver {

// "[#########---------]  45.2 %  452,000 of 1,000,000 deals  20,512 a second  0:27 left",
// `width` characters of bar.
std::string progressLine(uint64_t done, uint64_t total, double elapsedSeconds, int width = 30);

// 1234567 as "1,234,567".
std::string groupedNumber(uint64_t number);

// "0:27", "12:05", "3:04:10"
std::string clockDuration(double seconds);

class ProgressBar {
public:
    explicit ProgressBar(std::ostream& out) : out_(out) {}
    void show(uint64_t done, uint64_t total, double elapsedSeconds);
    void showText(const std::string& line); // any line, drawn over the last
    void finish();                          // leaves the line for what follows

private:
    std::ostream& out_;
    size_t shown_ = 0; // the length of the line on screen
};

} // namespace kavro::solver
