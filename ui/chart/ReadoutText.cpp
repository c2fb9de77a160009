#include "ReadoutText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "LabelFormat.h"

namespace chart {

namespace {

bool ShowsOnlyZeros(const QString& label) {
    for (const QChar c : label) {
        if (c.isDigit() && c != QLatin1Char('0')) return false;
    }
    return true;
}

QString EnergyText(ChartKind kind, double energy_MeV, const QLocale& locale) {
    if (kind == ChartKind::Dedx) return FormatAxisLabel(energy_MeV, LabelFormat::ScientificShortExponent, locale);
    const QString fixed = FormatAxisLabel(energy_MeV, LabelFormat::GroupedThreeDecimals, locale);
    if (energy_MeV != 0.0 && ShowsOnlyZeros(fixed)) {
        return FormatAxisLabel(energy_MeV, LabelFormat::ScientificTwoDigitExponent, locale);
    }
    return fixed;
}

}  // namespace

QString ReadoutText(ChartKind kind, const ReadoutValues& values, const QLocale& locale) {
    QStringList lines;
    if (!std::isnan(values.energy_MeV)) {
        lines << QStringLiteral("E = %1 MeV").arg(EnergyText(kind, values.energy_MeV, locale));
    }
    if (!std::isnan(values.range_cm)) {
        lines << QStringLiteral("range = %1 cm")
                     .arg(FormatAxisLabel(values.range_cm, LabelFormat::ScientificTwoDigitExponent, locale));
    }
    if (!std::isnan(values.dedx_MeV_cm)) {
        lines << QStringLiteral("dE/dx = %1 MeV/cm")
                     .arg(FormatAxisLabel(values.dedx_MeV_cm, LabelFormat::ScientificTwoDigitExponent, locale));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace chart
