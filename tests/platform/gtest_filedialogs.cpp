/*
 * Tests the file-dialog layer in three parts. RunFileDialog is driven through a fake dialog and a
 * settings file in a temporary folder, checking where each dialog starts, when the last folder is
 * stored, and what happens when the work or the settings fail. The pure helpers HasExtension and
 * ToQtFilter are checked next. Last, the real Qt dialog is shown modally and answered by a timer
 * that types a name or cancels. The fake records each request, so tests read back the kind,
 * folder, title and filter each dialog was shown with.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/filedialogs.h"
#include "platform/settingsstore.h"
#include "support/fakefiledialogs.h"
#include "support/writefaults.h"

using cw::FakeFileDialogs;
using cw::FileDialogKind;
using cw::SettingsStore;

namespace {

class RunFileDialogTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    SettingsStore settings{tmp.filePath("settings.json")};
    FakeFileDialogs dialogs;
    std::vector<QString> worked;

    // Runs a Save dialog; unless a test passes its own work, each name the dialog hands over is
    // appended to worked, so an empty worked means the work never ran.
    void Run(const std::function<void(const QString&)>& work = {}) {
        cw::RunFileDialog(
            dialogs, settings, FileDialogKind::Save, "Save Result To A Text File",
            "Text File(*.txt)|*.txt",
            work ? work : [this](const QString& name) { worked.push_back(name); });
    }
    QString LastPath() { return settings.RegReadString("orvane", "startup", "lastpath", "<none>"); }
};

// With no name chosen no work runs, yet the folder the dialog reports still replaces the stored
// path.
TEST_F(RunFileDialogTest, CancelStartsInProgramFolderAndStillStoresTheFolder) {
    dialogs.SetFolder("/data/golf");
    Run();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const auto& req = dialogs.requests[0];
    EXPECT_EQ(req.kind, FileDialogKind::Save);
    EXPECT_EQ(req.initialFolder, cw::ProgramFolder());
    EXPECT_EQ(req.title, "Save Result To A Text File");
    EXPECT_EQ(req.filter, "Text File(*.txt)|*.txt");
    EXPECT_TRUE(worked.empty());
    EXPECT_EQ(LastPath(), "/data/golf");
}

// The stored path seeds the initial folder, and after the work the folder the dialog reports is
// stored.
TEST_F(RunFileDialogTest, ChosenNameIsWorkedAndItsFolderRemembered) {
    settings.RegWriteString("Orvane", "Startup", "LastPath", "/data/old");
    dialogs.Choose("/data/new/shot.txt");
    dialogs.SetFolder("/data/new");
    Run();
    EXPECT_EQ(dialogs.requests.at(0).initialFolder, "/data/old");
    EXPECT_EQ(worked, std::vector<QString>{"/data/new/shot.txt"});
    EXPECT_EQ(LastPath(), "/data/new");

    // The next dialog starts where the last one ended.
    Run();
    EXPECT_EQ(dialogs.requests.at(1).initialFolder, "/data/new");
}

// An empty stored path counts as none, so the dialog opens in the program folder.
TEST_F(RunFileDialogTest, EmptyLastPathStartsInProgramFolder) {
    settings.RegWriteString("Orvane", "Startup", "LastPath", "");
    Run();
    EXPECT_EQ(dialogs.requests.at(0).initialFolder, cw::ProgramFolder());
    EXPECT_EQ(LastPath(), ""); // the fake's folder
}

// The work's exception passes out of RunFileDialog, and the folder is stored only after the work
// returns, so the old path survives.
TEST_F(RunFileDialogTest, FailureOfTheWorkLeavesLastPathUnwritten) {
    settings.RegWriteString("Orvane", "Startup", "LastPath", "/data/old");
    dialogs.Choose("/data/new/shot.txt");
    dialogs.SetFolder("/data/new");
    EXPECT_THROW(Run([](const QString&) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_EQ(LastPath(), "/data/old");
}

// An empty settings file that no one may read makes RunFileDialog throw SettingsError before it
// asks the fake for any dialog.
TEST_F(RunFileDialogTest, UnreadableSettingsFailBeforeTheDialog) {
    QFile file(settings.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions())); // no one may read it
    cw::NoPermissionOverride asUser;
    EXPECT_THROW(Run(), cw::SettingsError);
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST(FileDialogs, HasExtension) {
    struct Case {
        const char* name;
        const char* ext;
        bool ok;
    };
    // Matching ignores case and needs only that the name end in the extension: "/a/myopt" passes
    // with no dot, while a trailing space, a later suffix or a name shorter than the extension
    // fails.
    for (const Case& c : {Case{"/a/shot.opt", "opt", true}, Case{"/a/SHOT.OPT", "opt", true},
                          Case{"/a/myopt", "opt", true}, Case{"/a/shot.opt.bak", "opt", false},
                          Case{"x.TXT", "txt", true}, Case{"x.text", "txt", false},
                          Case{"x.txt ", "txt", false}, Case{"xt", "txt", false},
                          Case{"clubs.Clb", "clb", true}, Case{"clubs.clb", "txt", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cw::HasExtension(c.name, c.ext), c.ok);
    }
}

TEST(FileDialogs, ToQtFilter) {
    // Each description|pattern pair becomes "description (pattern)", with pairs joined by ";;"; an
    // empty filter stays empty.
    EXPECT_EQ(cw::ToQtFilter("Text File(*.txt)|*.txt"), "Text File(*.txt) (*.txt)");
    EXPECT_EQ(cw::ToQtFilter("Clubs Parameter File(*.clb)|*.clb|Save As Text File(*.txt)|*.txt"),
              "Clubs Parameter File(*.clb) (*.clb);;Save As Text File(*.txt) (*.txt)");
    EXPECT_EQ(cw::ToQtFilter(""), "");
}

// The real dialog, answered from a timer once it is up.
class QtFileDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            // argc and argv are static because QApplication keeps references to them for its whole
            // life.
            static int argc = 1;
            static char arg0[] = "app_gtests";
            static char* argv[] = {arg0, nullptr};
            new QApplication(argc, argv); // lives until the process ends
        }
    }

    // Shows the dialog and, once it is up, types `typed` into its name box and accepts, or
    // cancels when `typed` is empty. A dialog that does not take the answer is cancelled
    // after a few seconds, so that a fault fails the test instead of hanging it.
    QString ShowAndAnswer(cw::QtFileDialogs& d, FileDialogKind kind, const QString& folder,
                          const QString& typed) {
        QFileDialog* seen = nullptr;
        int ticks = 0;
        QTimer timer;
        // Polls every 20 ms from inside the modal loop that Show runs; a tick with no modal file
        // dialog up yet does nothing.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) {
                return;
            }
            if (!seen) {
                seen = dlg;
                EXPECT_EQ(dlg->windowTitle(), "Pick");
                // Only the non-native dialog has the named child widgets that this answer looks
                // up.
                EXPECT_TRUE(dlg->testOption(QFileDialog::DontUseNativeDialog));
                EXPECT_EQ(dlg->acceptMode(), kind == FileDialogKind::Open
                                                 ? QFileDialog::AcceptOpen
                                                 : QFileDialog::AcceptSave);
                // The filter reads as the program writes it, its pattern not repeated.
                auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
                // An ASSERT here leaves only this tick's lambda, not the test.
                ASSERT_NE(types, nullptr);
                EXPECT_EQ(types->currentText().toStdString(), "Text File(*.txt)");
            }
            // 250 ticks of 20 ms give the dialog about five seconds to take the answer.
            if (++ticks > 250) {
                ADD_FAILURE() << "the dialog did not take the answer";
                dlg->reject();
                return;
            }
            if (typed.isEmpty()) {
                dlg->reject();
                return;
            }
            auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(typed);
            static_cast<QDialog*>(dlg)->accept(); // QFileDialog::accept, public in QDialog
        });
        timer.start(20);
        QString name = d.Show(kind, folder, "Pick", "Text File(*.txt)|*.txt");
        // A null seen means the timer never found the dialog, so none of its checks ran.
        EXPECT_NE(seen, nullptr);
        return name;
    }

    QTemporaryDir tmp;
};

// Typing the full path of a file in a subfolder makes Folder report that subfolder, not the folder
// the dialog opened in.
TEST_F(QtFileDialogsTest, OpenChoosesAFileAndReportsItsFolder) {
    ASSERT_TRUE(QDir(tmp.path()).mkdir("sub"));
    const QString file = QDir(tmp.path()).absoluteFilePath("sub/shot.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    cw::QtFileDialogs d;
    EXPECT_EQ(ShowAndAnswer(d, FileDialogKind::Open, tmp.path(), file), file);
    EXPECT_EQ(d.Folder(), QDir(tmp.path()).absoluteFilePath("sub"));
}

TEST_F(QtFileDialogsTest, SaveOfANewName) {
    cw::QtFileDialogs d;
    // A bare typed name is resolved against the folder shown.
    EXPECT_EQ(ShowAndAnswer(d, FileDialogKind::Save, tmp.path(), "result.txt"),
              QDir(tmp.path()).absoluteFilePath("result.txt"));
    EXPECT_EQ(d.Folder(), QDir(tmp.path()).absolutePath());
}

TEST_F(QtFileDialogsTest, CancelReportsTheFolderShown) {
    cw::QtFileDialogs d;
    // Cancel returns an empty name, but Folder still reports where the dialog was.
    EXPECT_EQ(ShowAndAnswer(d, FileDialogKind::Save, tmp.path(), ""), "");
    EXPECT_EQ(d.Folder(), QDir(tmp.path()).absolutePath());
}

} // namespace
