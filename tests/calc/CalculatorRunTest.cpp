#include "calc/CalculatorRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "calc/CalculatorProcess.h"
#include "calc/ModuleState.h"
#include "testsupport/EnvironmentGuard.h"
#include "testsupport/FakeKelmo.h"
#include "testsupport/FileText.h"
#include "testsupport/RecordingWindow.h"

namespace {

using testsupport::EnvironmentGuard;
using testsupport::FakeBehaviour;
using testsupport::FakeKelmo;
using testsupport::RecordingWindow;

// One main window, one module state and a fake kelmo, with TEMP pointing into a directory whose
// name holds a blank.
class CalculatorRun : public ::testing::Test {
protected:
    CalculatorRun()
        : tempDir_(root_.filePath("temp dir").toStdString()),
          temp_("TEMP", tempDir_),
          launcher_(fake_.ProgramDirectory()) {
        QDir().mkpath(QString::fromStdString(tempDir_));
        state_.ReadTempDir();
        calc::AddComponent(state_.CompositionList, "12", "6", "1");
        window_.items = {"A= 12  Z= 6  W= 1"};
    }

    void Run(const calc::RequestFields& fields = {"4", "10", "2", "2.26"}) {
        calc::RunCalculation(state_, fields, window_, launcher_);
    }

    QTemporaryDir root_;
    std::string tempDir_;
    EnvironmentGuard temp_;
    FakeKelmo fake_;
    calc::CalculatorLauncher launcher_;
    calc::ModuleState state_;
    RecordingWindow window_;
};

TEST_F(CalculatorRun, StartsKelmoWithTheRequestAndTheResultPathAsOneArgument) {
    fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n0.5 1 4\n");
    Run();
    EXPECT_EQ(fake_.RecordedArguments(),
              (std::vector<std::string>{"-a", "4", "-e", "10", "-z", "2", "-c", "12,6,1.000000", "-d", "2.26", "-o",
                                        tempDir_ + "/kelmo.out"}));
    EXPECT_EQ(window_.items, std::vector<std::string>{"A= 12  Z= 6  W= 1.000000"});
    // The composition holds the line the list shows; the entered share stays as it was.
    ASSERT_EQ(state_.CompositionList.size(), 1u);
    EXPECT_EQ(state_.CompositionList[0].itemText, "A= 12  Z= 6  W= 1.000000");
    EXPECT_EQ(state_.CompositionList[0].W, 1.0f);
    EXPECT_EQ(window_.selection, 0);
    EXPECT_EQ(window_.totalComponents, "1");
    EXPECT_EQ(window_.currentComponent, "1");
    // After a completed run the status bar shows the command without its output option.
    EXPECT_EQ(window_.statusTexts, std::vector<std::string>{"kelmo -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26"});
    ASSERT_EQ(window_.range.Count(), 2u);
    EXPECT_EQ(window_.range.Points()[0].x, 0.5);
    EXPECT_EQ(window_.dedx.Points()[1].y, 3.0);
}

TEST_F(CalculatorRun, TheUsersTextsAreSplitAtRunsOfBlanks) {
    Run({"4  ", "10", "2", " 2.26"});
    EXPECT_EQ(fake_.RecordedArguments(),
              (std::vector<std::string>{"-a", "4", "-e", "10", "-z", "2", "-c", "12,6,1.000000", "-d", "2.26", "-o",
                                        tempDir_ + "/kelmo.out"}));
}

TEST_F(CalculatorRun, ASecondRunReplacesThePointsOfTheFirst) {
    fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n2 4 6\n");
    Run();
    fake_.Behave(FakeBehaviour::WriteResult, "7 8 9\n");
    Run();
    ASSERT_EQ(window_.range.Count(), 1u);
    EXPECT_EQ(window_.range.Points()[0].x, 7.0);
    EXPECT_EQ(window_.dedx.Count(), 1u);
}

TEST_F(CalculatorRun, ARefusedRequestStartsNothingButStillNormalisesTheList) {
    Run({"0", "10", "2", "0"});
    EXPECT_FALSE(fake_.WasStarted());
    EXPECT_EQ(window_.items, std::vector<std::string>{"A= 12  Z= 6  W= 1.000000"});
    EXPECT_EQ(window_.selection, -1);
    EXPECT_EQ(window_.statusTexts.back(), "Wrong density of target!");
}

// A failed calculator must leave the points and the result file of the previous run as they were,
// and say what happened.
struct FailureCase {
    FakeBehaviour behaviour;
    std::string status;
};

TEST_F(CalculatorRun, AFailedRunKeepsThePreviousResultAndSaysWhy) {
    const FailureCase cases[] = {
        {FakeBehaviour::Fail,
         "kelmo failed (exit status 3): kelmo: error: -d needs a density in g/cm3, got ''; the charts keep the "
         "previous result."},
        {FakeBehaviour::Crash, "kelmo crashed; the charts keep the previous result."},
        {FakeBehaviour::Silent, "kelmo ended without writing its result file; the charts keep the previous result."},
    };
    for (const FailureCase& c : cases) {
        fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n");
        Run();
        const auto rangeRevision = window_.range.Revision();
        const auto dedxRevision = window_.dedx.Revision();

        fake_.Behave(c.behaviour);
        Run();
        EXPECT_EQ(window_.statusTexts.back(), c.status);
        EXPECT_EQ(window_.range.Revision(), rangeRevision) << c.status;
        EXPECT_EQ(window_.dedx.Revision(), dedxRevision) << c.status;
        EXPECT_EQ(testsupport::FileText(tempDir_ + "/kelmo.out"), "1 2 3\n")
            << "the previous result file is back: " << c.status;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tempDir_ + "/kelmo.out.previous")));
    }
}

