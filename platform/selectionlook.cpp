#include "platform/selectionlook.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>

namespace cw {

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// A box without the focus draws its selected text as unselected text; a box with it, in
// the desktop's selection colours.
void ShowSelection(QLineEdit* box, bool show) {
    QPalette p = box->palette();
    const QPalette desktop = QApplication::palette(box);
    for (QPalette::ColorGroup g : kGroups) {
        p.setColor(g, QPalette::Highlight,
                   show ? desktop.color(g, QPalette::Highlight) : p.color(g, QPalette::Base));
        p.setColor(g, QPalette::HighlightedText,
                   show ? desktop.color(g, QPalette::HighlightedText) : p.color(g, QPalette::Text));
    }
    box->setPalette(p);
}

class SelectionFollowsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                ShowSelection(box, event->type() == QEvent::FocusIn);
            }
        }
        return false;
    }
};

} // namespace

void ShowSelectionOnlyWithFocus(QWidget* window) {
    auto* filter = new SelectionFollowsFocus(window);
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        box->installEventFilter(filter);
        ShowSelection(box, box->hasFocus());
    }
}

} // namespace cw
