// Records the focus events that assistive technology receives, in order, the changes of texts,
// carets and selections, and the changes of descriptions, while alive: what passes the program's
// gate to the bus. Qt sends them only while a screen reader is listening: the recorder switches
// its accessibility on, as a screen reader does, and leaves it on.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <vector>

#include "platform/accessibility.h"

namespace cw {

class FocusEvents {
public:
    struct Event {
        QPointer<QObject> object;
        int child;
        QString name; // the name of what the event points at, read when it was sent
    };

    FocusEvents() {
        if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
            if (QPlatformAccessibility* access = platform->accessibility()) {
                access->setActive(true);
            }
        }
        instance() = this;
        // The program starts with its gate in place; the recorder stands where the bus is.
        InstallScreenReaderGate();
        SetScreenReaderBusForTesting(&FocusEvents::Handle);
    }
    ~FocusEvents() {
        SetScreenReaderBusForTesting(nullptr);
        instance() = nullptr;
    }
    FocusEvents(const FocusEvents&) = delete;
    FocusEvents& operator=(const FocusEvents&) = delete;

    std::vector<Event> events;

    // Every change of a text, its caret or its selection, with whether the box had the focus
    // then, the text it had afterwards and how many focus events had come before it; for a caret
    // the place it moved to, for a selection its start and end.
    struct TextChange {
        QPointer<QObject> object;
        QAccessible::Event type;
        bool focused;
        QString text;
        std::size_t focusEventsBefore;
        int caret = -1;
        int selectionStart = -1;
        int selectionEnd = -1;
    };
    std::vector<TextChange> textChanges;

    // Every change of a description, with the description it had afterwards.
    struct DescriptionChange {
        QPointer<QObject> object;
        int child;
        bool focused;
        QString description;
    };
    std::vector<DescriptionChange> descriptionChanges;

    void Clear() { events.clear(); }
    // The last focus event, or an empty one.
    Event Last() const { return events.empty() ? Event{nullptr, -1, QString()} : events.back(); }
    // How many focus events pointed at `object`.
    int CountFor(const QObject* object) const {
        int n = 0;
        for (const Event& e : events) {
            n += e.object == object ? 1 : 0;
        }
        return n;
    }

private:
    static FocusEvents*& instance() {
        static FocusEvents* current = nullptr;
        return current;
    }
    static void Handle(QAccessibleEvent* event) {
        FocusEvents* self = instance();
        if (!self) {
            return;
        }
        QAccessibleInterface* face = event->accessibleInterface();
        switch (event->type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated: {
            auto* w = qobject_cast<QWidget*>(event->object());
            TextChange change{event->object(),
                              event->type(),
                              w && w->hasFocus(),
                              face ? face->text(QAccessible::Value) : QString(),
                              self->events.size(),
                              -1,
                              -1,
                              -1};
            if (event->type() == QAccessible::TextCaretMoved) {
                change.caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            } else if (event->type() == QAccessible::TextSelectionChanged) {
                auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
                change.caret = selection->cursorPosition();
                change.selectionStart = selection->selectionStart();
                change.selectionEnd = selection->selectionEnd();
            }
            self->textChanges.push_back(change);
            return;
        }
        case QAccessible::DescriptionChanged: {
            auto* w = qobject_cast<QWidget*>(event->object());
            self->descriptionChanges.push_back(
                {event->object(), event->child(), w && w->hasFocus(),
                 face ? face->text(QAccessible::Description) : QString()});
            return;
        }
        case QAccessible::Focus:
            break;
        default:
            return;
        }
        self->events.push_back(
            {event->object(), event->child(), face ? face->text(QAccessible::Name) : QString()});
    }
};

} // namespace cw
