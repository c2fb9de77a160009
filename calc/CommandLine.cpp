#include "CommandLine.h"

#include "ModuleState.h"
#include "Numbers.h"
#include "RunWindow.h"

namespace calc {

std::string BuildCommandLine(std::string_view aText, std::string_view eText, std::string_view zText,
                             std::string_view compositionArgs, std::string_view densityText) {
    std::string command = "kelmo -a ";
    command += aText;
    command += " -e ";
    command += eText;
    command += " -z ";
    command += zText;
    command += compositionArgs;  // brings its own leading blank
    command += " -d ";
    command += densityText;
    return command;
}

RequestCheck CheckRequest(std::string_view aText, std::string_view eText, std::string_view zText,
                          std::string_view densityText) {
    const std::int32_t a = ReadInteger(aText);
    const std::int32_t z = ReadInteger(zText);
    const float energy = NarrowToFloat(ReadReal(eText));
    const float density = NarrowToFloat(ReadReal(densityText));
    // The real tests are written so that a value that is not a number fails them.
    return RequestCheck{a > 0 && energy > 0.0f && z >= 0, density > 0.0f};
}

void PreviewCommandLine(ModuleState& state, const RequestFields& fields, RunWindow& window) {
    state.CommandLine =
        BuildCommandLine(fields.aText, fields.eText, fields.zText, state.CompositionArgs, fields.densityText);
    window.SetStatusText(state.CommandLine);
}

bool ApplyRequestCheck(ModuleState& state, const RequestFields& fields, RunWindow& window) {
    const RequestCheck check = CheckRequest(fields.aText, fields.eText, fields.zText, fields.densityText);
    if (check.particleOk && check.densityOk) {
        const int count = window.ComponentCount();
        const int selected = count - 1;  // -1 for an empty list: no selection
        window.SelectComponent(selected);
        window.SetTotalComponents(FormatDecimal(count));
        window.SetCurrentComponent(FormatDecimal(selected + 1));
        state.CommandLine =
            BuildCommandLine(fields.aText, fields.eText, fields.zText, state.CompositionArgs, fields.densityText);
        window.SetStatusText(state.CommandLine);
    }
    // Each message replaces the one before: with both wrong, the density's message stays in view.
    if (!check.particleOk) window.SetStatusText(std::string(kWrongParticle));
    if (!check.densityOk) window.SetStatusText(std::string(kWrongDensity));
    return check.particleOk && check.densityOk;
}

}  // namespace calc
