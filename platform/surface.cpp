#include "platform/surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/designcolors.h"

namespace cw {

namespace {

constexpr double kScreenDpiFallback = 96.0;
// Device coordinates are kept well inside int range before they are turned into pixels;
// anything this far out is off every device anyway.
constexpr double kFarAway = 1.0e7;
// Guards the pixel of a coordinate against a last-bit error of the scale arithmetic.
constexpr double kPixelEps = 1.0e-7;

// The pixel that holds a device coordinate (pixel i covers [i, i + 1)).
int PixelOf(double v) {
    v = std::clamp(v, -kFarAway, kFarAway);
    return static_cast<int>(std::floor(v + kPixelEps));
}

bool Finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Clips the segment (x1, y1)-(x2, y2) to the rectangle [xmin, xmax] x [ymin, ymax]
// (Liang-Barsky). Returns false when nothing of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                 double xmax, double ymax) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) {
                return false;
            }
            t0 = std::max(t0, r);
        } else {
            if (r < t0) {
                return false;
            }
            t1 = std::min(t1, r);
        }
    }
    const double nx1 = x1 + t0 * dx;
    const double ny1 = y1 + t0 * dy;
    const double nx2 = x1 + t1 * dx;
    const double ny2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

// A pen of `width` device pixels for a pen width of `boxWidth` in the box's own pixels. The
// ends follow the box's width: a pen of one box pixel stays a plain square-ended line also
// where a scaled screen draws it two device pixels wide (and round ends would cost every
// segment of a curve a stroked outline).
QPen MakePen(int32_t color, int width, int boxWidth) {
    QPen pen(ToQColor(color));
    pen.setWidth(std::max(1, width));
    if (boxWidth > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::SquareCap);
    }
    return pen;
}

// Text lines of a Print: CR LF, CR or LF end a line.
QStringList TextLines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The system colours (high bit set, index in the low byte) as the window design has them:
// the pictures, their print copies and the preview page keep the colours they were designed
// with under every desktop colour scheme, paper white with black ink.
QColor SystemColor(int index) {
    return DesignSystemColor(index);
}

} // namespace

QColor ToQColor(int32_t rgb) {
    const auto v = static_cast<uint32_t>(rgb);
    if ((v & 0x80000000u) != 0) {
        return SystemColor(static_cast<int>(v & 0xFFu));
    }
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                  static_cast<int>((v >> 16) & 0xFFu));
}

int32_t FromQColor(const QColor& c) {
    return Rgb(c.red(), c.green(), c.blue());
}

double TwipsPerPixel() {
    double dpi = kScreenDpiFallback;
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double d = screen->logicalDotsPerInchX();
            if (d > 0) {
                dpi = d;
            }
        }
    }
    return 1440.0 / dpi;
}

int TwipsToPixels(double twips) {
    const double px = twips / TwipsPerPixel();
    if (!std::isfinite(px)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(px, -kFarAway, kFarAway)));
}

double PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel();
}

DrawingSurface::DrawingSurface(QPaintDevice* device, double unitsPerInch)
    : device_(device), unitsPerInch_(unitsPerInch) {
    ResetScale();
}

void DrawingSurface::SetDevice(QPaintDevice* device) {
    device_ = device;
    if (!userScale_) {
        ResetScale();
    }
}

