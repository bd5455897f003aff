// A small laptop screen for window tests: 1366 x 768 pixels at 125 % scaling, less the
// desktop's top bar and dock (108 pixels), which the program sees as a work area of 1093 x 528.
// Call UseSmallLaptopScreen() from the test class's static initMain(), which QTEST_MAIN runs before
// the application exists.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace cw {

inline constexpr int kSmallScreenWidth = 1093;
inline constexpr int kSmallScreenHeight = 528;

// The headless window system, given one screen of that size. Its windows get a frame of
// 2 pixels on each side.
inline void UseSmallLaptopScreen() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the screen configuration %s", qPrintable(path));
    }
    // A logical DPI of 120 over the base 96 is how the desktop sets 125 %.
    file.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0,
        "width": 1366, "height": 660, "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

} // namespace cw
