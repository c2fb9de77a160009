#include "CalculatorRun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "CalculatorProcess.h"
#include "Composition.h"
#include "FileStamp.h"
#include "ModuleState.h"
#include "Numbers.h"
#include "ResultFileReader.h"

namespace calc {

namespace {

namespace fs = std::filesystem;

// While the calculator runs, the previous result waits beside the result file, so that a run that fails
// leaves the previous result in place (still drawn, still saved) and never shows a stale file as new.
fs::path PreviousResultPath(const std::string& resultFile) {
    return fs::path(resultFile + ".previous");
}

void SetPreviousResultAside(const std::string& resultFile) {
    std::error_code error;
    if (fs::exists(resultFile, error)) fs::rename(resultFile, PreviousResultPath(resultFile), error);
}

void RestorePreviousResult(const std::string& resultFile) {
    std::error_code error;
    fs::remove(resultFile, error);  // whatever a failed calculator left behind
    if (fs::exists(PreviousResultPath(resultFile), error)) {
        fs::rename(PreviousResultPath(resultFile), resultFile, error);
    }
}

void DropPreviousResult(const std::string& resultFile) {
    std::error_code error;
    fs::remove(PreviousResultPath(resultFile), error);
}

// The file at the result path is this program's own result: the one its last successful run left.
bool IsOwnResult(const ModuleState& state, const std::string& resultFile) {
    return state.OwnResultStamp.has_value() && StampOf(resultFile) == state.OwnResultStamp;
}

// Why an existing file cannot be replaced, in the system's words ("Read-only file system", "Permission
// denied"); Qt only says that it is not writable. Qt's text where the system gives no reason.
std::string ReasonNotWritable(const std::string& path, const std::string& qtReason) {
#if defined(Q_OS_UNIX)
    std::error_code error;
    if (fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0) {
        return std::error_code(errno, std::generic_category()).message();
    }
#endif
    return qtReason;
}

std::string FailureMessage(const CalculatorOutcome& outcome) {
    std::string message;
    if (outcome.kind == CalculatorOutcome::Kind::Crashed) {
        message = "kelmo crashed";
    } else {
        message = "kelmo failed (exit status " + FormatDecimal(outcome.exitCode) + ")";
    }
    if (!outcome.firstErrorLine.empty()) message += ": " + outcome.firstErrorLine;
    return message + "; the charts keep the previous result.";
}

std::string SkippedLinesMessage(std::size_t linesSkipped) {
    return "Skipped " + FormatDecimal(static_cast<std::int64_t>(linesSkipped)) +
           (linesSkipped == 1 ? " line" : " lines") + " of the result file that did not begin with three numbers.";
}

// Runs the calculator with the window showing that a run is on, until it ends, also by an exception.
CalculatorOutcome RunShown(const CalculatorLauncher& launcher, const std::string& commandLine,
                           const std::string& resultFile, RunWindow& window) {
    struct ShownWhileRunning {
        RunWindow& window;
        explicit ShownWhileRunning(RunWindow& shown) : window(shown) { window.CalculatorStarted(); }
        ~ShownWhileRunning() { window.CalculatorEnded(); }
        ShownWhileRunning(const ShownWhileRunning&) = delete;
        ShownWhileRunning& operator=(const ShownWhileRunning&) = delete;
    } shown(window);
    return launcher.Run(commandLine, resultFile);
}

// Starts the calculator for a checked request and draws what it wrote.
void RunCheckedRequest(ModuleState& state, RunWindow& window, const CalculatorLauncher& launcher) {
    const std::string resultFile = state.ResultFile();
    if (resultFile.empty()) {
        window.SetStatusText("No folder for the result file could be made; set TEMP to a writable folder.");
        return;
    }

    // Qt hands arguments to the calculator in UTF-8. A TEMP whose name is not valid UTF-8 would reach
    // kelmo as another path, so kelmo would write where nobody looks; refuse it before anything starts.
    if (QString::fromStdString(resultFile).toStdString() != resultFile) {
        window.SetStatusText(
            "The folder in TEMP has a name that is not valid UTF-8 and cannot be passed to kelmo; "
            "set TEMP to another folder.");
        return;
    }

    SetPreviousResultAside(resultFile);
    const CalculatorOutcome outcome = RunShown(launcher, state.CommandLine, resultFile, window);
    if (outcome.kind == CalculatorOutcome::Kind::NotStarted) {
        RestorePreviousResult(resultFile);
        window.SetStatusText(std::string(kCannotRunKelmo));
        return;
    }
    if (!outcome.Succeeded()) {
        RestorePreviousResult(resultFile);
        window.SetStatusText(FailureMessage(outcome));
        return;
    }
    std::error_code error;
    if (!fs::is_regular_file(resultFile, error)) {
        RestorePreviousResult(resultFile);
        window.SetStatusText("kelmo ended without writing its result file; the charts keep the previous result.");
        return;
    }
    DropPreviousResult(resultFile);
    state.OwnResultStamp = StampOf(resultFile);

    window.RangeSeries().Clear();
    window.DedxSeries().Clear();
    const ResultReadOutcome read = ReadResultFile(resultFile, window.RangeSeries(), window.DedxSeries());
    if (!read.opened) {
        window.SetStatusText("The result file " + resultFile + " could not be read.");
    } else if (!read.readError.empty()) {
        // The lines before the error would look like a whole table that ends early: draw none of them.
        window.RangeSeries().Clear();
        window.DedxSeries().Clear();
        window.SetStatusText("The result file " + resultFile + " could not be read completely (" + read.readError +
                             "); nothing is drawn. Run kelmo again.");
    } else if (read.linesSkipped > 0) {
        window.SetStatusText(SkippedLinesMessage(read.linesSkipped));
    } else if (read.pointsAdded == 0) {
        // kelmo said it succeeded but gave nothing to draw: say so rather than show empty charts silently.
        window.SetStatusText("kelmo's result file holds no points.");
    }
    window.ResultRead();
}

}  // namespace

void RunCalculation(ModuleState& state, const RequestFields& fields, RunWindow& window,
                    const CalculatorLauncher& launcher) {
    NormalisedComposition normalised = NormaliseComposition(state.CompositionList);
    state.CompositionArgs = std::move(normalised.compositionArgs);
    SetNormalisedLines(state.CompositionList, normalised.itemTexts);
    window.ShowComposition(state.CompositionList);

    if (ApplyRequestCheck(state, fields, window)) RunCheckedRequest(state, window, launcher);
}

namespace {

// Why the result in view can no longer be saved: after a run of this program, another program (a second
// gui-kelmo on the same TEMP, or a user) removed or replaced the result file.
std::string LostResultMessage(const std::string& resultFile) {
    std::error_code error;
    const std::string what = fs::exists(resultFile, error) ? "was replaced by another program (another gui-kelmo "
                                                             "on the same TEMP?)"
                                                           : "was removed by another program";
    return "The result file " + resultFile + " " + what +
           " since the last run, so the result in view cannot be saved; run kelmo again, then save.";
}

}  // namespace

SaveOutcome SaveResultCopy(ModuleState& state, const std::string& destination) {
    const std::string resultFile = state.ResultFile();
    if (resultFile.empty() || !state.OwnResultStamp) return {false, std::string(kNothingToSave)};
    if (!IsOwnResult(state, resultFile)) return {false, LostResultMessage(resultFile)};
    const auto couldNotSave = [&destination](const std::string& reason) {
        return SaveOutcome{false, "Could not save " + destination + ": " + reason};
    };

    // Saved onto the result file itself (or a link to it): the copy is there already, and replacing the
    // file would make it look like another program's.
    std::error_code error;
    if (fs::equivalent(resultFile, destination, error)) return {true, "Saved to " + destination + "."};

    QFile source(QString::fromStdString(resultFile));
    if (!source.open(QIODevice::ReadOnly)) {
        return {false, "The result file could not be read: " + source.errorString().toStdString()};
    }

    // The copy goes into a temporary file beside the destination and replaces it only once complete.
    const QString target = QString::fromStdString(destination);
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly)) {
        return couldNotSave(ReasonNotWritable(destination, copy.errorString().toStdString()));
    }
    std::array<char, 1 << 16> block{};
    qint64 got = 0;
    while ((got = source.read(block.data(), block.size())) > 0) {
        if (copy.write(block.data(), got) != got) break;
    }
    if (got < 0) {
        copy.cancelWriting();
        return {false, "The result file could not be read: " + source.errorString().toStdString()};
    }
    if (!copy.commit()) return couldNotSave(copy.errorString().toStdString());
    return {true, "Saved to " + destination + "."};
}

void DeleteResultFile(ModuleState& state) {
    const std::string resultFile = state.ResultFile();
    if (resultFile.empty()) return;
    if (IsOwnResult(state, resultFile)) {
        std::error_code error;
        fs::remove(resultFile, error);
    }
    state.OwnResultStamp.reset();
    DropPreviousResult(resultFile);
}

}  // namespace calc
