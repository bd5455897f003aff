// Ball-flight integration and the data-set record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flight/shotvars.h"

namespace cw {

struct TrajectoryPoint {
    float X = 0; // yards downrange
    float Y = 0; // yards above the tee
};

struct DataSetRecord {
    std::vector<TrajectoryPoint> Pts;
    float CarryTime = 0;   // s
    float Carry = 0;       // yd
    float GreenRoll = 0;   // ft
    float LandingSpin = 0; // rpm
    int32_t Color = 0;     // RGB: red + 256 * green + 65536 * blue
    float LaunchAngle = 0;
    float RPM = 0;
    float LaunchSpeed = 0;
    float HeadSpeed = 0;
    int16_t ClubNo = 0;
    float SpeedIncrement = 0;
    float WindSpeed = 0;
    float Temperature = 0;
    float BaroPressure = 0;
    float RH = 0;
    float h = 0;
    float COR = 0;
    float HeadWeight = 0;
    float AttackAngle = 0;
    float LoftAngle = 0;
    float CD1 = 0;
    int16_t RunMode = 0;  // 0 Launch, 1 Default, 2 Manual, 3 batch, 4 Actual
    int16_t IsWood = 0;   // -1 wood, 0 iron
    float HorizSpeed = 0; // mph at landing
    float Bending = 0;
};

// Integrates the flight into `rec`: the trajectory, the landing values and a copy of the
// inputs with the run's mode and club type. Leaves rec.Color alone. On a numeric fault it
// stops with what was stored so far and returns the fault's description.
std::optional<std::string> ComputeTrajectory(const ShotVariables& v, DataSetRecord& rec,
                                             int16_t runMode, int16_t isWood);

// The carry in yards of the same flight, storing nothing; 0 after a numeric fault, a flight
// still in the air after ten million steps counting as an overflow.
// Allocates nothing.
float ComputeCarry(const ShotVariables& v);

} // namespace cw
