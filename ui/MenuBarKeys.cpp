#include "MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace ui {

namespace {

// Qt's menu bar already enters the bar on Alt pressed and released alone. F10 does the same by handing
// the bar that gesture: the bar watches its window for both events.
class F10EntersMenuBar final : public QObject {
public:
    explicit F10EntersMenuBar(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) return false;
        // The bar takes Alt going down from the event that asks whether a shortcut wants the key. Qt reports
        // the event of a modifier key with that key's own modifier flipped, as it stands after the key.
        const Qt::KeyboardModifiers altDown =
            QKeyEvent(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier).modifiers() == Qt::AltModifier
                ? Qt::NoModifier
                : Qt::AltModifier;
        QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, altDown);
        QApplication::sendEvent(&window_, &altPressed);
        QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(&window_, &altReleased);
        return true;
    }

private:
    QWidget& window_;
};

// Fusion marks a menu title only while its menu is open. While the bar has the keyboard, the title that
// Return or Down would open is marked the same way, so that the user sees where the keyboard is.
class KeyboardMenuTitleStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) && widget != nullptr &&
            widget->hasFocus()) {
            QStyleOptionMenuItem marked(*item);
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void EnterMenuBarByKeyboard(QMenuBar& menuBar) {
    auto* style = new KeyboardMenuTitleStyle;
    style->setParent(&menuBar);  // the bar does not own its style; this ends it with the bar
    menuBar.setStyle(style);
    QWidget* window = menuBar.window();
    window->installEventFilter(new F10EntersMenuBar(*window));
}

}  // namespace ui
