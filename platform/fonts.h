// The design fonts map to metric-compatible free fonts so that column layouts and twips
// positions come out as designed.
#pragma once

#include <QFont>
#include <QString>

namespace cw {

// Registers "MS Sans Serif"/"Arial" -> Liberation Sans and "Courier New"/"Courier" ->
// Liberation Mono. Call once after the QApplication exists.
void InstallFontSubstitutions();

// A font of the design: family, point size (8.25, 13.5, ...), bold.
QFont DesignFont(const QString& family, double pointSize, bool bold = false);

} // namespace cw
