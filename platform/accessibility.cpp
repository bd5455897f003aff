#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace cw {

namespace {

const char* const kRoleProperty = "carrywiseAccessibleRole";

QAccessibleInterface* WidgetWithRole(const QString& /*className*/, QObject* object) {
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid() || !object->isWidgetType()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget* w, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(&WidgetWithRole);
        return true;
    }();
    (void)installed;
    w->setProperty(kRoleProperty, static_cast<int>(role));
}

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
