// What a screen reader calls each box: the caption of the label beside it, not the title of the
// frame around it (which would name the five Environment boxes all "Environment").
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

#include "app/frmprogress.h"
#include "clubeditor/clubgrid.h"
#include "clubeditor/frmclubparams.h"
#include "platform/picturebox.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/accessevents.h"
#include "support/mainwindowfixture.h"

using namespace cw;

namespace {

class NoPrinters : public PrinterFactory {
public:
    std::unique_ptr<QPrinter> Create() override { return nullptr; }
};

// The main window, the clubs editor and the print preview, as the program builds them.
struct Windows {
    MainWindowFixture main{false};
    frmClubParams clubs{main.prompts, main.dialogs, main.settings, main.w.get()};
    NoPrinters printers;
    frmPrintView preview{main.prompts, printers, main.w.get()};

    QWidget* Find(const QString& window, const QString& box) {
        if (window == QLatin1String("frmMain")) {
            return main.w->findChild<QWidget*>(box);
        }
        if (window == QLatin1String("frmClubParams")) {
            return clubs.findChild<QWidget*>(box);
        }
        return preview.findChild<QWidget*>(box);
    }
};

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { windows_ = std::make_unique<Windows>(); }
    void cleanupTestCase() { windows_.reset(); }
    void eachBoxIsNamedByItsLabel_data();
    void eachBoxIsNamedByItsLabel();
    void cellEditorIsNamedByItsCell_data();
    void cellEditorIsNamedByItsCell();
    void gridsAreTablesWithHeaders_data();
    void gridsAreTablesWithHeaders();
    void chartResultsAndProgressAreNamed();
    void everyFocusableControlHasAName();
    void refusedValueLeavesTheReaderOnItsBox_data();
    void refusedValueLeavesTheReaderOnItsBox();
    void boxesTheUserIsNotAtStayQuiet_data();
    void boxesTheUserIsNotAtStayQuiet();

private:
    std::unique_ptr<Windows> windows_;
};

void TestAccessibleNames::eachBoxIsNamedByItsLabel_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    const struct {
        const char* window;
        const char* box;
        const char* caption;
    } rows[] = {
        {"frmMain", "txtLaunchAngle", "Launch Angle(Deg.)"},
        {"frmMain", "txtBallSpin", "Ball Spin(rpm)"},
        {"frmMain", "txtLaunchSpeed", "Launch Speed(mph)"},
        {"frmMain", "txtHeadSpeed", "Head Speed(mph)"},
        {"frmMain", "txtSpeedIncrement", "Speed Increment"},
        {"frmMain", "cmbClubNo", "Club No."},
        {"frmMain", "txtHeadWeight", "Head(gm)"},
        {"frmMain", "txtLoftAngle", "Loft Ang."},
        {"frmMain", "txtCor", "COR"},
        {"frmMain", "txtBending", "Bend Ang."},
        {"frmMain", "txtAttackAngle", "Att. Ang."},
        {"frmMain", "txtRelativeHumidity", "RH"},
        {"frmMain", "txtTemperature", "Temp.(F)"},
        {"frmMain", "txtPressure", "Baro(hg)"},
        {"frmMain", "txtWind", "Wind(mph)"},
        {"frmMain", "txtAltitude", "Alti.(feet)"},
        {"frmMain", "txtRun", "Data Sets"},
        {"frmMain", "txtRange", "Scale (Yard)"},
        {"frmClubParams", "txtDescription", "Case No."},
        {"frmClubParams", "txtIronsDes", "Irons Set Description"},
        {"frmClubParams", "txtWoodsDes", "Woods Set Description"},
        {"frmClubParams", "txtComment", "Comment"},
        {"frmPrintView", "txtCaption", "Caption"},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s.%s", row.window, row.box)
            << QString::fromLatin1(row.window) << QString::fromLatin1(row.box)
            << QString::fromLatin1(row.caption);
    }
}

