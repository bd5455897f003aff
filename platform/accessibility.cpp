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
        if (box && QApplication::focusWidget() == box) {
            AnnounceFocus(box);
        }
    });
}

} // namespace cw
