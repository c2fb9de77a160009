#pragma once
// The text of the chart read-out: the energy, the range and dE/dx of one point of the result, each with its
// unit, in the number formats of the axes that show them.

#include <QString>

#include "ResultChart.h"

class QLocale;

namespace chart {

// One point of the result; a value that is not a number is left out of the text.
struct ReadoutValues {
    double energy_MeV = 0.0;
    double range_cm = 0.0;
    double dedx_MeV_cm = 0.0;
};

// Three lines, "E = 1.5 MeV", "range = 1.2E-03 cm", "dE/dx = 8.0E02 MeV/cm". The energy is written as the
// bottom axis of the chart the mouse is on writes it ("#,##0.###" on the range chart, "0.0E-0#" on the
// dE/dx chart); the range and dE/dx as the left axes write them ("0.0E-00"). An energy that the
// three-decimal format would round to 0 although it is not 0 is written in the left axis's format
// instead: a read-out must never say 0 MeV for a point that has an energy.
QString ReadoutText(ChartKind kind, const ReadoutValues& values, const QLocale& locale);

}  // namespace chart
