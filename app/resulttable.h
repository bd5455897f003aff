// The texts of the results table: the three header lines and one line per data set, and the
// bytes of the result text file.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "flight/trajectory.h"

namespace cw {

// The three header lines, each ended by CR LF.
std::string ResultHeaderText();

// The line of one data set, ended by CR LF. `clubNo` is the window's current club number,
// `dataSetText` the text of the data-set counter.
std::string ResultRowText(const DataSetRecord& rec, int16_t clubNo, const std::string& dataSetText);

// The result text file: the table's plain text (lines separated by LF as the text box gives
// them) with CR LF line ends, one more CR LF at the end, in the single-byte code page.
QByteArray ResultFileBytes(const QString& plainText);

// Where a new result line goes in a table whose plain text is `plainText` (lines separated
// by LF) with the caret at `caret`: the start of the caret's line, never above line 3; 0 when
// the table has no such line.
int GetRowInsertPos(const QString& plainText, int caret);

} // namespace cw
