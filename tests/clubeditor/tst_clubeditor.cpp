// The clubs editor window: loading, the range check, apply, reset and closing, editing the
// cells from the keyboard and the mouse, and the clubs files through the File menu.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <limits>
#include <memory>
#include <sys/stat.h>

#include "clubeditor/clubgrid.h"
#include "clubeditor/clubsfile.h"
#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "platform/filedialogs.h"
#include "platform/fonts.h"
#include "platform/helpviewer.h"
#include "platform/settingsstore.h"
#include "support/accessevents.h"
#include "support/fakefiledialogs.h"
#include "support/fakeprompts.h"
#include "support/files.h"
#include "support/selection.h"
#include "support/writefaults.h"

using namespace cw;

namespace {

// Expected texts of the range-check message boxes, compared word for word with what the scripted
// prompts record. There is one per field, and COR has separate limits for irons and woods.
const QString kWeightMsg = "Then head weight must between 180 and 320 grams.";
const QString kLoftMsg = "Then loft angle must between 0 and 65 degrees.";
const QString kIronCorMsg = "Then COR must between 0.7 and 0.86 degrees.";
const QString kWoodCorMsg = "Then COR must between 0.7 and 0.9 degrees.";
const QString kAttackMsg = "Then Attack angle must between -5 and 20 degrees.";
const QString kSpeedMsg = "Then Head Speed must between 30 and 250 degrees.";
const QString kBendMsg = "Then bend angle must between -10 and 10 degrees.";
// The questions asked on closing with unapplied edits and on Reset. Tests match them exactly
// against the recorded prompt texts, in the order they were asked.
const QString kApplyQuestion = "Do you want to apply changes?";
const QString kResetQuestion = "Abort edited and restore previous datas?";
// Background the tests expect on the current cell of a grid, read through CellBackColor after a
// selection, a failed range check or a move that commits an edit.
const QColor kGreen(192, 255, 192);

// Copies the encoded clubs file into a QByteArray so that QCOMPARE can compare encodings and file
// contents byte for byte and print them on failure.
QByteArray ToBytes(const std::vector<std::uint8_t>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Encoding of a fresh ClubSet filled by LoadDefaultClubTables. Tests use it as the reference for a
// global set that must be unchanged, and for old file content written before a save.
QByteArray DefaultSetBytes() {
    ClubSet s;
    LoadDefaultClubTables(s);
    return ToBytes(EncodeClubsFile(s));
}

// The editor window over the built-in club set, shown and active, with scripted message
// boxes and dialogs, a settings file in a temporary folder and a stand-in main window.
struct Editor {
    // Declared first, so it is built before settings, whose file path it supplies, and removed
    // last, after everything that writes into it.
    QTemporaryDir dir;
    FakePrompts prompts;
    FakeFileDialogs dialogs;
    SettingsStore settings{dir.filePath("settings.json")};
    QWidget mainWindow;
    // Declared last, so it is destroyed first, before the prompts, dialogs, settings and main
    // window it was built with.
    std::unique_ptr<frmClubParams> w;

    // Resets the global club set to the built-in tables before the window is built, so every test
    // starts from the same values whatever an earlier test applied. The window is then shown and
    // made active so that keys and focus reach it as they would for a user.
    Editor() {
        LoadDefaultClubTables(GlobalClubSet());
        InstallFontSubstitutions();
        // Caption the main window would carry for the default set. The apply tests expect it to
        // become the "Carrywise - " prefix followed by the applied set description.
        mainWindow.setWindowTitle("Carrywise - Default Clubs Parameter");
        w = std::make_unique<frmClubParams>(prompts, dialogs, settings, &mainWindow);
        w->show();
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowActive(w.get());
    }
    // Index 0 selects the irons grid and any other value the woods grid. Edit uses the same
    // convention for the cell editor that belongs to each grid.
    ClubGrid* Grid(int g) const { return g == 0 ? w->GridIrons : w->GridWoods; }
    CellEditBox* Edit(int g) const { return g == 0 ? w->txtIronEdit : w->txtWoodEdit; }
    // Row 0 holds the club headers and column 0 the row labels, so data cells are rows 1 to 6 and
    // columns 1 onward.
    QString Cell(int g, int r, int c) const { return Grid(g)->TextMatrix(r, c); }
    // Writes the grid text directly, with no editor and no range check. The window only meets the
    // text when it validates, applies, or tests for edits.
    void SetCell(int g, int r, int c, const QString& t) { Grid(g)->SetTextMatrix(r, c, t); }
    // Makes a cell current as a move of the user does (LeaveCell, EnterCell) and gives its
    // grid the focus, as a click does also on the cell already current.
    void Select(int g, int r, int c) {
        Grid(g)->SetRow(r);
        Grid(g)->SetCol(c);
        // The focus goes to the grid last, so the keys the tests send next reach the grid and not
        // an editor or a box.
        Grid(g)->setFocus();
    }
    // Folder the window stored for its file dialogs, read back through the same settings store the
    // window writes to.
    QString LastPath() {
        return settings.RegReadString(kSettingsApp, kLastPathReadSection, kLastPathName, "");
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// Keys go where the focus is, as the user's do.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // If there is no focus widget, QVERIFY records a failure and returns from this helper only;
    // the calling test goes on to its next line.
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, key, mods);
}

// Looks up the focus widget again for each character, because the first character typed on a grid
// opens the cell editor and moves the focus into it. Characters go through toLatin1, so only
// Latin-1 text can be typed this way.
void Type(const QString& text) {
    for (QChar ch : text) {
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, ch.toLatin1());
    }
}

} // namespace

// Each test slot gets a fresh Editor from init and loses it in cleanup, so no window, prompt
// script, dialog choice or settings file carries over between tests.
class TestClubEditor : public QObject {
    Q_OBJECT

private:
    // Rebuilt for every test by init and destroyed by cleanup; every slot reaches the window and
    // its fakes through it.
    std::unique_ptr<Editor> e;

private slots:
    void init() { e = std::make_unique<Editor>(); }
    void cleanup() { e.reset(); }

    // ---- The window as it opens ----------------------------------------------------------------

    void opensWithTheClubSet() {
        frmClubParams& w = *e->w;
        QCOMPARE(w.windowTitle(), QString("Clubs Parameter"));
        QCOMPARE(w.minimumSize(), w.maximumSize()); // not resizable
        // Controls are looked up by object name, so renaming one in the window breaks this list.
        // The ampersands in the button captions mark their mnemonic letters.
        const std::pair<const char*, const char*> captions[] = {{"Label3", "Case No."},
                                                                {"Label1", "Irons Set Description"},
                                                                {"Label2", "Woods Set Description"},
                                                                {"Label4", "Comment"},
                                                                {"Command3", "&Apply"},
                                                                {"Command2", "&Reset"},
                                                                {"Command1", "Cl&ose"}};
        for (const auto& [name, text] : captions) {
            QWidget* c = w.findChild<QWidget*>(name);
            QVERIFY2(c, name);
            const QString shown = qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text()
                                                           : qobject_cast<QPushButton*>(c)->text();
            QCOMPARE(shown, QString(text));
        }
        QCOMPARE(w.mnuSave->text(), QString("&Save To File"));
        QCOMPARE(w.mnuOpenClub->text(), QString("&Open Clubs File"));
        QCOMPARE(w.mnuExit->text(), QString("E&xit"));
        QCOMPARE(w.mnuHelp->text(), QString("&Help"));

        // The irons grid has the header row plus six value rows, and the label column plus 14 club
        // columns. The woods grid has 8 club columns, whose headers skip numbers 6 and 8.
        QCOMPARE(e->Grid(0)->Rows(), 7);
        QCOMPARE(e->Grid(0)->Cols(), 15);
        QCOMPARE(e->Grid(1)->Cols(), 9);
        // The COR label carries inner blanks. The accessibility test therefore compares row
        // headers with the simplified form of this text.
        const QStringList labels = {"Club No.",     "Head Weight", "Loft Angle", "COR      :",
                                    "Attack Angle", "Head Speed",  "Bend Angle"};
        for (int r = 0; r < 7; ++r) {
            QCOMPARE(e->Cell(0, r, 0), labels[r]);
            QCOMPARE(e->Cell(1, r, 0), labels[r]);
        }
        QCOMPARE(e->Cell(0, 0, 14), QString("No. 14"));
        const QStringList woodHeads = {"No. 1", "No. 2", "No. 3", "No. 4",
                                       "No. 5", "No. 7", "No. 9", "No. 10"};
        for (int c = 1; c <= 8; ++c) {
            QCOMPARE(e->Cell(1, 0, c), woodHeads[c - 1]);
        }
        // Rows in their own order: weight, loft, COR, attack, speed, bend.
        const QStringList iron14 = {"298", "64", "0.76", "0", "87", "0"};
        // Woods column 6 is wood No. 7, because the headers skip No. 6.
        const QStringList wood7 = {"228", "21", "0.8", "0", "94", "0"};
        for (int r = 1; r <= 6; ++r) {
            QCOMPARE(e->Cell(0, r, 14), iron14[r - 1]);
            QCOMPARE(e->Cell(1, r, 6), wood7[r - 1]);
        }
        // Wood No. 1's COR. Other tests rely on further defaults: iron 1's weight 225 at irons
        // (1,1), iron 2's loft 18 at irons (2,2), and wood 1's weight 198 at woods (1,1).
        QCOMPARE(e->Cell(1, 3, 1), QString("0.83"));
        QCOMPARE(w.txtDescription->text(), QString("Default Clubs Parameter"));
        QCOMPARE(w.txtIronsDes->text(), QString("Default Irons Parameter"));
        QCOMPARE(w.txtWoodsDes->text(), QString("Default Woods Parameter"));
        QCOMPARE(w.txtComment->toPlainText(), QString());
        QVERIFY(!w.txtIronEdit->isVisible() && !w.txtWoodEdit->isVisible());
        // Freshly filled from the club set, the boxes and cells match it, so nothing counts as
        // edited.
        QVERIFY(!w.IsModified());

        // Closing right after opening asks nothing.
        w.Command1_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(e->prompts.texts.isEmpty());
    }

    void onlyTheFocusedBoxShowsItsSelection() {
        frmClubParams& w = *e->w;
        // Every box gets a selection while it has no focus. Only the box that later takes the
        // focus may draw its selection.
        for (QLineEdit* box : {w.txtDescription, w.txtIronsDes, w.txtWoodsDes}) {
            box->selectAll();
        }
        w.txtComment->setPlainText("A comment");
        w.txtComment->selectAll();
        // Selecting a grid cell moves the focus into the grid, so none of the four boxes may draw
        // its selection.
        e->Select(0, 1, 1);
        for (QWidget* box : std::initializer_list<QWidget*>{w.txtDescription, w.txtIronsDes,
                                                            w.txtWoodsDes, w.txtComment}) {
            QVERIFY2(!ShowsSelection(box), qPrintable(box->objectName()));
        }
        // Focus given by Tab then shows the selection made earlier, in that box only.
        w.txtIronsDes->setFocus(Qt::TabFocusReason);
        QVERIFY(w.txtIronsDes->hasSelectedText());
        QVERIFY(ShowsSelection(w.txtIronsDes));
        QVERIFY(!ShowsSelection(w.txtDescription));
        w.txtComment->setFocus(Qt::TabFocusReason);
        QVERIFY(w.txtComment->textCursor().hasSelection());
        QVERIFY(ShowsSelection(w.txtComment));
    }

