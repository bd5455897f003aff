// Keeps the program's windows inside the work area of their screen (the screen less its panels
// and task bars), so that a small or scaled screen shows every window whole.
#pragma once

#include <QRect>

class QWidget;

namespace cw {

// Where a window whose outer rectangle (frame included) is `frame` goes inside `available`.
// A resizable window shrinks to the area where it is larger; a window of fixed size keeps its
// size. The window then moves, only as far as it must, to lie inside; a fixed-size window
// larger than the area is put with its top-left corner (title bar and menus) at the area's.
QRect FitFrameInside(const QRect& frame, const QRect& available, bool fixedSize);

// Fits the top-level `window` into the work area of its screen now. A window that fits keeps
// its size and the position the program gave it; a maximized, full-screen or minimized window
// is left to the window system.
void FitToScreen(QWidget* window);

// Fits `window` each time it is shown, before it appears, and checks it again once the window
// system has framed it: a window whose frame fits the work area then lies wholly inside it.
void FitToScreenWhenShown(QWidget* window);

} // namespace cw
