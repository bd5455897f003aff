#include "platform/buttonkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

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

// The option buttons of one parent, in the window's Tab order.
using OptionGroup = std::vector<QRadioButton*>;

class OptionGroupKeys : public QObject {
public:
    OptionGroupKeys(QWidget* window, std::vector<OptionGroup> groups)
        : QObject(window), groups_(std::move(groups)) {
        for (OptionGroup& group : groups_) {
            for (QRadioButton* b : group) {
                b->installEventFilter(this);
                connect(b, &QAbstractButton::toggled, this, [&group] { Settle(group); });
            }
            Settle(group);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        OptionGroup* group = GroupOf(watched);
        if (!group) {
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            // A button that gets the focus makes itself its group's Tab stop; once the focus
            // has left, the selected button is the stop again.
            Settle(*group);
            return false;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) {
            step = 1;
        } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) {
            step = -1;
        }
        if (step == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        const auto n = static_cast<long>(group->size());
        const long at = std::find(group->begin(), group->end(), watched) - group->begin();
        for (long k = 1; k < n; ++k) {
            QRadioButton* next = (*group)[static_cast<std::size_t>(((at + step * k) % n + n) % n)];
            if (next->isEnabled() && !next->isHidden()) {
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                next->click();
                break;
            }
        }
        return true;
    }

private:
    OptionGroup* GroupOf(QObject* o) {
        for (OptionGroup& group : groups_) {
            if (std::find(group.begin(), group.end(), o) != group.end()) {
                return &group;
            }
        }
        return nullptr;
    }

    // Only the selected button (the first while none is) is reached by Tab; the others are
    // reached by a click or an arrow key.
    static void Settle(const OptionGroup& group) {
        auto stop = std::find_if(group.begin(), group.end(),
                                 [](const QRadioButton* b) { return b->isChecked(); });
        if (stop == group.end()) {
            stop = group.begin();
        }
        for (QRadioButton* b : group) {
            b->setFocusPolicy(b == *stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }

    std::vector<OptionGroup> groups_;
};

} // namespace

void MakeOptionGroupsOneTabStop(QWidget* window) {
    std::vector<OptionGroup> groups;
    std::vector<QWidget*> parents;
    // The focus chain holds every widget of the window, in the Tab order.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto* b = qobject_cast<QRadioButton*>(w);
        if (!b || !b->autoExclusive() || b->window() != window) {
            continue;
        }
        auto it = std::find(parents.begin(), parents.end(), b->parentWidget());
        if (it == parents.end()) {
            parents.push_back(b->parentWidget());
            groups.emplace_back();
            groups.back().push_back(b);
        } else {
            groups[static_cast<std::size_t>(it - parents.begin())].push_back(b);
        }
    }
    new OptionGroupKeys(window, std::move(groups));
}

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
