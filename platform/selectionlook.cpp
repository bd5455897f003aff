#include "platform/selectionlook.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace cw {

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// The text boxes of a window: one-line boxes, the results table and multi-line boxes.
bool IsTextBox(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o);
}

// A box without the focus draws its selected text as unselected text, each character in its
// own colour (the coloured rows of the results table keep theirs); a box with it, in the
// desktop's selection colours.
void ShowSelection(QWidget* box, bool show) {
    QPalette p = box->palette();
    const QPalette desktop = QApplication::palette(box);
    for (QPalette::ColorGroup g : kGroups) {
        p.setColor(g, QPalette::Highlight,
                   show ? desktop.color(g, QPalette::Highlight) : p.color(g, QPalette::Base));
        // No brush: the text keeps the colour it has unselected.
        p.setBrush(g, QPalette::HighlightedText,
                   show ? desktop.brush(g, QPalette::HighlightedText) : QBrush());
    }
    box->setPalette(p);
}

class SelectionFollowsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (IsTextBox(watched)) {
                ShowSelection(static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn);
            }
        }
        return false;
    }
};

} // namespace

void ShowSelectionOnlyWithFocus(QWidget* window) {
    auto* filter = new SelectionFollowsFocus(window);
    for (QWidget* box : window->findChildren<QWidget*>()) {
        if (!IsTextBox(box)) {
            continue;
        }
        box->installEventFilter(filter);
        ShowSelection(box, box->hasFocus());
    }
}

} // namespace cw