void TestAccessibleNames::eachBoxIsNamedByItsLabel() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QWidget* control = windows_->Find(window, box);
    QVERIFY(control);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    // A list box's name is its chosen entry on this desktop; a screen reader takes its label
    // from the relation below. Every other box is named by the caption itself.
    if (!qobject_cast<QComboBox*>(control)) {
        QCOMPARE(face->text(QAccessible::Name), caption);
    }
    // The label comes first among those that label the box (a frame's title may follow).
    const auto labels = face->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    auto* label = qobject_cast<QLabel*>(labels.first().first->object());
    QVERIFY2(label, qPrintable(labels.first().first->text(QAccessible::Name)));
    // Shown as before: no access key was added to the caption.
    QCOMPARE(label->text(), caption);
}

void TestAccessibleNames::cellEditorIsNamedByItsCell_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("name");
    QTest::newRow("irons") << 0 << 1 << 1 << "Head Weight No. 1";
    QTest::newRow("irons, last column") << 0 << 6 << 14 << "Bend Angle No. 14";
    QTest::newRow("woods") << 1 << 3 << 6 << "COR : No. 7";
}

// The editor laid over a cell has no caption of its own: it is named by the captions of the
// cell's row and column, and renamed as it moves.
void TestAccessibleNames::cellEditorIsNamedByItsCell() {
    QFETCH(int, grid);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, name);
    frmClubParams& clubs = windows_->clubs;
    clubs.Form_Load();
    ClubGrid* g = grid == 0 ? clubs.GridIrons : clubs.GridWoods;
    g->SetRow(row);
    g->SetCol(col);
    auto index = static_cast<int16_t>(grid);
    clubs.BeginCellEdit(index);
    QWidget* editor = grid == 0 ? static_cast<QWidget*>(clubs.txtIronEdit)
                                : static_cast<QWidget*>(clubs.txtWoodEdit);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(editor);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
}

void TestAccessibleNames::gridsAreTablesWithHeaders_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("clubs");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("rowHeader");
    QTest::addColumn<QString>("colHeader");
    QTest::newRow("irons") << 0 << "Irons" << 14 << 1 << 3 << "Head Weight"
                           << "No. 3";
    QTest::newRow("irons, last cell") << 0 << "Irons" << 14 << 6 << 14 << "Bend Angle"
                                      << "No. 14";
    QTest::newRow("woods") << 1 << "Woods" << 8 << 3 << 6 << "COR :"
                           << "No. 7";
}

// A screen reader walks each grid as a named table of club cells: the fixed row and column are
// its column and row headers, the club captions and the row captions, and not cells of it.
void TestAccessibleNames::gridsAreTablesWithHeaders() {
    QFETCH(int, grid);
    QFETCH(QString, name);
    QFETCH(int, clubs);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, rowHeader);
    QFETCH(QString, colHeader);
    frmClubParams& w = windows_->clubs;
    w.Form_Load();
    ClubGrid* g = grid == 0 ? w.GridIrons : w.GridWoods;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(g);
    QCOMPARE(face->role(), QAccessible::Table);
    QCOMPARE(face->text(QAccessible::Name), name);
    QAccessibleTableInterface* table = face->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), clubs);
    QCOMPARE(table->rowDescription(row - 1), rowHeader);
    QCOMPARE(table->columnDescription(col - 1), colHeader);

    QAccessibleInterface* cell = table->cellAt(row - 1, col - 1);
    QVERIFY(cell && cell->tableCellInterface());
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), g->TextMatrix(row, col));
    QCOMPARE(cell->parent()->object(), static_cast<QObject*>(g));
    QCOMPARE(face->child(face->indexOfChild(cell)), cell);
    const auto rowHeads = cell->tableCellInterface()->rowHeaderCells();
    const auto colHeads = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(rowHeads.size(), 1);
    QCOMPARE(colHeads.size(), 1);
    QCOMPARE(rowHeads[0]->role(), QAccessible::RowHeader);
    QCOMPARE(rowHeads[0]->text(QAccessible::Name), rowHeader);
    QCOMPARE(colHeads[0]->role(), QAccessible::ColumnHeader);
    QCOMPARE(colHeads[0]->text(QAccessible::Name), colHeader);

    // Among the table's children, the cells are exactly the club cells.
    int cells = 0;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        QVERIFY(child);
        if (child->role() == QAccessible::Cell) {
            ++cells;
            QVERIFY(!child->text(QAccessible::Name).contains(QLatin1String("No.")));
        }
    }
    QCOMPARE(cells, 6 * clubs);
}

