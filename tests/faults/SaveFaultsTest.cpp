// File/Save when it cannot be done: nothing to save, a folder that takes no file, a read-only file
// system, a copy that breaks off half way, a result file that someone else removed or wrote. The file at
// the chosen path is replaced only by a complete copy, the result file itself is never harmed, and the
// status bar says what went wrong.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <optional>

#include "FrontEnd.h"

namespace faults {
namespace {

std::string ManyLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + " 3.5\n";
    return text;
}

bool StartsWith(const std::string& message, const std::string& start) {
    return message.rfind(start, 0) == 0;
}

class SaveFaults : public ::testing::Test {
protected:
    SaveFaults() : base_(root_.path().toStdString()), temp_(base_ + "/temp"), saveDir_(base_ + "/save") {
        QDir().mkpath(QString::fromStdString(temp_));
        QDir().mkpath(QString::fromStdString(saveDir_));
    }

    // A front end with a good result drawn.
    std::unique_ptr<FrontEnd> AfterARun(const std::string& result) {
        auto frontEnd = std::make_unique<FrontEnd>(temp_, kelmo_.ProgramDirectory());
        kelmo_.Behave(FakeBehaviour::WriteResult, result);
        frontEnd->Run();
        EXPECT_EQ(frontEnd->LastStatus(), FrontEnd::CommandStatus());
        return frontEnd;
    }

    QTemporaryDir root_;
    std::string base_;
    std::string temp_;
    std::string saveDir_;
    FakeKelmo kelmo_;
};

struct UnwritableTarget {
    std::string what;
    std::string destination;
    std::string listedFolder;  // its listing must not change; empty when it cannot be listed
};

TEST_F(SaveFaults, AFolderThatTakesNoFileGivesAMessageAndHarmsNothing) {
    const std::string plainFile = saveDir_ + "/plain file";
    WriteText(plainFile, "the user's own file\n");
    const std::string locked = saveDir_ + "/locked";
    QDir().mkpath(QString::fromStdString(locked));
    WriteText(locked + "/saved.dat", "an earlier copy\n");
    QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner | QFile::ExeOwner);
    const std::string procVersion = FileText("/proc/version");

    std::vector<UnwritableTarget> cases = {
        {"a folder that does not exist", saveDir_ + "/missing/saved.dat", saveDir_},
        {"a folder under a regular file", plainFile + "/saved.dat", saveDir_},
        // No one, root included, may create a file in /proc; /proc/version stands for an existing file there.
        {"/proc", "/proc/saved.dat", ""},
        {"an existing file in /proc", "/proc/version", ""},
    };
    // Permission bits do not stop root; for root, /proc above stands in for a read-only folder.
    if (geteuid() != 0) cases.push_back({"a folder without write permission", locked + "/saved.dat", locked});

    auto frontEnd = AfterARun("1 2 3\n");
    const auto rangeRevision = frontEnd->window.range.Revision();
    for (const UnwritableTarget& c : cases) {
        const std::set<std::string> before = c.listedFolder.empty() ? std::set<std::string>{} : Listing(c.listedFolder);
        const std::string message = frontEnd->Save(c.destination);
        EXPECT_TRUE(StartsWith(message, "Could not save " + c.destination + ": ")) << c.what << ": " << message;
        if (!c.listedFolder.empty()) {
            EXPECT_EQ(Listing(c.listedFolder), before) << c.what;
        }
        EXPECT_EQ(FileText(plainFile), "the user's own file\n") << c.what;
        EXPECT_EQ(FileText(locked + "/saved.dat"), "an earlier copy\n") << c.what;
        EXPECT_EQ(FileText("/proc/version"), procVersion) << c.what;
        EXPECT_EQ(FileText(temp_ + "/kelmo.out"), "1 2 3\n") << c.what << ": the result file was harmed";
        EXPECT_EQ(Listing(temp_), std::set<std::string>{"kelmo.out"}) << c.what;
        EXPECT_EQ(frontEnd->window.range.Revision(), rangeRevision) << c.what;
    }
    QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A good target still takes the copy afterwards.
    EXPECT_EQ(frontEnd->Save(saveDir_ + "/saved.dat"), FrontEnd::SavedTo(saveDir_ + "/saved.dat"));
    EXPECT_EQ(FileText(saveDir_ + "/saved.dat"), "1 2 3\n");
}

