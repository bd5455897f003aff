// The number pad's decimal key in the program's number entries.
#pragma once

class QWidget;

namespace cw {

// Makes the number pad's decimal key type "." into `entry`, the program's decimal point, also
// where the keyboard layout gives that key a comma (German and most European layouts). The
// comma key of the main keyboard still types a comma, which the entry's checks refuse as
// before.
void KeypadTypesDecimalPoint(QWidget* entry);

} // namespace cw
