#include "LayerWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "calc/LayerCalculation.h"
#include "calc/SignificantDigits.h"
#include "ui/HandlerGuard.h"
#include "ui/WindowFonts.h"

namespace ui {

namespace {

// Enough digits that a thin foil's small loss still shows in the energy left (99.9953 MeV, not 100).
constexpr int kShownDigits = 6;

QString Shown(double value) {
    return std::isnan(value) ? QString() : QString::fromStdString(calc::FormatSignificant(value, kShownDigits));
}

// A field that shows a result: it can be selected and copied with the mouse, and Tab passes over it.
QLineEdit* ResultField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QLabel* MessageLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// One row of a grid: a caption, a field and the unit after it.
QLabel* AddRow(QGridLayout& grid, const QString& caption, QLineEdit* field, const QString& unit) {
    const int row = grid.rowCount();
    auto* captionLabel = new QLabel(caption);
    captionLabel->setBuddy(field);
    auto* unitLabel = new QLabel(unit);
    grid.addWidget(captionLabel, row, 0);
    grid.addWidget(field, row, 1);
    grid.addWidget(unitLabel, row, 2);
    return unitLabel;
}

}  // namespace

LayerWindow::LayerWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Energy after a layer"));
    setFont(WindowFont(kWindowFontHeight_px));
    setModal(false);

    ResultInUse = new QLabel(this);
    ResultInUse->setWordWrap(true);
    ResultInUse->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Unit = new QComboBox(this);
    for (const calc::ThicknessUnit unit : calc::kThicknessUnits) {
        Unit->addItem(QString::fromLatin1(calc::UnitText(unit).data(), static_cast<int>(calc::UnitText(unit).size())));
    }
    auto* unitLabel = new QLabel(QStringLiteral("Thickness in:"), this);
    unitLabel->setBuddy(Unit);

    auto* passage = new QGroupBox(QStringLiteral("Through a layer"), this);
    auto* passageGrid = new QGridLayout;
    Thickness = new QLineEdit(passage);
    ResidualEnergy = ResultField(passage);
    EnergyLost = ResultField(passage);
    StoppingThickness = ResultField(passage);
    unitLabels_ << AddRow(*passageGrid, QStringLiteral("Thickness"), Thickness, {});
    AddRow(*passageGrid, QStringLiteral("Residual energy"), ResidualEnergy, QStringLiteral("MeV"));
    AddRow(*passageGrid, QStringLiteral("Energy lost"), EnergyLost, QStringLiteral("MeV"));
    unitLabels_ << AddRow(*passageGrid, QStringLiteral("Stopped by"), StoppingThickness, {});
    PassageMessage = MessageLabel(passage);
    auto* passageLayout = new QVBoxLayout(passage);
    passageLayout->addLayout(passageGrid);
    passageLayout->addWidget(PassageMessage);

    auto* inverse = new QGroupBox(QStringLiteral("Layer for a wanted energy"), this);
    auto* inverseGrid = new QGridLayout;
    WantedEnergy = new QLineEdit(inverse);
    NeededThickness = ResultField(inverse);
    AddRow(*inverseGrid, QStringLiteral("Energy left"), WantedEnergy, QStringLiteral("MeV"));
    unitLabels_ << AddRow(*inverseGrid, QStringLiteral("Thickness"), NeededThickness, {});
    InverseMessage = MessageLabel(inverse);
    auto* inverseLayout = new QVBoxLayout(inverse);
    inverseLayout->addLayout(inverseGrid);
    inverseLayout->addWidget(InverseMessage);

    Close = new QPushButton(QStringLiteral("Close"), this);
    // Not a default button: Return in a field must not close the window (see keyPressEvent).
    Close->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ResultInUse);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(unitLabel);
    unitRow->addWidget(Unit);
    unitRow->addStretch(1);
    layout->addLayout(unitRow);
    layout->addWidget(passage);
    layout->addWidget(inverse);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(Close);
    layout->addLayout(closeRow);
    setMinimumWidth(380);

    setTabOrder(Unit, Thickness);
    setTabOrder(Thickness, WantedEnergy);
    setTabOrder(WantedEnergy, Close);

    const auto recompute = [this] { RunHandler(this, [this] { Recompute(); }); };
    connect(Unit, &QComboBox::currentIndexChanged, this, recompute);
    connect(Thickness, &QLineEdit::textChanged, this, recompute);
    connect(WantedEnergy, &QLineEdit::textChanged, this, recompute);
    connect(Close, &QPushButton::clicked, this, &QDialog::close);

    SetResult(table_, 0.0, QString());
    Thickness->setFocus();
}

void LayerWindow::SetResult(calc::RangeTable table, double density_g_cm3, const QString& description) {
    table_ = std::move(table);
    density_g_cm3_ = density_g_cm3;
    ResultInUse->setText(table_.GetStatus() == calc::RangeTable::Status::Empty
                             ? QStringLiteral("No result yet: run kelmo first.")
                             : QStringLiteral("Result in use: %1").arg(description));
    Recompute();
}

void LayerWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == Close) {
        Close->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

calc::ThicknessUnit LayerWindow::ChosenUnit() const {
    return calc::kThicknessUnits.at(static_cast<std::size_t>(std::max(Unit->currentIndex(), 0)));
}

void LayerWindow::Recompute() {
    const QString unit = Unit->currentText();
    for (QLabel* label : unitLabels_) label->setText(unit);
    ComputePassage();
    ComputeInverse();
}

void LayerWindow::ComputePassage() {
    const calc::ThicknessUnit unit = ChosenUnit();
    if (Thickness->text().trimmed().isEmpty()) {
        for (QLineEdit* field : {ResidualEnergy, EnergyLost, StoppingThickness}) field->clear();
        PassageMessage->clear();
        return;
    }
    const calc::LayerPassage passage =
        calc::PassThroughLayer(table_, density_g_cm3_, Thickness->text().toStdString(), unit);
    ResidualEnergy->setText(Shown(passage.residualEnergy_MeV));
    EnergyLost->setText(Shown(passage.energyLost_MeV));
    StoppingThickness->setText(Shown(calc::FromCentimetres(passage.stoppingThickness_cm, unit, density_g_cm3_)));
    // The fields say it all when the particle comes through within the table.
    const bool plain = passage.outcome == calc::LayerOutcome::Ok && !passage.belowTable;
    PassageMessage->setText(plain ? QString() : QString::fromStdString(passage.message));
}

void LayerWindow::ComputeInverse() {
    const calc::ThicknessUnit unit = ChosenUnit();
    if (WantedEnergy->text().trimmed().isEmpty()) {
        NeededThickness->clear();
        InverseMessage->clear();
        return;
    }
    const calc::LayerForEnergy layer =
        calc::ThicknessForResidualEnergy(table_, density_g_cm3_, WantedEnergy->text().toStdString(), unit);
    NeededThickness->setText(Shown(calc::FromCentimetres(layer.thickness_cm, unit, density_g_cm3_)));
    const bool plain = layer.outcome == calc::LayerOutcome::Ok && !layer.belowTable;
    InverseMessage->setText(plain ? QString() : QString::fromStdString(layer.message));
}

}  // namespace ui
