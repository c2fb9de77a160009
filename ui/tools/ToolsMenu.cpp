#include "ToolsMenu.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <array>
#include <initializer_list>
#include <utility>

#include "CurveComparison.h"
#include "LayerWindow.h"
#include "MaterialsWindow.h"
#include "calc/KeptRunLegend.h"
#include "calc/MaterialTargetTexts.h"
#include "calc/ModuleState.h"
#include "calc/Numbers.h"
#include "calc/RangeTable.h"
#include "calc/ResultTableText.h"
#include "calc/ShippedMaterialLibrary.h"
#include "ui/FieldText.h"
#include "ui/HandlerGuard.h"
#include "ui/Unit1.h"
#include "ui/chart/ChartExport.h"
#include "ui/chart/ChartReadout.h"
#include "ui/chart/KeptCurves.h"
#include "ui/chart/ResultChart.h"

namespace ui {

namespace {

// The picture formats of Export chart..., in the order the dialog offers them.
constexpr std::array<std::pair<const char*, chart::ExportFormat>, 3> kExportFilters{{
    {"PNG image (*.png)", chart::ExportFormat::Png},
    {"SVG drawing (*.svg)", chart::ExportFormat::Svg},
    {"PDF document (*.pdf)", chart::ExportFormat::Pdf},
}};

// A window used beside the main window opens to its right where the screen has room, so it covers
// neither the charts nor the fields; elsewhere the window manager places it.
void PlaceBesideMainWindow(QWidget& window, const QWidget& mainWindow) {
    window.adjustSize();
    const QScreen* screen = mainWindow.screen();
    if (screen == nullptr) return;
    const QRect frame = mainWindow.frameGeometry();
    const QRect room = screen->availableGeometry();
    const QPoint topLeft(frame.right() + 1, frame.top());
    if (room.contains(QRect(topLeft, window.frameGeometry().size()))) window.move(topLeft);
}

chart::ExportFormat FormatOfFilter(const QString& filter) {
    for (const auto& [name, format] : kExportFilters) {
        if (filter == QLatin1String(name)) return format;
    }
    return chart::ExportFormat::Png;
}

}  // namespace

ToolsMenu::ToolsMenu(TForm1& form, calc::ModuleState& state) : form_(form), state_(state) {
    Tools = new QMenu(QStringLiteral("Tools"), form_.MainMenu1);
    form_.MainMenu1->insertMenu(form_.Help->menuAction(), Tools);
    Materials = Tools->addAction(QStringLiteral("Materials..."));
    Layer = Tools->addAction(QStringLiteral("Layer..."));
    Tools->addSeparator();
    ExportChart = Tools->addAction(QStringLiteral("Export chart..."));
    CopyTable = Tools->addAction(QStringLiteral("Copy table"));
    Tools->addSeparator();
    KeepCurves = Tools->addAction(QStringLiteral("Keep curves"));
    KeepCurves->setCheckable(true);
    KeepCurves->setChecked(false);
    ClearKeptCurves = Tools->addAction(QStringLiteral("Clear kept curves"));

    using Handler = void (ToolsMenu::*)();
    for (auto [action, handler] :
         std::initializer_list<std::pair<QAction*, Handler>>{{Materials, &ToolsMenu::MaterialsClick},
                                                             {Layer, &ToolsMenu::LayerClick},
                                                             {ExportChart, &ToolsMenu::ExportChartClick},
                                                             {CopyTable, &ToolsMenu::CopyTableClick},
                                                             {KeepCurves, &ToolsMenu::KeepCurvesClick},
                                                             {ClearKeptCurves, &ToolsMenu::ClearKeptCurvesClick}}) {
        connect(action, &QAction::triggered, this, [this, handler] { Handle(handler); });
    }

    const calc::PointSeries& range = form_.Chart1->Points();
    const calc::PointSeries& dedx = form_.Chart2->Points();
    rangeReadout_ = new chart::ChartReadout(*form_.Chart1, chart::ChartKind::Range, range, dedx);
    dedxReadout_ = new chart::ChartReadout(*form_.Chart2, chart::ChartKind::Dedx, range, dedx);
    comparison_ = std::make_unique<CurveComparison>(*form_.Chart1, *form_.Chart2);
}

// The main window owns this object and outlives it; the windows made here would outlive it too, and go
// first, since they show what is held here.
ToolsMenu::~ToolsMenu() {
    delete materialsWindow_;
    delete layerWindow_;
    delete exportDialog_;
}

const calc::KeptRuns& ToolsMenu::KeptRuns() const {
    return comparison_->Runs();
}

void ToolsMenu::Handle(void (ToolsMenu::*handler)()) {
    RunHandler(&form_, [this, handler] { (this->*handler)(); });
}

void ToolsMenu::ResultRead() {
    resultLegend_ = calc::KeptRunLegend(FieldText(*form_.ParA), FieldText(*form_.ParZ), FieldText(*form_.ParE),
                                        state_.CompositionList, FieldText(*form_.TargetDensity), chosenMaterial_);
    // kelmo read the density as the C library reads it; so does the layer's g/cm2.
    resultDensity_g_cm3_ = calc::ReadReal(FieldText(*form_.TargetDensity));
    comparison_->ResultShown(resultLegend_);
    if (layerWindow_ != nullptr) RefreshLayerWindow();
}

void ToolsMenu::RefreshLayerWindow() {
    layerWindow_->SetResult(calc::RangeTable::FromRangeSeries(form_.Chart1->Points().Points()), resultDensity_g_cm3_,
                            QString::fromStdString(resultLegend_.fullText));
}

// The library is read once, on the first opening; the window keeps its place and size between openings.
void ToolsMenu::MaterialsClick() {
    if (materialsWindow_ == nullptr) {
        const calc::MaterialLibraryRead library = calc::ReadShippedMaterialLibrary();
        materials_ = library.materials;
        const QString problem = library.Ok() ? QString()
                                             : QStringLiteral(
                                                   "The material list that came with the program cannot be read (%1). "
                                                   "Type the target's components by hand.")
                                                   .arg(QString::fromStdString(library.error));
        materialsWindow_ = new MaterialsWindow(materials_, problem, &form_);
        connect(materialsWindow_, &MaterialsWindow::MaterialChosen, this,
                [this](std::size_t index) { RunHandler(&form_, [this, index] { ChooseMaterial(index); }); });
    }
    materialsWindow_->Reset();
    materialsWindow_->open();
}

// The material goes into the Target group as if typed: Clear All, then each element through the Add
// button's own handler, then the density.
void ToolsMenu::ChooseMaterial(std::size_t index) {
    const calc::Material& material = materials_.at(index);
    const calc::MaterialTargetTexts texts = calc::TargetTextsOf(material);
    form_.Button5Click();
    for (const calc::ComponentTexts& component : texts.components) {
        form_.TargetAAA->setText(QString::fromStdString(component.aText));
        form_.TargetZZZ->setText(QString::fromStdString(component.zText));
        form_.CompShare->setText(QString::fromStdString(component.wText));
        form_.AddClick();
    }
    form_.TargetDensity->setText(QString::fromStdString(texts.densityText));
    chosenMaterial_ = &material;
}

void ToolsMenu::LayerClick() {
    if (layerWindow_ == nullptr) {
        layerWindow_ = new LayerWindow(&form_);
        RefreshLayerWindow();
        PlaceBesideMainWindow(*layerWindow_, form_);
    }
    layerWindow_->show();
    layerWindow_->raise();
    layerWindow_->activateWindow();
}

chart::ResultChart& ToolsMenu::ChartInFront() {
    return form_.Graph->currentWidget() == form_.EX ? *form_.Chart2 : *form_.Chart1;
}

QFileDialog& ToolsMenu::MakeExportDialog() {
    if (exportDialog_ == nullptr) {
        exportDialog_ = new QFileDialog(&form_, QStringLiteral("Export chart"));
        exportDialog_->setAcceptMode(QFileDialog::AcceptSave);
        exportDialog_->setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const auto& [name, format] : kExportFilters) filters << QString::fromLatin1(name);
        exportDialog_->setNameFilters(filters);
        // A name typed without an extension gets the one of the format chosen in the dialog.
        exportDialog_->setDefaultSuffix(chart::ExtensionOf(FormatOfFilter(filters.front())));
        connect(exportDialog_, &QFileDialog::filterSelected, exportDialog_, [this](const QString& filter) {
            exportDialog_->setDefaultSuffix(chart::ExtensionOf(FormatOfFilter(filter)));
        });
    }
    return *exportDialog_;
}

