#include "calc/ResultTableText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "LocaleGuard.h"
#include "calc/Numbers.h"
#include "calc/ResultFileReader.h"

namespace {

struct Table {
    calc::PointSeries range;
    calc::PointSeries dedx;
};

Table FromRows(const std::vector<std::array<double, 3>>& rows) {
    Table table;
    for (const auto& row : rows) {
        table.range.AddPoint(row[0], row[1], {}, calc::kRed);
        table.dedx.AddPoint(row[0], row[2], {}, calc::kBlue);
    }
    return table;
}

TEST(ResultTableText, HeaderThenOneTabSeparatedLinePerPoint) {
    // Values as the result file holds them: 32-bit floats. Out of order on purpose: lines follow X.
    const Table table = FromRows({{10.0f, 6.10758e-3f, 1036.861f}, {4e-3f, 8.869816e-6f, 637.498f}});
    const calc::ResultTableText text = calc::MakeResultTableText(table.range.Points(), table.dedx.Points());
    ASSERT_TRUE(text.Ok()) << text.problem;
    EXPECT_EQ(text.text,
              "E [MeV]\trange [cm]\tdE/dx [MeV/cm]\n"
              "0.004\t8.869816e-06\t637.498\n"
              "10\t0.00610758\t1036.861\n");
}

// A float of the result file must read back as that float; a value that is no float as that double.
void ExpectReadsBack(std::string_view text, double value) {
    std::size_t consumed = 0;
    const double read = calc::ReadReal(text, &consumed);
    EXPECT_EQ(consumed, text.size()) << text;
    if (static_cast<double>(calc::NarrowToFloat(value)) == value) {
        EXPECT_EQ(calc::NarrowToFloat(read), calc::NarrowToFloat(value)) << text;
    } else {
        EXPECT_EQ(read, value) << text;
    }
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    return fields;
}

TEST(ResultTableText, ReadsBackToTheSameValues) {
    // Floats as kelmo writes them, awkward ones among them, and doubles that no float holds.
    const Table table = FromRows({
        {1.0000001f, 3.4028235e38f, 1.4e-45f},  // the float after 1, the largest float, the smallest subnormal
        {0.1f, 0.1, 1.0 / 3.0},                 // 0.1 as float and as double
        {123456.79f, -2.5f, 16777217.0},
        {1e-30f, 6.107580e-03f, 1036.861f},
    });
    const calc::ResultTableText text = calc::MakeResultTableText(table.range.Points(), table.dedx.Points());
    ASSERT_TRUE(text.Ok());
    std::istringstream lines(text.text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, calc::kResultTableHeader);
    for (std::size_t i = 0; i < table.range.Count(); ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(fields.size(), 3u) << line;
        ExpectReadsBack(fields[0], table.range.Points()[i].x);
        ExpectReadsBack(fields[1], table.range.Points()[i].y);
        ExpectReadsBack(fields[2], table.dedx.Points()[i].y);
    }
}

TEST(ResultTableText, IsTheSameUnderAGermanLocale) {
    calc_test::GermanLocale german;
    ASSERT_TRUE(german.Active()) << "the de_DE.UTF-8 locale is missing; scripts/setup-debian.sh generates it";
    const Table table = FromRows({{2.5f, 0.125f, 1500.25f}});
    EXPECT_EQ(calc::MakeResultTableText(table.range.Points(), table.dedx.Points()).text,
              "E [MeV]\trange [cm]\tdE/dx [MeV/cm]\n2.5\t0.125\t1500.25\n");
}

TEST(ResultTableText, SaysWhenThereIsNothingToCopyOrTheCurvesDoNotMatch) {
    const Table empty;
    const calc::ResultTableText none = calc::MakeResultTableText(empty.range.Points(), empty.dedx.Points());
    EXPECT_EQ(none.problem, calc::kNothingToCopy);
    EXPECT_TRUE(none.text.empty());

    Table shorter = FromRows({{1, 2, 3}, {2, 3, 4}});
    shorter.dedx.Clear();
    shorter.dedx.AddPoint(1, 3, {}, calc::kBlue);
    Table shifted = FromRows({{1, 2, 3}, {2, 3, 4}});
    shifted.dedx.AddPoint(0.5, 3, {}, calc::kBlue);
    shifted.range.AddPoint(3, 3, {}, calc::kRed);
    for (const Table* table : {&shorter, &shifted}) {
        const calc::ResultTableText text = calc::MakeResultTableText(table->range.Points(), table->dedx.Points());
        EXPECT_FALSE(text.Ok());
        EXPECT_NE(text.problem.find("do not hold the same energies"), std::string::npos) << text.problem;
        EXPECT_TRUE(text.text.empty());
    }
}

TEST(ResultTableText, CopiesARealResultFileLineForLine) {
    calc::PointSeries range;
    calc::PointSeries dedx;
    const std::string path = KELMO_CALC_TEST_DATA_DIR "/alpha_10MeV_in_aluminium.out";
    ASSERT_EQ(calc::ReadResultFile(path, range, dedx).pointsAdded, 200u);
    const calc::ResultTableText text = calc::MakeResultTableText(range.Points(), dedx.Points());
    ASSERT_TRUE(text.Ok());
    // Every line holds the three numbers of the file's line, each read back as the same float.
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::istringstream lines(text.text);
    std::string line;
    std::getline(lines, line);
    float e = 0, r = 0, s = 0;
    int count = 0;
    while (std::fscanf(file, "%f %f %f", &e, &r, &s) == 3) {
        ASSERT_TRUE(std::getline(lines, line));
        float ce = 0, cr = 0, cs = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%f\t%f\t%f", &ce, &cr, &cs), 3) << line;
        EXPECT_EQ(ce, e) << line;
        EXPECT_EQ(cr, r) << line;
        EXPECT_EQ(cs, s) << line;
        ++count;
    }
    std::fclose(file);
    EXPECT_EQ(count, 200);
    EXPECT_FALSE(std::getline(lines, line)) << "no line beyond the file's";
}

}  // namespace
