#include "platform/buttonkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace cw {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && button->isEnabled() && !key->isAutoRepeat()) {
            button->click();
        }
        // Taken either way: the window must not pass the key on to a default button.
        return true;
    }
};

} // namespace

void PressButtonsOnEnter(QWidget* window) {
    auto* filter = new EnterPressesButton(window);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Command buttons and tool buttons; an option button or a check box is not pressed by
        // Enter.
        if (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) {
            button->installEventFilter(filter);
        }
    }
}

} // namespace cw