namespace {

// Device pixels per logical pixel: above 1 on a picture box of a scaled screen, whose image
// holds the screen's device pixels; 1 on the hidden print copies and on the printer.
double Ratio(const QPaintDevice* d) {
    const double r = d ? d->devicePixelRatio() : 1.0;
    return r > 0 && std::isfinite(r) ? r : 1.0;
}

// Device pixels per inch: the device's logical DPI times its pixel ratio.
double DeviceDpiX(const QPaintDevice* d) {
    const int dpi = d ? d->logicalDpiX() : 0;
    return (dpi > 0 ? dpi : kScreenDpiFallback) * Ratio(d);
}

double DeviceDpiY(const QPaintDevice* d) {
    const int dpi = d ? d->logicalDpiY() : 0;
    return (dpi > 0 ? dpi : kScreenDpiFallback) * Ratio(d);
}

// An image of a scaled screen's picture box, which the surface draws on pixel by pixel.
QImage* ScaledImage(QPaintDevice* d) {
    return d && d->devType() == QInternal::Image && Ratio(d) != 1.0 ? static_cast<QImage*>(d)
                                                                    : nullptr;
}

// The pixels of an image as an image of ratio 1, drawn on in device pixels without the
// scaling that a painter applies to an image with a pixel ratio. Taking the bits gives the
// image its own copy of them first, so that no other image sharing them changes.
QImage PixelView(QImage& image) {
    uchar* bits = image.bits();
    QImage view(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    view.setDotsPerMeterX(image.dotsPerMeterX());
    view.setDotsPerMeterY(image.dotsPerMeterY());
    return view;
}

// A pen width given in the picture box's pixels, in device pixels.
int DevicePenWidth(int pixels, const QPaintDevice* d) {
    const double r = Ratio(d);
    const int w = std::max(1, pixels);
    return r == 1.0 ? w : std::max(1, static_cast<int>(std::lround(w * r)));
}

} // namespace

double DrawingSurface::NaturalWidth() const {
    return device_ ? device_->width() * unitsPerInch_ / DeviceDpiX(device_) : 0.0;
}

double DrawingSurface::NaturalHeight() const {
    return device_ ? device_->height() * unitsPerInch_ / DeviceDpiY(device_) : 0.0;
}

void DrawingSurface::SetScale(double width, double height, double left, double top) {
    userScale_ = true;
    scaleWidth_ = width;
    scaleHeight_ = height;
    scaleLeft_ = left;
    scaleTop_ = top;
}

void DrawingSurface::ResetScale() {
    userScale_ = false;
    scaleWidth_ = NaturalWidth();
    scaleHeight_ = NaturalHeight();
    scaleLeft_ = 0;
    scaleTop_ = 0;
}

QPointF DrawingSurface::ToDevice(double x, double y) const {
    if (!device_) {
        return {};
    }
    if (userScale_) {
        return {(x - scaleLeft_) / scaleWidth_ * device_->width(),
                (y - scaleTop_) / scaleHeight_ * device_->height()};
    }
    return {x * DeviceDpiX(device_) / unitsPerInch_, y * DeviceDpiY(device_) / unitsPerInch_};
}

double DrawingSurface::ToDeviceLengthX(double len) const {
    if (!device_) {
        return 0;
    }
    if (userScale_) {
        return len / scaleWidth_ * device_->width();
    }
    return len * DeviceDpiX(device_) / unitsPerInch_;
}

double DrawingSurface::ToDeviceLengthY(double len) const {
    if (!device_) {
        return 0;
    }
    if (userScale_) {
        return len / scaleHeight_ * device_->height();
    }
    return len * DeviceDpiY(device_) / unitsPerInch_;
}

namespace {

// The state every operation starts from: device pixels, no smoothing, no fill.
void PrepareForDrawing(QPainter& p) {
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setBrush(Qt::NoBrush);
}

} // namespace

const QPen& DrawingSurface::PenFor(int32_t color, int deviceWidth) {
    if (alone_ || !penBuilt_ || color != penColor_ || deviceWidth != penWidth_ ||
        drawWidth_ != penBoxWidth_) {
        DrawPending();
        pen_ = MakePen(color, deviceWidth, drawWidth_);
        penColor_ = color;
        penWidth_ = deviceWidth;
        penBoxWidth_ = drawWidth_;
        penBuilt_ = true;
    }
    return pen_;
}

void DrawingSurface::DrawPending() {
    if (batch_ == nullptr || (pendingLines_.empty() && pendingPoints_.empty())) {
        return;
    }
    batch_->setPen(pen_);
    if (!pendingLines_.empty()) {
        batch_->drawLines(pendingLines_.data(), static_cast<int>(pendingLines_.size()));
    }
    if (!pendingPoints_.empty()) {
        batch_->drawPoints(pendingPoints_.data(), static_cast<int>(pendingPoints_.size()));
    }
    pendingLines_.clear();
    pendingPoints_.clear();
}

void DrawingSurface::MarkDrawn(const QRect& area) {
    batchDrew_ = true;
    if (area.isNull()) {
        batchAreaWhole_ = true;
    } else {
        batchArea_ |= area;
    }
}

template <typename Draw> void DrawingSurface::Paint(const Draw& f, const QRect& area) {
    if (!device_ || device_->width() <= 0 || device_->height() <= 0) {
        return;
    }
    if (batch_ != nullptr && !alone_) {
        // The batch's painter was set up when it opened, and every operation sets the pen and
        // font it draws with and changes nothing else.
        DrawPending();
        f(*batch_);
        MarkDrawn(area);
        return;
    }
    if (batch_ != nullptr) {
        batch_->save();
        PrepareForDrawing(*batch_);
        f(*batch_);
        batch_->restore();
    } else if (device_->paintingActive()) {
        // A printer page is drawn through the painter its owner keeps open for the page:
        // ending a painter on a printer would end the print job.
        QPaintEngine* engine = device_->paintEngine();
        QPainter* p = engine ? engine->painter() : nullptr;
        if (!p) {
            return;
        }
        p->save();
        PrepareForDrawing(*p);
        f(*p);
        p->restore();
    } else if (QImage* scaled = ScaledImage(device_)) {
        QImage view = PixelView(*scaled);
        QPainter p(&view);
        if (!p.isActive()) {
            return;
        }
        PrepareForDrawing(p);
        f(p);
    } else {
        QPainter p(device_);
        if (!p.isActive()) {
            return;
        }
        PrepareForDrawing(p);
        f(p);
    }
    if (onDrawn_) {
        onDrawn_();
    }
}

void DrawingSurface::Cls() {
    curX_ = 0;
    curY_ = 0;
    const QColor back = ToQColor(back_);
    Paint([&](QPainter& p) { p.fillRect(QRect(0, 0, device_->width(), device_->height()), back); });
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2,
                          std::optional<int32_t> color) {
    curX_ = x2;
    curY_ = y2;
    QPointF a = ToDevice(x1, y1);
    QPointF b = ToDevice(x2, y2);
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    if (!Finite(ax, ay) || !Finite(bx, by) || !device_) {
        return;
    }
    const int width = DevicePenWidth(drawWidth_, device_);
    const double margin = width + 2.0;
    if (!ClipSegment(ax, ay, bx, by, -margin, -margin, device_->width() + margin,
                     device_->height() + margin)) {
        return;
    }
    const QPoint pa(PixelOf(ax), PixelOf(ay));
    const QPoint pb(PixelOf(bx), PixelOf(by));
    const QPen& pen = PenFor(color.value_or(fore_), width);
    if (batch_ != nullptr && !alone_) {
        if (pa == pb) {
            pendingPoints_.push_back(pa);
        } else {
            pendingLines_.emplace_back(pa, pb);
        }
        MarkDrawn(
            QRect(pa, pb).normalized().adjusted(-width - 1, -width - 1, width + 1, width + 1));
        return;
    }
    Paint([&](QPainter& p) {
        p.setPen(pen);
        if (pa == pb) {
            p.drawPoint(pa);
        } else {
            p.drawLine(pa, pb);
        }
    });
}

void DrawingSurface::LineTo(double x, double y, std::optional<int32_t> color) {
    Line(curX_, curY_, x, y, color);
}

namespace {

// The pixel rectangle (inclusive corners) between two device points, kept near the device.
bool PixelBox(const QPointF& a, const QPointF& b, const QPaintDevice* d, double margin,
              QPoint& topLeft, QPoint& bottomRight) {
    if (!Finite(a.x(), a.y()) || !Finite(b.x(), b.y())) {
        return false;
    }
    auto keep = [margin](double v, double size) { return std::clamp(v, -margin, size + margin); };
    const double l = keep(std::min(a.x(), b.x()), d->width());
    const double r = keep(std::max(a.x(), b.x()), d->width());
    const double t = keep(std::min(a.y(), b.y()), d->height());
    const double btm = keep(std::max(a.y(), b.y()), d->height());
    topLeft = QPoint(PixelOf(l), PixelOf(t));
    bottomRight = QPoint(PixelOf(r), PixelOf(btm));
    return true;
}

} // namespace

void DrawingSurface::Box(double x1, double y1, double x2, double y2, std::optional<int32_t> color) {
    curX_ = x2;
    curY_ = y2;
    if (!device_) {
        return;
    }
    const int width = DevicePenWidth(drawWidth_, device_);
    QPoint tl, br;
    if (!PixelBox(ToDevice(x1, y1), ToDevice(x2, y2), device_, width + 2.0, tl, br)) {
        return;
    }
    const QPen& pen = PenFor(color.value_or(fore_), width);
    Paint(
        [&](QPainter& p) {
            p.setPen(pen);
            p.drawRect(QRect(tl.x(), tl.y(), br.x() - tl.x(), br.y() - tl.y()));
        },
        QRect(tl, br).adjusted(-width - 1, -width - 1, width + 1, width + 1));
}

void DrawingSurface::FillBox(double x1, double y1, double x2, double y2, int32_t color) {
    curX_ = x2;
    curY_ = y2;
    if (!device_) {
        return;
    }
    QPoint tl, br;
    if (!PixelBox(ToDevice(x1, y1), ToDevice(x2, y2), device_, 1.0, tl, br)) {
        return;
    }
    const QColor c = ToQColor(color);
    Paint([&](QPainter& p) { p.fillRect(QRect(tl, br), c); }, QRect(tl, br).adjusted(-1, -1, 1, 1));
}

void DrawingSurface::Circle(double cx, double cy, double r) {
    curX_ = cx;
    curY_ = cy;
    if (!device_) {
        return;
    }
    const QPointF c = ToDevice(cx, cy);
    const double radius = std::abs(ToDeviceLengthX(r));
    if (!Finite(c.x(), c.y()) || !std::isfinite(radius)) {
        return;
    }
    const int width = DevicePenWidth(drawWidth_, device_);
    const double reach = radius + width + 2.0;
    if (c.x() + reach < 0 || c.y() + reach < 0 || c.x() - reach > device_->width() ||
        c.y() - reach > device_->height() || radius > kFarAway) {
        return;
    }
    const QPoint centre(PixelOf(c.x()), PixelOf(c.y()));
    const QPen& pen = PenFor(fore_, width);
    const int around = static_cast<int>(std::ceil(radius)) + width + 2;
    Paint(
        [&](QPainter& p) {
            p.setPen(pen);
            if (radius < 0.5) {
                p.drawPoint(centre);
            } else {
                p.drawEllipse(QPointF(centre), radius, radius);
            }
        },
        QRect(centre, centre).adjusted(-around, -around, around, around));
}

namespace {

// Text is drawn without smoothing, as the rest of the picture.
QFont PaintFont(const QFont& f) {
    QFont font = f;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The font at `ratio` times its size. Qt leaves fonts unhinted on scaled screens, which
// suits smoothed text; unsmoothed small text needs the hinting to keep its glyphs' shapes.
QFont ScaledFont(const QFont& f, double ratio) {
    QFont font = f;
    font.setHintingPreference(QFont::PreferFullHinting);
    if (f.pointSizeF() > 0) {
        font.setPointSizeF(f.pointSizeF() * ratio);
    } else if (f.pixelSize() > 0) {
        font.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * ratio)));
    }
    return font;
}

