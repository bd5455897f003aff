/*
 * Maps the design font families to metric-compatible Liberation fonts through Qt's global
 * substitution table. It also builds design fonts from a family, a fractional point size and a
 * weight.
 */
#include "platform/fonts.h"

namespace cw {

void InstallFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

QFont DesignFont(const QString& family, double pointSize, bool bold) {
    QFont font(family);
    // The F setter keeps fractional design sizes such as 8.25.
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace cw
