#include "platform/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace cw {

namespace {

// The frame that desktops commonly draw around a window (a title bar and thin borders), for a
// window whose frame the window system has not reported yet: before a window first appears
// its frame is unknown.
constexpr QMargins kFrameAllowance(4, 32, 4, 4);

bool FrameReported(const QWidget* window) {
    return window->frameGeometry() != window->geometry();
}

QMargins FrameMargins(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    if (FrameReported(window)) {
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    const Qt::WindowType type = window->windowType();
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint) || type == Qt::Popup ||
        type == Qt::ToolTip || type == Qt::SplashScreen) {
        return {};
    }
    return kFrameAllowance;
}

// The screen a window is on: where the program put it, else the one the window system gives
// it (its owner's screen).
QScreen* ScreenOf(QWidget* window, const QRect& frame) {
    if (window->testAttribute(Qt::WA_Moved)) {
        if (QScreen* screen = QGuiApplication::screenAt(frame.center())) {
            return screen;
        }
    }
    return window->screen();
}

int PlaceAlong(int start, int length, int areaStart, int areaLength) {
    if (length > areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Once the window system has framed a shown window, moves the frame inside the work area
// where it fits there but does not lie inside: the window was fitted with a frame assumed
// before it was known, or the window manager has placed it elsewhere. False while the frame
// is still unknown.
bool KeepFramedWindowInside(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return false;
    }
    if (handle->frameMargins().isNull()) {
        return false;
    }
    if (window->windowState() &
        (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return true;
    }
    // Where the window system has last put the window, with the frame it reports now.
    QRect frame = window->geometry().marginsAdded(handle->frameMargins());
    // At a scale that is not a whole number the window system's pixels are rounded to the
    // program's; one pixel more along the far edges keeps the frame's last row and column
    // of screen pixels inside too.
    const qreal ratio = window->devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        frame.adjust(0, 0, 1, 1);
    }
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = handle->screen();
    }
    if (screen == nullptr) {
        return true;
    }
    const QRect available = screen->availableGeometry();
    if (frame.width() > available.width() || frame.height() > available.height() ||
        available.contains(frame)) {
        return true;
    }
    handle->setFramePosition(FitFrameInside(frame, available, true).topLeft());
    return true;
}

class FitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // A window coming back from the task bar keeps the place the user gave it.
            if (!event->spontaneous()) {
                FitToScreen(window);
                awaitingFrame_ = true;
            }
            break;
        case QEvent::Hide:
            awaitingFrame_ = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
            // The first news from the window system after the window was shown: where the
            // window manager put it, or its first paint. Checked again once its frame is
            // known; after that the window goes where the user moves it.
            if (awaitingFrame_ && (event->type() == QEvent::Paint || event->spontaneous())) {
                awaitingFrame_ = !KeepFramedWindowInside(window);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool awaitingFrame_ = false;
};

} // namespace

QRect FitFrameInside(const QRect& frame, const QRect& available, bool fixedSize) {
    QRect fitted = frame;
    if (!fixedSize) {
        fitted.setSize(frame.size().boundedTo(available.size()));
    }
    fitted.moveTo(PlaceAlong(fitted.x(), fitted.width(), available.x(), available.width()),
                  PlaceAlong(fitted.y(), fitted.height(), available.y(), available.height()));
    return fitted;
}

void FitToScreen(QWidget* window) {
    if (window == nullptr || !window->isWindow() ||
        (window->windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    // The window's position is its frame's corner, also while a position given before the
    // window existed still waits for the frame to be known.
    const QSize client = window->size();
    const QMargins margins = FrameMargins(window);
    const QRect frame(window->pos(), client.grownBy(margins));
    QScreen* screen = ScreenOf(window, frame);
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // A layout of fixed size or a fixed-size window: its controls sit at fixed places, and a
    // smaller window would cut off the lower ones with no way to reach them.
    const bool fixedSize = window->minimumSize() == window->maximumSize();

    QRect start = frame;
    if (!window->testAttribute(Qt::WA_Moved)) {
        // A window that the program did not place is placed by the window system, which
        // centres it (over its owner) and keeps it on screen while it is clearly smaller than
        // the area. A larger one could be cascaded past an edge: it goes to the middle.
        if (frame.width() * 9 < available.width() * 8 &&
            frame.height() * 9 < available.height() * 8) {
            return;
        }
        start.moveCenter(available.center());
    }
    const QRect fitted = FitFrameInside(start, available, fixedSize);
    const QSize size = fitted.size().shrunkBy(margins);
    if (size != client) {
        // The window stays resizable, down from the size that fits.
        window->setMinimumSize(window->minimumSize().boundedTo(size));
        window->resize(size);
    }
    if (fitted.topLeft() != frame.topLeft()) {
        // A shown window moves by its frame's corner once the frame is known; until then the
        // position is the inside's, and the frame the window manager adds goes around it.
        const QPoint corner = fitted.topLeft();
        window->move(FrameReported(window) ? corner
                                           : corner + QPoint(margins.left(), margins.top()));
    }
}

void FitToScreenWhenShown(QWidget* window) {
    window->installEventFilter(new FitWhenShown(window));
}

} // namespace cw