// Controls without a caption: the chart says what it shows and how many data sets, the results
// box and the progress window of a study say what they are.
void TestAccessibleNames::chartResultsAndProgressAreNamed() {
    MainWindowFixture f;
    auto face = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w); };
    QAccessibleInterface* chart = face(f.w->Picture1);
    QCOMPARE(chart->text(QAccessible::Name), QString("Trajectories"));
    QCOMPARE(chart->role(), QAccessible::Graphic);
    QCOMPARE(chart->text(QAccessible::Description), QString("No data sets"));
    f.w->Command1->click();
    QCOMPARE(chart->text(QAccessible::Description), QString("1 data set"));
    f.w->Command1->click();
    QCOMPARE(chart->text(QAccessible::Description), QString("2 data sets"));
    QCOMPARE(face(f.w->txtResult)->text(QAccessible::Name), QString("Results"));

    frmProgress progress(f.w.get());
    QAccessibleInterface* window = face(&progress);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QString("Calculating"));
    QCOMPARE(face(progress.ProgressBar1)->text(QAccessible::Name), QString("Sweep steps"));
}

// Whatever the keyboard can reach in the main window, the clubs editor and the print preview is
// named: a screen reader otherwise says only the control's kind.
void TestAccessibleNames::everyFocusableControlHasAName() {
    QStringList unnamed;
    for (QWidget* window : std::initializer_list<QWidget*>{windows_->main.w.get(), &windows_->clubs,
                                                           &windows_->preview}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->window() == window && w->focusPolicy() & Qt::TabFocus &&
                w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy()) {
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
                if (!face || face->text(QAccessible::Name).trimmed().isEmpty()) {
                    unnamed << window->objectName() + "." + w->objectName() + " (" +
                                   w->metaObject()->className() + ")";
                }
            }
        }
        window->hide();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

void TestAccessibleNames::refusedValueLeavesTheReaderOnItsBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("Tab") << "txtHeadSpeed"
                         << "999"
                         << "Tab";
    QTest::newRow("Shift+Tab") << "txtHeadSpeed"
                               << "999"
                               << "Shift+Tab";
    QTest::newRow("click") << "txtHeadSpeed"
                           << "999"
                           << "click";
    QTest::newRow("scale, Tab") << "txtRange"
                                << "50"
                                << "Tab";
    QTest::newRow("not a number") << "txtTemperature"
                                  << "x"
                                  << "Tab";
}

// A value refused as the box is left takes the focus back to the box: the last focus event a
// screen reader receives names that box, not the control the user was heading for.
void TestAccessibleNames::refusedValueLeavesTheReaderOnItsBox() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    MainWindowFixture f;
    auto* b = f.w->findChild<QLineEdit*>(box);
    QVERIFY(b && b->isEnabled());
    b->setFocus(Qt::TabFocusReason);
    b->setText(typed);
    FocusEvents focus;
    if (leaveBy == QLatin1String("click")) {
        QTest::mouseClick(f.w->txtWind, Qt::LeftButton);
    } else {
        QTest::keyClick(b, Qt::Key_Tab,
                        leaveBy == QLatin1String("Tab") ? Qt::NoModifier : Qt::ShiftModifier);
    }
    QCoreApplication::processEvents();
    QCOMPARE(f.prompts.texts.size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    QVERIFY(!focus.events.empty());
    QCOMPARE(focus.Last().object.data(), static_cast<QObject*>(b));
    QCOMPARE(focus.Last().name, QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name));
    // The default text, selected again in the box that has the focus, is told.
    const auto told =
        std::find_if(focus.textChanges.begin(), focus.textChanges.end(), [&](auto& c) {
            return c.object == b && c.type == QAccessible::TextSelectionChanged;
        });
    QVERIFY(told != focus.textChanges.end());
    QCOMPARE(b->selectedText(), b->text());
}

