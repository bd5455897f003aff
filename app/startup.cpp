/*
 * Sets the application's name, version, font substitutions, screen-reader gate and icon, then
 * shows the splash window modelessly and returns, leaving the event loop to run the program. The
 * prompt, file-dialog and settings services are function-level statics shared by the main window
 * and the splash. The splash receives two callbacks: one reports whether the main window has
 * finished loading, and the other creates, loads and shows it on first use, turning any exception
 * into a message. On quit the services are detached and both windows are deleted.
 */
#include "app/startup.h"

#include <QApplication>
#include <QPointer>
#include <exception>

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/programicon.h"
#include "common/numtext.h"
#include "platform/accessibility.h"
#include "platform/filedialogs.h"
#include "platform/fonts.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

namespace cw {

namespace {

// The windows live until the event loop ends; they are deleted while the application still
// exists.
QPointer<frmMain> mainWindow;
QPointer<frmSplash> splashWindow;

void ShowFailure(Prompts& prompts, const QString& text) {
    prompts.Show(text, PromptButtons::Ok);
}

} // namespace

void Main() {
    QApplication::setApplicationName(QString::fromLatin1(kAppTitle));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(CARRYWISE_VERSION_MAJOR)
                                            .arg(CARRYWISE_VERSION_MINOR)
                                            .arg(CARRYWISE_VERSION_PATCH));
    InstallFontSubstitutions();
    InstallScreenReaderGate();
    QApplication::setWindowIcon(ProgramIcon());

    // The application's help file. Nothing reads it back: the Help commands open the same
    // file by their own path.
    qApp->setProperty("helpFile", QCoreApplication::applicationDirPath() + "/Wenlorax.chm");

    // Static, so they outlive Main's return and can be used by the capture-free lambdas below
    // while the event loop runs.
    static MessageBoxPrompts prompts;
    static QtFileDialogs dialogs;
    static SettingsStore settings(SettingsStore::DefaultPath());

    auto mainWindowLoaded = [] { return mainWindow && mainWindow->blFormLoaded; };
    auto showMainWindow = [] {
        try {
            // The window is created and loaded on the first call only; later calls just show it
            // again.
            if (!mainWindow) {
                mainWindow = new frmMain(prompts, dialogs, settings);
                // The services are pointed at the main window before Form_Load runs.
                prompts.SetParent(mainWindow);
                dialogs.SetParent(mainWindow);
                mainWindow->showAbout = [] {
                    // The QPointer check keeps this from touching a splash that has already been
                    // deleted.
                    if (splashWindow) {
                        splashWindow->ShowModal();
                    }
                };
                mainWindow->Form_Load();
            }
            mainWindow->show();
        } catch (const NumericFault& fault) {
            ShowFailure(prompts, QString::fromStdString(fault.description));
        } catch (const std::exception& e) {
            ShowFailure(prompts, QString::fromUtf8(e.what()));
        }
    };
    splashWindow = new frmSplash(prompts, mainWindowLoaded, showMainWindow);

    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        // The services are detached before the windows they point at are deleted.
        prompts.SetParent(nullptr);
        dialogs.SetParent(nullptr);
        delete mainWindow;
        delete splashWindow;
    });

    splashWindow->ShowModeless();
}

} // namespace cw
