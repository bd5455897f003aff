// Screens for window tests, given to the headless window system before the application
// exists: call one of these from the test class's static initMain(), which QTEST_MAIN runs
// first.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace cw {

inline constexpr int kSmallScreenWidth = 1093;
inline constexpr int kSmallScreenHeight = 528;

// The offscreen platform with the screens that `json` describes.
inline void UseScreens(const char* json) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the screen configuration %s", qPrintable(path));
    }
    file.write(json);
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

// A small laptop screen: 1366 x 768 pixels at 125 % scaling, less the desktop's top bar and
// dock (108 pixels), which the program sees as a work area of 1093 x 528. Its windows get a
// frame of 2 pixels on each side. A logical DPI of 120 over the base 96 is how the desktop sets
// 125 %.
inline void UseSmallLaptopScreen() {
    UseScreens(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0,
        "width": 1366, "height": 660, "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1.0}]})");
}

// The same laptop screen where the window system reports no window frames, as an X11 window
// manager does until it has framed a window that is being shown.
inline void UseSmallLaptopScreenWithoutFrames() {
    UseScreens(R"({"windowFrameMargins": false, "screens": [{"name": "laptop", "x": 0, "y": 0,
        "width": 1366, "height": 660, "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1.0}]})");
}

// A plain laptop screen and a monitor scaled to 200 % to its right, side by side.
inline void UseLaptopAndScaledMonitor() {
    UseScreens(R"({"screens": [
        {"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 800,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "monitor", "x": 1280, "y": 0, "width": 1280, "height": 800,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
}

} // namespace cw
