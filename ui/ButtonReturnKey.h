#pragma once
// Return and Enter click the push button that has the keyboard focus, as Space does: the habit of the
// platform the windows were drawn for. Qt gives push buttons this only inside dialogs.

class QWidget;

namespace ui {

// For every push button inside window, made so far.
void ClickButtonsOnReturn(QWidget& window);

}  // namespace ui
