#include "platform/picturebox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace cw {

namespace {

// The image keeps the screen's logical DPI so that its twips match the widget's.
void SetScreenDpi(QImage& image) {
    const double dpi = 1440.0 / TwipsPerPixel();
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

QImage BlankImage(const QSize& size, int32_t back) {
    QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    SetScreenDpi(image);
    image.fill(ToQColor(back));
    return image;
}

// Brings the image to `size`: what was drawn stays at the top-left, new area shows the
// background; the surface then draws on the resized image.
void FitImage(QImage& image, DrawingSurface& surface, const QSize& size) {
    if (image.size() != size) {
        QImage grown = BlankImage(size, surface.BackColor());
        if (!grown.isNull() && !image.isNull()) {
            QPainter p(&grown);
            p.drawImage(QPoint(0, 0), image);
        }
        image = grown;
    }
    surface.SetDevice(&image);
}

} // namespace

PictureBox::PictureBox(QWidget* parent, int32_t backColor, int32_t foreColor)
    : QWidget(parent), surface_(&image_) {
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::StrongFocus);
    image_ = BlankImage(size(), backColor);
    surface_.SetBackColor(backColor);
    surface_.SetForeColor(foreColor);
    surface_.SetDevice(&image_);
    surface_.SetOnDrawn([this] { update(); });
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
    FitImage(image_, surface_, size());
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

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const QRect r = e->rect();
    painter.fillRect(r, ToQColor(surface_.BackColor()));
    painter.drawImage(r.topLeft(), image_, r);
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    FitImage(image_, surface_, e->size());
    QWidget::resizeEvent(e);
}

} // namespace cw
