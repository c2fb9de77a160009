#include "ReadoutText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "LabelFormat.h"

namespace chart {

namespace {

constexpr int kDigits = 4;
// A double has at most 17 significant decimal digits.
constexpr int kMostDigits = 17;

// Digits enough for the energy to read differently from each neighbour of another energy.
int EnergyDigits(const ReadoutValues& values, const QLocale& locale) {
    int digits = kDigits;
    for (const double neighbour : {values.previousEnergy_MeV, values.nextEnergy_MeV}) {
        if (std::isnan(neighbour) || neighbour == values.energy_MeV) continue;
        while (digits < kMostDigits &&
               FormatScientific(values.energy_MeV, digits, locale) == FormatScientific(neighbour, digits, locale)) {
            ++digits;
        }
    }
    return digits;
}

}  // namespace

QString ReadoutText(const ReadoutValues& values, const QLocale& locale) {
    QStringList lines;
    if (!values.run.isEmpty()) lines << values.run;
    if (!std::isnan(values.energy_MeV)) {
        lines << QStringLiteral("E = %1 MeV")
                     .arg(FormatScientific(values.energy_MeV, EnergyDigits(values, locale), locale));
    }
    if (!std::isnan(values.range_cm)) {
        lines << QStringLiteral("range = %1 cm").arg(FormatScientific(values.range_cm, kDigits, locale));
    }
    if (!std::isnan(values.dedx_MeV_cm)) {
        lines << QStringLiteral("dE/dx = %1 MeV/cm").arg(FormatScientific(values.dedx_MeV_cm, kDigits, locale));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace chart
