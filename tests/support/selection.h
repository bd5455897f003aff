// Whether a text box draws a selection: counts the pixels of its image in the desktop's
// selection colour. Whether a box without the focus draws a caret.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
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

// Whether a one-line box without the focus draws a caret: its image against the image of the
// same box once its selection is dropped, which leaves a box without the focus with no caret
// (and without the focus selected text looks as unselected). The selection is put back.
inline bool ShowsCaret(QLineEdit* box) {
    const QImage shown = box->grab().toImage();
    const int start = box->selectionStart();
    const int length = static_cast<int>(box->selectedText().size());
    box->deselect();
    const QImage bare = box->grab().toImage();
    if (start >= 0) {
        box->setSelection(start, length);
    }
    return shown != bare;
}

} // namespace cw
