/*
 * Turns line and column numbers into positions on a drawing target, using a grid cell measured on
 * one digit of a fixed-pitch font, and prints aligned text at those positions. Every use of the
 * target goes through Target(), which throws PrintFault while none is set. Line height and
 * character width stay 0 until SetStdFontSize measures them, so positions are 0 until then. The
 * helpers throw on products that are not finite and on counts outside int16_t.
 */
#include "printing/clsdrvprinter.h"

#include <QPaintDevice>
#include <cmath>
#include <limits>

#include "common/numtext.h"
#include "platform/surface.h"
#include "printing/printfault.h"

namespace cw {

namespace {

// In a fixed-pitch font every character has this digit's width, so one measurement gives the whole
// grid.
constexpr const char* kGridDigit = "7";

[[noreturn]] void Fail(const char* description) {
    throw PrintFault{QString::fromUtf8(description)};
}

double Product(double a, double b) {
    const double p = a * b;
    // The negated test also catches NaN, for example 1e200 * 1e200 gives infinity and throws.
    if (!std::isfinite(p)) {
        Fail(kOverflow);
    }
    return p;
}

// How many whole units of `unit` fit `extent`, cut toward zero.
int16_t WholeUnits(double extent, double unit) {
    const double n = std::trunc(extent / unit);
    // Written negated so that NaN fails too. Example: 6000 / 240 gives 25, while 40000 / 1 exceeds
    // 32767 and throws.
    if (!(n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())) {
        Fail(kOverflow);
    }
    return static_cast<int16_t>(n);
}

void CheckFontSize(double size) {
    if (!std::isfinite(size) || size <= 0) {
        Fail(kInvalidPropertyValue);
    }
}

} // namespace

DrawingSurface& clsDrvPrinter::Target() const {
    if (!target_) {
        Fail(kObjectNotSet);
    }
    return *target_;
}

bool clsDrvPrinter::TargetIsPrinter() const {
    const QPaintDevice* d = Target().Device();
    // A target without a device counts as a picture box.
    return d && d->devType() == QInternal::Printer;
}

void clsDrvPrinter::SetPntObject(DrawingSurface* vNewValue) {
    target_ = vNewValue;
    // A null argument is stored first, and then Target() throws here.
    Target().SetDrawWidth(TargetIsPrinter() ? 3 : 1);
}

void clsDrvPrinter::SetLineNo(double pntLineNo) {
    curY_ = Product(pntLineNo, lineHeight_);
}

void clsDrvPrinter::SetColNo(double pntColNo) {
    curX_ = Product(pntColNo, charWidth_);
}

int16_t clsDrvPrinter::MaxLines() const {
    // Before the grid is measured this returns 0 instead of dividing by zero.
    if (lineHeight_ == 0) {
        return 0;
    }
    return WholeUnits(Target().ScaleHeight(), lineHeight_);
}

int16_t clsDrvPrinter::MaxCols() const {
    if (charWidth_ == 0) {
        return 0;
    }
    return WholeUnits(Target().ScaleWidth(), charWidth_);
}

void clsDrvPrinter::SetStdFontSize(double vNewValue) {
    DrawingSurface& t = Target();
    // The target is checked before the size, and either failure leaves every field unchanged.
    CheckFontSize(vNewValue);
    stdFontSize_ = vNewValue;
    QFont font = t.Font();
    font.setFamily(QStringLiteral("Courier"));
    const double former = font.pointSizeF();
    font.setPointSizeF(vNewValue);
    t.SetFont(font);
    lineHeight_ = t.TextHeight(QString::fromLatin1(kGridDigit));
    charWidth_ = t.TextWidth(QString::fromLatin1(kGridDigit));
    // A font whose size is not given in points reports no positive size, so it keeps the new size.
    if (former > 0) {
        font.setPointSizeF(former);
    }
    t.SetFont(font);
}

void clsDrvPrinter::PrintText(int32_t Alignment, QString strText) {
    DrawingSurface& t = Target();
    const double w = t.TextWidth(strText);
    // Example: with curX_ 1000 and w 400, Alignment 1 gives 800 and 2 gives 600.
    double x = curX_; // 0: the text starts at the column
    if (Alignment == 1) {
        x = curX_ - w / 2;
    } else if (Alignment != 0) {
        x = curX_ - w;
    }
    t.SetCurrent(x, curY_);
    t.Print(strText);
}

double clsDrvPrinter::CurTextFontSize() const {
    return Target().Font().pointSizeF();
}

void clsDrvPrinter::SetCurTextFontSize(double vNewValue) {
    DrawingSurface& t = Target();
    CheckFontSize(vNewValue);
    QFont font = t.Font();
    font.setPointSizeF(vNewValue);
    t.SetFont(font);
}

double clsDrvPrinter::LineNotoCurY(double pLineNo) const {
    return Product(pLineNo, lineHeight_);
}

double clsDrvPrinter::ColNotoCurX(double pColNo) const {
    return Product(pColNo, charWidth_);
}

void clsDrvPrinter::SetDrawWidth(int16_t vNewValue) {
    const bool printer = TargetIsPrinter();
    int width = vNewValue;
    if (!printer) {
        // Example: 5 gives 1, 2 gives 0 and is raised to 1, and -3 gives -1 and is refused. On the
        // printer, 0 is refused.
        width = vNewValue / 3; // cut toward zero
        if (width == 0) {
            width = 1;
        }
    }
    // A pen narrower than one pixel is refused, and the driver keeps its former width.
    if (width < 1) {
        Fail(kInvalidPropertyValue);
    }
    // This stores the width actually applied, not the argument.
    drawWidth_ = static_cast<int16_t>(width);
    Target().SetDrawWidth(width);
}

} // namespace cw
