#include "DropDownList.h"

#include <QComboBox>
#include <QItemDelegate>
#include <QListView>
#include <QProxyStyle>

namespace ui {

namespace {

// The box's own style, but with the open list as a list rather than a menu: only then does the box keep
// to its number of visible items.
class ListPopupStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Every item of the open list has the same height.
class FixedHeightDelegate final : public QItemDelegate {
public:
    FixedHeightDelegate(int height_px, QObject* parent) : QItemDelegate(parent), height_px_(height_px) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QItemDelegate::sizeHint(option, index).width(), height_px_);
    }

private:
    int height_px_;
};

}  // namespace

void ShowAsDropDownList(QComboBox& list, int visibleItems, int itemHeight_px) {
    auto* style = new ListPopupStyle;
    style->setParent(&list);  // the box does not own its style; this ends it with the box
    list.setStyle(style);
    // After the style: a change of style gives the box its own delegate again.
    list.setItemDelegate(new FixedHeightDelegate(itemHeight_px, &list));
    list.setMaxVisibleItems(visibleItems);
    if (auto* view = qobject_cast<QListView*>(list.view())) view->setUniformItemSizes(true);
}

}  // namespace ui
