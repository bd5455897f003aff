// A picture box: a widget that keeps what is drawn on it in a persistent image and repaints
// itself from that image. Position and size are set in twips.
//
// On a scaled screen the image holds the screen's device pixels (the box's size times the
// screen's pixel ratio, with that ratio set on the image), so that what is drawn on it comes
// out as sharp as the window's own text; drawing still works in the box's logical units.
// A hidden print copy keeps ratio 1: its image is a picture of the box's logical size.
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
    // Counts the times the image was replaced by a new one of another size or pixel ratio
    // (what was drawn copied over, enlarged or reduced): whoever keeps track of what the image
    // shows knows from a new count that it may no longer show exactly that.
    quint64 ImageGeneration() const { return imageGeneration_; }

    // Whether the image follows the screen's pixel ratio (the default) or keeps ratio 1.
    void SetFollowsScreen(bool follows);
    // The pixel ratio that the image has (or takes at the next fit).
    double ImageRatio() const;

    // Geometry in twips inside the parent.
    void SetTwipsGeometry(double left, double top, double width, double height);
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;

signals:
    // The box moved to a screen of another pixel ratio: its image now has that ratio and
    // shows what was drawn enlarged or reduced until it is drawn again.
    void RatioChanged();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FitImage(const QSize& size);
    void FollowScreenRatio();

    QImage image_;
    quint64 imageGeneration_ = 0;
    bool followsScreen_ = true;
    DrawingSurface surface_;
    double leftTw_ = 0, topTw_ = 0, widthTw_ = 0, heightTw_ = 0;
};

} // namespace cw
