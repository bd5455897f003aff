// The program on a desktop whose language writes numbers with a decimal comma: the boxes, the
// clubs editor, the chart and the files show and read every number with ".", exactly as they
// do under the plain C.UTF-8 setting.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "clubeditor/clubgrid.h"
#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "platform/picturebox.h"
#include "support/localescope.h"
#include "support/mainwindowfixture.h"

using namespace cw;

namespace {

const char* const kPlain = "C.UTF-8";
const char* const kDecimalComma[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the user of the main window meets in one language setting.
struct MainWindowSession {
    QStringList defaultModeBoxes; // the box texts after choosing "Default"
    QStringList messages;         // every message shown
    QImage frame, plot;           // the chart after the shots
    QByteArray results;           // the saved result file

    // Chooses "Default", leaves every box in turn, runs a shot, switches to "Manual", sets
    // the scale to 125.5 yards (tick labels with a decimal), runs a second shot and saves the
    // results.
    static MainWindowSession Record() {
        MainWindowSession s;
        MainWindowFixture f;
        frmMain& w = *f.w;
        w.optStandard->setChecked(true);
        for (int b = 0; b < frmMain::kBoxCount; ++b) {
            s.defaultModeBoxes << w.BoxControl(static_cast<frmMain::Box>(b))->text();
        }
        for (int b = 0; b < frmMain::kBoxCount; ++b) {
            w.ValidateBox(static_cast<frmMain::Box>(b));
        }
        w.Command1_Click();
        w.optManual->setChecked(true);
        w.txtRange->setText("125.5");
        w.ValidateBox(frmMain::kRange);
        w.Command1_Click();
        s.frame = w.Picture1->Image();
        s.plot = w.Picture2->Image();
        const QString name = f.FilePath("result.txt");
        f.dialogs.Choose(name);
        w.mnuSResult_Click();
        s.results = ReadAll(name);
        s.messages = f.prompts.texts;
        return s;
    }
};

// What the user of the clubs editor meets in one language setting.
struct ClubEditorSession {
    QStringList corCells; // the COR row of both grids
    QStringList messages;
    QByteArray exported; // the text export of the built-in set

    // Opens the editor over the built-in set, presses Apply without an edit and exports the
    // set as text.
    static ClubEditorSession Record() {
        ClubEditorSession s;
        QTemporaryDir dir;
        FakePrompts prompts;
        FakeFileDialogs dialogs;
        SettingsStore settings{dir.filePath("settings.json")};
        QWidget mainWindow;
        LoadDefaultClubTables(GlobalClubSet());
        InstallFontSubstitutions();
        frmClubParams w(prompts, dialogs, settings, &mainWindow);
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
        for (ClubGrid* grid : {w.GridIrons, w.GridWoods}) {
            for (int c = 1; c < grid->Cols(); ++c) {
                s.corCells << grid->TextMatrix(3, c);
            }
        }
        w.Command3->click();
        const QString name = dir.filePath("clubs.txt");
        dialogs.Choose(name);
        w.mnuSave_Click();
        s.exported = ReadAll(name);
        s.messages = prompts.texts;
        w.hide();
        return s;
    }
};

// A session recorded in the plain setting and in each decimal-comma one this machine has;
// `missing` says why the others could not be recorded.
template <class Session> struct Sessions {
    Session plain;
    std::vector<std::pair<const char*, Session>> comma;
    std::string missing;

    static Sessions Record() {
        Sessions all;
        {
            LocaleScope scope(kPlain);
            all.plain = Session::Record();
        }
        for (const char* language : kDecimalComma) {
            LocaleScope scope(language);
            if (!scope.DecimalComma()) {
                all.missing = scope.SkipReason();
                break;
            }
            all.comma.emplace_back(language, Session::Record());
        }
        return all;
    }
};

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void mainWindowAsInPlainSetting();
    void clubEditorAsInPlainSetting();
};

void TestLanguage::mainWindowAsInPlainSetting() {
    const auto sessions = Sessions<MainWindowSession>::Record();
    const MainWindowSession& plain = sessions.plain;
    QCOMPARE(plain.defaultModeBoxes.at(frmMain::kLaunchAngle), QString("9.5"));
    QCOMPARE(plain.defaultModeBoxes.at(frmMain::kPressure), QString("29.92"));
    QCOMPARE(plain.messages, QStringList());
    QCOMPARE(plain.results.count("\r\n"), 6); // the header, two rows and the closing line
    for (const auto& [language, s] : sessions.comma) {
        QCOMPARE(s.defaultModeBoxes, plain.defaultModeBoxes);
        QCOMPARE(s.messages, plain.messages);
        QVERIFY2(s.frame == plain.frame, language);
        QVERIFY2(s.plot == plain.plot, language);
        QCOMPARE(s.results, plain.results);
    }
    if (!sessions.missing.empty()) {
        QSKIP(sessions.missing.c_str());
    }
}

void TestLanguage::clubEditorAsInPlainSetting() {
    const auto sessions = Sessions<ClubEditorSession>::Record();
    const ClubEditorSession& plain = sessions.plain;
    QVERIFY(plain.corCells.contains("0.76") && plain.corCells.contains("0.83"));
    QCOMPARE(plain.messages, QStringList());
    for (const auto& [language, s] : sessions.comma) {
        QCOMPARE(s.corCells, plain.corCells);
        QCOMPARE(s.messages, plain.messages);
        QCOMPARE(s.exported, plain.exported);
    }
    if (!sessions.missing.empty()) {
        QSKIP(sessions.missing.c_str());
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
