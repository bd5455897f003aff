// Looking at pictures drawn for scaled screens.
#pragma once

#include <QImage>

namespace cw {

// Whether an image has detail finer than 2 x 2 blocks of one colour, which is all that a
// picture of ratio 1 enlarged to ratio 2 has.
inline bool FinerThanBlocks(const QImage& img) {
    for (int y = 0; y + 1 < img.height(); y += 2) {
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb c = img.pixel(x, y);
            if (img.pixel(x + 1, y) != c || img.pixel(x, y + 1) != c ||
                img.pixel(x + 1, y + 1) != c) {
                return true;
            }
        }
    }
    return false;
}

} // namespace cw