QFontMetrics Metrics(const QFont& f, const QPaintDevice* d) {
    return d ? QFontMetrics(PaintFont(f), d) : QFontMetrics(PaintFont(f));
}

} // namespace

void DrawingSurface::Print(const QString& text) {
    const QFont font = PaintFont(font_);
    const QFontMetrics fm = Metrics(font_, device_);
    const QColor ink = ToQColor(fore_);
    // Line height in user units, signed along the scale's y so that the current point
    // always moves down the device.
    const double lineHeight = TextHeight(QString());
    // The text is laid out in the font's logical pixels, as on an unscaled screen. On a
    // scaled screen it is drawn in device pixels in the font enlarged by the pixel ratio, so
    // that its glyphs are the font's own at that size: outlines scaled by a painter lose
    // their shapes at small sizes (a 0 that reads as an 8, an M as an H).
    const double r = Ratio(device_);
    const int ascent = r == 1.0 ? fm.ascent() : static_cast<int>(std::lround(fm.ascent() * r));
    const QFont drawn = r == 1.0 ? font : ScaledFont(font, r);
    for (const QString& line : TextLines(text)) {
        const QPointF at = ToDevice(curX_, curY_);
        if (!line.isEmpty() && Finite(at.x(), at.y())) {
            const QPoint origin(PixelOf(at.x()), PixelOf(at.y()) + ascent);
            // The line's box with a line height to spare on either side for glyphs that
            // reach beyond their advance.
            const int height = static_cast<int>(std::ceil(fm.height() * r)) + 2;
            const int width = static_cast<int>(std::ceil(fm.horizontalAdvance(line) * r));
            Paint(
                [&](QPainter& p) {
                    p.setFont(drawn);
                    p.setPen(ink);
                    p.drawText(origin, line);
                },
                QRect(origin.x() - height, PixelOf(at.y()) - 2, width + 2 * height, height + 2));
        }
        curX_ = scaleLeft_;
        curY_ += lineHeight;
    }
}

