#include "ui/chart/ChartExport.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

#include "ChartDrawing.h"
#include "testsupport/FileText.h"
#include "testsupport/QStringPrinter.h"

namespace {

using chart::ExportFormat;
using namespace chart_test;

TEST(ChartExport, TheFileNameSaysTheFormat) {
    const struct {
        const char* path;
        std::optional<ExportFormat> format;
    } cases[] = {
        {"/tmp/a.png", ExportFormat::Png},    {"b.SVG", ExportFormat::Svg}, {"c.Pdf", ExportFormat::Pdf},
        {"chart.png.pdf", ExportFormat::Pdf}, {"chart.dat", std::nullopt},  {"png", std::nullopt},
        {"/a.png/chart", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(chart::ExportFormatOf(c.path), c.format) << c.path;
}

class ChartExportTest : public ::testing::Test {
protected:
    ChartExportTest() : chart_(chart::ChartKind::Dedx) {
        ShowAtWindowSize(chart_);
        EXPECT_TRUE(DrawPoints(chart_, {{1, 800}, {2, 600}, {5, 300}, {10, 150}}, calc::kBlue));
    }

    // What the export left on disk; a missing file fails the test that reads it.
    static QByteArray Written(const QString& path) {
        return QByteArray::fromStdString(testsupport::FileText(path.toStdString()));
    }

    chart::ResultChart chart_;
    QTemporaryDir folder_;
};

TEST_F(ChartExportTest, WritesAPictureInEachFormat) {
    const struct {
        const char* name;
        ExportFormat format;
        QByteArray start;
    } cases[] = {
        {"chart.png", ExportFormat::Png, "\x89PNG\r\n"},
        {"chart.svg", ExportFormat::Svg, "<?xml"},
        {"chart.pdf", ExportFormat::Pdf, "%PDF-"},
    };
    for (const auto& c : cases) {
        const QString path = folder_.filePath(c.name);
        EXPECT_EQ(chart::ExportChart(chart_.Plot(), path, c.format), std::nullopt) << c.name;
        EXPECT_TRUE(Written(path).startsWith(c.start)) << c.name;
    }

    // The PNG at twice the chart's size, with the chart's blue curve in it.
    const QImage png(folder_.filePath("chart.png"));
    EXPECT_EQ(png.size(), 2 * chart_.Plot().size());
    EXPECT_GT(CountPixels(png.convertToFormat(QImage::Format_RGB32), png.rect(), IsBlue), 200);

    // The SVG at the chart's size, naming the face the labels were drawn in, so a viewer without the
    // window font's first family does not take a wider stand-in.
    const QByteArray svg = Written(folder_.filePath("chart.svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 577 417\""));
    const QFont labels = chart_.Plot().xAxis->tickLabelFont();
    EXPECT_TRUE(svg.contains(("font-family=\"" + labels.family() + ", " + QFontInfo(labels).family()).toUtf8()))
        << "asked " << labels.family().toStdString() << ", drawn " << QFontInfo(labels).family().toStdString();
}

TEST_F(ChartExportTest, AFailureSaysWhyAndLeavesTheOldFile) {
    // No such folder: nothing is written.
    const QString nowhere = folder_.filePath("missing/chart.png");
    const std::optional<QString> problem = chart::ExportChart(chart_.Plot(), nowhere, ExportFormat::Png);
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->startsWith("Could not export the chart to " + nowhere + ": ")) << problem->toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    // A folder in the way of the file: the folder stays as it was.
    const QString folderInTheWay = folder_.filePath("taken.svg");
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    EXPECT_TRUE(chart::ExportChart(chart_.Plot(), folderInTheWay, ExportFormat::Svg).has_value());
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
}

}  // namespace
