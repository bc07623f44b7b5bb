// kavro-bench-inputs: the time one input takes, with all the repaints it causes, in the
// real program on the headless display, in process.
//
// The game starts as it always does (its own WinMain) on a display in memory. When it
// first waits for input, the benchmarks run from the display's idle hook: each input is
// performed as the headless runner's command and the program is then pumped exactly as
// its own message loop does (accelerators first) until nothing is left to do, the screen
// brought up to date. Each benchmark checks that its input had its effect, so a missed
// click never passes as a fast one.
//
// The calendar clock, the shuffle's seed, is fixed, so every run sees the same deals.
//
// With --presented it runs no benchmark: from the first position of the deal it makes a
// stock draw, a pyramid play, an undo and a New Deal, and prints for each the area the
// window system presented of the part of the window a desktop window shows (menu bar and
// client area), "presented NAME PIXELS RECTANGLES": what the SDL display must upload for
// the same input, and no more.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/window_system.h"
#include "runner/headless_runner.h"
#include "entry/start.h"
#include "game/rules.h"
#include "game/table.h"
#include "ui/app_state.h"

namespace {

using kavro::platform::runner::HeadlessRunner;

constexpr long long kEpoch = 1000000;

// Inputs, in the main window's client coordinates.
const char* const kStockDraw = "click 160 240";
const char* const kUndo = "key ctrl+z";
const char* const kNewDeal = "key ctrl+n";
const char* const kRedeal = "key ctrl+r";

HeadlessRunner* screen = nullptr;

// The headless display, with the damage of every present counted on the way.
class CountingDisplay final : public kavro::platform::display::Display {
public:
    explicit CountingDisplay(HeadlessRunner& inner) : inner_(inner) {}
    long long pixels = 0;
    int rects = 0;

    using WindowId = kavro::platform::display::WindowId;
    WindowId createWindow(const kavro::platform::display::WindowSetup& setup) override {
        WindowId id = inner_.createWindow(setup);
        if (content_.empty()) { // the main window, the first one made
            content_ = setup.content;
            client_ = setup.client;
        }
        return id;
    }
    // Where the client area lies in the shown part.
    kavro::platform::Point clientOffset() const { return {client_.left - content_.left, client_.top - content_.top}; }
    void present(WindowId window, const kavro::platform::Surface& picture,
                 std::span<const kavro::platform::Rect> damage) override {
        for (const kavro::platform::Rect& r : damage) {
            kavro::platform::Rect shown = r.intersected(content_);
            if (shown.empty()) continue;
            pixels += static_cast<long long>(shown.width()) * shown.height();
            ++rects;
        }
        inner_.present(window, picture, damage);
    }
    void destroyWindow(WindowId w) override { inner_.destroyWindow(w); }
    void setVisible(WindowId w, bool visible) override { inner_.setVisible(w, visible); }
    void setTitle(WindowId w, const std::string& title) override { inner_.setTitle(w, title); }
    void setActive(WindowId w) override { inner_.setActive(w); }
    void minimize(WindowId w) override { inner_.minimize(w); }
    void moveBy(WindowId w, kavro::platform::Point delta) override { inner_.moveBy(w, delta); }
    WindowId createPopup(WindowId owner, kavro::platform::Point at, int width, int height) override {
        return inner_.createPopup(owner, at, width, height);
    }
    kavro::platform::Rect screenArea(WindowId w) override { return inner_.screenArea(w); }
    bool waitEvent(kavro::platform::display::Event& e) override { return inner_.waitEvent(e); }
    bool pollEvent(kavro::platform::display::Event& e) override { return inner_.pollEvent(e); }

private:
    HeadlessRunner& inner_;
    kavro::platform::Rect content_;
    kavro::platform::Rect client_;
};
CountingDisplay* counting = nullptr;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "kavro-bench-inputs: %s\n", what.c_str());
    std::exit(1);
}

