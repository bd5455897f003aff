// Whether a text box draws a selection: counts the pixels of its image in the desktop's
// selection colour.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace cw {

inline bool ShowsSelection(QWidget* box) {
    const QImage image = box->grab().toImage();
    const QPalette desktop = QApplication::palette(box);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                count += c == desktop.color(group, QPalette::Highlight) ? 1 : 0;
            }
        }
    }
    return count > 10;
}

} // namespace cw
