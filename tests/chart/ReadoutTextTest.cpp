#include "ui/chart/ReadoutText.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <limits>

#include "testsupport/QStringPrinter.h"

namespace {

using chart::ChartKind;
using chart::ReadoutValues;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The energy in the bottom axis's format of the chart under the mouse, range and dE/dx in the left axes'
// format; units on every line; the locale's separators as on the axes.
TEST(ReadoutText, WritesEachValueAsItsAxisDoes) {
    const QLocale cLocale = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        const char* what;
        ChartKind kind;
        ReadoutValues values;
        QLocale locale;
        const char* text;
    } cases[] = {
        {"range chart",
         ChartKind::Range,
         {49.945, 2.2347, 12.41},
         cLocale,
         "E = 49.945 MeV\nrange = 2.2E00 cm\ndE/dx = 1.2E01 MeV/cm"},
        {"dE/dx chart",
         ChartKind::Dedx,
         {49.945, 2.2347, 12.41},
         cLocale,
         "E = 5.0E1 MeV\nrange = 2.2E00 cm\ndE/dx = 1.2E01 MeV/cm"},
        {"thousands grouped",
         ChartKind::Range,
         {1500.25, 0.0004, 812.0},
         cLocale,
         "E = 1,500.25 MeV\nrange = 4.0E-04 cm\ndE/dx = 8.1E02 MeV/cm"},
        {"German separators",
         ChartKind::Range,
         {1500.25, 0.0004, 812.0},
         german,
         "E = 1.500,25 MeV\nrange = 4,0E-04 cm\ndE/dx = 8,1E02 MeV/cm"},
        // Three decimals would show 0 MeV for an energy that is not 0: written as the left axis writes.
        {"energy below the three decimals",
         ChartKind::Range,
         {0.0004, 1e-7, 300.0},
         cLocale,
         "E = 4.0E-04 MeV\nrange = 1.0E-07 cm\ndE/dx = 3.0E02 MeV/cm"},
        {"an energy of 0 stays 0",
         ChartKind::Range,
         {0.0, 0.0, 0.0},
         cLocale,
         "E = 0 MeV\nrange = 0.0E00 cm\ndE/dx = 0.0E00 MeV/cm"},
        {"a value not known is left out",
         ChartKind::Dedx,
         {2.0, kNaN, 150.0},
         cLocale,
         "E = 2.0E0 MeV\ndE/dx = 1.5E02 MeV/cm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chart::ReadoutText(c.kind, c.values, c.locale), QString::fromUtf8(c.text)) << c.what;
    }
}

}  // namespace
