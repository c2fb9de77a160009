#include "MaterialSummary.h"

#include "SignificantDigits.h"
#include "kelmo/data/tables.hpp"

namespace calc {

std::string MaterialSummary(const Material& material) {
    std::string summary = material.state + ", " + material.densityText +
                          " g/cm3, I = " + FormatSignificant(material.meanExcitation_eV, 6) + " eV; by mass";
    const char* separator = " ";
    for (const MaterialComponent& component : material.components) {
        summary += separator;
        summary += kelmo::data::element(component.Z).symbol;
        summary += ' ';
        summary += component.massFractionText;
        separator = ", ";
    }
    return summary;
}

}  // namespace calc
