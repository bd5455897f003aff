#include "platform/picturebox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "platform/accessibility.h"

namespace cw {

namespace {

// The image keeps the screen's logical DPI so that its twips match the widget's.
void SetScreenDpi(QImage& image) {
    const double dpi = 1440.0 / TwipsPerPixel();
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

// The device pixels of a box of a logical size at a pixel ratio.
QSize PixelSize(const QSize& logicalSize, double ratio) {
    const QSize logical = logicalSize.expandedTo(QSize(0, 0));
    if (ratio == 1.0) {
        return logical;
    }
    return {static_cast<int>(std::lround(logical.width() * ratio)),
            static_cast<int>(std::lround(logical.height() * ratio))};
}

QImage BlankImage(const QSize& logicalSize, double ratio, int32_t back) {
    QImage image(PixelSize(logicalSize, ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    SetScreenDpi(image);
    image.fill(ToQColor(back));
    return image;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, int32_t backColor, int32_t foreColor)
    : QWidget(parent), surface_(&image_) {
    // Screen readers see a picture box as a picture, not as an empty panel.
    SetAccessibleRole(this, QAccessible::Graphic);
    setAttribute(Qt::WA_StaticContents);
    // The box paints every pixel of itself: the window does not clear it first, and a box
    // inside another one is left out of its container's paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    image_ = BlankImage(size(), ImageRatio(), backColor);
    surface_.SetBackColor(backColor);
    surface_.SetForeColor(foreColor);
    surface_.SetDevice(&image_);
    // Repaints what was drawn: the area a batch reports, in the box's own pixels, else all.
    surface_.SetOnDrawn([this] {
        const QRect area = surface_.DrawnArea();
        if (area.isNull()) {
            update();
            return;
        }
        const double r = image_.devicePixelRatio();
        update(QRectF(area.x() / r, area.y() / r, area.width() / r, area.height() / r)
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
    });
    leftTw_ = PixelsToTwips(x());
    topTw_ = PixelsToTwips(y());
    widthTw_ = PixelsToTwips(width());
    heightTw_ = PixelsToTwips(height());
}

void PictureBox::SetTwipsGeometry(double left, double top, double width, double height) {
    leftTw_ = left;
    topTw_ = top;
    widthTw_ = std::max(0.0, width);
    heightTw_ = std::max(0.0, height);
    setGeometry(TwipsToPixels(leftTw_), TwipsToPixels(topTw_), TwipsToPixels(widthTw_),
                TwipsToPixels(heightTw_));
    // A hidden box gets its resize event only when shown; its image must follow at once.
    FitImage(size());
}

void PictureBox::SetFollowsScreen(bool follows) {
    followsScreen_ = follows;
    FitImage(size());
}

double PictureBox::ImageRatio() const {
    if (!followsScreen_) {
        return 1.0;
    }
    const double r = devicePixelRatioF();
    return r > 0 && std::isfinite(r) ? r : 1.0;
}

// Brings the image to the box's size and pixel ratio: what was drawn stays at the top-left,
// new area shows the background; the surface then draws on the new image.
void PictureBox::FitImage(const QSize& logicalSize) {
    const double ratio = ImageRatio();
    if (image_.devicePixelRatio() != ratio || image_.size() != PixelSize(logicalSize, ratio)) {
        QImage grown = BlankImage(logicalSize, ratio, surface_.BackColor());
        if (!grown.isNull() && !image_.isNull()) {
            QPainter p(&grown);
            p.drawImage(QPoint(0, 0), image_);
        }
        image_ = grown;
        ++imageGeneration_;
    }
    surface_.SetDevice(&image_);
}

double PictureBox::LeftTwips() const {
    return leftTw_;
}
double PictureBox::TopTwips() const {
    return topTw_;
}
double PictureBox::WidthTwips() const {
    return widthTw_;
}
double PictureBox::HeightTwips() const {
    return heightTw_;
}

// A window moved to a screen of another pixel ratio: the image follows, keeping what is drawn
// (enlarged or reduced), and the owner may draw it again.
void PictureBox::FollowScreenRatio() {
    if (ImageRatio() != image_.devicePixelRatio()) {
        FitImage(size());
        // Told after the event that found the change: the owner lays out and draws again,
        // which is no work for the middle of a paint.
        QMetaObject::invokeMethod(this, &PictureBox::RatioChanged, Qt::QueuedConnection);
    }
}

bool PictureBox::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::ScreenChangeInternal) {
        FollowScreenRatio();
    }
    return handled;
}

void PictureBox::paintEvent(QPaintEvent* e) {
    FollowScreenRatio();
    QPainter painter(this);
    // The image, and the background where the box is larger than its image (until the image
    // follows a resize).
    const QRegion region = e->region();
    const QSizeF covered = image_.deviceIndependentSize();
    const QRect imageRect(0, 0, static_cast<int>(std::floor(covered.width())),
                          static_cast<int>(std::floor(covered.height())));
    for (const QRect& r : region.subtracted(imageRect)) {
        painter.fillRect(r, ToQColor(surface_.BackColor()));
    }
    painter.setClipRegion(region);
    painter.drawImage(QPoint(0, 0), image_);
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    FitImage(e->size());
    QWidget::resizeEvent(e);
}

} // namespace cw
