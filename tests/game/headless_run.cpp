/*
 * Runs the headless program as a child process through the shell, then sorts its printed lines
 * into a RunResult. Each run blocks until the program ends, and only then are the captured files
 * read.
 */
#include "headless_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gametest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kavro-game-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string itself holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Taking an error code keeps remove_all from reporting a failure by exception, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

RunResult runHeadless(const std::string& script, unsigned epoch, const std::string& workDir)
{
    const char* runner = KAVRO_HEADLESS_PATH;
    TempDir io; // the script and the captured output live apart from the program's directory
    writeFile(io.path() + "/script", script);
    std::string command = "cd '" + workDir + "' && '" + runner + "' --epoch " + std::to_string(epoch) + " '" +
                          io.path() + "/script' >'" + io.path() + "/out' 2>'" + io.path() + "/err'";
    int raw = std::system(command.c_str());
    RunResult run;
    // system returns a wait status, not an exit code. An exit with 2 gives 2; death by signal 6
    // gives 134, the figure shells use too.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.output = readFile(io.path() + "/out");
    run.errors = readFile(io.path() + "/err");
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        // The offsets used below are the prefix lengths: 5 for "exit ", 17 for "repaint differs:
        // ". Lines of no known form stay only in output.
        if (line.rfind("exit ", 0) == 0)
            run.exitLine = std::atoi(line.c_str() + 5);
        else if (line == "repaint ok")
            run.repaints.push_back("");
        else if (line.rfind("repaint differs: ", 0) == 0)
            run.repaints.push_back(line.substr(17));
        else if (!line.empty() && line[0] == '{')
            run.states.push_back(parseJson(line));
    }
    return run;
}

RunResult runHeadless(const std::string& script, unsigned epoch)
{
    // Gone on return with whatever the program wrote; a test that inspects files must pass its own
    // directory.
    TempDir dir;
    return runHeadless(script, epoch, dir.path());
}

} // namespace gametest
