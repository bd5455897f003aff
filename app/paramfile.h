// The parameter file: one 66-byte little-endian record of a shot's inputs, no header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cw {

inline constexpr std::size_t kParamFileSize = 66;

struct ParamFileRecord {
    float LaunchAngle = 0;    // offset 0
    float RPM = 0;            // 4
    float LaunchSpeed = 0;    // 8
    float HeadSpeed = 0;      // 12
    int16_t ClubNo = 0;       // 16
    float SpeedIncrement = 0; // 18
    int16_t ClubType = 0;     // 22: 0 wood, other iron
    float COR = 0;            // 24
    float HeadWeight = 0;     // 28
    float AttackAngle = 0;    // 32
    float Bending = 0;        // 36
    float LoftAngle = 0;      // 40
    int16_t BallOption = 0;   // 44: 1..4, 0 when none selected
    float WindSpeed = 0;      // 46
    float Temperature = 0;    // 50
    float BaroPressure = 0;   // 54
    float RH = 0;             // 58
    float h = 0;              // 62
};

// Reads the first 66 bytes; missing bytes read as zero, further bytes are ignored.
ParamFileRecord DecodeParamFile(std::span<const std::uint8_t> bytes);

std::array<std::uint8_t, kParamFileSize> EncodeParamFile(const ParamFileRecord& rec);

// Whether every float of the record is a number (neither NaN nor infinite).
bool HasOnlyFiniteValues(const ParamFileRecord& rec);

} // namespace cw
