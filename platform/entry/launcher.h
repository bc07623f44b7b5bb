// What the Linux launcher adds around the program: its own options, taken out of the
// command line before the display reads the rest, and the folder the program runs in.
// The program names its data files relative to the current directory; started from the
// desktop's menu that directory means nothing, so the launcher can move into the user's
// data folder first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavro::platform::entry {

inline constexpr const char* kXdgDataOption = "--xdg-data";
inline constexpr const char* kDealOption = "--deal"; // --deal SECONDS or --deal=SECONDS

struct LaunchOptions {
    bool xdgData = false;         // run in the user's data folder, not the current directory
    std::optional<uint32_t> deal; // start with the deal of this calendar second
    std::string failure;          // a launcher option given wrong: what to say, before anything runs
    std::vector<char*> args;      // the rest of the command line, program name first, then a NULL
    int argc() const { return int(args.size()) - 1; }
    char** argv() { return args.data(); }
};

// Takes the launcher's options out of argv wherever they stand; all else is kept in order.
LaunchOptions takeLaunchOptions(int argc, char** argv);

// $XDG_DATA_HOME/kavro, or $HOME/.local/share/kavro when XDG_DATA_HOME is unset, empty or
// relative (a relative one is to be ignored); empty when no home folder is known either.
std::string xdgDataFolder();

// Makes `folder` the current directory, creating it and its missing parents (mode 0700)
// first. On failure, leaves the current directory as it was and says why in `failure`.
bool enterFolder(const std::string& folder, std::string& failure);

// The name messages begin with: the program file's own name, or "kavro".
std::string programName(const char* argv0);

// The line for a launcher option given wrong, ending as every other option error of the
// programs does: "NAME: FAILURE. Try 'NAME --help'."
std::string optionFailureLine(const char* argv0, const std::string& failure);

// Where the program should run, as asked by the options: true to go on, false with a
// message in `failure`.
bool enterDataFolder(const LaunchOptions& options, std::string& failure);

} // namespace kavro::platform::entry