// Files this process writes may not grow beyond a limit; writing past it fails with EFBIG (even for
// root), which makes a copy break off half way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        const rlimit limited{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SaveFaults, ACopyThatBreaksOffLeavesTheExistingFileWhole) {
    const std::string result = ManyLines(20000);  // about 300 KB
    auto frontEnd = AfterARun(result);
    const std::string target = saveDir_ + "/saved.dat";
    WriteText(target, "the copy saved yesterday\n");

    std::string message;
    {
        const FileSizeLimit limit(64 * 1024);
        message = frontEnd->Save(target);
    }
    EXPECT_TRUE(StartsWith(message, "Could not save " + target + ": ")) << message;
    EXPECT_EQ(FileText(target), "the copy saved yesterday\n") << "a broken copy replaced the file";
    EXPECT_EQ(Listing(saveDir_), std::set<std::string>{"saved.dat"}) << "the broken copy was left behind";
    EXPECT_EQ(FileText(temp_ + "/kelmo.out"), result);

    // Once the copy can be made it replaces the file, whole.
    EXPECT_EQ(frontEnd->Save(target), FrontEnd::SavedTo(target));
    EXPECT_EQ(FileText(target), result);
    EXPECT_EQ(Listing(saveDir_), std::set<std::string>{"saved.dat"});
}

TEST_F(SaveFaults, SavingOntoTheResultFileItselfKeepsIt) {
    auto frontEnd = AfterARun("1 2 3\n4 5 6\n");
    EXPECT_EQ(frontEnd->Save(temp_ + "/kelmo.out"), FrontEnd::SavedTo(temp_ + "/kelmo.out"));
    EXPECT_EQ(FileText(temp_ + "/kelmo.out"), "1 2 3\n4 5 6\n");
    EXPECT_EQ(Listing(temp_), std::set<std::string>{"kelmo.out"});
    // It is still this program's result: saved elsewhere, and deleted at the close.
    EXPECT_EQ(frontEnd->Save(saveDir_ + "/saved.dat"), FrontEnd::SavedTo(saveDir_ + "/saved.dat"));
    calc::DeleteResultFile(frontEnd->state);
    EXPECT_EQ(Listing(temp_), std::set<std::string>{});
}

TEST_F(SaveFaults, WithoutAResultNothingIsSavedAndTheTargetIsLeftAlone) {
    const std::string target = saveDir_ + "/saved.dat";
    WriteText(target, "the copy saved yesterday\n");
    FrontEnd frontEnd(temp_, kelmo_.ProgramDirectory());

    // Before any run.
    EXPECT_EQ(frontEnd.Save(target), "Nothing to save yet: run kelmo first.");
    EXPECT_EQ(frontEnd.Save(saveDir_ + "/new.dat"), "Nothing to save yet: run kelmo first.");
    // After a first run whose kelmo crashed half way through its result: that half is no result.
    kelmo_.Behave("printf '1 2' > \"$output\"; kill -SEGV $$");
    frontEnd.Run();
    ASSERT_EQ(frontEnd.LastStatus(), "kelmo crashed; the charts keep the previous result.");
    EXPECT_EQ(frontEnd.Save(target), "Nothing to save yet: run kelmo first.");

    EXPECT_EQ(FileText(target), "the copy saved yesterday\n");
    EXPECT_EQ(Listing(saveDir_), std::set<std::string>{"saved.dat"});
    EXPECT_EQ(Listing(temp_), std::set<std::string>{});
}

std::string ReplacedMessage(const std::string& temp) {
    return "The result file " + temp +
           "/kelmo.out was replaced by another program (another gui-kelmo on the same TEMP?) since the last run, "
           "so the result in view cannot be saved; run kelmo again, then save.";
}

TEST_F(SaveFaults, AResultFileRemovedBySomeoneElseBeforeSave) {
    auto frontEnd = AfterARun("1 2 3\n4 5 6\n");
    const std::string target = saveDir_ + "/saved.dat";
    WriteText(target, "the copy saved yesterday\n");

    ASSERT_TRUE(QFile::remove(QString::fromStdString(temp_ + "/kelmo.out")));
    EXPECT_EQ(frontEnd->Save(target), "The result file " + temp_ +
                                          "/kelmo.out was removed by another program since the last run, so the "
                                          "result in view cannot be saved; run kelmo again, then save.");
    EXPECT_EQ(FileText(target), "the copy saved yesterday\n");
    EXPECT_EQ(frontEnd->window.range.Count(), 2u) << "the charts keep what they show";

    // Replaced by a folder of the same name: that is no result of this program, and it is not copied.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(temp_ + "/kelmo.out")));
    EXPECT_EQ(frontEnd->Save(target), ReplacedMessage(temp_));
    EXPECT_EQ(FileText(target), "the copy saved yesterday\n");
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(temp_ + "/kelmo.out")));

    // The next run and save work as usual.
    kelmo_.Behave(FakeBehaviour::WriteResult, "7 8 9\n");
    frontEnd->Run();
    EXPECT_EQ(frontEnd->LastStatus(), FrontEnd::CommandStatus());
    EXPECT_EQ(frontEnd->Save(target), FrontEnd::SavedTo(target));
    EXPECT_EQ(FileText(target), "7 8 9\n");
    EXPECT_EQ(Listing(saveDir_), std::set<std::string>{"saved.dat"});
    EXPECT_EQ(Listing(temp_), std::set<std::string>{"kelmo.out"});
}

