#include "platform/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace cw {

void AnnounceFocus(QWidget* w) {
    QAccessibleEvent event(w, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void AnnounceFocusWhenSettled(QWidget* w) {
    QTimer::singleShot(0, w, [box = QPointer<QWidget>(w)] {
        // Not while a menu is open over the window: the reader stays in the menu, and hears
        // of the box when the menu closes.
        if (box && QApplication::focusWidget() == box && box->window()->isActiveWindow() &&
            !QApplication::activePopupWidget()) {
            AnnounceFocus(box);
        }
    });
}

} // namespace cw
