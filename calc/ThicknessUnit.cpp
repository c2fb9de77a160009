#include "ThicknessUnit.h"

namespace calc {

namespace {

// Units of a length per centimetre: whole numbers, so that a conversion rounds once.
double UnitsPerCentimetre(ThicknessUnit unit) {
    switch (unit) {
        case ThicknessUnit::Micrometre:
            return 1e4;
        case ThicknessUnit::Millimetre:
            return 10.0;
        case ThicknessUnit::Centimetre:
            return 1.0;
        case ThicknessUnit::GramPerSquareCentimetre:
            break;
    }
    return 1.0;
}

}  // namespace

std::string_view UnitText(ThicknessUnit unit) {
    switch (unit) {
        case ThicknessUnit::Micrometre:
            return "um";
        case ThicknessUnit::Millimetre:
            return "mm";
        case ThicknessUnit::Centimetre:
            return "cm";
        case ThicknessUnit::GramPerSquareCentimetre:
            return "g/cm2";
    }
    return "";
}

double ToCentimetres(double thickness, ThicknessUnit unit, double density_g_cm3) {
    if (unit == ThicknessUnit::GramPerSquareCentimetre) return thickness / density_g_cm3;
    return thickness / UnitsPerCentimetre(unit);
}

double FromCentimetres(double thickness_cm, ThicknessUnit unit, double density_g_cm3) {
    if (unit == ThicknessUnit::GramPerSquareCentimetre) return thickness_cm * density_g_cm3;
    return thickness_cm * UnitsPerCentimetre(unit);
}

}  // namespace calc
