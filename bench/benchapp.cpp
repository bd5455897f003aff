#include "bench/benchapp.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "platform/fonts.h"
#include "platform/settingsstore.h"

namespace cw::bench {

namespace {

// Declared in the order of their lifetimes: the window goes first, the store it uses after.
struct Program {
    QTemporaryDir dir;
    QuietPrompts prompts;
    NoDialogs dialogs;
    SettingsStore settings{dir.filePath("settings.json")};
    frmMain window{prompts, dialogs, settings};
};

std::unique_ptr<QApplication> app;
std::unique_ptr<Program> program;

} // namespace

QApplication& App() {
    static int argc = 1;
    static char name[] = "carrywise_bench";
    static char* argv[] = {name, nullptr};
    if (!app) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QApplication>(argc, argv);
        InstallFontSubstitutions();
    }
    return *app;
}

void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

frmMain& RunningProgram() {
    App();
    if (!program) {
        program = std::make_unique<Program>();
        program->window.Form_Load();
        program->window.show();
        Settle();
        program->window.Command1_Click();
        Settle();
    }
    return program->window;
}

void Close() {
    program.reset();
    app.reset();
}

} // namespace cw::bench
