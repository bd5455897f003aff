// What the windows tell screen readers beyond what Qt's widgets tell them by themselves.
#pragma once

#include <QAccessible>

class QWidget;

namespace cw {

// Tells assistive technology that `w` is what `role` says (a picture, a dialog, a window) where
// Qt would take it for a plain pane. Call it before anything asks for `w`'s accessible interface,
// that is in its constructor.
void SetAccessibleRole(QWidget* w, QAccessible::Role role);

// Puts the program's gate between its widgets and the accessibility bus (once; later calls do
// nothing). Qt reports every change of a text box's selection and caret, also where the program
// writes a value into a box the user is not at, and a screen reader speaks each one it hears
// ("0.83 selected") from whatever box it comes. The gate lets those of the box that holds the
// focus through, and everything else as Qt sends it.
void InstallScreenReaderGate();
bool ScreenReaderGateInstalled();

// Whether the gate passes `event` on to screen readers.
bool ReachesScreenReaders(QAccessibleEvent* event);

// Tests see what passes the gate in place of the bus; nullptr gives it back to the bus.
void SetScreenReaderBusForTesting(QAccessible::UpdateHandler bus);

// Tells assistive technology that the focus is in `w`, now.
void AnnounceFocus(QWidget* w);

// Tells assistive technology, once the event being handled is over, that the focus is in `w`,
// if it still is then and no menu is open. A control that takes the focus back while the focus is
// on its way elsewhere (a check run as a box is left) is otherwise followed by the focus event of
// the move it interrupted, and a screen reader names the control the focus never reached.
void AnnounceFocusWhenSettled(QWidget* w);

} // namespace cw
