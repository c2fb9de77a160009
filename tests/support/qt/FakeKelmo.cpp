#include "testsupport/FakeKelmo.h"

#include <QFile>
#include <sstream>
#include <stdexcept>

#include "testsupport/FileText.h"

namespace testsupport {

namespace {

// Beside the program: "arguments" (one per line) and "output" (the path after -o) log the last start;
// "behaviour" is the script piece it runs, "result" the text that WriteResult copies.
constexpr const char* kProgram = R"(#!/bin/sh
here=${0%/*}
: > "$here/arguments"
for argument in "$@"; do printf '%s\n' "$argument" >> "$here/arguments"; done
output=
while [ $# -gt 0 ]; do
  if [ "$1" = "-o" ] && [ $# -gt 1 ]; then output=$2; shift; fi
  shift
done
printf '%s' "$output" > "$here/output"
. "$here/behaviour"
)";

const char* ScriptOf(FakeBehaviour behaviour) {
    switch (behaviour) {
        case FakeBehaviour::WriteResult:
            return "cat \"$here/result\" > \"$output\"";
        case FakeBehaviour::Fail:
            return "echo \"kelmo: error: -d needs a density in g/cm3, got ''\" >&2; echo 'second line' >&2; exit 3";
        case FakeBehaviour::Crash:
            return "printf '1 2' > \"$output\"; kill -SEGV $$";
        case FakeBehaviour::Silent:
            break;
    }
    return "exit 0";
}

}  // namespace

FakeKelmo::FakeKelmo() {
    if (!directory_.isValid()) {
        throw std::runtime_error("the fake kelmo has no folder: " + directory_.errorString().toStdString());
    }
    WriteText(PathOf("kelmo"), kProgram);
    QFile::setPermissions(QString::fromStdString(PathOf("kelmo")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Behave(FakeBehaviour::WriteResult, "1 2 3\n");
}

std::string FakeKelmo::ProgramDirectory() const {
    return directory_.path().toStdString();
}

std::string FakeKelmo::PathOf(const char* name) const {
    return directory_.filePath(name).toStdString();
}

void FakeKelmo::Behave(FakeBehaviour behaviour, const std::string& resultText) {
    WriteText(PathOf("result"), resultText);
    Behave(std::string(ScriptOf(behaviour)));
}

void FakeKelmo::Behave(const std::string& script) {
    WriteText(PathOf("behaviour"), script + "\n");
}

std::vector<std::string> FakeKelmo::RecordedArguments() const {
    std::vector<std::string> arguments;
    std::istringstream log(ReadFileText(PathOf("arguments")).value_or(""));
    for (std::string line; std::getline(log, line);) arguments.push_back(line);
    return arguments;
}

std::string FakeKelmo::RecordedOutput() const {
    return ReadFileText(PathOf("output")).value_or("");
}

bool FakeKelmo::WasStarted() const {
    return QFile::exists(QString::fromStdString(PathOf("arguments")));
}

void FakeKelmo::ForgetStarts() {
    QFile::remove(QString::fromStdString(PathOf("arguments")));
    QFile::remove(QString::fromStdString(PathOf("output")));
}

}  // namespace testsupport
