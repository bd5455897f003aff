// The keys of a focused command button, as a desktop user expects them.
#pragma once

class QWidget;

namespace cw {

// Makes Return and Enter on a focused command or tool button of `window` press it, as Space
// does. The press comes with the key going down; the repeats of a key held down press nothing
// more. Enter elsewhere in the window (a text box, a grid) presses no button.
void PressButtonsOnEnter(QWidget* window);

} // namespace cw