double DrawingSurface::TextWidth(const QString& text) const {
    const QFontMetrics fm = Metrics(font_, device_);
    int advance = 0;
    for (const QString& line : TextLines(text)) {
        advance = std::max(advance, fm.horizontalAdvance(line));
    }
    const double px = advance * Ratio(device_);
    if (userScale_) {
        const int w = device_ ? device_->width() : 0;
        return w > 0 ? px * scaleWidth_ / w : 0.0;
    }
    return px * unitsPerInch_ / DeviceDpiX(device_);
}

double DrawingSurface::TextHeight(const QString& text) const {
    const QFontMetrics fm = Metrics(font_, device_);
    const double px = static_cast<double>(fm.height()) * TextLines(text).size() * Ratio(device_);
    if (userScale_) {
        const int h = device_ ? device_->height() : 0;
        return h > 0 ? px * scaleHeight_ / h : 0.0;
    }
    return px * unitsPerInch_ / DeviceDpiY(device_);
}

namespace {

// Pictures placed on a picture box larger than this many pixels are left to the painter.
constexpr qint64 kMostResampledPixels = 64LL * 1024 * 1024;

// A picture at the size at which a picture box shows it, or a null image where the painter's
// own placing is right: at its own size, or enlarged a whole number of times, each pixel
// becomes a block of pixels. At any other ratio every pixel of the box takes the share of each
// picture pixel that it covers (pixels are first repeated a whole number of times where the
// picture is enlarged), so that no row or column of the picture drops out or doubles.
QImage ResampledToFit(const QImage& picture, const QSize& size) {
    const int w = picture.width(), h = picture.height();
    const bool wholeX = size.width() % w == 0, wholeY = size.height() % h == 0;
    if (wholeX && wholeY) {
        return {};
    }
    const int kx = std::max(1, (size.width() + w - 1) / w);
    const int ky = std::max(1, (size.height() + h - 1) / h);
    if (static_cast<qint64>(w) * kx * h * ky > kMostResampledPixels ||
        static_cast<qint64>(size.width()) * size.height() > kMostResampledPixels) {
        return {};
    }
    QImage source = picture.convertToFormat(QImage::Format_RGB32);
    if (kx > 1 || ky > 1) {
        source = source.scaled(w * kx, h * ky, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void DrawingSurface::PaintPicture(const QImage& image, double x, double y, double w, double h) {
    if (!device_ || image.isNull()) {
        return;
    }
    const QPointF a = ToDevice(x, y);
    const QPointF b = ToDevice(x + w, y + h);
    if (!Finite(a.x(), a.y()) || !Finite(b.x(), b.y())) {
        return;
    }
    auto keep = [](double v) { return std::clamp(v, -kFarAway, kFarAway); };
    const int ax = PixelOf(keep(a.x())), ay = PixelOf(keep(a.y()));
    const int bx = PixelOf(keep(b.x())), by = PixelOf(keep(b.y()));
    if (ax == bx || ay == by) {
        return;
    }
    // A box given right to left or bottom to top in device terms shows the picture mirrored.
    const bool flipX = bx < ax;
    const bool flipY = by < ay;
    const QRect target(QPoint(std::min(ax, bx), std::min(ay, by)),
                       QSize(std::abs(bx - ax), std::abs(by - ay)));
    const QImage picture = (flipX || flipY) ? image.mirrored(flipX, flipY) : image;
    if (device_->devType() == QInternal::Image) {
        const QImage placed = ResampledToFit(picture, target.size());
        if (!placed.isNull()) {
            Paint([&](QPainter& p) { p.drawImage(target.topLeft(), placed); }, target);
            return;
        }
    }
    Paint([&](QPainter& p) { p.drawImage(target, picture); }, target);
}

PaintBatch::PaintBatch(DrawingSurface& surface) {
    QPaintDevice* d = surface.Device();
    if (d && d->width() > 0 && d->height() > 0 && !d->paintingActive() &&
        surface.batch_ == nullptr) {
        if (QImage* scaled = ScaledImage(d)) {
            view_ = PixelView(*scaled);
            painter_ = new QPainter(&view_);
        } else {
            painter_ = new QPainter(d);
        }
        PrepareForDrawing(*painter_);
        surface_ = &surface;
        surface.batch_ = painter_;
        surface.batchDrew_ = false;
        surface.batchArea_ = QRect();
        surface.batchAreaWhole_ = false;
    }
}

PaintBatch::~PaintBatch() {
    if (surface_ != nullptr) {
        surface_->DrawPending();
    }
    delete painter_;
    if (surface_ != nullptr) {
        surface_->batch_ = nullptr;
        if (surface_->batchDrew_ && surface_->onDrawn_) {
            surface_->drawnArea_ = surface_->batchAreaWhole_ ? QRect() : surface_->batchArea_;
            surface_->onDrawn_();
            surface_->drawnArea_ = QRect();
        }
    }
}

} // namespace cw
