/*
 * Splits the command line into the launcher's options and the rest, and finds, creates and enters
 * the user's data folder. takeLaunchOptions runs first and records a bad option in the result's
 * failure text instead of printing it; optionFailureLine turns that text into the line to print.
 * enterDataFolder then acts on the parsed options, taking a path from xdgDataFolder and passing it
 * to enterFolder. No state is kept here between calls, but a successful enterFolder changes the
 * current directory of the whole process.
 */
#include "entry/launcher.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <string_view>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavro::platform::entry {

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    // No usable HOME (a bare service environment): the account's own entry still knows it.
    if (const passwd* account = getpwuid(getuid()); account != nullptr && isAbsolute(account->pw_dir))
        return account->pw_dir;
    return {};
}

std::string describe(const char* what, const std::string& folder, int error) {
    return std::string("cannot ") + what + " the data folder " + folder + ": " + std::strerror(error);
}

} // namespace

namespace {

// A deal's number: the second as decimal digits, within the 32 bits the shuffle's seed has.
std::optional<uint32_t> parseDealSecond(std::string_view text) {
    // Ten digits at most keep the sum far below the 64-bit limit, so the range check below sees
    // the exact value: 4294967296 passes here and is refused there. Signs and spaces are refused
    // here.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    uint64_t value = 0;
    for (char digit : text) value = value * 10 + static_cast<uint64_t>(digit - '0');
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

} // namespace

LaunchOptions takeLaunchOptions(int argc, char** argv) {
    LaunchOptions options;
    const std::string dealPrefix = std::string(kDealOption) + "=";
    for (int i = 0; i < argc; ++i) {
        // The program name is compared as an empty view, so it is never taken for an option and
        // stays first in args.
        std::string_view arg = i > 0 ? std::string_view(argv[i]) : std::string_view();
        if (arg == kXdgDataOption) {
            options.xdgData = true;
        } else if (arg == kDealOption || arg.starts_with(dealPrefix)) {
            bool joined = arg != kDealOption;
            if (!joined && i + 1 >= argc) {
                options.failure = "option '--deal' needs a second (a whole number from 0 to 4294967295)";
                continue;
            }
            // The separate form uses up the next argument whatever it looks like: '--deal
            // --xdg-data' is one invalid deal, not two options.
            std::string_view value = joined ? arg.substr(dealPrefix.size()) : std::string_view(argv[++i]);
            options.deal = parseDealSecond(value);
            if (!options.deal)
                options.failure =
                    "invalid deal '" + std::string(value) + "' (a second: a whole number from 0 to 4294967295)";
        } else {
            // The pointers are argv's own, so argv must outlive the options.
            options.args.push_back(argv[i]);
        }
    }
    options.args.push_back(nullptr);
    return options;
}

std::string xdgDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome)) {
        std::string folder = dataHome;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // A lone '/' becomes empty here, giving '/kavro' and not '//kavro'; '/data//' gives
        // '/data/kavro'.
        return (folder == "/" ? "" : folder) + "/kavro";
    }
    std::string home = homeFolder();
    if (home.empty()) return {};
    return home + "/.local/share/kavro";
}

bool enterFolder(const std::string& folder, std::string& failure) {
    // Each missing folder on the way is made private to the user, as the user's data
    // folders should be; folders that are there already are left as they are.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        // For '/a/b' the parts are '/a' and then '/a/b': the last search finds no slash, and
        // substr takes the whole path.
        std::string part = folder.substr(0, end);
        struct stat st {};
        if (!part.empty() && part.back() != '/' && stat(part.c_str(), &st) != 0) {
            // EEXIST is no failure: another process may have made the folder since the stat.
            if (errno != ENOENT || (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
                failure = describe("create", folder, errno);
                return false;
            }
        }
        if (end == std::string::npos) break;
    }
    if (chdir(folder.c_str()) != 0) {
        failure = describe("enter", folder, errno);
        return false;
    }
    return true;
}

std::string programName(const char* argv0) {
    if (argv0 == nullptr) return "kavro";
    std::string_view name(argv0);
    if (size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return name.empty() ? "kavro" : std::string(name);
}

std::string optionFailureLine(const char* argv0, const std::string& failure) {
    std::string name = programName(argv0);
    return name + ": " + failure + ". Try '" + name + " --help'.";
}

bool enterDataFolder(const LaunchOptions& options, std::string& failure) {
    if (!options.xdgData) return true;
    std::string folder = xdgDataFolder();
    if (folder.empty()) {
        failure = "cannot find the data folder: neither XDG_DATA_HOME nor HOME names one";
        return false;
    }
    return enterFolder(folder, failure);
}

} // namespace kavro::platform::entry