TEST_F(CalculatorRun, AStaleResultIsNeverDrawnAsNew) {
    // A result file left by someone else before our first run: a silent calculator must not draw it.
    std::ofstream(tempDir_ + "/kelmo.out") << "5 5 5\n";
    fake_.Behave(FakeBehaviour::Silent);
    Run();
    EXPECT_TRUE(window_.range.Empty());
    EXPECT_EQ(window_.statusTexts.back(),
              "kelmo ended without writing its result file; the charts keep the previous result.");
}

TEST_F(CalculatorRun, NoCalculatorToStart) {
    fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n");
    Run();
    QTemporaryDir emptyPath;
    EnvironmentGuard path("PATH", emptyPath.path().toStdString());
    const calc::CalculatorLauncher nowhere(emptyPath.path().toStdString());
    calc::RunCalculation(state_, {"4", "10", "2", "2.26"}, window_, nowhere);
    EXPECT_EQ(window_.statusTexts.back(), "Impossible to run kelmo...");
    EXPECT_EQ(window_.range.Count(), 1u) << "the charts keep the points of the previous run";
}

TEST_F(CalculatorRun, AnEmptyResultIsReportedNotShownAsSuccess) {
    fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n");
    Run();
    fake_.Behave(FakeBehaviour::WriteResult, "\n\n");
    Run();
    EXPECT_TRUE(window_.range.Empty()) << "the charts show what the new result file holds";
    EXPECT_EQ(window_.statusTexts.back(), "kelmo's result file holds no points.");
}

TEST_F(CalculatorRun, MalformedLinesAreCountedInTheStatusBar) {
    fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n4 5\n\nbad\n6 7 8\n");
    Run();
    EXPECT_EQ(window_.range.Count(), 2u);
    EXPECT_EQ(window_.statusTexts.back(), "Skipped 2 lines of the result file that did not begin with three numbers.");
}

TEST_F(CalculatorRun, AResultFileThatCannotBeReadToItsEndIsReportedAndNotDrawn) {
    fake_.Behave(FakeBehaviour::WriteResult, "1 2 3\n");
    Run();
    ASSERT_EQ(window_.range.Count(), 1u);

    // kelmo leaves a regular file that fails when it is read: the memory of the reading process, whose
    // first page is never mapped.
    fake_.Behave("ln -s /proc/self/mem \"$output\"");
    Run();
    EXPECT_EQ(window_.statusTexts.back(), "The result file " + tempDir_ +
                                              "/kelmo.out could not be read completely (Input/output error); "
                                              "nothing is drawn. Run kelmo again.");
    EXPECT_TRUE(window_.range.Empty());
    EXPECT_TRUE(window_.dedx.Empty());
}

