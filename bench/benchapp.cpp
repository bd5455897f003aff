#include "bench/benchapp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <memory>

#include "platform/fonts.h"
#include "platform/settingsstore.h"

namespace cw::bench {

namespace {

// The offscreen platform with a 1920 x 1080 screen at 100 % and, to its right, a 3840 x 2160
// screen at 200 %. The platform takes a screen's size in logical pixels and its pixel ratio
// on top: 1920 x 1080 at ratio 2 is 3840 x 2160 device pixels.
void UseBenchScreens() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the screen configuration %s", qPrintable(path));
    }
    file.write(R"({"screens": [
        {"name": "design", "x": 0, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "uhd", "x": 1920, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

} // namespace

QApplication& App() {
    static int argc = 1;
    static char name[] = "carrywise_bench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the process ends with it, after Qt's own globals are gone, which a
    // QApplication destroyed at exit would still use.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            UseBenchScreens();
        }
        auto* a = new QApplication(argc, argv);
        InstallFontSubstitutions();
        return a;
    }();
    return *app;
}

QScreen* Screen(bool scaled) {
    App();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* s : screens) {
        if ((s->devicePixelRatio() == 2.0) == scaled) {
            return s;
        }
    }
    return QGuiApplication::primaryScreen();
}

void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

namespace {

// Declared in the order of their lifetimes: the window goes first, the store it uses after.
struct Program {
    QTemporaryDir dir;
    QuietPrompts prompts;
    NoDialogs dialogs;
    SettingsStore settings{dir.filePath("settings.json")};
    frmMain window{prompts, dialogs, settings};
};

} // namespace

frmMain& RunningProgram() {
    App();
    // Lives as long as the application.
    static Program* program = [] {
        auto* p = new Program;
        p->window.Form_Load();
        p->window.show();
        Settle();
        p->window.Command1_Click();
        Settle();
        return p;
    }();
    return program->window;
}

} // namespace cw::bench