namespace {

// The selection and caret changes that reached screen readers from controls without the focus.
QStringList FromControlsWithoutFocus(const FocusEvents& focus) {
    QStringList heard;
    for (const auto& c : focus.textChanges) {
        if ((c.type == QAccessible::TextSelectionChanged ||
             c.type == QAccessible::TextCaretMoved) &&
            !c.focused) {
            heard << (c.object ? c.object->objectName() : QStringLiteral("?")) + " '" + c.text +
                         "'";
        }
    }
    return heard;
}

} // namespace

void TestAccessibleNames::boxesTheUserIsNotAtStayQuiet_data() {
    QTest::addColumn<QString>("action");
    for (const char* action :
         {"start-up", "Default mode", "Launch mode", "Actual mode", "Reset", "open parameter file",
          "Run", "launch-angle study", "spin-rate study", "clubs editor"}) {
        QTest::newRow(action) << action;
    }
}

// Text that the program writes into boxes the user is not at (start-up, a mode, Reset, a file
// opened, a Run filling in launch values, a study, the clubs editor) reaches no screen reader as
// a change of selection or caret: a reader speaks each one it hears ("0.83 selected"), from
// whatever box. What the boxes hold and select stays as it is.
void TestAccessibleNames::boxesTheUserIsNotAtStayQuiet() {
    QFETCH(QString, action);
    auto focus = std::make_unique<FocusEvents>();
    MainWindowFixture f;
    frmMain& w = *f.w;
    if (action != QLatin1String("start-up")) {
        if (action == QLatin1String("open parameter file")) {
            f.dialogs.Choose(f.FilePath("shot.opt"));
            w.mnuSave_Click();
        }
        w.optManual->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        focus.reset(); // one recorder at a time
        focus = std::make_unique<FocusEvents>();
        if (action == QLatin1String("Default mode")) {
            QTest::keyClick(w.optManual, Qt::Key_Down); // Manual -> Launch
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QVERIFY(w.optStandard->isChecked());
        } else if (action == QLatin1String("Launch mode")) {
            w.optLaunch->click();
        } else if (action == QLatin1String("Actual mode")) {
            w.optActual->click();
        } else if (action == QLatin1String("Reset")) {
            w.txtHeadSpeed->setText("90");
            f.prompts.Answer(PromptAnswer::Yes);
            w.mnuReset_Click();
        } else if (action == QLatin1String("open parameter file")) {
            f.dialogs.Choose(f.FilePath("shot.opt"));
            f.prompts.Answer(PromptAnswer::Yes);
            w.mnuOpen_Click();
            QCOMPARE(f.prompts.texts.value(0),
                     QString("Do you want to replace the Club data, and Environment parameters?"));
        } else if (action == QLatin1String("Run")) {
            w.Command1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.Command1, Qt::Key_Space);
            QCOMPARE(w.txtRun->text(), QString("1"));
        } else if (action == QLatin1String("launch-angle study")) {
            w.mnuStyLaunch_Click();
        } else if (action == QLatin1String("spin-rate study")) {
            w.mnuStySpin_Click();
        } else if (action == QLatin1String("clubs editor")) {
            frmClubParams clubs(f.prompts, f.dialogs, f.settings, &w);
            clubs.show();
            QVERIFY(QTest::qWaitForWindowActive(&clubs));
            f.prompts.SetDefaultAnswer(PromptAnswer::Yes);
            clubs.Command2_Click();
            clubs.hide();
        }
    }
    QCoreApplication::processEvents();
    QVERIFY2(f.prompts.texts.size() <= 1, qPrintable(f.prompts.texts.join('|')));
    const QStringList heard = FromControlsWithoutFocus(*focus);
    QVERIFY2(heard.isEmpty(), qPrintable(heard.join(", ")));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
