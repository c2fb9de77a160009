#pragma once
// A stand-in for kelmo, written by the tests into a folder of its own. Every start logs its arguments
// and the result path after -o, then does what the test last asked of it: one of the named behaviours,
// or any piece of shell script.

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace testsupport {

enum class FakeBehaviour {
    WriteResult,  // writes the chosen result text to the path after -o, exits 0
    Fail,         // "kelmo: error: -d needs a density in g/cm3, got ''" and a second line on the error
                  // output, exit status 3, writes nothing
    Crash,        // writes half a line ("1 2") to the path after -o, then kills itself with SIGSEGV
    Silent,       // exits 0 and writes nothing
};

class FakeKelmo {
public:
    // Starts as WriteResult with the result "1 2 3\n". Throws std::runtime_error when its folder
    // cannot be made.
    FakeKelmo();
    FakeKelmo(const FakeKelmo&) = delete;
    FakeKelmo& operator=(const FakeKelmo&) = delete;

    // The folder that holds the program "kelmo"; give it to a calc::CalculatorLauncher.
    std::string ProgramDirectory() const;

    // A named behaviour for the following starts; resultText is what WriteResult writes, byte for byte.
    void Behave(FakeBehaviour behaviour, const std::string& resultText = {});
    // A piece of shell script (/bin/sh) for the following starts, run after the log is written; it sees
    // the result path as $output, and its exit status is kelmo's.
    void Behave(const std::string& script);

    // The arguments of the last start without the program name, one entry per line of the log;
    // empty when it was not started.
    std::vector<std::string> RecordedArguments() const;
    // The path after -o of the last start, exactly as given; empty when it was not started.
    std::string RecordedOutput() const;
    bool WasStarted() const;
    // Forgets the last start, so that WasStarted and the logs tell about the next one only.
    void ForgetStarts();

private:
    std::string PathOf(const char* name) const;

    QTemporaryDir directory_;
};

}  // namespace testsupport
