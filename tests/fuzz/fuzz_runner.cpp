// Fuzz target: the headless runner's script reader feeding the whole program, in process.
// Each input is a script; the program starts from no data files with a fixed clock, runs
// the script as kavro-headless would, and is then closed through its own windows (Escape
// and the close box) until WinMain returns. A script line the runner would refuse ends the
// script there, as the runner stops at it.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "api/program_state.h"
#include "support/harness.h"
#include "fuzz_support.h"
#include "game/deck.h"
#include "game/table.h"
#include "game/undo.h"
#include "records/score_table.h"
#include "ui/app_state.h"

using kavro::platform::display::headlessForTests;
using kavro::platform::runner::HeadlessRunner;

namespace {

namespace display = kavro::platform::display;

const size_t maximumLines = 400;
const int64_t startClock = 1000000000;
std::string folder;

// Reports nothing: the scratch display only tells whether a line is well formed.
class QuietProbe final : public kavro::platform::runner::Probe {
public:
    std::string describeState() override { return "{}"; }
    std::string verifyRepaint() override { return ""; }
};

// Whether the runner takes the line, judged on a display of its own with a window active,
// so that only the line's form counts.
bool wellFormed(const std::string& line) {
    static QuietProbe quiet;
    static HeadlessRunner* scratch = [] {
        auto* d = new HeadlessRunner(quiet);
        display::WindowSetup setup;
        setup.title = "scratch";
        setup.width = setup.height = 10;
        d->setActive(d->createWindow(setup));
        return d;
    }();
    bool ok = scratch->perform(line).empty();
    display::Event drained;
    while (scratch->pollEvent(drained)) {}
    return ok;
}

// The script's lines up to the first one the runner would refuse; pictures go to the
// work folder whatever file the line names.
std::string acceptedScript(const std::string& text) {
    std::istringstream in(text);
    std::string raw, out;
    size_t lines = 0;
    while (std::getline(in, raw) && lines < maximumLines) {
        size_t start = raw.find_first_not_of(" \t\r\n");
        if (start == std::string::npos || raw[start] == '#') continue;
        std::string line = raw.substr(start, raw.find_last_not_of(" \t\r\n") + 1 - start);
        if (line.rfind("shot", 0) == 0 && line.size() > 4)
            line = line.substr(0, line.find(' ')) + " " + folder + "/shot.png";
        if (!wellFormed(line)) break;
        out += line + "\n";
        lines++;
    }
    return out;
}

void releaseProgramPictures() {
    for (Card& card : deck) {
        DeleteObject(card.face);
        card.face = NULL;
    }
    DeleteObject(cardBack);
    cardBack = NULL;
    DestroyAcceleratorTable(accelTable);
    accelTable = NULL;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzzsupport::enterWorkFolder("kavro-fuzz-runner");
    headlessForTests();
    kavro::platform::display::describeProgramWith(&kavro::describeProgramState); // the state line whole
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return -1;
    HeadlessRunner& screen = headlessForTests();
    std::istringstream script(acceptedScript(std::string(reinterpret_cast<const char*>(data), size)));

    // A fresh start: no data files, the clock where every input starts it, the values
    // that only the program's start gives them.
    fuzzsupport::removeFile(scoreFileName);
    fuzzsupport::removeFile("KavroPrf.dat");
    screen.setFixedClock(startClock);
    std::memset(scoreTable, 0, sizeof scoreTable);
    scoreFileUnread = 0;
    knownScoreFileBytes = 0;
    showPlayable = 1;
    mainWindow = NULL;

    // Once the script is used up, close whatever is open: Escape leaves a menu or a
    // dialog, the close box ends a dialog or the program.
    int closing = 0;
    screen.setScript(&script);
    screen.setIdleHandler([&] {
        FUZZ_CHECK(++closing < 64, "the program does not close");
        screen.queueCommand(closing % 3 == 0 ? "close" : "key escape");
        return true;
    });
    static char commandLine[] = "";
    WinMain(GetModuleHandleA(NULL), NULL, commandLine, SW_SHOWNORMAL);
    screen.setScript(nullptr);
    FUZZ_CHECK(!IsWindow(mainWindow), "WinMain returned with its window open");

    MSG leftover;
    while (PeekMessageA(&leftover, NULL, 0, 0, PM_REMOVE)) {}
    releaseProgramPictures();
    return 0;
}
