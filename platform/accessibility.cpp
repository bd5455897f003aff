#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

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

bool gateInstalled = false;
QAccessible::UpdateHandler testBus = nullptr;

// Every accessibility event of the program passes here on its way to the bus.
void Gate(QAccessibleEvent* event) {
    if (!ReachesScreenReaders(event)) {
        return;
    }
    if (testBus != nullptr) {
        testBus(event);
        return;
    }
    // What Qt does with an event when no handler is installed.
    if (!QAccessible::isActive()) {
        return;
    }
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* bus = platform->accessibility()) {
            bus->notifyAccessibilityUpdate(event);
        }
    }
}

} // namespace

void InstallScreenReaderGate() {
    if (!gateInstalled) {
        QAccessible::installUpdateHandler(&Gate);
        gateInstalled = true;
    }
}

bool ScreenReaderGateInstalled() {
    return gateInstalled;
}

bool ReachesScreenReaders(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        break;
    default:
        return true;
    }
    // A box's selection and caret matter only to the user who is at the box. The focus itself
    // is announced with the box's text and selection as they are then.
    const auto* w = qobject_cast<const QWidget*>(event->object());
    return w == nullptr || w->hasFocus();
}

void SetScreenReaderBusForTesting(QAccessible::UpdateHandler bus) {
    testBus = bus;
}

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
