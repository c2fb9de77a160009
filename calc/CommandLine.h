#pragma once
// The calculator's command line and the check of a request before a run.

#include <string>
#include <string_view>

namespace calc {

class ModuleState;
class RunWindow;

inline constexpr std::string_view kWrongParticle = "Wrong particle parameters!";
inline constexpr std::string_view kWrongDensity = "Wrong density of target!";

// "kelmo -a " A " -e " E " -z " Z compositionArgs " -d " density, the texts exactly as typed.
std::string BuildCommandLine(std::string_view aText, std::string_view eText, std::string_view zText,
                             std::string_view compositionArgs, std::string_view densityText);

struct RequestCheck {
    bool particleOk = false;  // A > 0, E > 0 (as a 32-bit float), Z >= 0
    bool densityOk = false;   // density > 0 (as a 32-bit float)
};
RequestCheck CheckRequest(std::string_view aText, std::string_view eText, std::string_view zText,
                          std::string_view densityText);

// The texts of the four request fields, read at the moment of use.
struct RequestFields {
    std::string aText;
    std::string eText;
    std::string zText;
    std::string densityText;
};

// Sets state.CommandLine from the texts as typed and the current state.CompositionArgs, and shows it in
// the status bar: what every change of the particle fields does.
void PreviewCommandLine(ModuleState& state, const RequestFields& fields, RunWindow& window);

// Checks fields, applies the outcome to the window and returns whether the request passed. In this order,
// when the request passes: the last entry of the component list selected; "Total components" = the number
// of entries; "Current component" = the selection + 1; state.CommandLine rebuilt from the texts and the
// current state.CompositionArgs; the status text = state.CommandLine. Then "Wrong particle parameters!"
// when the particle fails, then "Wrong density of target!" when the density fails: the last one stays.
// A refused request changes nothing else.
[[nodiscard]] bool ApplyRequestCheck(ModuleState& state, const RequestFields& fields, RunWindow& window);

}  // namespace calc
