/*
 * Checks DecodeParamFile and EncodeParamFile, which map a ParamFileRecord to a fixed 66-byte
 * little-endian layout of 4-byte floats and 2-byte integers. A record built byte by byte pins each
 * field's offset. Other tests cover input longer or shorter than 66 bytes, and a round trip that
 * must keep every bit.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/paramfile.h"

using cw::ParamFileRecord;

namespace {

// Writes the float's bit pattern low byte first at offset at, so the layout does not depend on the
// machine's byte order.
void PutF(std::vector<std::uint8_t>& b, size_t at, float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    for (size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

// Writes a 16-bit integer the same way: 0x0102 becomes 02 01 and -2 becomes FE FF.
void PutI(std::vector<std::uint8_t>& b, size_t at, int16_t v) {
    const auto u = std::bit_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

// A record laid out by hand: every field a different value.
std::vector<std::uint8_t> HandBuilt() {
    // 66 bytes is the whole record; the last float, h, fills bytes 62-65.
    std::vector<std::uint8_t> b(66, 0);
    PutF(b, 0, 1.0f);     // LaunchAngle
    PutF(b, 4, 2800.5f);  // RPM
    PutF(b, 8, 150.25f);  // LaunchSpeed
    PutF(b, 12, 105.1f);  // HeadSpeed
    PutI(b, 16, 0x0102);  // ClubNo
    PutF(b, 18, 5.5f);    // SpeedIncrement
    PutI(b, 22, -2);      // ClubType
    PutF(b, 24, 0.83f);   // COR
    PutF(b, 28, 198.0f);  // HeadWeight
    PutF(b, 32, -3.25f);  // AttackAngle
    PutF(b, 36, 4.75f);   // Bending
    PutF(b, 40, 10.5f);   // LoftAngle
    PutI(b, 44, 3);       // BallOption
    PutF(b, 46, 5.1f);    // WindSpeed
    PutF(b, 50, 70.0f);   // Temperature
    PutF(b, 54, 29.92f);  // BaroPressure
    PutF(b, 58, 50.0f);   // RH
    PutF(b, 62, 1500.0f); // h
    return b;
}

void ExpectHandBuilt(const ParamFileRecord& r) {
    EXPECT_EQ(r.LaunchAngle, 1.0f);
    EXPECT_EQ(r.RPM, 2800.5f);
    EXPECT_EQ(r.LaunchSpeed, 150.25f);
    EXPECT_EQ(r.HeadSpeed, 105.1f);
    EXPECT_EQ(r.ClubNo, 0x0102);
    EXPECT_EQ(r.SpeedIncrement, 5.5f);
    EXPECT_EQ(r.ClubType, -2);
    EXPECT_EQ(r.COR, 0.83f);
    EXPECT_EQ(r.HeadWeight, 198.0f);
    EXPECT_EQ(r.AttackAngle, -3.25f);
    EXPECT_EQ(r.Bending, 4.75f);
    EXPECT_EQ(r.LoftAngle, 10.5f);
    EXPECT_EQ(r.BallOption, 3);
    EXPECT_EQ(r.WindSpeed, 5.1f);
    EXPECT_EQ(r.Temperature, 70.0f);
    EXPECT_EQ(r.BaroPressure, 29.92f);
    EXPECT_EQ(r.RH, 50.0f);
    EXPECT_EQ(r.h, 1500.0f);
}

TEST(ParamFile, OffsetsOfAHandBuiltRecord) {
    const auto bytes = HandBuilt();
    // Little-endian on disk whatever the machine: 1.0f is 00 00 80 3F, club 0x0102 is 02 01.
    EXPECT_EQ(bytes[3], 0x3F);
    EXPECT_EQ(bytes[16], 0x02);

    const ParamFileRecord r = cw::DecodeParamFile(bytes);
    ExpectHandBuilt(r);
    // Encoding the decoded record must give back the same 66 bytes, so no field can be read from
    // or written to a wrong offset.
    const auto encoded = cw::EncodeParamFile(r);
    EXPECT_EQ(std::vector<std::uint8_t>(encoded.begin(), encoded.end()), bytes);
}

TEST(ParamFile, LongerInputIgnoresTheRest) {
    auto bytes = HandBuilt();
    // Forty filler bytes after byte 65 must change no field.
    bytes.insert(bytes.end(), 40, 0xAB);
    ExpectHandBuilt(cw::DecodeParamFile(bytes));
}

TEST(ParamFile, ShortInputReadsMissingBytesAsZero) {
    const auto full = HandBuilt();
    // Cut inside SpeedIncrement: its two low bytes are kept, the rest are zero.
    const std::vector<std::uint8_t> shortBytes(full.begin(), full.begin() + 20);
    const ParamFileRecord r = cw::DecodeParamFile(shortBytes);
    EXPECT_EQ(r.HeadSpeed, 105.1f);
    EXPECT_EQ(r.ClubNo, 0x0102);
    // Bytes 18 and 19 are the two low-order bytes of the float, so only the low 16 bits of its
    // pattern survive the cut.
    const std::uint32_t lowHalf = std::bit_cast<std::uint32_t>(5.5f) & 0xFFFFu;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.SpeedIncrement), lowHalf);
    // ClubType at 22 and every field after it lie wholly past the cut, so they read as zero.
    EXPECT_EQ(r.ClubType, 0);
    EXPECT_EQ(r.h, 0.0f);

    // Empty input decodes to a zero record, and encoding that gives 66 zero bytes.
    const auto zeros = cw::EncodeParamFile(cw::DecodeParamFile({}));
    EXPECT_EQ(zeros, (std::array<std::uint8_t, 66>{}));
}

// These are values that a float compare would hide: negative zero, a subnormal, the float just
// above 150, and the int16 extremes.
TEST(ParamFile, RoundTripKeepsEveryBit) {
    ParamFileRecord r;
    r.LaunchAngle = -0.0f;
    r.RPM = 1e-40f; // subnormal
    r.LaunchSpeed = std::nextafter(150.0f, 200.0f);
    r.HeadSpeed = -1e30f;
    r.ClubNo = -32768;
    r.SpeedIncrement = 0.1f;
    r.ClubType = 32767;
    r.COR = 0.78f;
    r.HeadWeight = 200;
    r.AttackAngle = -5;
    r.Bending = 2;
    r.LoftAngle = 44;
    r.BallOption = 0;
    r.WindSpeed = -35;
    r.Temperature = -40;
    r.BaroPressure = 31.5f;
    r.RH = 100;
    r.h = -200;
    const auto bytes = cw::EncodeParamFile(r);
    const ParamFileRecord back = cw::DecodeParamFile(bytes);
    // The bytes are compared rather than the floats because -0.0f == 0.0f is true; signbit checks
    // the sign separately.
    EXPECT_EQ(cw::EncodeParamFile(back), bytes);
    EXPECT_TRUE(std::signbit(back.LaunchAngle));
    EXPECT_EQ(back.RPM, 1e-40f);
    EXPECT_EQ(back.LaunchSpeed, r.LaunchSpeed);
    EXPECT_EQ(back.ClubNo, -32768);
    EXPECT_EQ(back.ClubType, 32767);
    EXPECT_EQ(back.h, -200.0f);
}

} // namespace
