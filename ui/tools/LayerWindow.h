#pragma once
// Tools/Layer...: what a layer of the target (a foil, a degrader, a detector window) does to the particle
// of the last result: the energy left behind a given thickness, and the thickness that leaves a wanted
// energy. Not modal: it stays open beside the main window and follows every new result. The numbers come
// from calc's layer arithmetic; this window only reads the fields and shows the answers.

#include <QDialog>
#include <QString>

#include "calc/RangeTable.h"
#include "calc/ThicknessUnit.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class LayerWindow : public QDialog {
    Q_OBJECT
public:
    explicit LayerWindow(QWidget* parent);

    // The result to work on: the range table of the last run (empty: no result yet), the target density
    // that run was given, in g/cm3, and the line that names its particle and target.
    void SetResult(calc::RangeTable table, double density_g_cm3, const QString& description);

    calc::ThicknessUnit ChosenUnit() const;

    QLabel* ResultInUse = nullptr;
    QComboBox* Unit = nullptr;
    // Through a given thickness.
    QLineEdit* Thickness = nullptr;
    QLineEdit* ResidualEnergy = nullptr;
    QLineEdit* EnergyLost = nullptr;
    QLineEdit* StoppingThickness = nullptr;
    QLabel* PassageMessage = nullptr;
    // The thickness for a wanted residual energy.
    QLineEdit* WantedEnergy = nullptr;
    QLineEdit* NeededThickness = nullptr;
    QLabel* InverseMessage = nullptr;
    QPushButton* Close = nullptr;

protected:
    // Return on the focused "Close" presses it; Return in a field does nothing (the answers follow the
    // typing), and Escape closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Construction, in the order of the window from top to bottom.
    void BuildResultLine();
    void BuildUnitChooser();
    QGroupBox* BuildPassageGroup();
    QGroupBox* BuildInverseGroup();
    void BuildCloseButton();
    void LayOut(QGroupBox& passage, QGroupBox& inverse);
    void SetTabOrder();
    void WireHandlers();

    void ConvertThicknessToChosenUnit();
    void Recompute();
    void ComputePassage();
    void ComputeInverse();

    calc::RangeTable table_{std::vector<calc::RangePoint>{}};
    double density_g_cm3_ = 0.0;
    QList<QLabel*> unitLabels_;  // beside the thickness fields; they follow the unit chooser
    QLabel* unitCaption_ = nullptr;
    calc::ThicknessUnit thicknessUnit_ = calc::ThicknessUnit::Micrometre;  // the unit of the typed thickness
};

}  // namespace ui
