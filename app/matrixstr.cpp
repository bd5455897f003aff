/*
 * Keeps text rows in `rows_`, indexed by row number, with row 0 present from Clear on and skipped
 * by OutForm. Field grows the vector up to the requested row, pads that row with blanks out to the
 * last column of the new text and overwrites that span, so a later value placed over an earlier
 * one replaces its bytes. Column arithmetic runs through Add16 and throws std::overflow_error
 * outside the 16-bit range.
 */
#include "app/matrixstr.h"

#include <cstddef>
#include <stdexcept>

#include "common/numtext.h"

namespace cw {

namespace {

// Columns are 16-bit: every step of the column arithmetic must stay inside that range.
int16_t Add16(int32_t a, int32_t b) {
    int32_t r = a + b;
    if (r > INT16_MAX || r < INT16_MIN) {
        throw std::overflow_error("Overflow");
    }
    return static_cast<int16_t>(r);
}

void CheckRow(int16_t row) {
    if (row < 0) {
        throw std::out_of_range("Subscript out of range");
    }
}

} // namespace

void clsMatrixStr::Clear() {
    rows_.assign(1, std::string());
    maxRows_ = 0;
}

std::string clsMatrixStr::GetField(int16_t vintRow) const {
    CheckRow(vintRow);
    if (vintRow > maxRows_) {
        return std::string();
    }
    return rows_[static_cast<std::size_t>(vintRow)];
}

void clsMatrixStr::Field(int32_t veumAlign, int16_t vintCol, int16_t vintRow,
                         const std::string& vvntValue) {
    CheckRow(vintRow);
    // The new rows are empty strings; `maxRows_` rises even when the value turns out empty below,
    // so an empty value still adds a blank line to OutForm.
    if (vintRow > maxRows_) {
        rows_.resize(static_cast<std::size_t>(vintRow) + 1);
        maxRows_ = vintRow;
    }
    if (vvntValue.empty()) {
        return;
    }
    if (vvntValue.size() > static_cast<std::size_t>(INT16_MAX)) {
        throw std::overflow_error("Overflow");
    }
    const int16_t len = static_cast<int16_t>(vvntValue.size());

    // Examples: AlignLeft at column 5 with "abc" gives last 7 and first 5. AlignRight at column 7
    // with "Club" gives last 7 and first 4. AlignCentre at column 10 with "abcd" gives last 10 + 1
    // = 11 and first 8.
    int16_t last = 0;
    switch (veumAlign) {
    case AlignLeft:
        last = Add16(Add16(vintCol, len), -1);
        break;
    case AlignRight:
        last = vintCol;
        break;
    case AlignCentre:
        last = Add16(vintCol, (len - 1) / 2);
        break;
    default:
        return; // no such alignment: nothing is placed
    }
    if (last < 1) {
        return; // the text would end before the first column
    }
    int16_t first = Add16(Add16(last, -len), 1);

    std::string text = vvntValue;
    // AlignRight at column 2 with "Carry" gives last 2 and first -2, so only "Ca" is kept, in
    // columns 1 and 2.
    if (first < 1) {
        // Too long for its place: keep the head, drop the tail.
        text.resize(static_cast<std::size_t>(last));
        first = 1;
    }
    std::string& row = rows_[static_cast<std::size_t>(vintRow)];
    // Padding up to `last` keeps the replace below inside the row, because the span first..last is
    // exactly text.size() bytes long.
    if (row.size() < static_cast<std::size_t>(last)) {
        row.resize(static_cast<std::size_t>(last), ' ');
    }
    row.replace(static_cast<std::size_t>(first - 1), text.size(), text);
}

void clsMatrixStr::Field(int32_t veumAlign, int16_t vintCol, int16_t vintRow, double vvntValue) {
    Field(veumAlign, vintCol, vintRow, NumText(vvntValue));
}

std::string clsMatrixStr::OutForm() const {
    std::string out;
    for (int32_t r = 1; r <= maxRows_; ++r) {
        const std::string& row = rows_[static_cast<std::size_t>(r)];
        // An all-blank or empty row gives npos, so its line is just CR LF.
        std::size_t end = row.find_last_not_of(' ');
        out.append(row, 0, end == std::string::npos ? 0 : end + 1);
        out += "\r\n";
    }
    return out;
}

} // namespace cw