void ToolsMenu::ExportChartClick() {
    chart::ResultChart& chart = ChartInFront();
    if (chart.Points().Empty() && chart.Kept().Count() == 0) {
        form_.SetStatusText("Nothing to export yet: run kelmo first.");
        return;
    }
    QFileDialog& dialog = MakeExportDialog();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().front();
    // The name's own extension decides the format; a name with another one gets the chosen format's.
    std::optional<chart::ExportFormat> format = chart::ExportFormatOf(path);
    if (!format) {
        format = FormatOfFilter(dialog.selectedNameFilter());
        path += QLatin1Char('.') + chart::ExtensionOf(*format);
    }
    // The picture shows the curves, not where the mouse happened to be.
    rangeReadout_->Hide();
    dedxReadout_->Hide();
    if (const std::optional<QString> problem = chart::ExportChart(chart.Plot(), path, *format)) {
        form_.SetStatusText(problem->toStdString());
    }
}

void ToolsMenu::CopyTableClick() {
    const calc::ResultTableText table =
        calc::MakeResultTableText(form_.Chart1->Points().Points(), form_.Chart2->Points().Points());
    if (!table.Ok()) {
        form_.SetStatusText(table.problem == calc::kNothingToCopy
                                ? std::string(calc::kNothingToCopy) + ": run kelmo first."
                                : table.problem + ".");
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(table.text));
}

void ToolsMenu::KeepCurvesClick() {
    comparison_->SetKeeping(KeepCurves->isChecked());
}

void ToolsMenu::ClearKeptCurvesClick() {
    comparison_->Clear();
}

}  // namespace ui
