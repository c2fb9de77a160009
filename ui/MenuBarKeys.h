#pragma once
// The keyboard way into the menu bar, as on the platform the windows were drawn for: F10, or Alt pressed
// and released alone, highlights the first menu title; the arrow keys move between the titles and open a
// menu, Return picks a command, Escape goes back. Pressed again, F10 or Alt leaves the menu bar.

class QMenuBar;

namespace ui {

void EnterMenuBarByKeyboard(QMenuBar& menuBar);

}  // namespace ui
