// The program around the benchmarks that measure inside it: one QApplication for the whole
// bench process, on the headless window system with a plain and a 200 % screen unless
// QT_QPA_PLATFORM names a platform.
#pragma once

#include <QApplication>
#include <QScreen>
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
// is the one QT_QPA_PLATFORM names, else the headless one with two screens side by side: 1920 x
// 1080 at 100 % and 3840 x 2160 at 200 %.
QApplication& App();

// The 200 % screen, or the plain one; the primary screen where the platform has no such.
QScreen* Screen(bool scaled);

// The running program as a user sees it after start-up: the main window loaded, shown,
// painted, and one Run done and painted. Lives until the process ends.
frmMain& RunningProgram();

// Lets the event loop paint what is pending.
void Settle();

} // namespace cw::bench
