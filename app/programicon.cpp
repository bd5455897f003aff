#include "app/programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace cw {

QIcon ProgramIcon() {
    QIcon icon;
    // Up to 128 pixels, so that a task bar on a screen scaled to 200 % gets a sharp icon.
    for (int size : {16, 32, 48, 64, 96, 128}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double s = size / 64.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(34, 139, 34));
        p.drawEllipse(QRectF(1 * s, 1 * s, 62 * s, 62 * s));
        // The flight: from the tee at the lower left over to the ball.
        QPainterPath arc(QPointF(8 * s, 50 * s));
        arc.quadTo(QPointF(24 * s, 6 * s), QPointF(40 * s, 30 * s));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 0, 0), std::max(1.0, 3 * s), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        // The ball with a few dimples.
        p.setPen(QPen(QColor(175, 175, 175), std::max(1.0, 1 * s)));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(34 * s, 30 * s, 24 * s, 24 * s));
        if (size >= 32) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 200, 200));
            for (QPointF d : {QPointF(42, 37), QPointF(50, 38), QPointF(41, 46), QPointF(49, 47),
                              QPointF(46, 42)}) {
                p.drawEllipse(QPointF(d.x() * s, d.y() * s), 1.6 * s, 1.6 * s);
            }
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace cw
