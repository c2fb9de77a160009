#pragma once
// The Run command: normalise the composition, check the request, start the calculator, wait for it
// and draw its result. Also the copy (File/Save) and the removal of the result file at close.

#include <string>
#include <string_view>

#include "CommandLine.h"
#include "RunWindow.h"

namespace calc {

class CalculatorLauncher;
class ModuleState;

// The whole Run command on the current fields.
void RunCalculation(ModuleState& state, const RequestFields& fields, RunWindow& window,
                    const CalculatorLauncher& launcher);

inline constexpr std::string_view kNothingToSave = "Nothing to save yet: run kelmo first.";

struct SaveOutcome {
    bool saved = false;
    std::string statusText;  // "Saved to <destination>.", or what kept the copy from being made
};

// Copies the result file of this program's last successful run to destination, replacing an existing
// file only once the copy is complete. A result file that this program did not write (left in TEMP by
// an earlier program, or replaced by another one since) is not copied.
SaveOutcome SaveResultCopy(ModuleState& state, const std::string& destination);

// Removes the result file at the close of the main window, if it is still the one this program's run
// made; a file that another program put there is left alone. Failure is of no consequence.
void DeleteResultFile(ModuleState& state);

}  // namespace calc
