#include "platform/selectionlook.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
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

// A one-line box decides whether to show its caret each time its selection changes: with text
// selected it asks its style whether the caret blinks over a selection, and shows the caret when
// the answer is yes, with or without the focus. Its text selected after the focus has gone (the
// validators do so) would then keep a caret until the box next gets and loses the focus. This
// style answers no for a box without the focus; a box that gets the focus asks again and shows
// its caret as before.
class CaretOnlyWithFocus : public QProxyStyle {
public:
    explicit CaretOnlyWithFocus(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(owner);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_BlinkCursorWhenTextSelected && widget && !widget->hasFocus()) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void ShowSelectionOnlyWithFocus(QWidget* window) {
    auto* filter = new SelectionFollowsFocus(window);
    // Made after the boxes, so that the window destroys it after them.
    auto* caretStyle = new CaretOnlyWithFocus(window);
    for (QWidget* box : window->findChildren<QWidget*>()) {
        if (!IsTextBox(box)) {
            continue;
        }
        if (qobject_cast<QLineEdit*>(box)) {
            box->setStyle(caretStyle);
        }
        box->installEventFilter(filter);
        ShowSelection(box, box->hasFocus());
    }
}

} // namespace cw