// Another program's kelmo.out at the result path: one left in TEMP before this program started, or one
// that a second gui-kelmo on the same TEMP wrote after this program's run. File/Save does not pass it off
// as this program's result, and closing this program does not delete it.
TEST_F(SaveFaults, AResultFileThatThisProgramDidNotWriteIsNeitherSavedNorDeleted) {
    const std::string resultFile = temp_ + "/kelmo.out";
    const std::string target = saveDir_ + "/saved.dat";

    {
        SCOPED_TRACE("left in TEMP before the start");
        WriteText(resultFile, "an old result\n");
        FrontEnd frontEnd(temp_, kelmo_.ProgramDirectory());
        EXPECT_EQ(frontEnd.Save(target), "Nothing to save yet: run kelmo first.");
        EXPECT_FALSE(Exists(target));
        calc::DeleteResultFile(frontEnd.state);
        EXPECT_EQ(FileText(resultFile), "an old result\n");
        ASSERT_TRUE(QFile::remove(QString::fromStdString(resultFile)));
    }
    {
        SCOPED_TRACE("written by a second instance after this program's run");
        auto first = AfterARun("1 2 3\n");
        FrontEnd second(temp_, kelmo_.ProgramDirectory());
        kelmo_.Behave(FakeBehaviour::WriteResult, "10 20 30\n40 50 60\n");
        second.Run();
        ASSERT_EQ(second.LastStatus(), FrontEnd::CommandStatus());

        // The first program's charts still show its result: it says why that cannot be saved any more.
        EXPECT_EQ(first->Save(target), ReplacedMessage(temp_));
        EXPECT_FALSE(Exists(target));
        calc::DeleteResultFile(first->state);
        EXPECT_EQ(FileText(resultFile), "10 20 30\n40 50 60\n") << "the first program deleted the second's result";
        // The second program's own result is saved and deleted as usual.
        EXPECT_EQ(second.Save(target), FrontEnd::SavedTo(target));
        EXPECT_EQ(FileText(target), "10 20 30\n40 50 60\n");
        calc::DeleteResultFile(second.state);
        EXPECT_FALSE(Exists(resultFile));
    }
}

// Runs `action` in a child process with a mount namespace of its own, in which `folder` is a small file
// system that holds the file "existing.dat" and is then made read-only; gives what the child wrote to
// its output. Nothing when this process may not make a mount namespace (not root, or in a container
// that forbids it).
std::optional<std::string> InReadOnlyFileSystem(const std::string& folder, const std::function<std::string()>& action) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const auto answer = [&](const std::string& text) {
            std::string rest = text;
            while (!rest.empty()) {
                const ssize_t written = write(pipeEnds[1], rest.data(), rest.size());
                if (written <= 0) break;
                rest.erase(0, static_cast<std::size_t>(written));
            }
            _exit(0);
        };
        const bool mounted = unshare(CLONE_NEWNS) == 0 &&
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted) answer("no mount namespace");
        WriteText(folder + "/existing.dat", "an earlier copy\n");
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            answer("no read-only remount");
        answer("ok\n" + action());
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the child failed";
    if (output.rfind("ok\n", 0) != 0) return std::nullopt;
    return output.substr(3);
}

TEST_F(SaveFaults, ASaveIntoAReadOnlyFileSystemGivesTheSystemsReason) {
    auto frontEnd = AfterARun("1 2 3\n");
    const std::string folder = saveDir_ + "/read-only";
    QDir().mkpath(QString::fromStdString(folder));
    const std::string newFile = folder + "/new.dat";
    const std::string existingFile = folder + "/existing.dat";

    const std::optional<std::string> messages = InReadOnlyFileSystem(folder, [&] {
        return frontEnd->Save(newFile) + "\n" + frontEnd->Save(existingFile) + "\n" + FileText(existingFile);
    });
    if (!messages) GTEST_SKIP() << "this process may not mount a read-only file system of its own";

    EXPECT_EQ(*messages, "Could not save " + newFile + ": Read-only file system\n" + "Could not save " + existingFile +
                             ": Read-only file system\n" + "an earlier copy\n");
    EXPECT_EQ(FileText(temp_ + "/kelmo.out"), "1 2 3\n");
}

}  // namespace
}  // namespace faults
