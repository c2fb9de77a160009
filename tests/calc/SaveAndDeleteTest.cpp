#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>

#include "calc/CalculatorProcess.h"
#include "calc/CalculatorRun.h"
#include "calc/ModuleState.h"
#include "testsupport/EnvironmentGuard.h"
#include "testsupport/FakeKelmo.h"
#include "testsupport/FileText.h"
#include "testsupport/RecordingWindow.h"

namespace {

class SaveResult : public ::testing::Test {
protected:
    SaveResult() : temp_("TEMP", directory_.path().toStdString()), launcher_(fake_.ProgramDirectory()) {
        state_.ReadTempDir();
        calc::AddComponent(state_.CompositionList, "12", "6", "1");
    }

    // A run whose kelmo writes text as its result.
    void RunWithResult(const std::string& text) {
        fake_.Behave(testsupport::FakeBehaviour::WriteResult, text);
        calc::RunCalculation(state_, {"4", "10", "2", "2.26"}, window_, launcher_);
        ASSERT_EQ(window_.statusTexts.back(), "kelmo -a 4 -e 10 -z 2 -c 12,6,1.000000 -d 2.26");
    }
    std::string Target(const char* name) const { return directory_.filePath(name).toStdString(); }
    static calc::SaveOutcome Saved(const std::string& path) { return {true, "Saved to " + path + "."}; }

    QTemporaryDir directory_;
    testsupport::EnvironmentGuard temp_;
    testsupport::FakeKelmo fake_;
    calc::CalculatorLauncher launcher_;
    calc::ModuleState state_;
    testsupport::RecordingWindow window_;
};

void ExpectOutcome(const calc::SaveOutcome& got, const calc::SaveOutcome& expected) {
    EXPECT_EQ(got.saved, expected.saved) << got.statusText;
    EXPECT_EQ(got.statusText, expected.statusText);
}

TEST_F(SaveResult, CopiesTheResultAndReplacesAnExistingFile) {
    RunWithResult("1 2 3\n4 5 6\n");
    std::ofstream(Target("saved.dat")) << "old contents that are longer than the new ones\n";
    ExpectOutcome(calc::SaveResultCopy(state_, Target("saved.dat")), Saved(Target("saved.dat")));
    EXPECT_EQ(testsupport::FileText(Target("saved.dat")), "1 2 3\n4 5 6\n");
    // A name without an extension stays as typed.
    ExpectOutcome(calc::SaveResultCopy(state_, Target("plain")), Saved(Target("plain")));
    EXPECT_EQ(testsupport::FileText(Target("plain")), "1 2 3\n4 5 6\n");
}

TEST_F(SaveResult, BeforeAnyRunSaysThereIsNothingToSave) {
    std::ofstream(Target("saved.dat")) << "keep me\n";
    ExpectOutcome(calc::SaveResultCopy(state_, Target("saved.dat")), {false, "Nothing to save yet: run kelmo first."});
    EXPECT_EQ(testsupport::FileText(Target("saved.dat")), "keep me\n");
}

TEST_F(SaveResult, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
    RunWithResult("1 2 3\n");
    if (geteuid() == 0) {
        // root writes into read-only directories; a full device refuses everyone.
        const calc::SaveOutcome outcome = calc::SaveResultCopy(state_, "/dev/full/saved.dat");
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.statusText.rfind("Could not save /dev/full/saved.dat: ", 0), 0u) << outcome.statusText;
        return;
    }
    const QString locked = directory_.filePath("locked");
    QDir().mkpath(locked);
    const std::string target = (locked + "/saved.dat").toStdString();
    std::ofstream(target) << "keep me\n";
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const calc::SaveOutcome outcome = calc::SaveResultCopy(state_, target);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.statusText.rfind("Could not save " + target + ": ", 0), 0u) << outcome.statusText;
    EXPECT_EQ(testsupport::FileText(target), "keep me\n");
}

TEST_F(SaveResult, DeleteRemovesTheResultFileOfTheRun) {
    RunWithResult("1 2 3\n");
    calc::DeleteResultFile(state_);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(state_.ResultFile())));
    ExpectOutcome(calc::SaveResultCopy(state_, Target("saved.dat")), {false, "Nothing to save yet: run kelmo first."});
    calc::DeleteResultFile(state_);  // a second delete of a missing file is harmless
}

}  // namespace