    // A box whose text is selected after it has lost the focus keeps the selection and draws
    // no caret.
    void onlyTheFocusedBoxShowsACaret() {
        frmClubParams& w = *e->w;
        for (QLineEdit* box : {w.txtDescription, w.txtIronsDes, w.txtWoodsDes}) {
            // Each box takes the focus and loses it to the comment box before its text is
            // selected, so the selection is made on a box without focus.
            box->setFocus(Qt::TabFocusReason);
            w.txtComment->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QVERIFY2(box->hasSelectedText(), qPrintable(box->objectName()));
            QVERIFY2(!ShowsCaret(box), qPrintable(box->objectName()));
        }
    }

    void everyShowingStartsFromTheCurrentSet() {
        frmClubParams& w = *e->w;
        // An unapplied edit and a file name in the caption are both dropped by answering No to the
        // apply question. The window is only hidden, so ShowModal can show it again.
        e->SetCell(0, 1, 3, "300");
        w.setWindowTitle("Clubs Parameter - old.clb");
        e->prompts.Answer(PromptAnswer::No);
        w.Command1_Click();
        QVERIFY(!w.isVisible());
        // The set changes while the window is hidden. The next showing must read these values:
        // iron 2's weight 240 and the new title, with iron 3 back at its default 239.
        GlobalClubSet().IronTable[2].HeadWeight = 240;
        GlobalClubSet().ClubSetTitle = "Other";

        bool checked = false;
        // ShowModal runs until the window closes, so the checks are queued on a zero-delay timer
        // that fires inside it, and Exit ends the showing. The flag proves the lambda ran at all,
        // since a failed QCOMPARE inside it only returns from the lambda.
        QTimer::singleShot(0, &w, [&] {
            checked = true;
            QCOMPARE(e->Cell(0, 1, 2), QString("240"));
            QCOMPARE(e->Cell(0, 1, 3), QString("239")); // the dropped edit is gone
            QCOMPARE(w.txtDescription->text(), QString("Other"));
            QCOMPARE(w.windowTitle(), QString("Clubs Parameter"));
            w.mnuExit->trigger();
        });
        w.ShowModal();
        QVERIFY(checked);
        QVERIFY(!w.isVisible());
    }

    // ---- Range check ----------------------------------------------------------------------------

    void rangeCheck_data() {
        // Each row gives a grid (0 irons, 1 woods), a data cell, the text written into it and the
        // message ValidateGrids is expected to show. The limits are inclusive, as the rows for
        // 180, 320, 0.86, 0.9 and -10 show.
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: the check passes
        QTest::newRow("weight 180") << 0 << 1 << 1 << "180"
                                    << "";
        QTest::newRow("weight 320") << 1 << 1 << 8 << "320"
                                    << "";
        QTest::newRow("weight 179.9") << 0 << 1 << 5 << "179.9" << kWeightMsg;
        QTest::newRow("wood weight 320.01") << 1 << 1 << 3 << "320.01" << kWeightMsg;
        QTest::newRow("loft 0") << 0 << 2 << 1 << "0"
                                << "";
        QTest::newRow("loft 65") << 1 << 2 << 8 << "65"
                                 << "";
        QTest::newRow("loft 65.5") << 0 << 2 << 4 << "65.5" << kLoftMsg;
        QTest::newRow("iron COR 0.86") << 0 << 3 << 14 << "0.86"
                                       << "";
        QTest::newRow("iron COR 0.87") << 0 << 3 << 14 << "0.87" << kIronCorMsg;
        QTest::newRow("iron COR 0.69") << 0 << 3 << 2 << "0.69" << kIronCorMsg;
        // The same 0.87 that fails in the irons grid passes in the woods grid: the COR limit
        // depends on the grid, 0.86 for irons and 0.9 for woods.
        QTest::newRow("wood COR 0.87") << 1 << 3 << 1 << "0.87"
                                       << "";
        QTest::newRow("wood COR 0.9") << 1 << 3 << 8 << "0.9"
                                      << "";
        QTest::newRow("wood COR 0.91") << 1 << 3 << 8 << "0.91" << kWoodCorMsg;
        QTest::newRow("attack -5") << 0 << 4 << 2 << "-5"
                                   << "";
        QTest::newRow("attack 20.5") << 1 << 4 << 2 << "20.5" << kAttackMsg;
        QTest::newRow("speed 250") << 0 << 5 << 6 << "250"
                                   << "";
        QTest::newRow("speed 29") << 0 << 5 << 6 << "29" << kSpeedMsg;
        QTest::newRow("bend -10") << 0 << 6 << 7 << "-10"
                                  << "";
        QTest::newRow("bend 10") << 1 << 6 << 7 << "10"
                                 << "";
        QTest::newRow("bend -10.1") << 1 << 6 << 7 << "-10.1" << kBendMsg;
        // Text that does not begin with a number reads 0.
        QTest::newRow("letters: weight") << 0 << 1 << 2 << "abc" << kWeightMsg;
        QTest::newRow("letters: loft") << 0 << 2 << 2 << "abc"
                                       << "";
        QTest::newRow("letters: COR") << 1 << 3 << 2 << "abc" << kWoodCorMsg;
        QTest::newRow("letters: attack") << 0 << 4 << 2 << "abc"
                                         << "";
        QTest::newRow("letters: speed") << 1 << 5 << 2 << "abc" << kSpeedMsg;
        QTest::newRow("letters: bend") << 0 << 6 << 2 << "abc"
                                       << "";
        // Only the leading number counts, so 198x reads 198 and passes the weight range.
        QTest::newRow("198 and a letter") << 1 << 1 << 1 << "198x"
                                          << "";
        // Text that reads beyond the double range still fails the check, here for loft.
        QTest::newRow("beyond the double range") << 0 << 2 << 3 << "1e999" << kLoftMsg;
    }

