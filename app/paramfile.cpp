/*
 * Converts between the 66-byte parameter record and ParamFileRecord, one field at a time at fixed
 * offsets. Both directions build each value from its bytes with the least significant byte first,
 * so the result does not depend on the host's byte order. Floats are copied bit for bit, so NaN
 * and infinities pass through both ways, and HasOnlyFiniteValues lets a caller reject them
 * afterwards. DecodeParamFile and EncodeParamFile use the same offsets and must be changed
 * together.
 */
#include "app/paramfile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace cw {

namespace {

using Bytes = std::array<std::uint8_t, kParamFileSize>;

// The byte at `at` is least significant: the bytes 01 02 00 00 give 0x0201 = 513.
std::uint32_t GetU32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

float GetFloat(const Bytes& b, std::size_t at) {
    const std::uint32_t u = GetU32(b, at);
    float f;
    // memcpy carries the 32 bits over unchanged, so a float read here is exactly the one PutFloat
    // wrote.
    std::memcpy(&f, &u, sizeof f);
    return f;
}

int16_t GetInt16(const Bytes& b, std::size_t at) {
    // The bytes FF FF give 0xFFFF, which bit_cast turns into -1.
    const auto u = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    return std::bit_cast<int16_t>(u);
}

void PutFloat(Bytes& b, std::size_t at, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    for (std::size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

void PutInt16(Bytes& b, std::size_t at, int16_t v) {
    const auto u = std::bit_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

} // namespace

ParamFileRecord DecodeParamFile(std::span<const std::uint8_t> bytes) {
    Bytes b{};
    // A 10-byte input fills LaunchAngle and RPM, while LaunchSpeed gets bytes 8 and 9 with two
    // zero high bytes.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kParamFileSize), b.begin());
    ParamFileRecord r;
    r.LaunchAngle = GetFloat(b, 0);
    r.RPM = GetFloat(b, 4);
    r.LaunchSpeed = GetFloat(b, 8);
    r.HeadSpeed = GetFloat(b, 12);
    // The int16 fields at 16, 22 and 44 shift every later float by 2 bytes. The fields are
    // therefore read one by one rather than copied from the struct, whose layout need not match
    // these offsets.
    r.ClubNo = GetInt16(b, 16);
    r.SpeedIncrement = GetFloat(b, 18);
    r.ClubType = GetInt16(b, 22);
    r.COR = GetFloat(b, 24);
    r.HeadWeight = GetFloat(b, 28);
    r.AttackAngle = GetFloat(b, 32);
    r.Bending = GetFloat(b, 36);
    r.LoftAngle = GetFloat(b, 40);
    r.BallOption = GetInt16(b, 44);
    r.WindSpeed = GetFloat(b, 46);
    r.Temperature = GetFloat(b, 50);
    r.BaroPressure = GetFloat(b, 54);
    r.RH = GetFloat(b, 58);
    r.h = GetFloat(b, 62);
    return r;
}

std::array<std::uint8_t, kParamFileSize> EncodeParamFile(const ParamFileRecord& rec) {
    // Every byte from 0 to 65 is written, the last float covering 62 to 65.
    Bytes b{};
    PutFloat(b, 0, rec.LaunchAngle);
    PutFloat(b, 4, rec.RPM);
    PutFloat(b, 8, rec.LaunchSpeed);
    PutFloat(b, 12, rec.HeadSpeed);
    PutInt16(b, 16, rec.ClubNo);
    PutFloat(b, 18, rec.SpeedIncrement);
    PutInt16(b, 22, rec.ClubType);
    PutFloat(b, 24, rec.COR);
    PutFloat(b, 28, rec.HeadWeight);
    PutFloat(b, 32, rec.AttackAngle);
    PutFloat(b, 36, rec.Bending);
    PutFloat(b, 40, rec.LoftAngle);
    PutInt16(b, 44, rec.BallOption);
    PutFloat(b, 46, rec.WindSpeed);
    PutFloat(b, 50, rec.Temperature);
    PutFloat(b, 54, rec.BaroPressure);
    PutFloat(b, 58, rec.RH);
    PutFloat(b, 62, rec.h);
    return b;
}

bool HasOnlyFiniteValues(const ParamFileRecord& rec) {
    // All 15 floats are listed here. The three int16 fields need no check, since they cannot hold
    // NaN or infinity.
    for (float f : {rec.LaunchAngle, rec.RPM, rec.LaunchSpeed, rec.HeadSpeed, rec.SpeedIncrement,
                    rec.COR, rec.HeadWeight, rec.AttackAngle, rec.Bending, rec.LoftAngle,
                    rec.WindSpeed, rec.Temperature, rec.BaroPressure, rec.RH, rec.h}) {
        if (!std::isfinite(f)) {
            return false;
        }
    }
    return true;
}

} // namespace cw
