#pragma once
// The component list as a drop-down list of the platform the window was drawn for: the open list hangs
// below the box, shows at most a given number of items at a time (with a scroll bar for the rest) and
// gives each item a fixed height. Styles such as Fusion otherwise open a menu-like list that takes as
// many rows as there are items, up to the height of the screen.

class QComboBox;

namespace ui {

void ShowAsDropDownList(QComboBox& list, int visibleItems, int itemHeight_px);

}  // namespace ui
