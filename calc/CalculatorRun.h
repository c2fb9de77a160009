#pragma once
// The Run command: normalise the composition, check the request, start the calculator, wait for it
// and draw its result. Also the copy (File/Save) and the removal of the result file at close.

#include <optional>
#include <string>

#include "CommandLine.h"
#include "RunWindow.h"

namespace calc {

class CalculatorLauncher;
class ModuleState;

// The whole Run command on the current fields.
void RunCalculation(ModuleState& state, const RequestFields& fields, RunWindow& window,
                    const CalculatorLauncher& launcher);

// Copies the result file to destination, replacing an existing file only once the copy is complete.
// Gives a message for the status bar when nothing was saved, nothing when the copy succeeded.
std::optional<std::string> SaveResultCopy(ModuleState& state, const std::string& destination);

// Removes the result file (at the close of the main window). Failure is of no consequence.
void DeleteResultFile(ModuleState& state);

}  // namespace calc
