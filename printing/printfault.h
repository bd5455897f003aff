// The failure raised by the printing code: the description that the program shows.
#pragma once

#include <QString>

namespace cw {

struct PrintFault {
    QString description;
};

inline constexpr const char* kObjectNotSet = "Object variable or With block variable not set";
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";
inline constexpr const char* kInvalidPicture = "Invalid picture";

} // namespace cw
