// A main window loaded into its ready state with scripted message boxes, scripted file
// dialogs and a settings file in a temporary folder.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/frmmain.h"
#include "platform/fonts.h"
#include "platform/settingsstore.h"
#include "support/fakefiledialogs.h"
#include "support/fakeprompts.h"

namespace cw {

struct MainWindowFixture {
    QTemporaryDir dir;
    FakePrompts prompts;
    FakeFileDialogs dialogs;
    SettingsStore settings{dir.filePath("settings.json")};
    std::unique_ptr<frmMain> w;

    // Loads the window and shows it active, as a user finds it after start-up.
    explicit MainWindowFixture(bool show = true) {
        InstallFontSubstitutions();
        w = std::make_unique<frmMain>(prompts, dialogs, settings);
        w->Form_Load();
        if (show) {
            w->show();
            QApplication::setActiveWindow(w.get());
            (void)QTest::qWaitForWindowActive(w.get());
        }
    }
    ~MainWindowFixture() {
        // Leave no global state behind for the next test.
        if (w) {
            w->hide();
        }
    }
    QString FilePath(const QString& name) const { return dir.filePath(name); }
};

} // namespace cw
