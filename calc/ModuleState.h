#pragma once
// The state that the main window's handlers share. One object, made before any window and kept to
// the end of the program.

#include <memory>
#include <optional>
#include <string>

#include "Composition.h"
#include "FileStamp.h"

class QTemporaryDir;

namespace calc {

class ModuleState {
public:
    ModuleState();
    ~ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;

    std::string TempDir;  // TEMP as read when the main window was made
    TCompositionList CompositionList;
    std::string CommandLine = "kelmo";               // the calculator command without its output option
    std::string CompositionArgs = " - c 1,1,1.000";  // replaced whole by every run
    // The result file as this program's last successful run left it; nothing before the first one. Only
    // a file that still carries this stamp is saved by File/Save and deleted at the close.
    std::optional<FileStamp> OwnResultStamp;

    // TempDir takes the value of TEMP unchanged, or empty when TEMP is not set.
    void ReadTempDir();

    // The calculator's result file: TempDir joined with "kelmo.out". When TempDir is empty, a private
    // directory (mode 0700) made for this run of the program and removed with this object.
    // Empty only when that private directory cannot be made.
    std::string ResultFile();

private:
    std::unique_ptr<QTemporaryDir> privateDir_;
};

}  // namespace calc
