#include "platform/keypaddecimal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace cw {

namespace {

// Turns a comma from the number pad into a point before the entry sees the key: the entry, its
// other filters and its handlers get the point as if the key had typed it.
class KeypadCommaToPoint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->modifiers().testFlag(Qt::KeypadModifier) || key->text() != QLatin1String(",")) {
            return false;
        }
        QKeyEvent point(key->type(), Qt::Key_Period, key->modifiers(), QStringLiteral("."),
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &point);
        event->setAccepted(point.isAccepted());
        return true;
    }
};

} // namespace

void KeypadTypesDecimalPoint(QWidget* entry) {
    entry->installEventFilter(new KeypadCommaToPoint(entry));
}

} // namespace cw
