// A fixed-column text table: values placed in numbered rows at 1-based byte columns, left,
// right or centred; given out as lines with trailing blanks removed, each ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cw {

class clsMatrixStr {
public:
    enum Align : int32_t { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

    clsMatrixStr() { Clear(); }

    void Clear();
    // The whole text of a row, blanks kept; "" above MaxRows.
    std::string GetField(int16_t vintRow) const;
    // Places `vvntValue` (bytes of the single-byte code page) in row `vintRow`.
    void Field(int32_t veumAlign, int16_t vintCol, int16_t vintRow, const std::string& vvntValue);
    // Numbers are placed in their shortest text.
    void Field(int32_t veumAlign, int16_t vintCol, int16_t vintRow, double vvntValue);
    int16_t MaxRows() const { return maxRows_; }
    // Rows 1 to MaxRows, trailing blanks removed, each followed by CR LF.
    std::string OutForm() const;

private:
    std::vector<std::string> rows_;
    int16_t maxRows_ = 0;
};

} // namespace cw
