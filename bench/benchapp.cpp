#include "bench/benchapp.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "platform/fonts.h"
#include "platform/settingsstore.h"

namespace cw::bench {

QApplication& App() {
    static int argc = 1;
    static char name[] = "carrywise_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        auto a = std::make_unique<QApplication>(argc, argv);
        InstallFontSubstitutions();
        return a;
    }();
    return *app;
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
    // Created after the application, so destroyed before it.
    static std::unique_ptr<Program> program = [] {
        auto p = std::make_unique<Program>();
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
