#include "calc/CommandLine.h"

#include <gtest/gtest.h>

#include "calc/ModuleState.h"
#include "testsupport/RecordingWindow.h"

namespace {

using testsupport::RecordingWindow;

TEST(BuildCommandLine, JoinsTheTextsAsTyped) {
    EXPECT_EQ(calc::BuildCommandLine("4", "10", "2", " -c 12,6,1.000000", "2.26"),
              "kelmo -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26");
    // The preview at start: only A typed, the start value of the composition arguments.
    EXPECT_EQ(calc::BuildCommandLine("4", "", "", calc::ModuleState().CompositionArgs, ""),
              "kelmo -a 4 -e  -z  - c 1,1,1.000 -d ");
    EXPECT_EQ(calc::BuildCommandLine(" 4.7", "10", "", "", "1"), "kelmo -a  4.7 -e 10 -z  -d 1");
}

struct CheckCase {
    const char* a;
    const char* e;
    const char* z;
    const char* density;
    bool particleOk;
    bool densityOk;
};

TEST(CheckRequest, AcceptsPositiveAAndEnergyNonNegativeZAndPositiveDensity) {
    const CheckCase cases[] = {
        {"4", "10", "2", "2.26", true, true}, {"4.7", "10", "2", "1", true, true},  // A read as 4
        {" 12", "10", "2", "1", true, true},  {"4", "10", "", "1", true, true},     // an empty Z reads as 0 and passes
        {"0", "10", "2", "1", false, true},   {"-3", "10", "2", "1", false, true},
        {"4", "0", "2", "1", false, true},    {"4", "abc", "2", "1", false, true},
        {"4", "", "2", "1", false, true},     {"4", "1e-50", "2", "1", false, true},  // 0 as a 32-bit float
        {"4", "nan", "2", "1", false, true},  {"4", "10", "-1", "1", false, true},
        {"4", "10", "2", "", true, false},    {"4", "10", "2", "0", true, false},
        {"4", "10", "2", "-1", true, false},  {"4", "10", "2", "1e-50", true, false},
        {"", "", "", "", false, false},
    };
    for (const CheckCase& c : cases) {
        const calc::RequestCheck check = calc::CheckRequest(c.a, c.e, c.z, c.density);
        EXPECT_EQ(check.particleOk, c.particleOk) << c.a << '|' << c.e << '|' << c.z << '|' << c.density;
        EXPECT_EQ(check.densityOk, c.densityOk) << c.a << '|' << c.e << '|' << c.z << '|' << c.density;
    }
}

TEST(PreviewCommandLine, SetsTheCommandFromTheTextsAndShowsIt) {
    calc::ModuleState state;
    RecordingWindow window;
    calc::PreviewCommandLine(state, {"4", "", "", ""}, window);
    EXPECT_EQ(state.CommandLine, "kelmo -a 4 -e  -z  - c 1,1,1.000 -d ");
    EXPECT_EQ(window.effects, std::vector<std::string>{"status kelmo -a 4 -e  -z  - c 1,1,1.000 -d "});
}

// A window that also notes the module state at the moment the component list is selected: the command
// is rebuilt after the list and its counters are set.
class StateNotingWindow : public RecordingWindow {
public:
    explicit StateNotingWindow(const calc::ModuleState& state) : state_(state) {}
    void SelectComponent(int index) override {
        commandWhenSelected = state_.CommandLine;
        RecordingWindow::SelectComponent(index);
    }
    std::string commandWhenSelected;

private:
    const calc::ModuleState& state_;
};

TEST(ApplyRequestCheck, PassingRequestSelectsTheLastComponentCountsAndShowsTheCommandInThisOrder) {
    calc::ModuleState state;
    state.CompositionArgs = " -c 12,6,0.250000 -c 1,1,0.750000 -c 8,16,0.000000";
    StateNotingWindow window(state);
    window.items = {"A= 12  Z= 6  W= 0.250000", "A= 1  Z= 1  W= 0.750000", "A= 8  Z= 16  W= 0.000000"};
    EXPECT_TRUE(calc::ApplyRequestCheck(state, {"4", "10", "2", "2.26"}, window));
    const std::string command = "kelmo -a 4 -e 10 -z 2" + state.CompositionArgs + " -d 2.26";
    EXPECT_EQ(state.CommandLine, command);
    EXPECT_EQ(window.effects, (std::vector<std::string>{"select 2", "total 3", "current 3", "status " + command}));
    EXPECT_EQ(window.commandWhenSelected, "kelmo");

    calc::ModuleState empty;
    empty.CompositionArgs.clear();
    RecordingWindow noComponents;
    EXPECT_TRUE(calc::ApplyRequestCheck(empty, {"1", "5", "1", "1"}, noComponents));
    EXPECT_EQ(noComponents.effects,
              (std::vector<std::string>{"select -1", "total 0", "current 0", "status kelmo -a 1 -e 5 -z 1 -d 1"}));
    EXPECT_EQ(empty.CommandLine, "kelmo -a 1 -e 5 -z 1 -d 1");
}

struct RefusedCase {
    calc::RequestFields fields;
    std::vector<std::string> effects;
};

TEST(ApplyRequestCheck, RefusedRequestOnlyReportsAndTheDensityMessageComesLast) {
    const RefusedCase cases[] = {
        {{"0", "10", "2", "0"}, {"status Wrong particle parameters!", "status Wrong density of target!"}},
        {{"4", "10", "2", "0"}, {"status Wrong density of target!"}},
        {{"4", "", "2", "1"}, {"status Wrong particle parameters!"}},
    };
    for (const RefusedCase& c : cases) {
        calc::ModuleState state;
        state.CommandLine = "kelmo -a 4 -e  -z  - c 1,1,1.000 -d ";
        RecordingWindow window;
        window.items = {"A= 12  Z= 6  W= 0.500000", "A= 1  Z= 1  W= 0.500000"};
        const bool passed = calc::ApplyRequestCheck(state, c.fields, window);
        const std::string what = c.fields.aText + '|' + c.fields.eText + '|' + c.fields.densityText;
        EXPECT_FALSE(passed) << what;
        EXPECT_EQ(window.effects, c.effects) << what << ": no selection, no counters, only the messages";
        EXPECT_EQ(state.CommandLine, "kelmo -a 4 -e  -z  - c 1,1,1.000 -d ") << what << ": the last preview stays";
    }
}

}  // namespace