// One input and everything it makes the program do.
void input(const std::string& command) {
    std::string error = screen->perform(command);
    if (!error.empty()) fail(error + ": " + command);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) fail("the program ended");
        if (!TranslateAcceleratorA(mainWindow, accelTable, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void expect(bool ok, const char* what) {
    if (!ok) fail(std::string("an input did not do its work: ") + what);
}

struct Slot {
    int row = -1;
    int column = -1;
    bool shown() const { return IsWindowVisible(slotView(row, column)) != FALSE; }
    // A click on the card's top, which no other card covers.
    std::string click() const {
        return "click " + std::to_string(slotLeft(row, column) + cardWidth / 2) + " " +
               std::to_string(slotTop(row) + 10);
    }
};

// Back to the first position of the deal, then stock draws until a pyramid card plays:
// the state every benchmark starts from.
Slot dealtWithAPlay() {
    input(kRedeal);
    for (int draws = 0; draws < 24; ++draws) {
        input(kStockDraw);
        for (int row = 6; row >= 0; --row)
            for (int column = 0; column <= row; ++column)
                if (Slot s{row, column}; s.shown() && isUncovered(row, column) && isPlayable(row, column)) return s;
    }
    fail("no deal with a play");
}

void BM_StockDraw(benchmark::State& state) {
    dealtWithAPlay();
    const LONG before = stockCount;
    for ([[maybe_unused]] auto _ : state) {
        input(kStockDraw);
        state.PauseTiming();
        expect(stockCount == before - 1, "stock draw");
        input(kUndo);
        state.ResumeTiming();
    }
}

void BM_PyramidPlay(benchmark::State& state) {
    const Slot slot = dealtWithAPlay();
    const std::string play = slot.click();
    for ([[maybe_unused]] auto _ : state) {
        input(play);
        state.PauseTiming();
        expect(pyramidCount == 27 && !slot.shown(), "pyramid play");
        input(kUndo);
        state.ResumeTiming();
    }
}

void BM_UndoOfPlay(benchmark::State& state) {
    const Slot slot = dealtWithAPlay();
    const std::string play = slot.click();
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        input(play);
        state.ResumeTiming();
        input(kUndo);
        state.PauseTiming();
        expect(pyramidCount == 28 && slot.shown(), "undo");
        state.ResumeTiming();
    }
}

void BM_NewDeal(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        input(kStockDraw);
        state.ResumeTiming();
        input(kNewDeal);
        state.PauseTiming();
        expect(stockCount == 24 && pyramidCount == 28, "new deal");
        state.ResumeTiming();
    }
}

// The inputs once each, from the first position of the deal, with what they presented.
// Each is printed first as the headless runner's command, "input NAME click X Y" (in the
// client area) or "input NAME key KEY"; a first line "client-offset DX DY" says where the
// client area lies in the shown part, for sending the clicks through a desktop, and lines
// "prelude COMMAND" the stock draws the deal needs before a pyramid card plays.
void reportPresented() {
    input(kRedeal);
    int draws = 0;
    Slot slot;
    for (; slot.row < 0 && draws < 24; ++draws) {
        input(kStockDraw);
        for (int row = 6; row >= 0 && slot.row < 0; --row)
            for (int column = 0; column <= row; ++column)
                if (Slot s{row, column}; s.shown() && isUncovered(row, column) && isPlayable(row, column)) {
                    slot = s;
                    break;
                }
    }
    if (slot.row < 0) fail("no deal with a play");
    input(kRedeal);
    for (int i = 1; i < draws; ++i) {
        std::printf("prelude %s\n", kStockDraw);
        input(kStockDraw);
    }
    const std::pair<const char*, std::string> inputs[] = {
        {"stock-draw", kStockDraw}, {"pyramid-play", slot.click()}, {"undo", kUndo}, {"new-deal", kNewDeal}};
    std::printf("client-offset %d %d\n", counting->clientOffset().x, counting->clientOffset().y);
    for (const auto& [name, command] : inputs) {
        std::printf("input %s %s\n", name, command.c_str());
        counting->pixels = 0;
        counting->rects = 0;
        input(command);
        std::printf("presented %s %lld %d\n", name, counting->pixels, counting->rects);
    }
}

BENCHMARK(BM_StockDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyramidPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoOfPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewDeal)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bool presented = argc == 2 && std::string(argv[1]) == "--presented";
    if (presented) argc = 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    // The game reads and writes its two data files in the current directory.
    std::string dir = (std::filesystem::temp_directory_path() / "kavro-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) fail("cannot make a working directory");

    using namespace kavro::platform;
    static runner::ProgramProbe probe;
    static HeadlessRunner display(probe);
    static CountingDisplay countingDisplay(display);
    screen = &display;
    counting = &countingDisplay;
    display.setFixedClock(kEpoch);
    display.setIdleHandler([dir, presented]() -> bool {
        if (presented) {
            reportPresented();
        } else {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        std::filesystem::remove_all(dir);
        std::fflush(stdout);
        std::_Exit(0); // the program's own exit would save nothing, and nothing is left to see
    });
    entry::startLayer(countingDisplay);
    static char commandLine[] = "";
    WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    fail("the program ended before it waited for input");
}
