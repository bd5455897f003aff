// How a text box draws its selection, as a desktop user expects it.
#pragma once

class QWidget;

namespace cw {

// Makes the text boxes of `window` draw their selection and their caret only while they have
// the focus, as the desktop's text boxes do. The selection itself stays: a box that gets the
// focus shows the text that was selected in it.
void ShowSelectionOnlyWithFocus(QWidget* window);

} // namespace cw
