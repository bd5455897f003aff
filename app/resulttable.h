// The texts of the results table: the three header lines and one line per data set, and the
// bytes of the result text file.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "flight/trajectory.h"

class QTextDocument;

namespace cw {

// The three header lines, each ended by CR LF.
std::string ResultHeaderText();

// The line of one data set, ended by CR LF. `clubNo` is the window's current club number,
// `dataSetText` the text of the data-set counter.
std::string ResultRowText(const DataSetRecord& rec, int16_t clubNo, const std::string& dataSetText);

// The table's text as the user sees it: its lines separated by LF, every character as it was
// typed (a no-break space stays one, where the box's plain text would make it a blank).
QString ResultTableText(const QTextDocument& doc);

// The result text file: the table's text (lines separated by LF) with CR LF line ends, one
// more CR LF at the end, in the code page of the clubs files (Windows-1252). A character the
// code page lacks becomes "?".
QByteArray ResultFileBytes(const QString& plainText);

// Where a new result line goes in a table whose plain text is `plainText` (lines separated
// by LF) with the caret at `caret`: the start of the caret's line, never above line 3; 0 when
// the table has no such line.
int GetRowInsertPos(const QString& plainText, int caret);

} // namespace cw
