// The program around the benchmarks that measure inside it: one QApplication for the whole
// bench process, on the desktop platform when there is a display and offscreen otherwise.
#pragma once

#include <QApplication>
#include <QString>

#include "app/frmmain.h"
#include "platform/filedialogs.h"
#include "platform/prompts.h"

namespace cw::bench {

// Answers every question No, as a user who wants nothing saved or cleared.
class QuietPrompts : public Prompts {
public:
    PromptAnswer Show(const QString&, PromptButtons) override { return PromptAnswer::No; }
};

// Every file dialog is cancelled.
class NoDialogs : public FileDialogs {
public:
    QString Show(FileDialogKind, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString Folder() const override { return {}; }
};

// The application, created on first use with the program's font substitutions. The platform
// is the one QT_QPA_PLATFORM names, else the desktop's, else offscreen when no display is
// there, so the benchmarks also run headless.
QApplication& App();

// The running program as a user sees it after start-up: the main window loaded, shown,
// painted, and one Run done and painted. Lives until Close.
frmMain& RunningProgram();

// Closes the running program, then the application. Called before main returns: exit() ends
// the main thread's thread-local data, where Qt keeps its per-thread state, before it destroys
// static objects, so windows destroyed that late crash.
void Close();

// Lets the event loop paint what is pending.
void Settle();

} // namespace cw::bench
