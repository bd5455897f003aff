// The clubs parameter file, the text export and the code page of their texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "clubeditor/clubsfile.h"
#include "flight/clubset.h"

using namespace cw;

namespace {

using Bytes = std::vector<std::uint8_t>;

ClubSet Decode(const Bytes& b) {
    return DecodeClubsFile(std::span<const std::uint8_t>(b.data(), b.size()));
}

ClubSet DefaultSet() {
    ClubSet s;
    LoadDefaultClubTables(s);
    return s;
}

void PutFloatAt(Bytes& b, std::size_t at, std::uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

void ExpectSameBits(const ClubRecord& a, const ClubRecord& b) {
    EXPECT_EQ(Bits(a.LoftAngle), Bits(b.LoftAngle));
    EXPECT_EQ(Bits(a.HeadWeight), Bits(b.HeadWeight));
    EXPECT_EQ(Bits(a.HeadSpeed), Bits(b.HeadSpeed));
    EXPECT_EQ(Bits(a.COR), Bits(b.COR));
    EXPECT_EQ(Bits(a.AttackAngle), Bits(b.AttackAngle));
    EXPECT_EQ(Bits(a.Bending), Bits(b.Bending));
}

void ExpectSameSet(const ClubSet& a, const ClubSet& b) {
    EXPECT_EQ(a.ClubSetTitle, b.ClubSetTitle);
    EXPECT_EQ(a.WoodSetTitle, b.WoodSetTitle);
    EXPECT_EQ(a.IronSetTitle, b.IronSetTitle);
    EXPECT_EQ(a.ClubSetComment, b.ClubSetComment);
    for (std::size_t i = 0; i < a.IronTable.size(); ++i) {
        ExpectSameBits(a.IronTable[i], b.IronTable[i]);
    }
    for (std::size_t j = 0; j < a.WoodTable.size(); ++j) {
        ExpectSameBits(a.WoodTable[j], b.WoodTable[j]);
    }
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// A small set and its record built by hand: texts "AB", "", "é" and "x" CR LF "y", four
// numbers in chosen entries, everything else zero.
struct Fixture {
    ClubSet set;
    Bytes bytes;
    Fixture() {
        set.ClubSetTitle = "AB";
        set.WoodSetTitle = "";
        set.IronSetTitle = "\xC3\xA9"; // é
        set.ClubSetComment = "x\r\ny";
        set.IronTable[1].LoftAngle = 16;
        set.IronTable[14].Bending = -10;
        set.WoodTable[0].HeadWeight = 1;
        set.WoodTable[10].COR = 0.8f;

        bytes = {0x02, 0x00, 'A',  'B', 0x00, 0x00, 0x01, 0x00,
                 0xE9, 0x04, 0x00, 'x', '\r', '\n', 'y'};
        const std::size_t s = bytes.size(); // 15: where the tables start
        bytes.resize(s + 624, 0);
        PutFloatAt(bytes, s + 24 * 1 + 0, 0x41800000);         // iron 1 loft 16
        PutFloatAt(bytes, s + 24 * 14 + 20, 0xC1200000);       // iron 14 bending -10
        PutFloatAt(bytes, s + 360 + 24 * 0 + 4, 0x3F800000);   // wood 0 head weight 1
        PutFloatAt(bytes, s + 360 + 24 * 10 + 12, 0x3F4CCCCD); // wood 10 COR 0.8
    }
};

} // namespace

TEST(ClubsFile, EncodesTheRecordByteForByte) {
    const Fixture f;
    EXPECT_EQ(EncodeClubsFile(f.set), f.bytes);
    ExpectSameSet(Decode(f.bytes), f.set);
}

TEST(ClubsFile, FourEmptyTextsGive632BytesStartingWithEightZeros) {
    ClubSet s = DefaultSet();
    s.ClubSetTitle = s.WoodSetTitle = s.IronSetTitle = s.ClubSetComment = "";
    const Bytes b = EncodeClubsFile(s);
    ASSERT_EQ(b.size(), 632u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), Bytes(8, 0));
    // Iron 14 (loft 64, weight 298, speed 87) at 8 + 24 * 14, wood 10's COR 0.8 at its place.
    EXPECT_EQ(Bytes(b.begin() + 344, b.begin() + 356),
              (Bytes{0, 0, 0x80, 0x42, 0, 0, 0x95, 0x43, 0, 0, 0xAE, 0x42}));
    EXPECT_EQ(Bytes(b.begin() + 8 + 360 + 240 + 12, b.begin() + 8 + 360 + 240 + 16),
              (Bytes{0xCD, 0xCC, 0x4C, 0x3F}));
}

TEST(ClubsFile, RoundTripKeepsEveryEntryAndEveryBit) {
    ClubSet s = DefaultSet();
    s.ClubSetComment = "first\r\nsecond \xE2\x82\xAC"; // ends in the euro sign
    // Entries the editor never shows, and values no editor would produce.
    s.IronTable[0].COR = -0.0f;
    s.WoodTable[6].LoftAngle = std::numeric_limits<float>::denorm_min();
    s.WoodTable[8].HeadSpeed = std::numeric_limits<float>::quiet_NaN();
    s.WoodTable[8].Bending = -std::numeric_limits<float>::infinity();
    const Bytes b = EncodeClubsFile(s);
    ExpectSameSet(Decode(b), s);
    EXPECT_EQ(EncodeClubsFile(Decode(b)), b);
}

TEST(ClubsFile, ShortOrGarbledInputReadsWhatItReaches) {
    const Fixture f;
    const ClubSet zero;
    // Nothing, or only empty text counts: every text empty, every number zero.
    ExpectSameSet(Decode({}), zero);
    ExpectSameSet(Decode(Bytes(8, 0)), zero);
    ExpectSameSet(Decode({0x05}), zero);

    // A text count beyond the end: the text keeps the bytes there are, nothing further.
    ClubSet cut = Decode({0xFF, 0xFF, 'a', 'b'});
    EXPECT_EQ(cut.ClubSetTitle, "ab");
    EXPECT_EQ(cut.WoodSetTitle, "");
    EXPECT_EQ(cut.IronTable[1].LoftAngle, 0.0f);

    // Cut inside a number: its missing bytes read as zero, the later numbers stay zero.
    Bytes partial(f.bytes.begin(), f.bytes.begin() + 15 + 24 + 3); // three bytes of iron 1 loft
    ClubSet p = Decode(partial);
    EXPECT_EQ(p.ClubSetComment, "x\r\ny");
    EXPECT_EQ(Bits(p.IronTable[1].LoftAngle), 0x00800000u);
    EXPECT_EQ(p.IronTable[14].Bending, 0.0f);

    // Bytes after the record are ignored.
    Bytes longer = f.bytes;
    longer.insert(longer.end(), {0x12, 0x34, 0x56});
    ExpectSameSet(Decode(longer), f.set);
}

TEST(ClubsFile, TextsLongerThanTheCountCanSayAreCutAndTheRecordStaysWhole) {
    ClubSet s = DefaultSet();
    s.ClubSetComment = std::string(70000, 'c');
    const Bytes b = EncodeClubsFile(s);
    ASSERT_EQ(b.size(), kEmptyClubsFileSize + 23 + 23 + 23 + 65535);
    const ClubSet back = Decode(b);
    EXPECT_EQ(back.ClubSetComment, std::string(65535, 'c'));
    EXPECT_EQ(back.WoodTable[10].HeadSpeed, 91.0f);
}

TEST(ClubsFile, TextsAreWindows1252) {
    EXPECT_EQ(ToAnsi("caf\xC3\xA9 \xE2\x82\xAC 5"), "caf\xE9 \x80 5");
    EXPECT_EQ(FromAnsi("caf\xE9 \x80 \x9F"), "caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8");
    // Characters the code page lacks and bytes that are not UTF-8 become "?".
    EXPECT_EQ(ToAnsi("a\xE4\xB8\xAD"
                     "b"),
              "a?b");
    EXPECT_EQ(ToAnsi("a\xC3"), "a?");
    EXPECT_EQ(ToAnsi("\xFF\x80z"), "??z");
    EXPECT_EQ(ToAnsi("\xED\xA0\x80"), "?"); // an encoded surrogate
    // Every byte comes back from a trip through UTF-8, the undefined ones included.
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(ClubsTextExport, DefaultSetByteForByte) {
    const ClubSet s = DefaultSet();
    const std::string zeros14 = Repeat("0\t", 14);
    const std::string expected =
        "Clubs Description: Default Clubs Parameter\r\n"
        "Clubs Irons\r\n"
        "Irons Clubs Description: Default Irons Parameter\r\n"
        "Club No.\tNo. 1\tNo. 2\tNo. 3\tNo. 4\tNo. 5\tNo. 6\tNo. 7\tNo. 8\tNo. 9\tNo. 10\t"
        "No. 11\tNo. 12\tNo. 13\tNo. 14\t\r\n"
        "Head Weight\t225\t232\t239\t246\t253\t260\t267\t274\t281\t284\t291\t298\t298\t298\t\r\n"
        "Loft Angle\t16\t18\t21\t24\t27\t31\t35\t39\t43\t47\t52\t56\t60\t64\t\r\n"
        "COR      :\t" +
        Repeat("0.76\t", 14) + "\r\nAttack Angle\t" + zeros14 +
        "\r\n"
        "Head Speed\t100\t99\t98\t97\t96\t95\t94\t93\t92\t91\t90\t89\t88\t87\t\r\n"
        "Bend Angle\t" +
        zeros14 +
        "\r\n"
        "\r\n"
        "\r\n"
        "Clubs Woods\r\n"
        "Woods Clubs Description: Default Woods Parameter\r\n"
        "No. 1\tNo. 2\tNo. 3\tNo. 4\tNo. 5\tNo. 7\tNo. 9\tNo. 10\t\r\n"
        "198\t203\t208\t213\t218\t228\t233\t233\t\r\n"
        "10\t12\t14\t16\t18\t21\t24\t24\t\r\n"
        "0.83\t0.83\t0.83\t0.83\t0.83\t0.8\t0.8\t0.8\t\r\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "100\t99\t98\t97\t96\t94\t92\t91\t\r\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "\r\n"
        "Comment\r\n"
        "\r\n";
    EXPECT_EQ(ExportClubsText(s, IronGridText(s), WoodGridText(s)), expected);
}

TEST(ClubsTextExport, TakesTheShownCellsAndTheSetsTextsInTheCodePage) {
    ClubSet s = DefaultSet();
    s.ClubSetTitle = "Caf\xC3\xA9";
    s.ClubSetComment = "one\r\ntwo";
    ClubGridText irons = IronGridText(s);
    ClubGridText woods = WoodGridText(s);
    irons[1][1] = "7";   // a cell previewing an edit
    woods[2][0] = "LBL"; // the woods' label column is never exported
    const std::string text = ExportClubsText(s, irons, woods);
    EXPECT_EQ(text.rfind("Clubs Description: Caf\xE9\r\n", 0), 0u);
    EXPECT_NE(text.find("Head Weight\t7\t232\t"), std::string::npos);
    EXPECT_EQ(text.find("LBL"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 21), "\r\nComment\r\none\r\ntwo\r\n");
}
