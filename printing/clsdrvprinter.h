// Places text on a drawing target (a picture box or the printer) by line and column of a
// fixed-pitch grid measured on the digit "7" in "Courier" at a standard font size; text is
// aligned left, centred or right on the column's position. Draw widths are given in the
// printer's pixels; a picture box receives a third of them.
//
// Calling order: SetPntObject first, then SetStdFontSize, then any mix of SetLineNo,
// SetColNo and PrintText. Every length is in the target's own scale units; the driver never
// changes the target's scale. Failures are thrown as PrintFault.
#pragma once

#include <QString>
#include <cstdint>

namespace cw {

class DrawingSurface;

class clsDrvPrinter {
public:
    // The target; it is not owned and must outlive its use here.
    DrawingSurface* PntObject() const { return target_; }
    // Stores the target and sets its pen width: 1 on a picture box, 3 on the printer.
    void SetPntObject(DrawingSurface* vNewValue);

    // Current Y = line x line height; current X = column x character width.
    void SetLineNo(double pntLineNo);
    void SetColNo(double pntColNo);

    // Whole lines / characters that fit the target's scale height / width (0 while not
    // measured).
    int16_t MaxLines() const;
    int16_t MaxCols() const;

    double StdFontSize() const { return stdFontSize_; }
    // Stores the size, switches the target's font to "Courier" and measures the height and
    // width of "7" at this size; the target keeps its former font size.
    void SetStdFontSize(double vNewValue);

    // Prints the text at the current position: Alignment 0 starts it there, 1 centres it on
    // it, any other value ends it there. The driver's current position does not move.
    void PrintText(int32_t Alignment, QString strText);

    // The target's font size, read and written directly.
    double CurTextFontSize() const;
    void SetCurTextFontSize(double vNewValue);

    double LineNotoCurY(double pLineNo) const;
    double ColNotoCurX(double pColNo) const;

    int16_t DrawWidth() const { return drawWidth_; }
    // Stores a width in printer pixels and applies it: unchanged on the printer, a third
    // (at least 1) on a picture box.
    void SetDrawWidth(int16_t vNewValue);

private:
    DrawingSurface& Target() const;
    bool TargetIsPrinter() const;

    double stdFontSize_ = 0;
    double lineHeight_ = 0;
    double charWidth_ = 0;
    DrawingSurface* target_ = nullptr;
    double curX_ = 0;
    double curY_ = 0;
    int16_t drawWidth_ = 0;
};

} // namespace cw
