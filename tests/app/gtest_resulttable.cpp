/*
 * Checks the text of the results table: the three header lines, a row per data set at fixed
 * 1-based columns, the bytes written to a results file, and where a new row goes in the box's
 * text. Rows are compared whole and by column ranges taken with Cols. Lines splits text on CR LF
 * and fails when the text does not end with one.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "app/resulttable.h"

using cw::DataSetRecord;

namespace {

const std::string kHeaderLine1 =
    "             Carry Carry Launch Horiz. Launch  Ball Impact Green  "
    "Head   Head  Loft Attack Bending COR  Wind  Baro";
const std::string kHeaderLine2 = "   Club      Time  Dist  Speed Impact  Angle  Spin   Spin  Roll  "
                                 "Speed Weight Angle Angle   Angle      Speed Pres. Temp. RH";
const std::string kHeaderLine3 = "    No. Mode (sec) (Yrd)  (mph) (mph)  (deg.) (rpm)  (rpm)  (ft) "
                                 "(mph)   (gm) (deg)  (deg)   (deg)     (mph) In-Hg (deg) (%)";

// Text at 1-based columns first..last of a line.
std::string Cols(const std::string& line, size_t first, size_t last) {
    // Column first maps to index first-1, so Cols(line, 111, 114) is the last four characters of a
    // 114-character line.
    return line.substr(first - 1, last - first + 1);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    // Each step moves at past a CR LF, so after the loop at equals the size only when the text
    // ended with CR LF.
    for (size_t crlf; (crlf = text.find("\r\n", at)) != std::string::npos; at = crlf + 2) {
        out.push_back(text.substr(at, crlf - at));
    }
    EXPECT_EQ(at, text.size()) << "text does not end in CR LF";
    return out;
}

// Several of these values fall on rounding edges of their columns, such as 150.25, 2450.5 and
// 6.543.
DataSetRecord SampleRecord() {
    DataSetRecord r;
    r.IsWood = -1;
    r.RunMode = 2;
    r.CarryTime = 6.543f;
    r.Carry = 245.6f;
    r.LaunchSpeed = 150.25f;
    r.HorizSpeed = 40.04f;
    r.LaunchAngle = 11.2f;
    r.RPM = 2800;
    r.LandingSpin = 2450.5f;
    r.GreenRoll = 0.5f;
    r.HeadSpeed = 105;
    r.HeadWeight = 198;
    r.LoftAngle = 10.5f;
    r.AttackAngle = -1.5f;
    r.Bending = 0;
    r.COR = 0.83f;
    r.WindSpeed = -35;
    r.BaroPressure = 29.92f;
    r.Temperature = 70;
    r.RH = 50;
    r.ClubNo = 99; // the line shows the window's club number, not this copy
    return r;
}

TEST(ResultTable, HeaderLines) {
    const std::string text = cw::ResultHeaderText();
    EXPECT_EQ(text, kHeaderLine1 + "\r\n" + kHeaderLine2 + "\r\n" + kHeaderLine3 + "\r\n");

    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].find_first_not_of(' '), 13u);
    EXPECT_EQ(lines[0].size(), 114u);
    EXPECT_EQ(Cols(lines[0], 111, 114), "Baro");
    EXPECT_EQ(lines[1].size(), 123u);
    EXPECT_EQ(Cols(lines[1], 122, 123), "RH");
    EXPECT_EQ(Cols(lines[1], 32, 39), "Impact  "); // "Impact " ends one column left of 38
}

TEST(ResultTable, FullRowByteForByte) {
    // A wood, club 3, in data set 12 gives the label W-3/12 ending at column 7, and mode 2 gives
    // MM ending at column 12. 6.543 shows as 6.54 and 245.6 as 246. COR at 102-105 and a wind of
    // -35 at 106-108 touch with no blank between.
    const std::string row = cw::ResultRowText(SampleRecord(), 3, "12");
    EXPECT_EQ(row, " W-3/12   MM  6.54   246  150.3   40.0   11.2  2800   2451   .5  105.0  198.0 "
                   " 10.5   -1.5     0.0   0.83-35  29.9    70  50\r\n");
    EXPECT_EQ(Cols(row, 102, 105), "0.83");
    EXPECT_EQ(Cols(row, 106, 108), "-35");
}

TEST(ResultTable, RowLabelAndMode) {
    struct Case {
        int16_t isWood;
        int16_t clubNo;
        const char* dataSet;
        int16_t runMode;
        const char* cols1to12;
    };
    // Labels end at column 7 and the mode at column 12: 0 is LM, 1 DM, 2 MM, 3 Auto and 4 AM.
    const std::vector<Case> cases = {
        {-1, 3, "12", 0, " W-3/12   LM"}, {0, 12, "24", 4, "I-12/24   AM"},
        {1, 5, "1", 1, "  W-5/1   DM"}, // any club type other than 0 is a wood
        {0, 1, "3", 3, "  I-1/3 Auto"},   {0, 1, "3", 2, "  I-1/3   MM"},
        {0, 1, "3", 5, "  I-1/3     "}, // unknown mode: nothing placed
        {0, 1, "3", -1, "  I-1/3     "},
    };
    for (const Case& c : cases) {
        DataSetRecord r = SampleRecord();
        r.IsWood = c.isWood;
        r.RunMode = c.runMode;
        const std::string row = cw::ResultRowText(r, c.clubNo, c.dataSet);
        SCOPED_TRACE(row);
        EXPECT_EQ(Cols(row, 1, 12), c.cols1to12);
    }
}

TEST(ResultTable, PatternsWithoutLeadingZero) {
    DataSetRecord r = SampleRecord();
    r.CarryTime = 0.5f;
    r.GreenRoll = -0.25f;
    r.LaunchAngle = 0;
    r.COR = 1;
    const std::string row = cw::ResultRowText(r, 3, "12");
    // A value below 1 loses its leading zero, so 0.5 shows as .50 and 0 as .0, while a COR of 1
    // keeps its digit as 1.00.
    EXPECT_EQ(Cols(row, 15, 18), " .50");
    EXPECT_EQ(Cols(row, 60, 63), " -.3"); // halves away from zero
    EXPECT_EQ(Cols(row, 42, 45), "  .0");
    EXPECT_EQ(Cols(row, 102, 105), "1.00");
}

TEST(ResultTable, FileBytes) {
    // Each LF becomes CR LF and one more CR LF is appended, so even empty text yields a line end.
    EXPECT_EQ(cw::ResultFileBytes("a\nb\n"), QByteArray("a\r\nb\r\n\r\n"));
    EXPECT_EQ(cw::ResultFileBytes(""), QByteArray("\r\n"));
    // Single-byte code page.
    EXPECT_EQ(cw::ResultFileBytes(QString::fromUtf8("25\xC2\xB0\n")), QByteArray("25\xB0\r\n\r\n"));

    // The box's plain text of a header and one row gives the lines as laid out, then CR LF.
    const std::string table = cw::ResultHeaderText() + cw::ResultRowText(SampleRecord(), 3, "12");
    QString plain = QString::fromLatin1(table.data(), static_cast<qsizetype>(table.size()));
    // The box holds the laid-out lines with LF only; turning them back into file bytes restores
    // every CR LF and adds the trailing one.
    plain.replace("\r\n", "\n");
    EXPECT_EQ(cw::ResultFileBytes(plain),
              QByteArray(table.data(), static_cast<qsizetype>(table.size())) + "\r\n");
}

TEST(ResultTable, RowInsertPosition) {
    const QString header = "h1\nh2\nh3\n";       // 4 lines, the last one empty
    const QString twoRows = header + "r1\nr2\n"; // rows start at 9 and 12, empty line at 15
    struct Case {
        const char* name;
        QString text;
        int caret;
        int pos;
    };
    const std::vector<Case> cases = {
        {"header only, caret at the end", header, 9, 9},
        {"header only, caret on line 0", header, 0, 9},
        {"caret on a header line goes after the header", twoRows, 4, 9},
        {"caret at the end of line 2", twoRows, 8, 9},
        {"caret inside an older row", twoRows, 13, 12},
        {"caret at the start of an older row", twoRows, 12, 12},
        {"caret on the empty last line", twoRows, 15, 15},
        {"caret past the end", twoRows, 99, 15},
        {"no header: no line 3", "r1\n", 1, 0},
        {"three lines without a last LF", "h1\nh2\nh3", 8, 0},
        {"empty box", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cw::GetRowInsertPos(c.text, c.caret), c.pos);
    }
}

} // namespace
