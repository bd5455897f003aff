// One drawing layer for the picture boxes, their hidden print copies and the printer page.
// It draws on any QPaintDevice in the units of a picture box: twips by default, or the user
// scale set with SetScale (a negative height makes y grow upward).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPaintDevice>
#include <QPen>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace cw {

// Colours are kept as stored RGB values: red + 256 * green + 65536 * blue.
inline constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
QColor ToQColor(int32_t rgb);
int32_t FromQColor(const QColor& c);

// Twips per device pixel at the screen's logical DPI (15 at 96 DPI).
double TwipsPerPixel();
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

class DrawingSurface {
public:
    // `device` must outlive the surface; `unitsPerInch` is 1440 for twips (picture boxes),
    // 1 for inches (the printer).
    DrawingSurface(QPaintDevice* device, double unitsPerInch = 1440.0);
    virtual ~DrawingSurface() = default;

    void SetDevice(QPaintDevice* device);
    QPaintDevice* Device() const { return device_; }
    // Called after every operation that drew on the device (a picture box repaints from it);
    // inside a PaintBatch, once when the batch ends.
    void SetOnDrawn(std::function<void()> onDrawn) { onDrawn_ = std::move(onDrawn); }
    // While that call runs: the device pixels that the batch drew on, or a null rectangle
    // where any of the device may have changed.
    QRect DrawnArea() const { return drawnArea_; }

    // Size of the surface in its natural units (twips or inches).
    double NaturalWidth() const;
    double NaturalHeight() const;

    // Clears to the background colour; the current point returns to (0, 0).
    void Cls();
    void SetBackColor(int32_t rgb) { back_ = rgb; }
    int32_t BackColor() const { return back_; }

    // User scale: ScaleWidth, ScaleHeight, ScaleLeft, ScaleTop.
    void SetScale(double width, double height, double left, double top);
    void ResetScale(); // back to natural units, origin top-left
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }

    void SetForeColor(int32_t rgb) { fore_ = rgb; }
    int32_t ForeColor() const { return fore_; }
    // Pen width in device pixels (at least 1 is drawn).
    void SetDrawWidth(int pixels) { drawWidth_ = pixels; }
    int DrawWidth() const { return drawWidth_; }
    void SetFont(const QFont& f) { font_ = f; }
    const QFont& Font() const { return font_; }

    double CurrentX() const { return curX_; }
    double CurrentY() const { return curY_; }
    void SetCurrent(double x, double y) {
        curX_ = x;
        curY_ = y;
    }

    // A line between two points (the end becomes the current point), in the ink or a colour.
    void Line(double x1, double y1, double x2, double y2, std::optional<int32_t> color = {});
    // A line from the current point to (x, y), which becomes the current point.
    void LineTo(double x, double y, std::optional<int32_t> color = {});
    // An outlined box with corners (x1, y1) and (x2, y2).
    void Box(double x1, double y1, double x2, double y2, std::optional<int32_t> color = {});
    // A filled box with corners (x1, y1) and (x2, y2).
    void FillBox(double x1, double y1, double x2, double y2, int32_t color);
    // A circle of radius r (user units along x) centred at (cx, cy), in the ink.
    void Circle(double cx, double cy, double r);
    // Text drawn with its top-left corner at the current point, in the ink and font; the
    // current point moves to the start of the next line.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Draws an image into the box with corners (x, y) and (x + w, y + h) in user units.
    void PaintPicture(const QImage& image, double x, double y, double w, double h);

    // Device coordinates of a point in user units.
    QPointF ToDevice(double x, double y) const;
    double ToDeviceLengthX(double len) const;
    double ToDeviceLengthY(double len) const;

    // Whether every operation sets up its own painter state, pen and repaint also inside a
    // PaintBatch, as the surface once drew: kept so that both ways can be compared, in the
    // benchmark and side by side in one process. Off unless set.
    void SetEachOperationAlone(bool alone) { alone_ = alone; }
    bool EachOperationAlone() const { return alone_; }

private:
    // Runs a drawing on the device; `area` holds the device pixels it may change (null: any).
    template <typename Draw> void Paint(const Draw& draw, const QRect& area = QRect());
    void MarkDrawn(const QRect& area);
    // The pen of an ink and device width, built again only when one of them changes.
    const QPen& PenFor(int32_t color, int deviceWidth);
    // Draws the lines and points that a batch holds back for its pen.
    void DrawPending();

    QPaintDevice* device_;
    double unitsPerInch_;
    bool alone_ = false;
    double scaleWidth_ = 0, scaleHeight_ = 0, scaleLeft_ = 0, scaleTop_ = 0;
    bool userScale_ = false;
    int32_t back_ = 0xFFFFFF;
    int32_t fore_ = 0;
    int drawWidth_ = 1;
    QFont font_;
    double curX_ = 0, curY_ = 0;
    std::function<void()> onDrawn_;
    QPen pen_;
    int32_t penColor_ = 0;
    int penWidth_ = 0, penBoxWidth_ = 0;
    bool penBuilt_ = false;
    // The painter of a PaintBatch open on this surface, if any, and whether it drew.
    QPainter* batch_ = nullptr;
    bool batchDrew_ = false;
    QRect batchArea_;
    bool batchAreaWhole_ = false;
    QRect drawnArea_;
    // A batch's lines and points in the current pen, not drawn yet. Pixels of one opaque pen
    // without smoothing come out the same in any order, so they are drawn together, in one
    // call each, before anything else is drawn or the pen changes.
    std::vector<QLine> pendingLines_;
    std::vector<QPoint> pendingPoints_;
    friend class PaintBatch;
};

// Keeps one painter open on a surface's device while it lives, so that a long run of drawing
// operations (every point of every curve) costs what its pixels cost: the painter is set up
// once, each operation only changes the pen or font it needs, and the surface's owner is told
// once, when the batch ends, that the device was drawn on.
class PaintBatch {
public:
    explicit PaintBatch(DrawingSurface& surface);
    ~PaintBatch();
    PaintBatch(const PaintBatch&) = delete;
    PaintBatch& operator=(const PaintBatch&) = delete;

private:
    QImage view_;
    QPainter* painter_ = nullptr;
    DrawingSurface* surface_ = nullptr;
};

} // namespace cw