    void rangeCheck() {
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The cell is written directly and then validated, with no editor open, so only the check
        // itself is exercised.
        e->SetCell(grid, row, col, text);
        const bool ok = e->w->ValidateGrids();
        QCOMPARE(ok, message.isEmpty());
        if (ok) {
            QVERIFY(e->prompts.texts.isEmpty());
            return;
        }
        // The prompts fake records every message text and its buttons. A failure shows exactly one
        // message, with an OK button only.
        QCOMPARE(e->prompts.texts, QStringList{message});
        QVERIFY(e->prompts.buttonsShown[0] == PromptButtons::Ok);
        // The failing cell is made current, marked, and its grid has the focus.
        QCOMPARE(e->Grid(grid)->Row(), row);
        QCOMPARE(e->Grid(grid)->Col(), col);
        QCOMPARE(e->Grid(grid)->CellBackColor(), kGreen);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->Grid(grid)));
        // A failed check must leave the global set untouched, compared byte for byte against the
        // default encoding.
        QCOMPARE(ToBytes(EncodeClubsFile(GlobalClubSet())), DefaultSetBytes());
    }

    void onlyTheFirstBadCellIsReported() {
        // Three bad cells, fixed one at a time, reveal the order of the check. Irons come before
        // woods, and within a grid the check goes column by column, each column top to bottom, so
        // (6,2) is reported before (1,3).
        e->SetCell(1, 1, 1, "0");  // woods come after every iron
        e->SetCell(0, 1, 3, "0");  // iron column 3
        e->SetCell(0, 6, 2, "99"); // iron column 2 is checked first, though lower down
        QVERIFY(!e->w->ValidateGrids());
        QCOMPARE(e->prompts.texts, QStringList{kBendMsg});
        QCOMPARE(e->Grid(0)->Row(), 6);
        QCOMPARE(e->Grid(0)->Col(), 2);
        // After each fix the next bad cell in that order is reported. Texts accumulates across the
        // calls, so its size of 3 counts one message per failed check.
        e->SetCell(0, 6, 2, "9");
        QVERIFY(!e->w->ValidateGrids());
        QCOMPARE(e->prompts.texts.last(), kWeightMsg);
        QCOMPARE(e->Grid(0)->Col(), 3);
        e->SetCell(0, 1, 3, "200");
        QVERIFY(!e->w->ValidateGrids());
        QCOMPARE(e->Grid(1)->Row(), 1);
        QCOMPARE(e->Grid(1)->Col(), 1);
        QCOMPARE(e->prompts.texts.size(), 3);
    }

    // ---- Apply, the test for edits, reset, closing ----------------------------------------------

    void applyWritesTheSetAndTheMainCaption() {
        frmClubParams& w = *e->w;
        e->SetCell(0, 1, 1, "230");
        e->SetCell(0, 1, 2, "198x");
        e->SetCell(0, 2, 14, "63.5");
        e->SetCell(1, 3, 6, "0.81"); // wood 7
        e->SetCell(1, 5, 8, "90");   // wood 10
        e->SetCell(1, 2, 2, "abc");  // wood 2's loft reads 0
        e->SetCell(1, 5, 3, "123.456789");
        w.txtDescription->setText("My Set");
        w.txtIronsDes->setText("Irons A");
        w.txtWoodsDes->setText("Woods B");
        w.txtComment->setPlainText("line1\nline2");
        // Command3 is Apply. It validates every cell, then writes the cells and the four texts
        // into the global set and the main caption, and the window stays open.
        w.Command3_Click();
        QVERIFY(e->prompts.texts.isEmpty());

        const ClubSet& s = GlobalClubSet();
        // Grid columns map to table entries. Iron column c is IronTable[c], and woods columns 1 to
        // 8 are WoodTable entries 1, 2, 3, 4, 5, 7, 9 and 10, so woods column 6 is entry 7 and
        // column 8 is entry 10.
        QCOMPARE(s.IronTable[1].HeadWeight, 230.0f);
        QCOMPARE(s.IronTable[2].HeadWeight, 198.0f);
        QCOMPARE(s.IronTable[14].LoftAngle, 63.5f);
        QCOMPARE(s.WoodTable[7].COR, 0.81f);
        QCOMPARE(s.WoodTable[10].HeadSpeed, 90.0f);
        QCOMPARE(s.WoodTable[2].LoftAngle, 0.0f);
        // Compared with the same decimal rounded to float, so the set holds the nearest single and
        // not the typed digits.
        QCOMPARE(s.WoodTable[3].HeadSpeed, static_cast<float>(123.456789));
        // Entries the window does not show keep their values.
        for (const ClubRecord* c :
             {&s.IronTable[0], &s.WoodTable[0], &s.WoodTable[6], &s.WoodTable[8]}) {
            QCOMPARE(c->HeadWeight, 0.0f);
            QCOMPARE(c->COR, 0.0f);
        }
        QCOMPARE(QString::fromStdString(s.ClubSetTitle), QString("My Set"));
        QCOMPARE(QString::fromStdString(s.IronSetTitle), QString("Irons A"));
        QCOMPARE(QString::fromStdString(s.WoodSetTitle), QString("Woods B"));
        // The comment box's LF line breaks are stored as CR LF in the set. Shown again they return
        // to LF, as the check after Form_Load proves.
        QCOMPARE(s.ClubSetComment, std::string("line1\r\nline2"));
        QCOMPARE(e->mainWindow.windowTitle(), QString("Carrywise - My Set"));
        QVERIFY(w.isVisible());
        QVERIFY(!w.IsModified());

        // Shown again, 123.456789 reads 123.4568, another single: it counts as an edit.
        w.Form_Load();
        QCOMPARE(e->Cell(1, 5, 3), QString("123.4568"));
        QCOMPARE(w.txtComment->toPlainText(), QString("line1\nline2"));
        QVERIFY(w.IsModified());

        // A bad cell writes nothing and keeps the caption.
        e->SetCell(0, 1, 1, "100");
        w.txtDescription->setText("Not applied");
        w.Command3_Click();
        QCOMPARE(e->prompts.texts, QStringList{kWeightMsg});
        // The earlier apply's 230 stays: a failed apply writes neither cells nor texts, and leaves
        // the main caption as it was.
        QCOMPARE(s.IronTable[1].HeadWeight, 230.0f);
        QCOMPARE(e->mainWindow.windowTitle(), QString("Carrywise - My Set"));
    }

    void isModified_data() {
        // IsModified compares the texts exactly, so case and a trailing blank count. Cells are
        // compared by their value as a single: 198x and 198.000001 both round to wood 1's 198,
        // while 199 and a value beyond the single range differ.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::newRow("title retyped") << "title"
                                       << "Default Clubs Parameter" << false;
        QTest::newRow("title case") << "title"
                                    << "default Clubs Parameter" << true;
        QTest::newRow("woods text") << "woods"
                                    << "Default Woods Parameter " << true;
        QTest::newRow("comment") << "comment"
                                 << "x" << true;
        QTest::newRow("198 and a letter") << "cell"
                                          << "198x" << false;
        QTest::newRow("same single") << "cell"
                                     << "198.000001" << false;
        QTest::newRow("other value") << "cell"
                                     << "199" << true;
        QTest::newRow("beyond single range") << "cell"
                                             << "1e39" << true;
    }

    void isModified() {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(bool, modified);
        frmClubParams& w = *e->w;
        if (what == "title") {
            w.txtDescription->setText(text);
        } else if (what == "woods") {
            w.txtWoodsDes->setText(text);
        } else if (what == "comment") {
            w.txtComment->setPlainText(text);
        } else {
            // Wood 1 is the woods grid's column 1. Its weight row, row 1, holds 198.
            e->SetCell(1, 1, 1, text); // wood 1 weighs 198
        }
        QCOMPARE(w.IsModified(), modified);
    }

    void resetAsksAndRefillsFromTheSet() {
        frmClubParams& w = *e->w;
        e->SetCell(0, 2, 2, "20");
        w.txtDescription->setText("Edited");
        // No and Cancel both leave the edits in place. Each of them still asks, so two questions
        // are recorded, shown with Yes, No and Cancel buttons.
        for (PromptAnswer a : {PromptAnswer::No, PromptAnswer::Cancel}) {
            e->prompts.Answer(a);
            w.Command2_Click();
            QCOMPARE(e->Cell(0, 2, 2), QString("20"));
            QCOMPARE(w.txtDescription->text(), QString("Edited"));
        }
        QCOMPARE(e->prompts.texts, (QStringList{kResetQuestion, kResetQuestion}));
        QVERIFY(e->prompts.buttonsShown[0] == PromptButtons::YesNoCancel);

        // After a file was opened, Yes refills from the club set; the caption stays.
        ClubSet other;
        other.ClubSetTitle = "From file";
        WriteFile(e->Path("other.clb"), ToBytes(EncodeClubsFile(other)));
        e->dialogs.Choose(e->Path("other.clb"));
        // Opening fills the window from the file but not the global set, so Reset afterwards
        // restores the built-in 18 and the default description.
        w.mnuOpenClub_Click();
        QCOMPARE(e->Cell(0, 2, 2), QString("0"));
        e->prompts.Answer(PromptAnswer::Yes);
        w.Command2_Click();
        QCOMPARE(e->Cell(0, 2, 2), QString("18"));
        QCOMPARE(w.txtDescription->text(), QString("Default Clubs Parameter"));
        // The caption keeps the opened file's path after Reset; only the boxes and cells are
        // refilled.
        QCOMPARE(w.windowTitle(), "Clubs Parameter - " + e->Path("other.clb"));
        QVERIFY(!w.IsModified());
    }

    void resetDropsAnEditInProgress() {
        // An edit left pending by the Reset click must not come back at the next move.
        frmClubParams& w = *e->w;
        e->Select(0, 1, 1);
        // Typing on the grid opens the editor, whose text already shows in the cell as a preview.
        Type("3");
        QCOMPARE(e->Cell(0, 1, 1), QString("3"));
        // Moving the focus hides the editor. As the help test shows, it keeps the editor's text
        // pending for the next move.
        w.Command2->setFocus(); // the click moves the focus to the button
        QVERIFY(!e->Edit(0)->isVisible());
        e->prompts.Answer(PromptAnswer::Yes);
        w.Command2_Click();
        QCOMPARE(e->Cell(0, 1, 1), QString("225"));
        // A column change is the move that would commit a pending edit. Seeing 225 after it proves
        // that Reset discarded the editor's text.
        e->Grid(0)->SetCol(2);
        QCOMPARE(e->Cell(0, 1, 1), QString("225"));
        QVERIFY(!w.IsModified());
    }

    void closing_data() {
        QTest::addColumn<int>("way"); // 0 Close, 1 Exit, 2 the close box
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("applyFirst");
        QTest::addColumn<int>("answer"); // PromptAnswer to the question
        QTest::addColumn<bool>("closed");
        QTest::addColumn<float>("ironOneWeight");
        QTest::addColumn<QStringList>("texts");
        // Four cases. After Apply, closing asks nothing. No closes without writing, leaving iron 1
        // at its default 225. Yes applies and closes. Yes with a bad cell shows the range message
        // after the question and keeps the window open.
        QTest::newRow("after Apply, Close")
            << 0 << "230" << true << 0 << true << 230.0f << QStringList{};
        QTest::newRow("edit, No, Exit") << 1 << "230" << false << int(PromptAnswer::No) << true
                                        << 225.0f << QStringList{kApplyQuestion};
        QTest::newRow("edit, Yes, close box") << 2 << "230" << false << int(PromptAnswer::Yes)
                                              << true << 230.0f << QStringList{kApplyQuestion};
        QTest::newRow("bad edit, Yes, Close")
            << 0 << "100" << false << int(PromptAnswer::Yes) << false << 225.0f
            << QStringList{kApplyQuestion, kWeightMsg};
    }

    void closing() {
        QFETCH(int, way);
        QFETCH(QString, edit);
        QFETCH(bool, applyFirst);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(float, ironOneWeight);
        QFETCH(QStringList, texts);
        frmClubParams& w = *e->w;
        e->SetCell(0, 1, 1, edit);
        if (applyFirst) {
            w.Command3_Click();
        }
        // The answer is queued before any of the three closing paths. Close, Exit and the window's
        // close box all lead to the same Yes/No question.
        e->prompts.Answer(static_cast<PromptAnswer>(answer));
        if (way == 0) {
            w.Command1_Click();
        } else if (way == 1) {
            w.mnuExit->trigger();
        } else {
            w.close();
        }
        QCOMPARE(e->prompts.texts, texts);
        if (!texts.isEmpty()) {
            QVERIFY(e->prompts.buttonsShown[0] == PromptButtons::YesNo);
        }
        QCOMPARE(!w.isVisible(), closed);
        QCOMPARE(GlobalClubSet().IronTable[1].HeadWeight, ironOneWeight);
        if (!closed) {
            // When the apply fails, the range check makes the failing cell (1,1) current, as it
            // does for any failed check.
            QCOMPARE(e->Grid(0)->Row(), 1);
            QCOMPARE(e->Grid(0)->Col(), 1);
        }
    }

    void escapeDoesNotCloseTheWindow() {
        e->w->txtDescription->setFocus();
        // Escape goes first to a text box and then to the grid. Neither hides the window, opens
        // the editor, changes the cell or asks a question.
        Key(Qt::Key_Escape);
        e->Select(0, 2, 2);
        Key(Qt::Key_Escape); // in the grid: nothing
        QVERIFY(e->w->isVisible());
        QVERIFY(!e->Edit(0)->isVisible());
        QCOMPARE(e->Cell(0, 2, 2), QString("18"));
        QVERIFY(e->prompts.texts.isEmpty());
    }

    void helpLeavesTheEditAndOpensTheHelpFile() {
        QWidget* caller = nullptr;
        QString opened;
        // A recorder takes the place of the help opener for this call, and an empty function is
        // installed right after the trigger.
        SetHelpOpenerForTesting([&](QWidget* c, const QString& path) {
            caller = c;
            opened = path;
        });
        e->Select(0, 2, 2);
        Type("4");
        // Help, triggered while the editor is open, hides the editor, moves the focus to the
        // description box and opens the help file with the window as caller.
        e->w->mnuHelp->trigger();
        SetHelpOpenerForTesting({});
        QCOMPARE(caller, static_cast<QWidget*>(e->w.get()));
        QCOMPARE(opened, HelpFilePath());
        QVERIFY(!e->Edit(0)->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->w->txtDescription));
        // The edit waits, pending, and goes into its cell at the next move.
        QCOMPARE(e->Edit(0)->text(), QString("4"));
        // Changing the row is the move that commits the waiting text 4 into (2,2).
        e->Grid(0)->SetRow(3);
        QCOMPARE(e->Cell(0, 2, 2), QString("4"));
    }

    // ---- Cell editing ---------------------------------------------------------------------------

    void typeEscapeEnter() {
        // 250 is written first, so Escape has a known text to restore.
        e->SetCell(0, 1, 4, "250");
        e->Select(0, 1, 4);
        QCOMPARE(e->Grid(0)->CellBackColor(), kGreen);
        Type("7");
        CellEditBox* ed = e->Edit(0);
        QVERIFY(ed->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed));
        QCOMPARE(ed->geometry(), e->Grid(0)->CellRect(e->w->client)); // laid over the cell
        QCOMPARE(ed->text(), QString("7"));
        QCOMPARE(ed->cursorPosition(), 1);
        QCOMPARE(e->Cell(0, 1, 4), QString("7"));
        // Escape restores the cell's text in both the editor and the cell but leaves the editor
        // open. Return then commits, moves one column right and gives the focus back to the grid.
        Key(Qt::Key_Escape);
        QCOMPARE(ed->text(), QString("250"));
        QCOMPARE(e->Cell(0, 1, 4), QString("250"));
        QVERIFY(ed->isVisible());
        Key(Qt::Key_Return);
        QCOMPARE(e->Cell(0, 1, 4), QString("250"));
        QCOMPARE(e->Grid(0)->Col(), 5);
        QVERIFY(!ed->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->Grid(0)));
        QVERIFY(e->w->isVisible()); // neither key reached the window
    }

    void enterMoves_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("typed"); // false: Enter in the grid itself
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        // Enter moves right along an irons row and wraps to column 1 of the next row after column
        // 14, but moves down in the woods grid. In the last cell, or in the last woods row, it
        // stays put.
        QTest::newRow("irons along the row") << 0 << 2 << 3 << true << 2 << 4;
        QTest::newRow("irons end of row") << 0 << 3 << 14 << true << 4 << 1;
        QTest::newRow("irons last cell") << 0 << 6 << 14 << true << 6 << 14;
        QTest::newRow("woods down") << 1 << 2 << 5 << true << 3 << 5;
        QTest::newRow("woods last row") << 1 << 6 << 3 << true << 6 << 3;
        QTest::newRow("grid Enter, irons") << 0 << 3 << 14 << false << 4 << 1;
        QTest::newRow("grid Enter, woods") << 1 << 2 << 5 << false << 3 << 5;
    }

    void enterMoves() {
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, typed);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        const QString before = e->Cell(grid, row, col);
        e->Select(grid, row, col);
        if (typed) {
            Type("5");
        }
        // Key_Enter is the number pad's key, while other tests use Return, so both keys are
        // covered.
        Key(Qt::Key_Enter);
        QCOMPARE(e->Grid(grid)->Row(), toRow);
        QCOMPARE(e->Grid(grid)->Col(), toCol);
        QCOMPARE(e->Cell(grid, row, col), typed ? QString("5") : before);
        QVERIFY(!e->Edit(grid)->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->Grid(grid)));
        // Without a move the typed text waits in the hidden editor.
        const bool moved = toRow != row || toCol != col;
        // The editor text expected afterwards: empty after a move has committed it, empty when
        // nothing was typed, and the typed 5 when Enter could not move.
        QCOMPARE(e->Edit(grid)->text(), moved || !typed ? QString() : QString("5"));
    }

    void arrowKeys_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("toCaret"); // -1: the cell changed
        // Caret and toCaret are positions in the text 123. Left and Right move the caret inside
        // the text and change cells only at its start or end. Up and Down always change cells. At
        // the grid's edges the editor stays open with its caret unchanged.
        QTest::newRow("Left mid-text") << 2 << 5 << 2 << int(Qt::Key_Left) << 2 << 5 << 1;
        QTest::newRow("Right mid-text") << 2 << 5 << 1 << int(Qt::Key_Right) << 2 << 5 << 2;
        QTest::newRow("Left at 0") << 2 << 5 << 0 << int(Qt::Key_Left) << 2 << 4 << -1;
        QTest::newRow("Right at end") << 2 << 5 << 3 << int(Qt::Key_Right) << 2 << 6 << -1;
        // Right past column 14 wraps to column 1 of the next row.
        QTest::newRow("Right at row end") << 2 << 14 << 3 << int(Qt::Key_Right) << 3 << 1 << -1;
        QTest::newRow("Left first cell") << 1 << 1 << 0 << int(Qt::Key_Left) << 1 << 1 << 0;
        QTest::newRow("Right last cell") << 6 << 14 << 3 << int(Qt::Key_Right) << 6 << 14 << 3;
        QTest::newRow("Up mid-text") << 3 << 3 << 1 << int(Qt::Key_Up) << 2 << 3 << -1;
        QTest::newRow("Down mid-text") << 3 << 3 << 1 << int(Qt::Key_Down) << 4 << 3 << -1;
        QTest::newRow("Up in row 1") << 1 << 3 << 1 << int(Qt::Key_Up) << 1 << 3 << 1;
        QTest::newRow("Down in row 6") << 6 << 3 << 1 << int(Qt::Key_Down) << 6 << 3 << 1;
    }

    void arrowKeys() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(int, toCaret);
        e->Select(0, row, col);
        // F2 opens the editor on the cell's own text. The text is then replaced by 123, so every
        // row starts the same.
        Key(Qt::Key_F2);
        CellEditBox* ed = e->Edit(0);
        QVERIFY(ed->isVisible());
        ed->setText("123");
        ed->setCursorPosition(caret);
        Key(static_cast<Qt::Key>(key));
        QCOMPARE(e->Grid(0)->Row(), toRow);
        QCOMPARE(e->Grid(0)->Col(), toCol);
        if (toCaret >= 0) {
            QVERIFY(ed->isVisible());
            QCOMPARE(ed->cursorPosition(), toCaret);
        } else {
            // The move committed the editor's text into the cell left and closed the editor.
            QCOMPARE(e->Cell(0, row, col), QString("123"));
            QVERIFY(!ed->isVisible());
            QCOMPARE(ed->text(), QString());
            // The new current cell is marked green once the editor has closed.
            QCOMPARE(e->Grid(0)->CellBackColor(), kGreen);
        }
    }

    void leftFromColumnOnePassesThroughTheRowAbove() {
        e->Select(0, 4, 1);
        Key(Qt::Key_F2);
        e->Edit(0)->setText("2");
        e->Edit(0)->setCursorPosition(0);
        // Left from column 1 goes to column 14 of the row above in two moves, the first landing on
        // (3,1). The spies count two LeaveCell and two EnterCell signals.
        QSignalSpy leaves(e->Grid(0), &ClubGrid::LeaveCell);
        QSignalSpy enters(e->Grid(0), &ClubGrid::EnterCell);
        Key(Qt::Key_Left);
        QCOMPARE(leaves.count(), 2);
        QCOMPARE(enters.count(), 2);
        QCOMPARE(e->Grid(0)->Row(), 3);
        QCOMPARE(e->Grid(0)->Col(), 14);
        QCOMPARE(e->Cell(0, 4, 1), QString("2"));
        QCOMPARE(e->Cell(0, 3, 1), QString("0.76")); // passed through, unchanged
        e->Grid(0)->ResetCurrentCell(3, 1);
        QCOMPARE(e->Grid(0)->CellBackColor(), QColor());
    }

    void committedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("letters") << "abc"
                                 << "0";
        // The cell shows the value of the typed text, formatted: trailing zeros dropped, a 0 put
        // before a leading point, letters after a number ignored, and exponents written out.
        QTest::newRow("trailing zero") << "1.50"
                                       << "1.5";
        QTest::newRow("leading point") << "-.5"
                                       << "-0.5";
        QTest::newRow("number and letters") << "12ab"
                                            << "12";
        QTest::newRow("exponent") << "2e2"
                                  << "200";
        // Beyond the double range: a text that still reads beyond it.
        QTest::newRow("beyond doubles") << "1e999"
                                        << "1E+309";
    }

    void committedText() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        e->Select(0, 2, 2);
        Type(typed);
        QCOMPARE(e->Cell(0, 2, 2), cell); // the preview already shows it
        // Return commits the same text and moves right, from column 2 to column 3.
        Key(Qt::Key_Return);
        QCOMPARE(e->Cell(0, 2, 2), cell);
        QCOMPARE(e->Grid(0)->Col(), 3);
    }

    // The number pad's decimal key types the program's decimal point, in the grid as in the
    // editor, also where the keyboard layout gives it a comma; the comma key types a comma,
    // which the value of the text stops at.
    void decimalKeyOfTheNumberPad_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("inEditor"); // typed into the open editor
        QTest::addColumn<QString>("inEditorCell");
        QTest::addColumn<QString>("inGrid"); // typed on the grid, which opens the editor
        QTest::addColumn<QString>("inGridCell");
        // With the keypad modifier the comma key types a point, giving 0.85. Without it the comma
        // stays, and the value stops there, so 0,85 reads 0 and ,9 reads 0.
        QTest::newRow("number pad") << int(Qt::KeypadModifier) << QString("0.85") << QString("0.85")
                                    << QString(".9") << QString("0.9");
        QTest::newRow("comma key") << int(Qt::NoModifier) << QString("0,85") << QString("0")
                                   << QString(",9") << QString("0");
    }
    void decimalKeyOfTheNumberPad() {
        QFETCH(int, modifiers);
        QFETCH(QString, inEditor);
        QFETCH(QString, inEditorCell);
        QFETCH(QString, inGrid);
        QFETCH(QString, inGridCell);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        e->Select(0, 3, 1); // COR of iron 1
        Type("0");
        // The key goes straight to the editor, which the 0 typed just before had opened.
        QTest::keyClick(e->Edit(0), Qt::Key_Comma, mods);
        Type("85");
        QCOMPARE(e->Edit(0)->text(), inEditor);
        Key(Qt::Key_Return);
        QCOMPARE(e->Cell(0, 3, 1), inEditorCell);
        e->Select(0, 3, 2); // COR of iron 2
        // This time the key goes to the grid, so this first character itself opens the editor.
        QTest::keyClick(e->Grid(0), Qt::Key_Comma, mods);
        Type("9");
        QCOMPARE(e->Edit(0)->text(), inGrid);
        Key(Qt::Key_Return);
        QCOMPARE(e->Cell(0, 3, 2), inGridCell);
    }

    void previewFollowsTheEditorText() {
        CellEditBox* ed = e->Edit(0);
        e->Select(0, 2, 2);
        Type("123");
        ed->setCursorPosition(1);
        Type("5"); // typed in the middle
        QCOMPARE(ed->text(), QString("1523"));
        QCOMPARE(e->Cell(0, 2, 2), QString("1523"));
        ed->setCursorPosition(2);
        // Backspace with the caret at 2 removes the 5 before it, and the cell follows at once.
        Key(Qt::Key_Backspace);
        QCOMPARE(ed->text(), QString("123"));
        QCOMPARE(e->Cell(0, 2, 2), QString("123"));
        ed->setCursorPosition(0);
        Key(Qt::Key_Backspace); // at the start: nothing
        QCOMPARE(e->Cell(0, 2, 2), QString("123"));
        ed->selectAll();
        Type("9");
        QCOMPARE(e->Cell(0, 2, 2), QString("9"));

        // Backspace typed in the grid drops the cell's last character and opens the editor.
        e->Select(0, 1, 4);
        Key(Qt::Key_Backspace);
        QCOMPARE(e->Cell(0, 1, 4), QString("24"));
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->text(), QString("24"));
    }

    void editorEmptiedWithDeleteCommitsNothing() {
        CellEditBox* ed = e->Edit(0);
        // The preview stays at 7 after Delete empties the editor. Down then leaves the cell
        // without writing, because an emptied editor commits nothing on a move.
        e->Select(0, 1, 1);
        Type("7");
        Key(Qt::Key_Home);
        Key(Qt::Key_Delete);
        QCOMPARE(ed->text(), QString());
        Key(Qt::Key_Down);
        QCOMPARE(e->Grid(0)->Row(), 2);
        QCOMPARE(e->Cell(0, 1, 1), QString("7")); // its last preview
    }

    // Every key that edits, and the ways of leaving the cell. Backspace shows the value of the
    // cell's text without the character before the caret (nothing at position 0, also when a
    // selection starts there); Enter and Esc write the value of the editor's text, 0 for an
    // empty one. The other keys show the number text that leaving will write, and leaving an
    // emptied editor writes nothing, so the cell keeps what it showed last. Each row runs in
    // both grids, on the cell at row 2, column 3.
    void editingKeys_data() {
        QTest::addColumn<QString>("cell");  // the cell's text before
        QTest::addColumn<int>("selStart");  // -1: the keys go to the grid, no editor open
        QTest::addColumn<int>("selLength"); // 0: the caret stands at selStart
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("editor");  // the editor's text after the keys
        QTest::addColumn<QString>("preview"); // the cell's text after the keys
        QTest::addColumn<QString>("leave");   // how the cell is left: a key, or "click"
        QTest::addColumn<QString>("left");    // the cell's text once it has been left
        // Builds one data row. Leave defaults to Down, and the values are streamed in the order of
        // the addColumn calls, so left follows leave.
        auto row = [](const char* name, const char* cell, int start, int length, const char* clip,
                      const char* keys, const char* editor, const char* preview, const char* left,
                      const char* leave = "Down") {
            QTest::newRow(name) << QString(cell) << start << length << QString(clip)
                                << QKeySequence(QString(keys)) << QString(editor)
                                << QString(preview) << QString(leave) << QString(left);
        };
        row("type at the end", "21", 2, 0, "", "5", "215", "215", "215");
        row("type at the start", "21", 0, 0, "", "5", "521", "521", "521");
        row("type in the middle", "21", 1, 0, "", "5", "251", "251", "251");
        row("type over all", "21", 0, 2, "", "7", "7", "7", "7");
        row("type over a part", "215", 1, 1, "", "7", "275", "275", "275");
        row("letters only", "21", 0, 2, "", "A, B", "ab", "0", "0");
        row("trailing zero", "21", 0, 2, "", "1, ., 5, 0", "1.50", "1.5", "1.5");
        row("point at the end", "21", 2, 0, "", ".", "21.", "21", "21");
        row("Backspace at the end", "21", 2, 0, "", "Backspace", "2", "2", "2");
        row("Backspace in the middle", "215", 2, 0, "", "Backspace", "25", "25", "25");
        row("Backspace at 0", "21", 0, 0, "", "Backspace", "21", "21", "21");
        row("Backspace over all", "21", 0, 2, "", "Backspace", "", "21", "21");
        // The selection starts at 0, so the cell previews its unchanged text. The editor still
        // holds 5, and leaving writes it.
        row("Backspace over a part from 0", "215", 0, 2, "", "Backspace", "5", "215", "5");
        row("Backspace empties", "7", 1, 0, "", "Backspace", "", "0", "0");
        // The cell dropped the blanks that the editor still holds.
        row("Backspace after blanks", "21", 0, 2, "", "Space, Space, 5, Backspace", "  ", "0", "0");
        row("Backspace until empty, Down", "35", 2, 0, "", "Backspace, Backspace", "", "0", "0");
        row("Backspace until empty, Enter", "35", 2, 0, "", "Backspace, Backspace", "", "0", "0",
            "Return");
        row("Backspace until empty, Tab", "35", 2, 0, "", "Backspace, Backspace", "", "0", "0",
            "Tab");
        row("Backspace until empty, click", "35", 2, 0, "", "Backspace, Backspace", "", "0", "0",
            "click");
        row("Delete at 0", "21", 0, 0, "", "Del", "1", "1", "1");
        row("Delete at the end", "21", 2, 0, "", "Del", "21", "21", "21");
        row("Delete over all", "21", 0, 2, "", "Del", "", "21", "21");
        row("Ctrl+X over all", "21", 0, 2, "", "Ctrl+X", "", "21", "21");
        row("Ctrl+X over a part", "215", 1, 1, "", "Ctrl+X", "25", "25", "25");
        row("Ctrl+V at 0", "21", 0, 0, "35", "Ctrl+V", "3521", "3521", "3521");
        row("Ctrl+V in the middle", "21", 1, 0, "35", "Ctrl+V", "2351", "2351", "2351");
        row("Ctrl+V at the end", "21", 2, 0, "35", "Ctrl+V", "2135", "2135", "2135");
        row("Ctrl+V over all", "21", 0, 2, "4.50", "Ctrl+V", "4.50", "4.5", "4.5");
        row("Ctrl+V letters", "21", 0, 2, "abc", "Ctrl+V", "abc", "0", "0");
        row("Ctrl+Z after typing", "21", 2, 0, "", "5, Ctrl+Z", "21", "21", "21");
        row("Ctrl+Z after emptying", "21", 0, 2, "", "Backspace, Ctrl+Z", "21", "21", "21");
        row("Ctrl+Y after an undo", "21", 2, 0, "", "5, Ctrl+Z, Ctrl+Y", "215", "215", "215");
        row("Ctrl+A in an emptied editor", "21", 0, 2, "", "Backspace, Ctrl+A", "", "21", "21");
        row("Esc after typing", "21", 2, 0, "", "5, Esc", "21", "21", "21");
        row("Esc after emptying", "21", 0, 2, "", "Backspace, Esc", "21", "21", "21");
        row("Esc on an empty entry text", "", 0, 0, "", "5, Esc", "", "0", "0");
        row("Enter in an emptied editor", "21", 0, 2, "", "Backspace, Return", "", "0", "0");
        row("Enter on an editor emptied by cut", "21", 0, 2, "", "Ctrl+X, Return", "", "0", "0");
        // Rows with selStart -1 send the keys to the grid, where the first key opens the editor. A
        // letter or a minus previews as typed, but leaving writes its value, 0.
        row("typed in the grid", "21", -1, 0, "", "5", "5", "5", "5");
        row("letter typed in the grid", "21", -1, 0, "", "A", "a", "a", "0");
        row("minus typed in the grid", "21", -1, 0, "", "-", "-", "-", "0");
        row("minus and digit from the grid", "21", -1, 0, "", "-, 5", "-5", "-5", "-5");
        row("Backspace in the grid", "21", -1, 0, "", "Backspace", "2", "2", "2");
        // Backspace from the grid on a one-character cell empties both editor and cell. Leaving
        // keeps the empty text, unlike Backspace inside an open editor, which leaves 0.
        row("Backspace in the grid empties", "7", -1, 0, "", "Backspace", "", "", "");
    }

    void editingKeys() {
        QFETCH(QString, cell);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, clipboard);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, editor);
        QFETCH(QString, preview);
        QFETCH(QString, leave);
        QFETCH(QString, left);
        // Each row runs on both grids in turn. The where label names the grid in any failure
        // message.
        for (int g = 0; g < 2; ++g) {
            const QByteArray where = g == 0 ? "irons" : "woods";
            CellEditBox* ed = e->Edit(g);
            e->SetCell(g, 2, 3, cell);
            e->Select(g, 2, 3);
            if (selStart >= 0) {
                // F2 opens the editor before the caret or selection is placed, since both belong
                // to the editor.
                Key(Qt::Key_F2);
                QVERIFY(ed->isVisible());
                if (selLength > 0) {
                    ed->setSelection(selStart, selLength);
                } else {
                    ed->setCursorPosition(selStart);
                }
            }
            // The clipboard is set for every row, empty where a row does not use it, so a paste
            // never sees an earlier row's text.
            QApplication::clipboard()->setText(clipboard);
            // A QKeySequence holds up to four key combinations, pressed one at a time wherever the
            // focus is at that moment.
            for (int k = 0; k < keys.count(); ++k) {
                Key(keys[k].key(), keys[k].keyboardModifiers());
            }
            QVERIFY2(ed->text() == editor, where + ": " + ed->text().toUtf8());
            QVERIFY2(e->Cell(g, 2, 3) == preview, where + ": " + e->Cell(g, 2, 3).toUtf8());
            // A click leaves the cell by clicking the centre of (2,5), which must become current.
            if (leave == "click") {
                ClubGrid* grid = e->Grid(g);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(2, 5)).center());
                QCOMPARE(grid->Col(), 5);
            } else {
                // Any other leave value names one key, parsed as a key sequence. Only its key is
                // sent, without modifiers.
                const QKeySequence key(leave);
                Key(key[0].key());
            }
            QVERIFY2(e->Cell(g, 2, 3) == left, where + ": " + e->Cell(g, 2, 3).toUtf8());
            QVERIFY(!ed->isVisible());
        }
    }

    void f2AndDoubleClickOpenTheEditor() {
        ClubGrid* g = e->Grid(1);
        CellEditBox* ed = e->Edit(1);
        // F2 opens the editor even with Shift or Control held, with the caret after the whole
        // text: 0.83 has 4 characters.
        for (Qt::KeyboardModifiers m : {Qt::ShiftModifier, Qt::ControlModifier}) {
            e->Select(1, 3, 3);
            Key(Qt::Key_F2, m);
            QVERIFY(ed->isVisible());
            QCOMPARE(ed->text(), QString("0.83"));
            QCOMPARE(ed->cursorPosition(), 4);
            e->Select(1, 4, 3); // closes it
            QVERIFY(!ed->isVisible());
        }
        g->setFocus();
        const QPoint header = g->visualRect(g->model()->index(0, 3)).center();
        // A double click on a header cell opens nothing, since header cells never become current.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, header);
        QVERIFY(!ed->isVisible());
        const QPoint cell = g->visualRect(g->model()->index(2, 5)).center();
        // The single click makes (2,5) current, then the double click on it opens the editor with
        // the cell's text 18.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 5);
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->text(), QString("18"));
    }

    void clickingAnotherCellCommitsIntoTheCellLeft() {
        ClubGrid* g = e->Grid(0);
        e->Select(0, 2, 2);
        Type("40");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(2, 6)).center());
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 6);
        QCOMPARE(e->Cell(0, 2, 2), QString("40"));
        // 31 is the default at (2,6) and it stays; only the cell left receives the typed 40.
        QCOMPARE(e->Cell(0, 2, 6), QString("31"));
        QVERIFY(!e->Edit(0)->isVisible());
        // The editor is emptied once its text has been committed, so nothing waits for a later
        // move.
        QCOMPARE(e->Edit(0)->text(), QString());
        // The fixed header and label cells never become current.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, 4)).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(3, 0)).center());
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 6);
    }

    void applyWhileEditingAppliesThePreview() {
        e->Select(0, 1, 1);
        Type("230");
        // The button is clicked with the mouse, so the focus change of a real click comes before
        // Apply. The editor's preview 230 is what gets applied.
        QTest::mouseClick(e->w->Command3, Qt::LeftButton);
        QVERIFY(!e->Edit(0)->isVisible());
        QCOMPARE(GlobalClubSet().IronTable[1].HeadWeight, 230.0f);
    }

    // ---- What a screen reader is told
    // ------------------------------------------------------------

    // Keys given as words ("Right", "F2") are pressed, single characters typed.
    static void Press(const QString& keys) {
        // Single-character words go through Type. Longer words are parsed by QKeySequence as key
        // names, and their first key is pressed.
        for (const QString& k : keys.split(' ', Qt::SkipEmptyParts)) {
            if (k.size() == 1) {
                Type(k);
            } else {
                Key(QKeySequence(k)[0].key());
            }
        }
        // Delivers the queued events so the accessibility notices they cause are recorded before
        // the test reads them.
        QCoreApplication::processEvents();
    }

    void readerLandsOnTheCurrentCell_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("endRow");
        QTest::addColumn<int>("endCol");
        QTest::newRow("arrow in the grid") << 0 << 1 << 1 << "Right" << 1 << 2;
        QTest::newRow("down in the grid") << 1 << 2 << 5 << "Down" << 3 << 5;
        QTest::newRow("Enter in the grid") << 0 << 1 << 14 << "Return" << 2 << 1;
        QTest::newRow("editor closed by Enter") << 0 << 2 << 2 << "F2 Return" << 2 << 3;
        QTest::newRow("typed, Enter") << 1 << 2 << 5 << "7 Return" << 3 << 5;
        QTest::newRow("editor closed by an arrow") << 0 << 2 << 2 << "F2 Down" << 3 << 2;
        // F2 then Home puts the caret at 0 in column 1, so Left leaves through the row above and
        // ends at (3,14).
        QTest::newRow("left through the row above") << 0 << 4 << 1 << "F2 Home Left" << 3 << 14;
        QTest::newRow("Enter in the last cell") << 1 << 6 << 8 << "F2 Return" << 6 << 8;
    }

    // However the current cell moves, or an edit ends, the last focus event names the cell
    // that is current, with its value and its headers; the focus never stops on the first box
    // of the window on the way.
    void readerLandsOnTheCurrentCell() {
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(int, endRow);
        QFETCH(int, endCol);
        ClubGrid* g = e->Grid(grid);
        e->Select(grid, row, col);
        // Events caused by Select are delivered here, before the recorder starts, so only those
        // caused by the pressed keys are recorded.
        QCoreApplication::processEvents();
        FocusEvents focus;
        Press(keys);
        QCOMPARE(g->Row(), endRow);
        QCOMPARE(g->Col(), endCol);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        // No focus event may name the description box, the first box of the window.
        QCOMPARE(focus.CountFor(e->w->txtDescription), 0);
        const FocusEvents::Event last = focus.Last();
        QCOMPARE(last.object.data(), static_cast<QObject*>(g));
        // The last event's child indexes the grid's accessible children. That child must be a
        // table cell that reports the focus.
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(g)->child(last.child);
        QVERIFY(cell && cell->tableCellInterface());
        QVERIFY(cell->state().focused);
        QCOMPARE(cell->text(QAccessible::Name), e->Cell(grid, endRow, endCol));
        QAccessibleTableCellInterface* at = cell->tableCellInterface();
        // Row headers come from column 0 with its inner blanks collapsed; column headers come from
        // row 0.
        QCOMPARE(at->rowHeaderCells().value(0)->text(QAccessible::Name),
                 e->Cell(grid, endRow, 0).simplified());
        QCOMPARE(at->columnHeaderCells().value(0)->text(QAccessible::Name),
                 e->Cell(grid, 0, endCol));
        // The editor is emptied as it closes only once the reader has been told of a cell: a
        // screen reader still on the editor reads its emptying out as "blank". (A focus event
        // for the grid as a whole does not move it: the reader waits for the grid's cell.)
        for (const auto& change : focus.textChanges) {
            if (change.object != e->Edit(grid) || !change.text.isEmpty()) {
                continue;
            }
            // Tracks where a screen reader stands when the editor is emptied: the object of the
            // last focus event before that moment. Events for the grid as a whole, with a child
            // below 0, are skipped.
            QObject* reader = e->Edit(grid);
            for (std::size_t i = 0; i < change.focusEventsBefore; ++i) {
                const FocusEvents::Event& ev = focus.events[i];
                if (ev.object != g || ev.child >= 0) {
                    reader = ev.object;
                }
            }
            QVERIFY(reader != e->Edit(grid));
        }
    }

    void openingTheEditorAnnouncesItsCell_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("F2") << 0 << "F2"
                            << "Loft Angle No. 2"
                            << "18";
        QTest::newRow("a digit typed") << 0 << "7"
                                       << "Loft Angle No. 2"
                                       << "7";
        // Backspace from the woods grid opens the editor on the cell's text less its last
        // character. The name joins the row header and the column header.
        QTest::newRow("woods, Backspace") << 1 << "Backspace"
                                          << "Loft Angle No. 2"
                                          << "1";
    }

    // The editor opening over a cell is announced as it takes the focus: the cell it edits, by
    // its headers, its value, and that it is being edited.
    void openingTheEditorAnnouncesItsCell() {
        QFETCH(int, grid);
        QFETCH(QString, keys);
        QFETCH(QString, name);
        QFETCH(QString, value);
        e->Select(grid, 2, 2);
        QCoreApplication::processEvents();
        FocusEvents focus;
        Press(keys);
        CellEditBox* ed = e->Edit(grid);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed));
        QCOMPARE(focus.Last().object.data(), static_cast<QObject*>(ed));
        // The focus event's name joins the row header and the column header of the edited cell.
        QCOMPARE(focus.Last().name, name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ed);
        QCOMPARE(face->text(QAccessible::Value), value);
        // The accessible description marks the editor as editing, while the value carries its
        // text.
        QCOMPARE(face->text(QAccessible::Description), QString("editing"));
        QVERIFY(face->state().editable && face->state().focused);
        // Its text and caret are set once it has the focus: a screen reader that hears of them
        // first moves to the editor without a word, and then takes the focus event as old news.
        for (const auto& change : focus.textChanges) {
            QVERIFY(change.object != ed || change.focused);
        }
    }

    // Tab leaves an open editor for the next control of the window's tab order, and the reader
    // hears of that control once.
    void tabFromTheEditorIsAnnouncedOnce() {
        e->Select(0, 2, 2);
        Press("F2");
        FocusEvents focus;
        Press("Tab");
        QWidget* now = QApplication::focusWidget();
        QCOMPARE(now, static_cast<QWidget*>(e->w->txtDescription));
        // Exactly one focus event: the closing editor and the grid must not announce themselves on
        // the way to the description box.
        QCOMPARE(focus.events.size(), std::size_t{1});
        QCOMPARE(focus.Last().object.data(), static_cast<QObject*>(now));
        QVERIFY(!e->Edit(0)->isVisible());
    }

    // ---- Clubs files ----------------------------------------------------------------------------

    void openChecksTheTypeAndRemembersTheFolder() {
        frmClubParams& w = *e->w;
        // SetFolder sets the folder the fake dialog reports back, and Choose sets the file it
        // returns. With no Choose, the dialog returns as cancelled.
        e->dialogs.SetFolder("/chosen/folder");
        // A .txt name is refused on opening with a type message, and nothing is read.
        e->dialogs.Choose(e->Path("clubs.txt"));
        w.mnuOpenClub_Click();
        QCOMPARE(e->prompts.texts, QStringList{"The file type is not correct!"});
        QCOMPARE(e->dialogs.requests.size(), size_t(1));
        const auto& req = e->dialogs.requests[0];
        QVERIFY(req.kind == FileDialogKind::Open);
        QCOMPARE(req.title, QString("Open Clubs Parameter File"));
        QCOMPARE(req.filter, QString("Clubs Parameter File(*.clb)|*.clb"));
        // The first dialog starts in the program folder, since no folder is stored yet.
        QCOMPARE(req.initialFolder, ProgramFolder());
        QCOMPARE(e->LastPath(), QString("/chosen/folder"));
        QCOMPARE(w.windowTitle(), QString("Clubs Parameter"));
        QVERIFY(!w.IsModified());
        // Cancel: nothing shown, the folder still remembered; the next dialog starts there.
        e->dialogs.SetFolder("/cancel/folder");
        w.mnuOpenClub_Click();
        QCOMPARE(e->prompts.texts.size(), 1);
        QCOMPARE(e->LastPath(), QString("/cancel/folder"));
        w.mnuOpenClub_Click();
        // The third dialog, requests[2], starts in the folder that the cancelled one reported.
        QCOMPARE(e->dialogs.requests[2].initialFolder, QString("/cancel/folder"));
    }

    void openFillsTheWindowNotTheSet() {
        frmClubParams& w = *e->w;
        ClubSet file;
        LoadDefaultClubTables(file);
        file.ClubSetTitle = "Caf\xC3\xA9 set";
        file.WoodSetTitle = std::string(150, 'w'); // longer than the box takes from typing
        file.IronSetTitle = "My irons";
        file.ClubSetComment = "one\r\ntwo";
        file.IronTable[5].HeadSpeed = 120.5f;
        file.WoodTable[9].COR = 0.85f;                                           // woods column 7
        // The bytes after the encoded record are ignored on opening.
        QByteArray bytes = ToBytes(EncodeClubsFile(file)) + QByteArray(50, 'z'); // old tail
        const QString path = e->Path("SET.CLB");
        WriteFile(path, bytes);
        e->dialogs.Choose(path);
        w.mnuOpenClub_Click();
        QVERIFY(e->prompts.texts.isEmpty());
        QCOMPARE(e->Cell(0, 5, 5), QString("120.5"));
        QCOMPARE(e->Cell(1, 3, 7), QString("0.85"));
        QCOMPARE(w.txtDescription->text(), QString::fromUtf8("Caf\xC3\xA9 set"));
        QCOMPARE(w.txtIronsDes->text(), QString("My irons"));
        QCOMPARE(w.txtWoodsDes->text(), QString(150, 'w'));
        // CR LF from the file shows as LF in the comment box.
        QCOMPARE(w.txtComment->toPlainText(), QString("one\ntwo"));
        QCOMPARE(w.windowTitle(), "Clubs Parameter - " + path);
        QCOMPARE(GlobalClubSet().IronTable[5].HeadSpeed, 96.0f); // the set is untouched
        QCOMPARE(e->mainWindow.windowTitle(), QString("Carrywise - Default Clubs Parameter"));

        // Yes to the apply question on Close writes the opened values into the global set. The set
        // then encodes exactly as the file's record, and the main caption takes the file's title.
        e->prompts.Answer(PromptAnswer::Yes);
        w.Command1_Click();
        QCOMPARE(e->prompts.texts, QStringList{kApplyQuestion});
        QVERIFY(!w.isVisible());
        QCOMPARE(ToBytes(EncodeClubsFile(GlobalClubSet())), ToBytes(EncodeClubsFile(file)));
        QCOMPARE(e->mainWindow.windowTitle(), QString::fromUtf8("Carrywise - Caf\xC3\xA9 set"));
    }

    void openShortOrMissingFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: no such file
        QTest::addColumn<QString>("message");
        // Files shorter than a record load as zeros, with no message: the cells show 0 and the
        // texts are empty. A missing file reports File not found! and keeps the values already
        // shown.
        QTest::newRow("eight zero bytes") << "zero.clb" << QByteArray(8, '\0') << "";
        QTest::newRow("empty file") << "empty.clb" << QByteArray("") << "";
        QTest::newRow("missing file") << "missing.clb" << QByteArray() << "File not found!";
    }

    void openShortOrMissingFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        frmClubParams& w = *e->w;
        const QString path = e->Path(name);
        if (!content.isNull()) {
            WriteFile(path, content);
        }
        e->dialogs.Choose(path);
        w.mnuOpenClub_Click();
        QCOMPARE(e->prompts.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.windowTitle(), "Clubs Parameter - " + path); // named even after a failure
        const QString expected = message.isEmpty() ? "0" : "225";
        QCOMPARE(e->Cell(0, 1, 1), expected);
        QCOMPARE(e->Cell(1, 6, 8), QString("0"));
        QCOMPARE(w.txtDescription->text().isEmpty(), message.isEmpty());
        QCOMPARE(w.txtComment->toPlainText(), QString());
        // Opening a missing file must not create it.
        QVERIFY(!QFile::exists(e->Path("missing.clb")));
    }

    // A value that is no number, in a club the window shows, makes the file a mismatch: the
    // window keeps what it showed. Finite values out of range load and meet the range check.
    void openRefusesValuesThatAreNoNumber_data() {
        QTest::addColumn<bool>("wood");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("row"); // the field, by the row of the tables that shows it
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("message"); // on opening, then on Apply
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("iron 1 loft NaN") << false << 1 << 2 << nan << "File mismatch!";
        QTest::newRow("iron 2 attack +Inf") << false << 2 << 4 << inf << "File mismatch!";
        QTest::newRow("iron 3 bend -Inf") << false << 3 << 6 << -inf << "File mismatch!";
        QTest::newRow("iron 14 COR NaN") << false << 14 << 3 << nan << "File mismatch!";
        QTest::newRow("wood 10 head speed NaN") << true << 10 << 5 << nan << "File mismatch!";
        // Wood entry 6 has no column in the woods grid, so its NaN is not looked at and the file
        // loads.
        QTest::newRow("wood 6, not shown, NaN") << true << 6 << 1 << nan << "";
        // A finite 1000 loads without a message, then fails the loft check on Apply and leaves the
        // set as it was.
        QTest::newRow("iron 4 loft 1000") << false << 4 << 2 << 1000.0f << kLoftMsg;
    }

    void openRefusesValuesThatAreNoNumber() {
        QFETCH(bool, wood);
        QFETCH(int, entry);
        QFETCH(int, row);
        QFETCH(float, value);
        QFETCH(QString, message);
        frmClubParams& w = *e->w;
        ClubSet file;
        LoadDefaultClubTables(file);
        file.ClubSetTitle = "From elsewhere";
        ClubRecord& club = wood ? file.WoodTable[static_cast<size_t>(entry)]
                                : file.IronTable[static_cast<size_t>(entry)];
        // kClubRowFields maps a grid row to the ClubRecord member that row shows, so row picks the
        // field to spoil.
        club.*kClubRowFields[static_cast<size_t>(row)] = value;
        // A marker at irons (1,5). Seeing 250 there proves the file was loaded; seeing the set's
        // own value proves it was not.
        file.IronTable[5].HeadWeight = 250.0f;
        const QString path = e->Path("odd.clb");
        WriteFile(path, ToBytes(EncodeClubsFile(file)));
        const QByteArray before = ToBytes(EncodeClubsFile(GlobalClubSet()));
        e->dialogs.Choose(path);
        w.mnuOpenClub_Click();
        if (message == "File mismatch!") {
            QCOMPARE(e->prompts.texts, QStringList{message});
            // On a mismatch that cell keeps the set's text, formatted as IronGridText formats it.
            QCOMPARE(e->Cell(0, 1, 5), QString::fromStdString(IronGridText(GlobalClubSet())[1][5]));
            QCOMPARE(w.txtDescription->text(), QString("Default Clubs Parameter"));
            QVERIFY(!w.IsModified());
            return;
        }
        QVERIFY(e->prompts.texts.isEmpty());
        QCOMPARE(e->Cell(0, 1, 5), QString("250"));
        w.Command3_Click();
        QCOMPARE(e->prompts.texts, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(ToBytes(EncodeClubsFile(GlobalClubSet())), before);
        }
    }

    void saveByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // clb, txt or refused
        // As the rows show, the ending of the name decides, with case ignored and no dot needed:
        // myclb counts as a clubs file, while no extension and .clbx are refused.
        QTest::newRow(".CLB") << "set.CLB"
                              << "clb";
        QTest::newRow("no dot, ends in clb") << "myclb"
                                             << "clb";
        QTest::newRow(".Txt") << "set.Txt"
                              << "txt";
        QTest::newRow("no extension") << "set"
                                      << "refused";
        QTest::newRow(".clbx") << "set.clbx"
                               << "refused";
    }

    void saveByExtension() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        frmClubParams& w = *e->w;
        w.txtDescription->setText("Saved Set");
        w.txtComment->setPlainText("note");
        e->SetCell(1, 1, 8, "240");
        const QString path = e->Path(name);
        e->dialogs.SetFolder(e->dir.path());
        e->dialogs.Choose(path);
        w.mnuSave_Click();

        // Applied before the dialog, whatever comes of the save.
        QCOMPARE(GlobalClubSet().WoodTable[10].HeadWeight, 240.0f);
        QCOMPARE(e->mainWindow.windowTitle(), QString("Carrywise - Saved Set"));
        QCOMPARE(e->dialogs.requests.size(), size_t(1));
        QCOMPARE(e->dialogs.requests[0].title, QString("Save Clubs Parameter To File"));
        QCOMPARE(e->dialogs.requests[0].filter,
                 QString("Clubs Parameter File(*.clb)|*.clb|Save As Text File(*.txt)|*.txt"));
        QVERIFY(e->dialogs.requests[0].kind == FileDialogKind::Save);
        // The chosen folder is remembered before the type is looked at, so it is stored even when
        // the type is refused.
        QCOMPARE(e->LastPath(), e->dir.path());

        const ClubSet& s = GlobalClubSet();
        if (kind == "refused") {
            QCOMPARE(e->prompts.texts, QStringList{"The file type is not support!"});
            QVERIFY(!QFile::exists(path));
            // A refused save leaves the caption without a file name.
            QCOMPARE(w.windowTitle(), QString("Clubs Parameter"));
            return;
        }
        QVERIFY(e->prompts.texts.isEmpty());
        QCOMPARE(w.windowTitle(), "Clubs Parameter - " + path);
        if (kind == "clb") {
            QCOMPARE(ReadFile(path), ToBytes(EncodeClubsFile(s)));
        } else {
            // The text export is compared with ExportClubsText, fed the same grid texts the window
            // shows. Its lines end in CR LF, from the title line through the comment.
            const std::string text = ExportClubsText(s, IronGridText(s), WoodGridText(s));
            const QByteArray written = ReadFile(path);
            QCOMPARE(written, QByteArray::fromStdString(text));
            QVERIFY(written.startsWith("Clubs Description: Saved Set\r\n"));
            QVERIFY(written.endsWith("\r\nComment\r\nnote\r\n"));
        }
    }

    void theCommentKeepsItsCharactersUntilEdited() {
        frmClubParams& w = *e->w;
        // Lone LF, lone CR, CR LF and a no-break space, as the file's 8-bit bytes hold them.
        const std::string comment = FromAnsi("LF\nCR\rCRLF\r\nno\xA0"
                                             "break");
        ClubSet file;
        LoadDefaultClubTables(file);
        file.ClubSetComment = comment;
        const QByteArray bytes = ToBytes(EncodeClubsFile(file));
        // The encoded record holds the comment's bytes with their line breaks unchanged.
        QVERIFY(bytes.contains("LF\nCR\rCRLF\r\nno\xA0"
                               "break"));
        WriteFile(e->Path("in.clb"), bytes);
        e->dialogs.Choose(e->Path("in.clb"));
        w.mnuOpenClub_Click();
        e->dialogs.Choose(e->Path("out.clb"));
        w.mnuSave_Click();
        QVERIFY(e->prompts.texts.isEmpty());
        // Opening and then saving reproduces the file byte for byte: the mixed line breaks survive
        // the comment box as long as it is not edited.
        QCOMPARE(ReadFile(e->Path("out.clb")), bytes);

        // Shown from the club set, it counts as unchanged: closing asks nothing.
        GlobalClubSet().ClubSetComment = comment;
        w.Form_Load();
        QVERIFY(!w.IsModified());
        // Typed in and taken back, the same.
        w.txtComment->setFocus();
        // The x typed at the end makes IsModified true. Backspace takes it out again, so closing
        // asks nothing and the set keeps the original breaks.
        Key(Qt::Key_End, Qt::ControlModifier);
        Type("x");
        QVERIFY(w.IsModified());
        Key(Qt::Key_Backspace);
        w.Command1_Click();
        QVERIFY(e->prompts.texts.isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(GlobalClubSet().ClubSetComment, comment);
    }

    void theCommentBoxTakesNoMoreThanTheFileHolds() {
        frmClubParams& w = *e->w;
        // 65535 bytes in the file's code page: the most its byte count can describe.
        std::string ansi;
        // 10922 pieces of six bytes fill 65532 bytes, and three z bring the text to 65535, so it
        // ends in zzz.
        while (ansi.size() + 6 <= 65532) {
            ansi += "abc\xE9\r\n";
        }
        ansi += std::string(65535 - ansi.size(), 'z');
        QCOMPARE(ansi.size(), size_t(65535));
        ClubSet file;
        LoadDefaultClubTables(file);
        file.ClubSetComment = FromAnsi(ansi);
        const QByteArray bytes = ToBytes(EncodeClubsFile(file));
        WriteFile(e->Path("full.clb"), bytes);
        e->dialogs.Choose(e->Path("full.clb"));
        w.mnuOpenClub_Click();
        e->dialogs.Choose(e->Path("whole.clb"));
        w.mnuSave_Click();
        QCOMPARE(ReadFile(e->Path("whole.clb")), bytes);

        // Typing and pasting at the end take nothing more, neither does a line break.
        const QString shown = w.txtComment->toPlainText();
        w.txtComment->setFocus();
        Key(Qt::Key_End, Qt::ControlModifier);
        QApplication::clipboard()->setText("12");
        Type("A");
        Key(Qt::Key_V, Qt::ControlModifier);
        Key(Qt::Key_Return);
        QCOMPARE(w.txtComment->toPlainText(), shown);
        // With room for one byte, a paste keeps what fits.
        Key(Qt::Key_Backspace);
        Key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(w.txtComment->toPlainText().endsWith("zz1"));
        // Undo and redo take the paste as one step and never bring back the part cut off.
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.txtComment->toPlainText(), shown.chopped(1));
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.txtComment->toPlainText(), shown.chopped(1) + "1");
        e->dialogs.Choose(e->Path("edited.clb"));
        w.mnuSave_Click();
        const QByteArray saved = ReadFile(e->Path("edited.clb"));
        // The saved file is decoded again so the comment can be compared in code-page bytes: the
        // first 65534 of the original plus the pasted 1.
        const ClubSet back = DecodeClubsFile(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(saved.constData()),
                                          static_cast<size_t>(saved.size())));
        QCOMPARE(ToAnsi(back.ClubSetComment), ansi.substr(0, 65534) + "1");
        QVERIFY(e->prompts.texts.isEmpty());
    }

    // A comment from elsewhere with bare LF line breaks, just short enough for the file; any
    // edit, a deletion too, gives it CR LF line breaks, and then it no longer fits. Saving it
    // as a clubs file says so and leaves the file alone; the text export takes it whole.
    void aCommentTooLongForTheFileIsNotCut() {
        frmClubParams& w = *e->w;
        std::string comment;
        // 1000 lines of 64 letters and an LF make 65000 bytes.
        for (int i = 0; i < 1000; ++i) {
            comment += std::string(64, static_cast<char>('a' + i % 26)) + "\n";
        }
        ClubSet file;
        LoadDefaultClubTables(file);
        file.ClubSetComment = comment;
        WriteFile(e->Path("long.clb"), ToBytes(EncodeClubsFile(file)));
        e->dialogs.Choose(e->Path("long.clb"));
        w.mnuOpenClub_Click();
        w.txtComment->setFocus();
        Key(Qt::Key_End, Qt::ControlModifier);
        // Backspace drops the last LF, leaving 64999 bytes. With the other 999 breaks as CR LF the
        // comment needs 65998 bytes, more than the 65535 a clubs file takes.
        Key(Qt::Key_Backspace);
        const QByteArray old = DefaultSetBytes();
        WriteFile(e->Path("old.clb"), old);
        e->dialogs.Choose(e->Path("old.clb"));
        // Saving over old.clb shows the length message and leaves that file's bytes as they were.
        w.mnuSave_Click();
        QCOMPARE(e->prompts.texts, QStringList{"The comment is too long for a clubs file!"});
        QCOMPARE(ReadFile(e->Path("old.clb")), old);
        // The caption still names the opened file, not the target of the refused save.
        QCOMPARE(w.windowTitle(), "Clubs Parameter - " + e->Path("long.clb"));

        // Rebuilds the expected set comment: the last LF dropped, and a CR inserted before each
        // remaining LF. The search resumes two places after each insertion, past the LF that just
        // moved.
        std::string edited = comment.substr(0, comment.size() - 1);
        for (std::size_t p = edited.find('\n'); p != std::string::npos;
             p = edited.find('\n', p + 2)) {
            edited.insert(p, "\r");
        }
        // Save applies before writing, so the set holds the CR LF comment even though the clubs
        // file was refused.
        QCOMPARE(GlobalClubSet().ClubSetComment, edited);
        e->dialogs.Choose(e->Path("long.txt"));
        w.mnuSave_Click();
        // The text export takes the long comment with no further message.
        QCOMPARE(e->prompts.texts.size(), 1);
        QVERIFY(ReadFile(e->Path("long.txt"))
                    .endsWith("\r\nComment\r\n" + QByteArray::fromStdString(edited) + "\r\n"));
    }

    // A typed character that the files' code page lacks is named before the clubs file or the
    // text export is written: No keeps the old file, Yes writes it as "?".
    void charactersTheFileCannotHoldAreNamedFirst() {
        frmClubParams& w = *e->w;
        // The message names only the character the code page cannot hold. The other non-ASCII
        // character is written as its code-page byte.
        w.txtComment->setPlainText(QString::fromUtf8("Fitted \u2713 \u20ac40"));
        for (const char* name : {"typed.clb", "typed.txt"}) {
            const QString path = e->Path(name);
            // An existing file with known bytes shows whether No leaves it alone.
            WriteFile(path, "old");
            // Prompts are reset each round, so texts holds only this round's question.
            e->prompts.Reset();
            e->prompts.Answer(PromptAnswer::No);
            e->dialogs.Choose(path);
            w.mnuSave_Click();
            const QString file = QString(name).endsWith(".clb") ? "clubs file" : "text file";
            QCOMPARE(
                e->prompts.texts,
                QStringList{"The " + file +
                            QString::fromUtf8(
                                " cannot hold these characters: \u2713\nSave them as \"?\"?")});
            QCOMPARE(ReadFile(path), QByteArray("old"));

            // Yes writes the file, with ? in place of the character that cannot be held.
            e->prompts.Answer(PromptAnswer::Yes);
            e->dialogs.Choose(path);
            w.mnuSave_Click();
            QVERIFY(ReadFile(path).contains("Fitted ? \x80"
                                            "40"));
        }
    }

    void saveChecksTheCellsFirst() {
        // Save runs the range check before anything else. A bad wood COR stops it with no dialog
        // and no apply, so the title stays the default.
        e->SetCell(1, 3, 2, "1");
        e->w->txtDescription->setText("Not saved");
        e->w->mnuSave_Click();
        QCOMPARE(e->prompts.texts, QStringList{kWoodCorMsg});
        QVERIFY(e->dialogs.requests.empty());
        QCOMPARE(GlobalClubSet().ClubSetTitle, std::string("Default Clubs Parameter"));
    }

    void saveOverALongerFileKeepsItsTail() {
        const QString path = e->Path("long.clb");
        const QByteArray old = QByteArray(1000, 'x') + QByteArray(1000, 'y');
        WriteFile(path, old);
        e->dialogs.Choose(path);
        e->w->mnuSave_Click();
        const QByteArray record = DefaultSetBytes();
        // A save writes the new record over the start of the file and leaves the later bytes in
        // place. The expected content is the record followed by the old bytes from the record's
        // length onward.
        QCOMPARE(ReadFile(path), record + old.mid(record.size()));
    }

    void saveFaultKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<WriteFault>("fault");
        for (const char* name : {"set.clb", "set.txt"}) {
            for (WriteFault f : {WriteFault::SizeLimit, WriteFault::ReadOnlyFolderSizeLimit,
                                 WriteFault::FullDisk, WriteFault::RefusedSync}) {
                // Each fault runs for both file types, and FaultName labels the row.
                QTest::addRow("%s, %s", name, FaultName(f)) << QString(name) << f;
            }
        }
    }

    void saveFaultKeepsTheOldFile() {
        QFETCH(QString, name);
        QFETCH(WriteFault, fault);
        frmClubParams& w = *e->w;
        const QByteArray old("old content\r\n", 13);
        // Prepares a file holding old under the given kind of write fault. When the system cannot
        // set that up, the row is skipped.
        FaultyFolder folder(fault, name, old);
        if (!folder.Ready()) {
            QSKIP(folder.WhyNotReady());
        }
        // A stored folder that a failed save must not replace.
        e->settings.RegWriteString(kSettingsApp, kLastPathWriteSection, kLastPathName, "/before");
        w.txtDescription->setText("Not saved");
        e->dialogs.SetFolder(folder.Folder());
        e->dialogs.Choose(folder.FilePath());
        // Runs the save under the fault and returns the recorded prompt texts with the caption
        // appended to them.
        const QStringList reported = folder.Run([&] {
            w.mnuSave_Click();
            return e->prompts.texts << w.windowTitle();
        });

        QCOMPARE(reported,
                 (QStringList{folder.FilePath() + ": " + FaultReason(fault), "Clubs Parameter"}));
        QCOMPARE(ReadFile(folder.FilePath()), old);
        QCOMPARE(folder.Strays(), QStringList());
        QCOMPARE(e->LastPath(), QString("/before"));
    }

    // Saved over, the file keeps its owner, group, mode, links and attributes, and gets the
    // bytes a new file gets.
    void saveKeepsWhatTheFileWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SharedCase>("shared");
        for (const char* name : {"set.clb", "set.txt"}) {
            for (SharedCase c : kSharedCases) {
                QTest::addRow("%s, %s", name, SharedCaseName(c)) << QString(name) << c;
            }
        }
    }

    void saveKeepsWhatTheFileWas() {
        QFETCH(QString, name);
        QFETCH(SharedCase, shared);
        SharedFile file(shared, name, QByteArray("old content\r\n", 13));
        if (!file.SkipReason().isEmpty()) {
            QSKIP(qPrintable(file.SkipReason()));
        }
        // A first save to a new file of the same type gives the bytes a fresh file gets;
        // name.right(4) is the extension with its dot.
        const QString fresh = e->Path("new" + name.right(4));
        e->dialogs.Choose(fresh);
        e->w->mnuSave_Click();
        file.ShareFolder(e->dir.path());
        e->dialogs.Choose(file.FilePath());
        const QStringList reported = file.Run([&] {
            e->w->mnuSave_Click();
            return e->prompts.texts << e->w->windowTitle();
        });

        // Saved over, the only thing reported is the caption naming the file.
        QCOMPARE(reported, QStringList{"Clubs Parameter - " + file.FilePath()});
        QCOMPARE(file.Content(), ReadFile(fresh));
        // Changes lists what differs from the file's recorded owner, group, mode, links and
        // attributes, and it must be empty.
        QCOMPARE(file.Changes().join("; "), QString());
        QCOMPARE(file.Strays(), QStringList());
    }

    // A pipe under the chosen name is neither read for its tail (that would block) nor written.
    void saveToAPipeIsRefused() {
        for (const char* name : {"pipe.clb", "pipe.txt"}) {
            e->prompts.Reset();
            const QString path = e->Path(name);
            // mkfifo creates a named pipe with read and write rights for the owner only.
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            e->dialogs.Choose(path);
            e->w->mnuSave_Click();
            QCOMPARE(e->prompts.texts, QStringList{path + ": Not a regular file"});
            // The pipe is still there and still not a regular file, and the caption gets no file
            // name.
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
            QCOMPARE(e->w->windowTitle(), QString("Clubs Parameter"));
        }
    }

    void saveFailureIsReported() {
        frmClubParams& w = *e->w;
        e->settings.RegWriteString(kSettingsApp, kLastPathWriteSection, kLastPathName, "/before");
        w.txtDescription->setText("Applied anyway");
        // A path under folders that do not exist, so the write fails.
        const QString path = e->Path("no/such/folder/set.clb");
        e->dialogs.SetFolder(e->Path("no/such/folder"));
        e->dialogs.Choose(path);
        w.mnuSave_Click();
        QCOMPARE(e->prompts.texts.size(), 1);
        QVERIFY(e->prompts.texts[0].startsWith(path + ": "));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(w.windowTitle(), QString("Clubs Parameter"));
        // The remembered folder stays as it was after a failed save.
        QCOMPARE(e->LastPath(), QString("/before"));
        // The apply before the dialog still took effect: the set's title and the main caption
        // change even though no file was written.
        QCOMPARE(GlobalClubSet().ClubSetTitle, std::string("Applied anyway"));
        QCOMPARE(e->mainWindow.windowTitle(), QString("Carrywise - Applied anyway"));
    }
};

// Creates the QApplication the widgets need and runs every private slot, with init before and
// cleanup after each one.
QTEST_MAIN(TestClubEditor)
#include "tst_clubeditor.moc"
