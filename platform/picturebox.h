// A picture box: a widget that keeps what is drawn on it in a persistent image and repaints
// itself from that image. Position and size are set in twips.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/surface.h"

namespace cw {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int32_t backColor, int32_t foreColor);

    DrawingSurface& Surface() { return surface_; }
    const QImage& Image() const { return image_; }

    // Geometry in twips inside the parent.
    void SetTwipsGeometry(double left, double top, double width, double height);
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage image_;
    DrawingSurface surface_;
    double leftTw_ = 0, topTw_ = 0, widthTw_ = 0, heightTw_ = 0;
};

} // namespace cw
