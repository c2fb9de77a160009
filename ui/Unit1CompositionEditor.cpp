// The Target group: adding, picking, deleting and clearing the components of the target. Each button
// changes the composition (the model), then shows it again in ComboBox1, one item per component at the
// same position; only the selection belongs to the list.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

#include "FieldText.h"
#include "LabelText.h"
#include "Unit1.h"
#include "calc/Composition.h"
#include "calc/MaterialTargetTexts.h"
#include "calc/ModuleState.h"

void TForm1::ShowComponentCount() {
    ui::SetLabelText(*Label4, QString::number(state_.CompositionList.size()));
}

// The composition shown afresh, with the item at index selected (-1: none).
void TForm1::ShowCompositionSelecting(int index) {
    ShowComposition(state_.CompositionList);
    ComboBox1->setCurrentIndex(index);
}

// The selected position counted from 1; 0 when nothing is selected.
void TForm1::ShowSelectedPosition() {
    ui::SetLabelText(*Label7, QString::number(ComboBox1->currentIndex() + 1));
}

void TForm1::AddClick() {
    const calc::AddComponentResult added = calc::AddComponent(state_.CompositionList, ui::FieldText(*TargetAAA),
                                                              ui::FieldText(*TargetZZZ), ui::FieldText(*CompShare));
    // One message per failed check, A then Z then W: the last one stays in view.
    for (const std::string& message : added.messages) SetStatusText(message);
    if (!added.Accepted()) return;

    ShowCompositionSelecting(static_cast<int>(state_.CompositionList.size()) - 1);
    ShowComponentCount();
    ShowSelectedPosition();
}

// Empties the three component fields and selects the last item. The "Current component" counter is left
// as it was, so it can show another position than the one now selected.
void TForm1::Button3Click() {
    TargetAAA->setText(QString());
    TargetZZZ->setText(QString());
    CompShare->setText(QString());
    ShowComponentCount();
    ComboBox1->setCurrentIndex(static_cast<int>(state_.CompositionList.size()) - 1);
}

// Deletes the selected component; afterwards the last one is selected. With nothing selected nothing is
// deleted. The two repaints are part of how this button behaves, not left-overs: the list is redrawn at
// once, without waiting for the event loop, first right after the item is gone (the item that took its
// place selected) and the count is shown, then again once the last item is selected. Keep both, although
// the event loop would redraw it later.
void TForm1::Button4Click() {
    const int selected = ComboBox1->currentIndex();
    if (selected >= 0) {
        calc::DeleteComponent(state_.CompositionList, selected);
        const int last = static_cast<int>(state_.CompositionList.size()) - 1;
        ShowCompositionSelecting(std::min(selected, last));
        ShowComponentCount();
        ComboBox1->repaint();
        ComboBox1->setCurrentIndex(last);
        ComboBox1->repaint();
    }
    ShowSelectedPosition();
}

// Empties the whole group: the density, the component fields, the list and the composition.
void TForm1::Button5Click() {
    TargetDensity->setText(QString());
    TargetAAA->setText(QString());
    TargetZZZ->setText(QString());
    CompShare->setText(QString());
    calc::ClearComponents(state_.CompositionList);
    ShowCompositionSelecting(-1);
    ShowComponentCount();
    ShowSelectedPosition();
}

void TForm1::ComboBox1Change() {
    ShowSelectedPosition();
}

// The target is replaced as a user would type it: Clear All, then each component through Add's own
// checks and list item, then the density.
void TForm1::SetTarget(const calc::MaterialTargetTexts& target) {
    Button5Click();
    for (const calc::ComponentTexts& component : target.components) {
        TargetAAA->setText(QString::fromStdString(component.aText));
        TargetZZZ->setText(QString::fromStdString(component.zText));
        CompShare->setText(QString::fromStdString(component.wText));
        AddClick();
    }
    TargetDensity->setText(QString::fromStdString(target.densityText));
}
