// The program's window icon, drawn rather than shipped.
#pragma once

#include <QIcon>

namespace cw {

// A golf ball on a green disc with a red flight arc, in the chart's palette.
QIcon ProgramIcon();

} // namespace cw
