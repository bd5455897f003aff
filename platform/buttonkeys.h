// The keys of focused buttons, as a desktop user expects them.
#pragma once

class QWidget;

namespace cw {

// Makes Return and Enter on a focused command or tool button of `window` press it, as Space
// does. The press comes with the key going down; the repeats of a key held down press nothing
// more. Enter elsewhere in the window (a text box, a grid) presses no button.
void PressButtonsOnEnter(QWidget* window);

// Makes each group of option buttons of `window` (the option buttons that share a parent) one
// Tab stop, entered at its selected button, or at its first button while none is selected.
// The arrow keys move the choice within the group: Down and Right to the next button in the Tab
// order, Up and Left to the previous one, round from the last to the first; the button reached
// gets the focus and is selected as a click selects it. A click still selects any button and
// gives it the focus. Call once the window's Tab order is set.
void MakeOptionGroupsOneTabStop(QWidget* window);

} // namespace cw
