// What the headless runner's `state` and `check-repaint` commands ask of the program: a
// narrow interface of the runner's own, apart from the display seam, so that the script
// reader can be run against a stand-in (the fuzz target's) as well as the real program.
#pragma once

#include <string>

namespace kavro::platform::runner {

class Probe {
public:
    virtual ~Probe() = default;
    virtual std::string describeState() = 0; // one line of JSON
    // Repaints every window whole and says where the picture then differs from what the
    // screen showed before ("" when nothing differs).
    virtual std::string verifyRepaint() = 0;
};

// The program running on the layer: the active window's title, then whatever the program
// adds of its own (each field as `,"name":value`), and the window core's repaint check.
class ProgramProbe final : public Probe {
public:
    using DescribeProgram = void (*)(std::string& json);
    explicit ProgramProbe(DescribeProgram program = nullptr) : program_(program) {}
    void setProgram(DescribeProgram program) { program_ = program; }

    std::string describeState() override;
    std::string verifyRepaint() override;

private:
    DescribeProgram program_;
};

} // namespace kavro::platform::runner
