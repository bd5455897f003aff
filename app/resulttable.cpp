/*
 * Builds the fixed-column lines of the results table with clsMatrixStr, placing the header and
 * each data row so that values end at the columns listed in kHeader. The data values mostly go
 * through FormatPattern. The other functions read the editor's document as LF-separated text, turn
 * that text into the bytes of the result file, and find where a new row goes by counting LFs.
 */
#include "app/resulttable.h"

#include <QByteArray>
#include <QTextDocument>

#include "app/matrixstr.h"
#include "common/codepage.h"
#include "common/numtext.h"

namespace cw {

namespace {

// `col` is the column where each text ends; `lines` holds the three header lines, from top to
// bottom.
struct HeaderColumn {
    int16_t col;
    const char* lines[3];
};

// Each text ends at its column; a trailing blank moves the visible text one column left.
constexpr HeaderColumn kHeader[] = {
    {7, {"", "Club", "No."}},
    {12, {"", "", "Mode"}},
    {18, {"Carry", "Time ", "(sec)"}},
    {24, {"Carry", "Dist ", "(Yrd)"}},
    {31, {"Launch", "Speed ", "(mph)"}},
    {38, {"Horiz.", "Impact ", "(mph) "}},
    {45, {"Launch", "Angle ", "(deg.)"}},
    {51, {"Ball", "Spin ", "(rpm)"}},
    {58, {"Impact", "Spin ", "(rpm)"}},
    {64, {"Green", "Roll ", "(ft)"}},
    {70, {"Head", "Speed", "(mph)"}},
    {77, {"Head", "Weight", "(gm)"}},
    {83, {"Loft", "Angle", "(deg)"}},
    {90, {"Attack", "Angle ", "(deg)"}},
    {98, {"Bending", "Angle ", "(deg)"}},
    {102, {"COR", "", ""}},
    {108, {"Wind", "Speed", "(mph)"}},
    {114, {"Baro", "Pres.", "In-Hg"}},
    {120, {"", "Temp.", "(deg)"}},
    {124, {"", "RH ", "(%)"}},
};

// Any other run mode gives "", which Field places as nothing.
const char* ModeLabel(int16_t runMode) {
    switch (runMode) {
    case 0:
        return "LM";
    case 1:
        return "DM";
    case 2:
        return "MM";
    case 3:
        return "Auto";
    case 4:
        return "AM";
    default:
        return "";
    }
}

} // namespace

std::string ResultHeaderText() {
    clsMatrixStr m;
    for (const HeaderColumn& h : kHeader) {
        for (int16_t row = 1; row <= 3; ++row) {
            // Right alignment ends each text at `col`: "Time " at column 18 fills columns 14 to
            // 18, with "Time" ending at 17. Empty entries place nothing.
            m.Field(clsMatrixStr::AlignRight, h.col, row, std::string(h.lines[row - 1]));
        }
    }
    return m.OutForm();
}

std::string ResultRowText(const DataSetRecord& rec, int16_t clubNo,
                          const std::string& dataSetText) {
    clsMatrixStr m;
    auto put = [&m](int16_t col, float value, const char* pattern) {
        m.Field(clsMatrixStr::AlignRight, col, 1,
                FormatPattern(static_cast<double>(value), pattern));
    };
    // A wood with club 3 and counter "2" gives "W-3/2", in columns 3 to 7. A label longer than 7
    // keeps only its first 7 bytes, so "W-10/123" becomes "W-10/12".
    std::string label = rec.IsWood != 0 ? "W-" : "I-";
    label += NumText(static_cast<int>(clubNo));
    label += "/";
    label += dataSetText;
    m.Field(clsMatrixStr::AlignRight, 7, 1, label);
    m.Field(clsMatrixStr::AlignRight, 12, 1, std::string(ModeLabel(rec.RunMode)));
    put(18, rec.CarryTime, ".00");
    put(24, rec.Carry, "0");
    put(31, rec.LaunchSpeed, ".0");
    put(38, rec.HorizSpeed, ".0");
    put(45, rec.LaunchAngle, ".0");
    put(51, rec.RPM, "0");
    put(58, rec.LandingSpin, "0");
    put(63, rec.GreenRoll, ".0");
    put(70, rec.HeadSpeed, ".0");
    put(77, rec.HeadWeight, ".0");
    put(83, rec.LoftAngle, ".0");
    put(90, rec.AttackAngle, "0.0");
    put(98, rec.Bending, "0.0");
    // Left alignment starts the COR text at column 102: "0.83" fills columns 102 to 105.
    m.Field(clsMatrixStr::AlignLeft, 102, 1, FormatPattern(static_cast<double>(rec.COR), "0.00"));
    put(108, rec.WindSpeed, "0");
    put(114, rec.BaroPressure, ".0");
    put(120, rec.Temperature, "0");
    put(124, rec.RH, "0");
    // Only row 1 is used, so OutForm gives a single line ended by CR LF.
    return m.OutForm();
}

QString ResultTableText(const QTextDocument& doc) {
    // toRawText keeps characters such as no-break spaces as typed, but it marks line and paragraph
    // ends with separator characters instead of LF.
    QString text = doc.toRawText();
    for (QChar& ch : text) {
        switch (ch.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the start and end of a frame (a table pasted in)
        case 0xFDD1:
            ch = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

QByteArray ResultFileBytes(const QString& plainText) {
    QString text = plainText;
    // "a\nb" becomes "a\r\nb", and then "a\r\nb\r\n" after the final CR LF.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    text += QLatin1String("\r\n");
    return QByteArray::fromStdString(ToAnsi(text.toStdString()));
}

int GetRowInsertPos(const QString& plainText, int caret) {
    const qsizetype len = plainText.size();
    // The caret is clamped to 0..len, so counting LFs before it stays inside the text.
    const qsizetype end = caret < 0 ? 0 : (caret > len ? len : caret);
    // The line that holds the caret, counted from 0.
    qsizetype line = plainText.left(end).count(QLatin1Char('\n'));
    if (line < 3) {
        line = 3;
    }
    // The first character of that line: the one after its line's preceding LF.
    qsizetype pos = 0;
    for (qsizetype i = 0; i < line; ++i) {
        qsizetype lf = plainText.indexOf(QLatin1Char('\n'), pos);
        if (lf < 0) {
            // This happens when the text has fewer LFs than the target line needs, for example a
            // table of only two lines.
            return 0; // no such line
        }
        pos = lf + 1;
    }
    return static_cast<int>(pos);
}

} // namespace cw
