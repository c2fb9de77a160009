#include "ButtonReturnKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

class ReturnClicks final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter of the number block comes with the keypad modifier; any other modifier makes another key.
        if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || !button->isEnabled()) return false;
        // A held key clicks once, not once per repeat: one held Return must not start kelmo again and again.
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

void ClickButtonsOnReturn(QWidget& window) {
    auto* filter = new ReturnClicks(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>()) button->installEventFilter(filter);
}

}  // namespace ui