// The window learns that a run's result replaced the points of the series (the Tools menu keeps curves and
// refreshes its layer table there), as the last thing the run does, and only when that happened.
TEST_F(CalculatorRun, TheWindowIsToldLastWhenAResultReplacedThePoints) {
    struct Case {
        const char* what;
        std::function<void(FakeKelmo&)> behave;
        calc::RequestFields fields;
        std::vector<std::string> lastEffects;  // empty: the window is never told
    };
    const calc::RequestFields valid{"4", "10", "2", "2.26"};
    const std::string command = "status kelmo -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26";
    const Case cases[] = {
        {"a whole result",
         [](FakeKelmo& f) { f.Behave(FakeBehaviour::WriteResult, "1 2 3\n0.5 1 4\n"); },
         valid,
         {command, "result read 2"}},
        {"a result with a skipped line",
         [](FakeKelmo& f) { f.Behave(FakeBehaviour::WriteResult, "1 2 3\nbad\n"); },
         valid,
         {"status Skipped 1 line of the result file that did not begin with three numbers.", "result read 1"}},
        {"a result without points",
         [](FakeKelmo& f) { f.Behave(FakeBehaviour::WriteResult, "\n"); },
         valid,
         {"status kelmo's result file holds no points.", "result read 0"}},
        {"a result that cannot be read to its end",
         [](FakeKelmo& f) { f.Behave("ln -s /proc/self/mem \"$output\""); },
         valid,
         {"status The result file " + tempDir_ +
              "/kelmo.out could not be read completely (Input/output error); nothing is drawn. Run kelmo again.",
          "result read 0"}},
        {"a failing kelmo", [](FakeKelmo& f) { f.Behave(FakeBehaviour::Fail); }, valid, {}},
        {"a crashing kelmo", [](FakeKelmo& f) { f.Behave(FakeBehaviour::Crash); }, valid, {}},
        {"a kelmo that writes nothing", [](FakeKelmo& f) { f.Behave(FakeBehaviour::Silent); }, valid, {}},
        {"a refused request",
         [](FakeKelmo& f) { f.Behave(FakeBehaviour::WriteResult, "1 2 3\n"); },
         {"4", "10", "2", "0"},
         {}},
    };
    for (const Case& c : cases) {
        c.behave(fake_);
        window_.effects.clear();
        Run(c.fields);
        const auto told = std::count_if(window_.effects.begin(), window_.effects.end(),
                                        [](const std::string& effect) { return effect.starts_with("result read"); });
        if (c.lastEffects.empty()) {
            EXPECT_EQ(told, 0) << c.what;
        } else {
            EXPECT_EQ(told, 1) << c.what;
            ASSERT_GE(window_.effects.size(), c.lastEffects.size()) << c.what;
            EXPECT_EQ(std::vector<std::string>(window_.effects.end() - static_cast<long>(c.lastEffects.size()),
                                               window_.effects.end()),
                      c.lastEffects)
                << c.what;
        }
    }
}

class CalculatorRunWithoutTemp : public ::testing::TestWithParam<std::optional<std::string>> {};

TEST_P(CalculatorRunWithoutTemp, WritesIntoAPrivateDirectoryThatGoesAwayAtTheEnd) {
    EnvironmentGuard temp("TEMP", GetParam());
    FakeKelmo fake;
    const calc::CalculatorLauncher launcher(fake.ProgramDirectory());
    RecordingWindow window;
    QString privateDirectory;
    {
        calc::ModuleState state;
        state.ReadTempDir();
        EXPECT_EQ(state.TempDir, "");
        state.CompositionArgs.clear();
        calc::RunCalculation(state, {"1", "5", "1", "1"}, window, launcher);
        const std::vector<std::string> arguments = fake.RecordedArguments();
        ASSERT_GE(arguments.size(), 2u);
        const QFileInfo result(QString::fromStdString(arguments.back()));
        EXPECT_EQ(result.fileName(), "kelmo.out");
        EXPECT_NE(result.absolutePath(), "/") << "never the root directory";
        EXPECT_TRUE(result.exists());
        EXPECT_EQ(window.range.Count(), 1u);

        privateDirectory = result.absolutePath();
        struct stat info {};
        ASSERT_EQ(stat(privateDirectory.toLocal8Bit().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "only the user may read the result";
    }
    EXPECT_FALSE(QFileInfo::exists(privateDirectory)) << "the private directory is removed at the end";
}

INSTANTIATE_TEST_SUITE_P(UnsetOrEmpty, CalculatorRunWithoutTemp,
                         ::testing::Values(std::optional<std::string>{}, std::optional<std::string>{""}));

TEST(CalculatorArguments, SplitsTheCommandButKeepsTheResultPathWhole) {
    EXPECT_EQ(calc::CalculatorArguments("kelmo  -a 4 -e\t10 -z  - c 1,1,1.000 -d ", "/t m p/kelmo.out"),
              (std::vector<std::string>{"kelmo", "-a", "4", "-e", "10", "-z", "-", "c", "1,1,1.000", "-d", "-o",
                                        "/t m p/kelmo.out"}));
}

TEST(CalculatorLauncher, LooksBesideTheProgramBeforePath) {
    FakeKelmo beside;
    FakeKelmo onPath;
    EnvironmentGuard path("PATH", onPath.ProgramDirectory());
    EXPECT_EQ(calc::CalculatorLauncher(beside.ProgramDirectory()).FindProgram("kelmo"),
              beside.ProgramDirectory() + "/kelmo");
    QTemporaryDir empty;
    EXPECT_EQ(calc::CalculatorLauncher(empty.path().toStdString()).FindProgram("kelmo"),
              onPath.ProgramDirectory() + "/kelmo");
}

}  // namespace

namespace {

TEST(CalculatorLauncher, ByDefaultLooksBesideTheRunningExecutable) {
    QTemporaryDir emptyPath;
    EnvironmentGuard path("PATH", emptyPath.path().toStdString());
    const std::string self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    EXPECT_EQ(calc::CalculatorLauncher().FindProgram(self), QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace
