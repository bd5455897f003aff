/*
 * Checks clsMatrixStr, a text table that Field fills by placing a value at a 1-based column of a
 * row by alignment, and that reads back as lines. Each layout case starts a fresh table, applies
 * its puts in order, and compares OutForm and MaxRows. Separate tests cover GetField, Clear,
 * numeric values, and the 16-bit column and row limits.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/matrixstr.h"

using cw::clsMatrixStr;

namespace {

// Short names keep one case per line in the table below; the last case uses 3 and -1, which match
// none of these.
constexpr int32_t L = clsMatrixStr::AlignLeft;
constexpr int32_t R = clsMatrixStr::AlignRight;
constexpr int32_t C = clsMatrixStr::AlignCentre;

struct Put {
    int32_t align;
    int16_t col;
    int16_t row;
    std::string value;
};

struct LayoutCase {
    const char* name;
    std::vector<Put> puts;
    std::string out;
    int16_t maxRows;
};

std::string Blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

// Right alignment ends the value at the column, so Club at 7 fills 4-7. Left alignment starts it
// there. Centre starts at the column minus half the length rounded down, so abcd and abcde at 10
// both start at 8. Text that would begin before column 1 starts at column 1 and is cut at its end
// column, so its head survives: ABCDE right-aligned at 3 gives ABC.
TEST(MatrixStr, LayoutTable) {
    const std::vector<LayoutCase> cases = {
        {"new table", {}, "", 0},
        {"right-aligned in row 2", {{R, 7, 2, "Club"}}, "\r\n   Club\r\n", 2},
        {"too long keeps its head", {{R, 3, 1, "ABCDE"}}, "ABC\r\n", 1},
        {"left at 102 fills 102-105", {{L, 102, 1, "0.83"}}, Blanks(101) + "0.83\r\n", 1},
        {"centre even length", {{C, 10, 1, "abcd"}}, Blanks(7) + "abcd\r\n", 1},
        {"centre odd length", {{C, 10, 1, "abcde"}}, Blanks(7) + "abcde\r\n", 1},
        {"later value overwrites the overlap",
         {{L, 1, 1, "ABCDE"}, {R, 5, 1, "xy"}},
         "ABCxy\r\n",
         1},
        {"earlier text kept around a later one",
         {{L, 1, 1, "ABCDE"}, {C, 3, 1, "z"}},
         "ABzDE\r\n",
         1},
        {"row padded up to a later column", {{L, 1, 1, "ab"}, {R, 5, 1, "z"}}, "ab  z\r\n", 1},
        {"empty value still grows rows", {{R, 7, 4, ""}}, "\r\n\r\n\r\n\r\n", 4},
        {"trailing blank kept inside the line",
         {{R, 18, 1, "Time "}, {R, 24, 1, "Dist "}},
         Blanks(13) + "Time  Dist\r\n",
         1},
        {"trailing blank cut at the end", {{R, 18, 1, "Time "}}, Blanks(13) + "Time\r\n", 1},
        {"row 0 never given out", {{L, 1, 0, "zero"}, {L, 1, 2, "two"}}, "\r\ntwo\r\n", 2},
        {"lower row written later", {{L, 1, 3, "c"}, {L, 1, 1, "a"}}, "a\r\n\r\nc\r\n", 3},
        {"left text starting before column 1 keeps its head", {{L, -2, 1, "abcdef"}}, "abc\r\n", 1},
        {"right-aligned at column 0 places nothing", {{R, 0, 2, "x"}}, "\r\n\r\n", 2},
        {"left text ending before column 1 places nothing", {{L, -5, 1, "ab"}}, "\r\n", 1},
        {"unknown alignment places nothing", {{3, 5, 3, "x"}, {-1, 5, 1, "y"}}, "\r\n\r\n\r\n", 3},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsMatrixStr m;
        for (const Put& p : c.puts) {
            m.Field(p.align, p.col, p.row, p.value);
        }
        EXPECT_EQ(m.OutForm(), c.out);
        EXPECT_EQ(m.OutForm(), c.out); // reading does not change the table
        EXPECT_EQ(m.MaxRows(), c.maxRows);
    }
}

// GetField returns a row as stored, trailing blanks included, and serves row 0, which OutForm
// leaves out; rows never written read as empty.
TEST(MatrixStr, GetFieldKeepsBlanksAndRowZero) {
    clsMatrixStr m;
    m.Field(L, 3, 0, "zero");
    m.Field(R, 18, 2, "Time ");
    EXPECT_EQ(m.GetField(0), "  zero");
    EXPECT_EQ(m.GetField(1), "");
    EXPECT_EQ(m.GetField(2), Blanks(13) + "Time ");
    EXPECT_EQ(m.GetField(3), ""); // above MaxRows
}

// Clear drops row 0 as well, and the table can be filled again afterwards.
TEST(MatrixStr, ClearEmptiesEveryRow) {
    clsMatrixStr m;
    m.Field(L, 1, 0, "zero");
    m.Field(L, 1, 5, "five");
    m.Clear();
    EXPECT_EQ(m.MaxRows(), 0);
    EXPECT_EQ(m.OutForm(), "");
    EXPECT_EQ(m.GetField(0), "");
    m.Field(L, 1, 1, "x");
    EXPECT_EQ(m.OutForm(), "x\r\n");
}

// Numbers are written in their shortest text: 0.83 right-aligned at 5 fills columns 2-5.
TEST(MatrixStr, NumbersInShortestText) {
    clsMatrixStr m;
    m.Field(R, 5, 1, 0.83);
    m.Field(L, 7, 1, -35.0);
    m.Field(L, 11, 1, 2.5e20);
    EXPECT_EQ(m.OutForm(), " 0.83 -35 2.5E+20\r\n");
}

TEST(MatrixStr, SixteenBitLimits) {
    clsMatrixStr m;
    // The furthest column that fits.
    m.Field(R, 32767, 1, "x");
    EXPECT_EQ(m.GetField(1).size(), 32767u);
    EXPECT_EQ(m.GetField(1).back(), 'x');

    // ab at 32767 would end at 32768, past int16; centred abc starts at 32766 and also ends at
    // 32768.
    EXPECT_THROW(m.Field(L, 32767, 1, "ab"), std::overflow_error);
    EXPECT_THROW(m.Field(C, 32767, 1, "abc"), std::overflow_error);
    try {
        // 1000 characters from column 32000 would end at 32999; the message text is checked too.
        m.Field(L, 32000, 1, std::string(1000, 'a'));
        ADD_FAILURE() << "no overflow";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
    try {
        // A negative row is a subscript error, not an overflow.
        m.Field(L, 1, -1, "x");
        ADD_FAILURE() << "no index error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Subscript out of range");
    }
    EXPECT_THROW(m.GetField(-1), std::out_of_range);
}

} // namespace
