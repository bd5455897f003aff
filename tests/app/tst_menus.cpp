// The menus of the main window: the launch-angle and spin-rate studies, the parameter file
// commands, the reset of the inputs, Exit, and the validation that opening a menu starts.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <bit>
#include <cmath>
#include <limits>

#include "app/frmprogress.h"
#include "app/paramfile.h"
#include "common/numtext.h"
#include "flight/air.h"
#include "flight/clubset.h"
#include "flight/launch.h"
#include "flight/trajectory.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"
#include "support/writefaults.h"

using namespace cw;

namespace {

// The question mnuOpen_Click shows once a file is chosen and before anything from it is applied.
// Tests compare the recorded prompt texts to this string exactly, so its wording must match the
// window's character for character.
const QString kReplaceQuestion =
    "Do you want to replace the Club data, and Environment parameters?";
// The question Reset asks; resetReplacesTheInputsOnlyOnYes also checks that it is shown with Yes
// and No buttons.
const QString kResetQuestion =
    "Do you want to replace the current Swing, Club, and Environment parameters?";
// The message shown when the launch-angle box is refused. After it the box text falls back to
// "9.5" while w.vars keeps the last accepted angle.
const QString kLaunchAngleMessage =
    "The combined launch angle resulting from head loft plus attack angle must be greater "
    "than 0 and less than 50 degrees. Note the launch angle upper right. Defaults to 9.5 "
    "degrees or try again.";

// NumText and FormatPattern return std::string, but box texts are QString, so expected texts pass
// through here before QCOMPARE.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Types a value into a box and leaves it, as the user does.
void Enter(frmMain& w, frmMain::Box box, const QString& text) {
    // Setting the text alone leaves w.vars as it was. The tests then compare the window's
    // variables, so the box's own check must run next.
    w.BoxControl(box)->setText(text);
    // Runs the same check that leaving the box would run. An invalid value adds a prompt to
    // f.prompts, which many tests require to stay empty.
    w.ValidateBox(box);
}

// findText returns -1 for a number the current list does not hold, and index -1 leaves no entry
// current. Callers therefore choose the wood or iron type first, as saveThenOpenRestoresEveryValue
// does before choosing club "7".
void ChooseClub(frmMain& w, const QString& number) {
    w.cmbClubNo->setCurrentIndex(w.cmbClubNo->findText(number));
}

// ---- Parameter file records ------------------------------------------------------------------

QByteArray Bytes(const ParamFileRecord& r) {
    // Encodes with the same encoder the window uses, so the result can be compared byte for byte
    // with what ReadFile reads back.
    auto b = EncodeParamFile(r);
    // Copies the encoded bytes into a QByteArray of the same size; a 66-byte record gives a
    // 66-byte array.
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

ParamFileRecord Decode(const QByteArray& bytes) {
    // The span only views the QByteArray's bytes, and it is used only during this call, while
    // `bytes` is still alive.
    return DecodeParamFile(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<size_t>(bytes.size())));
}

// What a save of the window right after start-up holds.
ParamFileRecord StartUpRecord() {
    // Each field is what the window shows right after start-up. saveThenOpenRestoresEveryValue
    // requires a first save to equal Bytes() of this record, so a change to a start-up value must
    // be mirrored here.
    ParamFileRecord r;
    r.LaunchAngle = 9.5f;
    r.RPM = 3200;
    r.LaunchSpeed = 144;
    r.HeadSpeed = 100;
    r.ClubNo = 1;
    r.SpeedIncrement = 1;
    // 0 opens as the wood list (optWood checked), 1 as the iron list.
    r.ClubType = 0;
    r.COR = 0.83f;
    r.HeadWeight = 198;
    r.AttackAngle = 0;
    r.Bending = 0;
    r.LoftAngle = 10;
    // The ball option number follows the buttons: 2 opens as BallOpt2 and 3 is saved for BallOpt3.
    // 0 is stored when no ball button is checked.
    r.BallOption = 4;
    r.WindSpeed = 0;
    r.Temperature = 70;
    r.BaroPressure = 29.92f;
    r.RH = 50;
    r.h = 0;
    return r;
}

// Writes `r` as a parameter file and opens it with "&Open Param.", answering Yes.
void OpenRecord(MainWindowFixture& f, const QString& name, const ParamFileRecord& r) {
    // The record is written into the fixture's own folder under `name`, and any existing file is
    // replaced.
    WriteFile(f.FilePath(name), Bytes(r));
    // The file dialog's answer and the Yes to the replace question are queued before the command
    // runs. mnuOpen_Click asks both during the call, so setting them afterwards would come too
    // late.
    f.dialogs.Choose(f.FilePath(name));
    // Yes makes the window apply the file. With No, cancelAndNoStoreTheFolder shows that nothing
    // changes.
    f.prompts.Answer(PromptAnswer::Yes);
    f.w->mnuOpen_Click();
}

bool SameBits(float a, float b) {
    // Compares bit patterns rather than values. 0.0f and -0.0f count as different, and a NaN
    // counts as equal to the same NaN, where == would say the opposite in both cases.
    return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
}

// The variables that differ from the record's values, bit for bit; "" when none does.
QString VarsAgainstRecord(const ShotVariables& v, const ParamFileRecord& r) {
    // Pairs a field of ShotVariables with its counterpart in the record through pointers to
    // members, so a single loop can check each float.
    struct Field {
        const char* name;
        float ShotVariables::*var;
        float ParamFileRecord::*rec;
    };
    // Only float fields appear here. ClubNo and the wind have other types and are checked below.
    // ClubType and BallOption are left to the radio-button checks of the tests.
    static const Field kFields[] = {
        {"LaunchAngle", &ShotVariables::LaunchAngle, &ParamFileRecord::LaunchAngle},
        {"RPM", &ShotVariables::RPM, &ParamFileRecord::RPM},
        {"LaunchSpeed", &ShotVariables::LaunchSpeed, &ParamFileRecord::LaunchSpeed},
        {"HeadSpeed", &ShotVariables::HeadSpeed, &ParamFileRecord::HeadSpeed},
        {"SpeedIncrement", &ShotVariables::SpeedIncrement, &ParamFileRecord::SpeedIncrement},
        {"COR", &ShotVariables::COR, &ParamFileRecord::COR},
        {"HeadWeight", &ShotVariables::HeadWeight, &ParamFileRecord::HeadWeight},
        {"AttackAngle", &ShotVariables::AttackAngle, &ParamFileRecord::AttackAngle},
        {"Bending", &ShotVariables::Bending, &ParamFileRecord::Bending},
        {"LoftAngle", &ShotVariables::LoftAngle, &ParamFileRecord::LoftAngle},
        {"Temperature", &ShotVariables::Temperature, &ParamFileRecord::Temperature},
        {"BaroPressure", &ShotVariables::BaroPressure, &ParamFileRecord::BaroPressure},
        {"RH", &ShotVariables::RH, &ParamFileRecord::RH},
        {"h", &ShotVariables::h, &ParamFileRecord::h},
    };
    QStringList diff;
    for (const Field& f : kFields) {
        if (!SameBits(v.*f.var, r.*f.rec)) {
            // Gives text such as "COR 0.88 != 0.83". arg() prints about six significant digits, so
            // two floats can print alike while their bits differ.
            diff << QString("%1 %2 != %3").arg(f.name).arg(v.*f.var).arg(r.*f.rec);
        }
    }
    if (v.ClubNo != r.ClubNo) {
        diff << QString("ClubNo %1 != %2").arg(v.ClubNo).arg(r.ClubNo);
    }
    // The window holds the wind as a double and the file holds a single. The single is widened
    // before comparing, so a typed 5.1 (a double) differs from a stored 5.1f here.
    if (v.windSpeed.Value() != static_cast<double>(r.WindSpeed)) {
        diff << QString("WindSpeed %1 != %2").arg(v.windSpeed.Value()).arg(r.WindSpeed);
    }
    // An empty list joins to "", which QCOMPARE accepts as equal to QString(); any difference
    // shows up in full in the failure message.
    return diff.join("; ");
}

// ---- Snapshots of the window ------------------------------------------------------------------

// What the user sees of the inputs and what the window holds behind them.
struct Snapshot {
    // Entries of the form "objectName=text" and the names of the checked radio buttons, in the
    // order Take adds them.
    QStringList texts;
    // A full copy of the window's variables, so later edits to the window leave the snapshot
    // unchanged.
    ShotVariables vars;
    // The size of w.DataSets, which holds one entry before any Run in these tests.
    size_t dataSets = 0;
};

Snapshot Take(const frmMain& w) {
    Snapshot s;
    // Covers each of the kBoxCount input boxes through BoxControl, in the order of the Box
    // enumeration.
    for (int i = 0; i < frmMain::kBoxCount; ++i) {
        QLineEdit* box = w.BoxControl(static_cast<frmMain::Box>(i));
        // Prefixing the object name keeps two boxes with the same text apart and tells the failure
        // message which box changed.
        s.texts << box->objectName() + "=" + box->text();
    }
    // The mode, type and run boxes are outside BoxControl's range, so they are added by name.
    s.texts << "txtMode=" + w.txtMode->text() << "txtType=" + w.txtType->text()
            << "txtRun=" + w.txtRun->text();
    // Lists the whole club list, so a switch between the wood list (7 entries) and the iron list
    // (12 entries) shows even when the chosen number stays the same.
    QStringList entries;
    for (int i = 0; i < w.cmbClubNo->count(); ++i) {
        entries << w.cmbClubNo->itemText(i);
    }
    s.texts << "cmbClubNo=" + w.cmbClubNo->currentText() + " of " + entries.join(",");
    // Only checked buttons are listed. A change of option therefore appears as one name gone and
    // another new.
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        if (b->isChecked()) {
            s.texts << b->objectName();
        }
    }
    // Copied as a whole so that Diff can compare it bit for bit.
    s.vars = w.vars;
    s.dataSets = w.DataSets.size();
    return s;
}

// Every difference between two snapshots; "" when there is none.
QString Diff(const Snapshot& a, const Snapshot& b) {
    // The texts are compared as sets, so order is ignored. A changed box yields two entries, for
    // example "was txtCor=0.83; now txtCor=0.88".
    QStringList diff;
    for (const QString& t : a.texts) {
        if (!b.texts.contains(t)) {
            diff << "was " + t;
        }
    }
    for (const QString& t : b.texts) {
        if (!a.texts.contains(t)) {
            diff << "now " + t;
        }
    }
    // Unlike the record's list, this one includes sRange, Slope1 and CD1, which a file does not
    // hold. The air and launch values computed from the inputs are not in it.
    struct Field {
        const char* name;
        float ShotVariables::*var;
    };
    static const Field kFields[] = {
        {"LaunchAngle", &ShotVariables::LaunchAngle},
        {"RPM", &ShotVariables::RPM},
        {"LaunchSpeed", &ShotVariables::LaunchSpeed},
        {"HeadSpeed", &ShotVariables::HeadSpeed},
        {"SpeedIncrement", &ShotVariables::SpeedIncrement},
        {"Temperature", &ShotVariables::Temperature},
        {"BaroPressure", &ShotVariables::BaroPressure},
        {"RH", &ShotVariables::RH},
        {"h", &ShotVariables::h},
        {"sRange", &ShotVariables::sRange},
        {"COR", &ShotVariables::COR},
        {"HeadWeight", &ShotVariables::HeadWeight},
        {"AttackAngle", &ShotVariables::AttackAngle},
        {"LoftAngle", &ShotVariables::LoftAngle},
        {"Bending", &ShotVariables::Bending},
        {"Slope1", &ShotVariables::Slope1},
        {"CD1", &ShotVariables::CD1},
    };
    for (const Field& f : kFields) {
        if (!SameBits(a.vars.*f.var, b.vars.*f.var)) {
            // Gives text such as "RPM 3200 -> 3500", with the same roughly six-digit printing as
            // VarsAgainstRecord.
            diff << QString("%1 %2 -> %3").arg(f.name).arg(a.vars.*f.var).arg(b.vars.*f.var);
        }
    }
    if (a.vars.ClubNo != b.vars.ClubNo) {
        diff << QString("ClubNo %1 -> %2").arg(a.vars.ClubNo).arg(b.vars.ClubNo);
    }
    // The kind is compared as well as the value. A wind typed into the box and a wind read from a
    // file can be equal in value yet differ in kind.
    if (a.vars.windSpeed.Value() != b.vars.windSpeed.Value() ||
        a.vars.windSpeed.GetKind() != b.vars.windSpeed.GetKind()) {
        diff << "WindSpeed";
    }
    // A Run adds a data set, so a command that should compute nothing is caught here.
    if (a.dataSets != b.dataSets) {
        diff << QString("data sets %1 -> %2").arg(a.dataSets).arg(b.dataSets);
    }
    return diff.join("; ");
}

// Copies the air and launch values computed from the inputs, which a comparison of inputs
// leaves aside.
void TakeDerivedValues(Snapshot& expected, const Snapshot& actual) {
    // Each pointer to member names one computed value; the loop copies it from `actual` into
    // `expected`.
    for (auto derived :
         {&ShotVariables::StationPressure, &ShotVariables::WindMS, &ShotVariables::AirViscosity,
          &ShotVariables::AirDensity, &ShotVariables::LaunchSpeedMS}) {
        // After this, `expected` holds the recomputed values the window now has, in place of those
        // taken before the command.
        expected.vars.*derived = actual.vars.*derived;
    }
}

// ---- The studies' rule, computed without the window --------------------------------------------

struct SweepResult {
    // One step below lastTried. For the start-up launch-angle sweep the carry first falls at 15,
    // so end is 14.
    int end = 0;        // the value the study settles on
    // Set before the fall check, so after a fall it holds the value that fell.
    int lastTried = 0;  // the value that ended the sweep
    // False when the sweep ran through to its last value without a fall.
    bool fell = false;  // the sweep ended at a fall of the carry
    // Compared against the data row, so a change in the flight model that removes or adds an equal
    // pair is noticed.
    bool equal = false; // two carries in a row were equal before the end
};

// Carries over the same variables in the Launch mode, swept from the study's start in its
// steps; the first carry below the best so far ends the sweep.
SweepResult Sweep(ShotVariables v, bool launchAngle) {
    // The launch angle runs from 2 to 55 in steps of 1 degree; the spin rate runs from 0 to 22000
    // in steps of 100 rpm.
    const int first = launchAngle ? 2 : 0;
    const int last = launchAngle ? 55 : 22000;
    const int step = launchAngle ? 1 : 100;
    // Mode digit 0 is the Launch mode, the mode whose txtMode shows "0" once a study has ended.
    LaunchControls launchMode;
    launchMode.modeDigit = 0;
    SweepResult s;
    // Starting the best at 0 lets a first carry of 0 continue the sweep, since only a carry
    // strictly below the best ends it.
    double best = 0;
    for (int value = first; value <= last; value += step) {
        (launchAngle ? v.LaunchAngle : v.RPM) = static_cast<float>(value);
        // The air and launch values are recomputed for each swept value, so the carry reflects the
        // current angle or spin.
        ComputeAirProperties(v);
        ComputeLaunchConditions(v, launchMode, GlobalClubSet());
        const double carry = ComputeCarry(v);
        s.lastTried = value;
        // Strictly less: equal carries do not end the sweep, which the spin row with equal carries
        // at 1200 and 1300 rpm relies on.
        if (carry < best) {
            s.fell = true;
            break;
        }
        // At the first value the best is still the starting 0, so a first carry of 0 is not
        // counted as an equal pair.
        s.equal = s.equal || (value != first && carry == best);
        best = carry;
    }
    // When nothing falls, lastTried is the last value, so a launch-angle sweep ends at 55 - 1 =
    // 54, as sweepThatNeverFallsEndsBelowItsLastValue expects.
    s.end = s.lastTried - step;
    return s;
}

// What a study's progress window showed while the sweep waited.
struct ProgressSeen {
    // Whether the progress window was visible at the moment of the look.
    bool shown = false;
    QString title;
    // The text of txtMode at the moment of the look, which tells which mode the study sweeps in.
    QString mode;
};

// Runs a study from its menu item, looking at the window once during the first pause.
ProgressSeen RunStudy(frmMain& w, bool launchAngle) {
    ProgressSeen seen;
    // The 30 ms timer fires while trigger() is still running the study, during its first pause.
    // The lambda writes into `seen` before RunStudy returns.
    QTimer::singleShot(30, &w, [&] {
        // ProgressWindow() is checked for null, so an absent progress window leaves `shown` false
        // and the title empty.
        if (frmProgress* p = w.ProgressWindow()) {
            seen.shown = p->isVisible();
            seen.title = p->windowTitle();
        }
        seen.mode = w.txtMode->text();
    });
    (launchAngle ? w.mnuStyLaunch : w.mnuStySpin)->trigger();
    return seen;
}

} // namespace

// QtTest runs the private slots in the order declared. Each "_data" slot supplies the rows for the
// slot with the same name without that suffix.
class TestMenus : public QObject {
    Q_OBJECT
private slots:
    void studyEndsOneStepBeforeTheFirstFall_data();
    void studyEndsOneStepBeforeTheFirstFall();
    void sweepThatNeverFallsEndsBelowItsLastValue();
    void studyOfAShotTheAirModelCannotComputeEndsWithItsFault();
    void studyTakesAFlightThatNeverLandsAsNoCarry();

    void saveThenOpenRestoresEveryValue();
    void openAppliesAFileWrittenByHand_data();
    void openAppliesAFileWrittenByHand();
    void defaultModeTakesTheClubSetsValuesForTheFilesClub_data();
    void defaultModeTakesTheClubSetsValuesForTheFilesClub();
    void clubTypeTwoGivesTheIronListAndIsSavedAgain_data();
    void clubTypeTwoGivesTheIronListAndIsSavedAgain();
    void noBallOptionIsStoredAsZeroAndLeavesTheOptionOnOpening();
    void environmentIsRewrittenOnlyWhenItDiffers_data();
    void environmentIsRewrittenOnlyWhenItDiffers();
    void savingOverALongerFileKeepsItsTail();
    void fileNameMustEndInOpt_data();
    void fileNameMustEndInOpt();
    void cancelAndNoStoreTheFolder_data();
    void cancelAndNoStoreTheFolder();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void openTakesHugeFiniteValues();
    void failedSaveReportsAndKeepsTheFolder_data();
    void failedSaveReportsAndKeepsTheFolder();
    void writeFaultIsReportedWithTheFile_data();
    void writeFaultIsReportedWithTheFile();

    void menuTree();
    void resetReplacesTheInputsOnlyOnYes_data();
    void resetReplacesTheInputsOnlyOnYes();
    void openingAMenuValidatesTheBoxBeingEdited_data();
    void openingAMenuValidatesTheBoxBeingEdited();
    void altRPressesRun();

    // Last: Exit asks the application to quit, which later event loops would see.
    void exitDuringAStudyEndsItAtOnce();
};

// ---- Studies ---------------------------------------------------------------------------------

void TestMenus::studyEndsOneStepBeforeTheFirstFall_data() {
    // True sweeps the launch angle, false sweeps the spin rate.
    QTest::addColumn<bool>("launchAngle");
    // Inputs typed before the study in the Launch mode; empty: the start-up shot.
    QTest::addColumn<QStringList>("typed");
    // Must match SweepResult::equal, so the row still covers the case it names.
    QTest::addColumn<bool>("equalCarries"); // the sweep meets two equal carries first
    // The value the study must settle on, formatted as NumText formats it.
    QTest::addColumn<QString>("expected");

    // The start-up shot swept by angle: carries rise up to 14 degrees and fall at 15, so the study
    // ends at 14.
    QTest::newRow("launch angle, start-up shot: best at 14, falls at 15")
        << true << QStringList{} << false << "14";
    // The start-up shot swept by spin; the expected value is checked first against Sweep on the
    // same variables.
    QTest::newRow("spin rate, start-up shot") << false << QStringList{} << false << "3500";
    // Carries at 1200 and 1300 rpm are equal; 1400 falls.
    QTest::newRow("spin rate, two equal carries do not stop the sweep")
        << false << QStringList{"137", "31", "8000", "41", "27", "90"} << true << "1300";
}

// The flight model alone (Sweep) and the window's study must agree on the same value, and every
// other input must stay as it was.
void TestMenus::studyEndsOneStepBeforeTheFirstFall() {
    QFETCH(bool, launchAngle);
    QFETCH(QStringList, typed);
    QFETCH(bool, equalCarries);
    QFETCH(QString, expected);

    MainWindowFixture f;
    frmMain& w = *f.w;
    if (!typed.isEmpty()) {
        // Launch speed and launch angle are typed in the Launch mode, where those boxes are
        // enabled. The window then returns to Manual, so each row starts its study from mode "2".
        w.optLaunch->setChecked(true);
        Enter(w, frmMain::kLaunchSpeed, typed[0]);
        Enter(w, frmMain::kLaunchAngle, typed[1]);
        Enter(w, frmMain::kAltitude, typed[2]);
        Enter(w, frmMain::kTemperature, typed[3]);
        Enter(w, frmMain::kPressure, typed[4]);
        Enter(w, frmMain::kRelativeHumidity, typed[5]);
        w.optManual->setChecked(true);
    }
    // "2" is the Manual mode; each row begins there, whether or not inputs were typed.
    QCOMPARE(w.txtMode->text(), QString("2"));
    const Snapshot before = Take(w);
    // The model sweeps a copy of the window's current variables, so it sees exactly what the study
    // will start from.
    const SweepResult model = Sweep(w.vars, launchAngle);
    // Without a fall the expected value would be one below the sweep's top instead of the row's
    // value.
    QVERIFY2(model.fell, "the flight model no longer lets these carries fall");
    QCOMPARE(model.equal, equalCarries);
    QCOMPARE(Q(NumText(model.end)), expected);

    // Runs the study through its menu action and notes once what the progress window shows during
    // the first pause.
    const ProgressSeen seen = RunStudy(w, launchAngle);

    QLineEdit* box = launchAngle ? w.txtLaunchAngle : w.txtBallSpin;
    const float found = launchAngle ? w.vars.LaunchAngle : w.vars.RPM;
    QCOMPARE(box->text(), expected);
    // The stored value must be exactly the float of the model's end, not just print the same.
    QVERIFY(SameBits(found, static_cast<float>(model.end)));
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("Calculating"));
    // During the sweep txtMode already shows "0", so the study switches to the Launch mode before
    // it starts sweeping.
    QCOMPARE(seen.mode, QString("0"));
    QVERIFY(!w.ProgressWindow()->isVisible());
    // The progress bar's range is checked against 10.
    QCOMPARE(w.ProgressWindow()->ProgressBar1->maximum(), 10);
    // The window is left in the Launch mode.
    QVERIFY(w.optLaunch->isChecked());
    QCOMPARE(w.txtMode->text(), QString("0"));
    QVERIFY(w.txtLaunchAngle->isEnabled() && w.txtBallSpin->isEnabled());
    // One data set, of the value found, in the Launch mode.
    QCOMPARE(w.txtRun->text(), QString("1"));
    // DataSets holds one entry before any Run, so the single Run that closes the study brings the
    // count to 2.
    QCOMPARE(w.DataSets.size(), size_t(2));
    const DataSetRecord& r = w.DataSets[1];
    QVERIFY(SameBits(launchAngle ? r.LaunchAngle : r.RPM, found));
    // RunMode 0 records that the stored shot was computed in the Launch mode.
    QCOMPARE(r.RunMode, int16_t(0));
    QVERIFY(r.Carry > 0);
    QVERIFY(f.prompts.texts.isEmpty());
    // The inputs not swept are as they were.
    Snapshot after = Take(w);
    Snapshot expectedState = before;
    (launchAngle ? expectedState.vars.LaunchAngle : expectedState.vars.RPM) = found;
    TakeDerivedValues(expectedState, after);
    expectedState.dataSets = after.dataSets;
    // Anchored on "objectName=", so only the swept box's entry is rewritten to the value found.
    expectedState.texts.replaceInStrings(QRegularExpression("^" + box->objectName() + "=.*"),
                                         box->objectName() + "=" + expected);
    expectedState.texts.replaceInStrings(QRegularExpression("^txtMode=.*"), "txtMode=0");
    expectedState.texts.replaceInStrings(QRegularExpression("^txtRun=.*"), "txtRun=1");
    // A plain text replacement: the checked Manual button's entry becomes the Launch button's.
    expectedState.texts.replaceInStrings("optManual", "optLaunch");
    QCOMPARE(Diff(expectedState, after), QString());
}

void TestMenus::sweepThatNeverFallsEndsBelowItsLastValue() {
    // A shot opened from a file with no launch speed has no flight: every carry is 0, equal
    // to the best, so the sweep runs to its last value.
    MainWindowFixture f;
    frmMain& w = *f.w;
    ParamFileRecord r = StartUpRecord();
    // A launch speed of 0 is refused by the box but taken from a file, since files are not
    // range-checked.
    r.LaunchSpeed = 0;
    OpenRecord(f, "still.opt", r);
    // Confirms that the file's 0 reached the window before the sweep is modelled.
    QCOMPARE(w.vars.LaunchSpeed, 0.0f);
    const SweepResult model = Sweep(w.vars, true);
    QVERIFY(!model.fell);
    // No carry ever fell below the best, so the last tried value is the top of the launch-angle
    // range.
    QCOMPARE(model.lastTried, 55);
    // Clears the replace question recorded by the open, so only prompts from the study remain.
    f.prompts.Reset();

    RunStudy(w, true);

    // 55 minus one step: a study that never sees a fall still settles one step below its last
    // value.
    QCOMPARE(w.txtLaunchAngle->text(), QString("54"));
    QCOMPARE(w.vars.LaunchAngle, 54.0f);
    QVERIFY(!w.ProgressWindow()->isVisible());
    // The Run that follows stores a data set and reports that this shot has no flight.
    QCOMPARE(w.txtRun->text(), QString("1"));
    QCOMPARE(w.DataSets.size(), size_t(2));
    // kDivisionByZero is the single message that follows; the data set is stored all the same
    // (size 2).
    QCOMPARE(f.prompts.texts, QStringList{kDivisionByZero});
}

void TestMenus::studyOfAShotTheAirModelCannotComputeEndsWithItsFault() {
    // Files are not range-checked: an altitude above the model's atmosphere has no air.
    MainWindowFixture f;
    frmMain& w = *f.w;
    ParamFileRecord r = StartUpRecord();
    // 200000 is written straight into the file; a file is not checked against the altitude box's
    // range.
    r.h = 200000;
    OpenRecord(f, "space.opt", r);
    QCOMPARE(w.vars.h, 200000.0f);
    f.prompts.Reset();

    w.mnuStyLaunch->trigger();

    // kInvalidCall is the single message shown for the air model's failure.
    QCOMPARE(f.prompts.texts, QStringList{kInvalidCall});
    QVERIFY(!w.ProgressWindow()->isVisible());
    // Even after the failure, the window is left in the Launch mode.
    QCOMPARE(w.txtMode->text(), QString("0"));
    // No data set was added: the start-up entry is the only one.
    QCOMPARE(w.DataSets.size(), size_t(1));
    // The failure ends the study without asking the application to quit.
    QVERIFY(!w.ExitRequested());
}

void TestMenus::studyTakesAFlightThatNeverLandsAsNoCarry() {
    // A ball launched at 1092 mph with 42000 rpm, as only a file holds them, and a lift
    // exponent of 0.1413: at 2 degrees it lands far out, at 3 degrees it climbs for good.
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The values are set directly in w.vars, bypassing the boxes, since no box would accept them.
    w.vars.LaunchSpeed = 1092.39612f;
    w.vars.RPM = 42000;
    w.vars.CD1 = -0.1587f;

    RunStudy(w, true);

    // At 3 degrees the flight never lands and counts as no carry, which is below the best, so the
    // sweep ends at the step before: 2.
    QCOMPARE(w.txtLaunchAngle->text(), QString("2"));
    QVERIFY(!w.ProgressWindow()->isVisible());
    QCOMPARE(w.DataSets.size(), size_t(2));
    QCOMPARE(w.DataSets[1].LaunchAngle, 2.0f);
    // The shot at 2 degrees lands beyond 2000 (the carry check), so it is a real carry and not the
    // no-carry case.
    QVERIFY(w.DataSets[1].Carry > 2000);
    // A flight that never lands ends the study without any message.
    QVERIFY(f.prompts.texts.isEmpty());
}

// ---- Parameter files ---------------------------------------------------------------------------

void TestMenus::saveThenOpenRestoresEveryValue() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The window right after start-up saves its start values.
    f.dialogs.Choose(f.FilePath("start.opt"));
    w.mnuSave_Click();
    QCOMPARE(ReadFile(f.FilePath("start.opt")), Bytes(StartUpRecord()));

    // Every stored value made different.
    w.optLaunch->setChecked(true);
    Enter(w, frmMain::kLaunchAngle, "12.3");
    Enter(w, frmMain::kBallSpin, "4321");
    Enter(w, frmMain::kLaunchSpeed, "151.7");
    w.optManual->setChecked(true);
    // The iron list is chosen before the club, because ChooseClub searches the list currently
    // shown.
    w.optIron->setChecked(true);
    ChooseClub(w, "7");
    Enter(w, frmMain::kHeadSpeed, "104.5");
    Enter(w, frmMain::kSpeedIncrement, "2.5");
    Enter(w, frmMain::kCor, "0.87");
    Enter(w, frmMain::kHeadWeight, "250.5");
    Enter(w, frmMain::kAttackAngle, "-2.25");
    Enter(w, frmMain::kBending, "3.5");
    Enter(w, frmMain::kLoftAngle, "33.3");
    // BallOpt3 is saved as ball option 3.
    w.BallOpt3->setChecked(true);
    Enter(w, frmMain::kWind, "7.25");
    Enter(w, frmMain::kTemperature, "85.5");
    Enter(w, frmMain::kPressure, "30.12");
    Enter(w, frmMain::kRelativeHumidity, "35.5");
    Enter(w, frmMain::kAltitude, "1234");
    // No message means each typed value passed its box's check and reached w.vars.
    QVERIFY(f.prompts.texts.isEmpty());
    // The state that a later open of shot.opt must reproduce.
    const Snapshot saved = Take(w);

    ParamFileRecord expected;
    expected.LaunchAngle = 12.3f;
    expected.RPM = 4321;
    expected.LaunchSpeed = 151.7f;
    expected.HeadSpeed = 104.5f;
    expected.ClubNo = 7;
    expected.SpeedIncrement = 2.5f;
    // Club type 1 is the iron type, chosen above with optIron.
    expected.ClubType = 1;
    expected.COR = 0.87f;
    expected.HeadWeight = 250.5f;
    expected.AttackAngle = -2.25f;
    expected.Bending = 3.5f;
    expected.LoftAngle = 33.3f;
    expected.BallOption = 3;
    expected.WindSpeed = 7.25f;
    expected.Temperature = 85.5f;
    expected.BaroPressure = 30.12f;
    expected.RH = 35.5f;
    expected.h = 1234;

    f.dialogs.Choose(f.FilePath("shot.opt"));
    w.mnuSave_Click();
    const QByteArray bytes = ReadFile(f.FilePath("shot.opt"));
    // A parameter file is 66 bytes.
    QCOMPARE(bytes.size(), qsizetype(66));
    QCOMPARE(bytes, Bytes(expected));
    // The decoded file matches w.vars bit for bit, so each saved single equals the float the
    // window held.
    QCOMPARE(VarsAgainstRecord(w.vars, Decode(bytes)), QString());

    // Back to the start values, then the file opened in the Manual mode.
    f.prompts.Answer(PromptAnswer::Yes);
    // Yes to the reset question returns the inputs to the start values.
    w.mnuReset_Click();
    // The reset must change something, or the open that follows would prove nothing.
    QVERIFY(Diff(saved, Take(w)) != QString());
    // Drops the reset question from the recorded prompts, so only the open's question is expected
    // below.
    f.prompts.Reset();
    f.dialogs.Choose(f.FilePath("shot.opt"));
    f.prompts.Answer(PromptAnswer::Yes);
    w.mnuOpen_Click();

    QCOMPARE(f.prompts.texts, QStringList{kReplaceQuestion});
    QCOMPARE(VarsAgainstRecord(w.vars, expected), QString());
    Snapshot opened = Take(w);
    // Only the wind's kind differs: a file holds singles.
    QCOMPARE(int(opened.vars.windSpeed.GetKind()), int(WindSpeed::Kind::Single));
    // Once the kind is set aside, nothing else may differ from the state that was saved.
    opened.vars.windSpeed = saved.vars.windSpeed;
    QCOMPARE(Diff(saved, opened), QString());
    QCOMPARE(w.txtCor->text(), QString("0.87"));
    QCOMPARE(w.txtLaunchAngle->text(), QString("12.3"));
    QCOMPARE(w.txtAttackAngle->text(), QString("-2.25"));
    QCOMPARE(w.txtPressure->text(), QString("30.12"));
    // BallOpt3 sets Slope1 to -0.5; BallOpt2 gives CD1 -0.1 and Slope1 0, and BallOpt1 gives
    // Slope1 0.5 and CD1 0.
    QVERIFY(SameBits(w.vars.Slope1, -0.5f));
}

void TestMenus::openAppliesAFileWrittenByHand_data() {
    // 0 opens as the wood list, 1 as the iron list.
    QTest::addColumn<int>("clubType");
    QTest::addColumn<int>("clubNo");
    QTest::addColumn<int>("entry"); // index of the chosen entry of the club list
    QTest::addColumn<int>("entries");

    // The wood list has 7 entries and its numbers are not consecutive: wood 7 sits at index 5 and
    // wood 9 at index 6.
    QTest::newRow("wood 7 is the 6th entry") << 0 << 7 << 5 << 7;
    QTest::newRow("wood 9 is the 7th entry") << 0 << 9 << 6 << 7;
    // The iron numbers 1 to 12 sit at index number minus 1.
    QTest::newRow("iron 12") << 1 << 12 << 11 << 12;
    QTest::newRow("iron 1") << 1 << 1 << 0 << 12;
}

void TestMenus::openAppliesAFileWrittenByHand() {
    QFETCH(int, clubType);
    QFETCH(int, clubNo);
    QFETCH(int, entry);
    QFETCH(int, entries);

    MainWindowFixture f;
    frmMain& w = *f.w;
    ParamFileRecord r;
    r.LaunchAngle = 11.5f;
    r.RPM = 2750;
    r.LaunchSpeed = 133.25f;
    r.HeadSpeed = 91.5f;
    r.ClubNo = static_cast<int16_t>(clubNo);
    r.SpeedIncrement = 3;
    r.ClubType = static_cast<int16_t>(clubType);
    r.COR = 0.78f;
    r.HeadWeight = 305;
    r.AttackAngle = 4.5f;
    r.Bending = -1.5f;
    r.LoftAngle = 47.5f;
    r.BallOption = 2;
    r.WindSpeed = -12.5f;
    r.Temperature = 45;
    r.BaroPressure = 28.5f;
    r.RH = 80;
    r.h = 5280;
    // The record is written and opened with Yes to the replace question.
    OpenRecord(f, "hand.opt", r);

    QCOMPARE(f.prompts.texts, QStringList{kReplaceQuestion});
    // Every field read reaches w.vars unchanged, bit for bit.
    QCOMPARE(VarsAgainstRecord(w.vars, r), QString());
    QCOMPARE(w.cmbClubNo->currentIndex(), entry);
    QCOMPARE(w.cmbClubNo->count(), entries);
    QCOMPARE(w.cmbClubNo->currentText(), QString::number(clubNo));
    // The club type radio buttons follow the file's club type.
    QCOMPARE(w.optIron->isChecked(), clubType != 0);
    QCOMPARE(w.optWood->isChecked(), clubType == 0);
    QVERIFY(w.BallOpt2->isChecked());
    // The values of ball option 2.
    QVERIFY(SameBits(w.vars.CD1, -0.1f) && SameBits(w.vars.Slope1, 0.0f));
    const QStringList texts = {w.txtLaunchAngle->text(),    w.txtBallSpin->text(),
                               w.txtLaunchSpeed->text(),    w.txtHeadSpeed->text(),
                               w.txtSpeedIncrement->text(), w.txtCor->text(),
                               w.txtHeadWeight->text(),     w.txtAttackAngle->text(),
                               w.txtBending->text(),        w.txtLoftAngle->text(),
                               w.txtWind->text(),           w.txtTemperature->text(),
                               w.txtPressure->text(),       w.txtRelativeHumidity->text(),
                               w.txtAltitude->text()};
    // The boxes show each value in its shortest form: "3" for 3, "0.78" for 0.78, "-12.5" for the
    // wind.
    QCOMPARE(texts, (QStringList{"11.5", "2750", "133.25", "91.5", "3", "0.78", "305", "4.5",
                                 "-1.5", "47.5", "-12.5", "45", "28.5", "80", "5280"}));
    // Opening computes nothing and keeps the mode.
    QCOMPARE(w.txtMode->text(), QString("2"));
    // Only the start-up entry remains, so opening ran no shot.
    QCOMPARE(w.DataSets.size(), size_t(1));
}

void TestMenus::defaultModeTakesTheClubSetsValuesForTheFilesClub_data() {
    QTest::addColumn<int>("clubType");
    QTest::addColumn<int>("clubNo");

    // The window starts with the wood type, so iron 12 also changes the list shown.
    QTest::newRow("iron 12, the club type changes") << 1 << 12;
    QTest::newRow("wood 7") << 0 << 7;
    // Club 1 of the wood list is already chosen at start-up, so the list and the choice stay as
    // they were.
    QTest::newRow("wood 1, the entry already chosen") << 0 << 1;
}

void TestMenus::defaultModeTakesTheClubSetsValuesForTheFilesClub() {
    QFETCH(int, clubType);
    QFETCH(int, clubNo);

    MainWindowFixture f;
    frmMain& w = *f.w;
    // The Default mode, in which a club's values come from the club set.
    w.optStandard->setChecked(true);
    // Club 1 is chosen before the open, so each row starts from the same club.
    QCOMPARE(w.cmbClubNo->currentText(), QString("1"));
    ParamFileRecord r = StartUpRecord();
    r.LaunchAngle = 13;
    r.RPM = 4100;
    r.LaunchSpeed = 120.5f;
    r.SpeedIncrement = 2;
    r.ClubType = static_cast<int16_t>(clubType);
    r.ClubNo = static_cast<int16_t>(clubNo);
    // Club values no club of the set has.
    r.HeadSpeed = 120;
    r.COR = 0.9f;
    r.HeadWeight = 181;
    r.AttackAngle = 5;
    r.Bending = 2;
    r.LoftAngle = 30;
    r.Temperature = 90;
    // Opening in the Default mode replaces the file's club values with those of the club set.
    OpenRecord(f, "club.opt", r);

    QCOMPARE(f.prompts.texts, QStringList{kReplaceQuestion});
    const ClubSet& set = GlobalClubSet();
    // The club set's tables are indexed by the club number itself.
    const ClubRecord& club =
        clubType ? set.IronTable[size_t(clubNo)] : set.WoodTable[size_t(clubNo)];
    ParamFileRecord expected = r;
    // Each club value comes from the set; the remaining fields keep the file's values.
    expected.HeadSpeed = club.HeadSpeed;
    expected.COR = club.COR;
    expected.HeadWeight = club.HeadWeight;
    expected.AttackAngle = club.AttackAngle;
    expected.Bending = club.Bending;
    expected.LoftAngle = club.LoftAngle;
    QCOMPARE(VarsAgainstRecord(w.vars, expected), QString());
    QCOMPARE(w.cmbClubNo->currentText(), QString::number(clubNo));
    // The COR box uses the "0.00" pattern, while the other club boxes use NumText.
    QCOMPARE(w.txtCor->text(), Q(FormatPattern(club.COR, "0.00")));
    QCOMPARE(w.txtHeadSpeed->text(), Q(NumText(club.HeadSpeed)));
    QCOMPARE(w.txtHeadWeight->text(), Q(NumText(club.HeadWeight)));
    QCOMPARE(w.txtLoftAngle->text(), Q(NumText(club.LoftAngle)));
    QCOMPARE(w.txtAttackAngle->text(), Q(NumText(club.AttackAngle)));
    QCOMPARE(w.txtBending->text(), Q(NumText(club.Bending)));
    QCOMPARE(w.txtLaunchAngle->text(), QString("13"));
    QCOMPARE(w.txtTemperature->text(), QString("90"));
    // For iron 12 the expected texts are also fixed, so a change to the built-in set shows up as
    // well.
    if (clubType == 1 && clubNo == 12) {
        QCOMPARE(
            (QStringList{w.txtCor->text(), w.txtHeadSpeed->text(), w.txtAttackAngle->text(),
                         w.txtBending->text(), w.txtHeadWeight->text(), w.txtLoftAngle->text()}),
            (QStringList{"0.76", "89", "0", "0", "298", "56"}));
    }
    // Opening keeps the Default mode, whose digit is "1".
    QCOMPARE(w.txtMode->text(), QString("1"));
}

void TestMenus::clubTypeTwoGivesTheIronListAndIsSavedAgain_data() {
    QTest::addColumn<bool>("ironBefore"); // the club type selected when the file is opened

    QTest::newRow("wood before") << false;
    QTest::newRow("iron before") << true;
}

void TestMenus::clubTypeTwoGivesTheIronListAndIsSavedAgain() {
    QFETCH(bool, ironBefore);

    MainWindowFixture f;
    frmMain& w = *f.w;
    (ironBefore ? w.optIron : w.optWood)->setChecked(true);
    ParamFileRecord r = StartUpRecord();
    // Club type 2 is neither 0 nor 1. The tests expect it to show the iron list, yet txtType keeps
    // "2".
    r.ClubType = 2;
    r.ClubNo = 10;
    OpenRecord(f, "two.opt", r);
    QCOMPARE(w.txtType->text(), QString("2"));
    // 12 entries: the iron list, whatever type was chosen before.
    QCOMPARE(w.cmbClubNo->count(), 12);
    QCOMPARE(w.cmbClubNo->currentText(), QString("10"));
    QVERIFY(w.optIron->isChecked());

    f.dialogs.Choose(f.FilePath("again.opt"));
    w.mnuSave_Click();
    // Saving again writes club type 2 back unchanged, so the new file matches the opened one byte
    // for byte.
    QCOMPARE(ReadFile(f.FilePath("again.opt")), Bytes(r));
}

void TestMenus::noBallOptionIsStoredAsZeroAndLeavesTheOptionOnOpening() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QRadioButton* balls[] = {w.BallOpt1, w.BallOpt2, w.BallOpt3, w.BallOpt4};
    // A group's buttons can only all be cleared with their exclusivity off.
    for (QRadioButton* b : balls) {
        // An auto-exclusive button that is checked cannot be cleared, because the group keeps one
        // button on; with exclusivity off, setChecked(false) leaves none checked.
        b->setAutoExclusive(false);
        b->setChecked(false);
    }
    f.dialogs.Choose(f.FilePath("none.opt"));
    w.mnuSave_Click();
    ParamFileRecord expected = StartUpRecord();
    // With no ball button checked, the saved ball option is 0 and the other fields stay at their
    // start-up values.
    expected.BallOption = 0;
    QCOMPARE(ReadFile(f.FilePath("none.opt")), Bytes(expected));

    for (QRadioButton* b : balls) {
        // Exclusivity is turned back on before one button is checked, so the group works normally
        // during the open.
        b->setAutoExclusive(true);
    }
    w.BallOpt1->setChecked(true);
    f.dialogs.Choose(f.FilePath("none.opt"));
    f.prompts.Answer(PromptAnswer::Yes);
    w.mnuOpen_Click();
    // A ball option of 0 in the file leaves the checked button as it was.
    QVERIFY(w.BallOpt1->isChecked());
    // The values of ball option 1, the button still checked.
    QVERIFY(SameBits(w.vars.Slope1, 0.5f) && SameBits(w.vars.CD1, 0.0f));
}

void TestMenus::environmentIsRewrittenOnlyWhenItDiffers_data() {
    QTest::addColumn<QString>("typedWind");
    QTest::addColumn<bool>("rewritten");

    // 5.1 typed is a double; the file's 5.1 is the nearest single, another number.
    QTest::newRow("5.1 differs from its single") << "5.1" << true;
    // 5.25 is exact in a single, so the file's wind equals the typed one and no box is rewritten.
    QTest::newRow("5.25 is its own single") << "5.25" << false;
}

void TestMenus::environmentIsRewrittenOnlyWhenItDiffers() {
    QFETCH(QString, typedWind);
    QFETCH(bool, rewritten);

    MainWindowFixture f;
    frmMain& w = *f.w;
    // A typed wind is held as a double, which the kind check below confirms.
    Enter(w, frmMain::kWind, typedWind);
    // Same numbers as the file, written otherwise, to see whether the boxes are rewritten.
    Enter(w, frmMain::kTemperature, "70.0");
    Enter(w, frmMain::kAltitude, "0.0");
    QCOMPARE(int(w.vars.windSpeed.GetKind()), int(WindSpeed::Kind::Double));
    ParamFileRecord r = StartUpRecord();
    // The file stores the typed wind as a single.
    r.WindSpeed = typedWind.toFloat();
    OpenRecord(f, "wind.opt", r);

    // The wind box shows the typed text either way; "5.1" and "5.25" are also the shortest forms
    // of their singles.
    QCOMPARE(w.txtWind->text(), typedWind);
    QCOMPARE(w.txtTemperature->text(), QString(rewritten ? "70" : "70.0"));
    QCOMPARE(w.txtAltitude->text(), QString(rewritten ? "0" : "0.0"));
    // After a rewrite the wind is the widened single; otherwise the typed double is kept.
    QCOMPARE(w.vars.windSpeed.Value(),
             rewritten ? static_cast<double>(typedWind.toFloat()) : typedWind.toDouble());
    QCOMPARE(int(w.vars.windSpeed.GetKind()),
             int(rewritten ? WindSpeed::Kind::Single : WindSpeed::Kind::Double));
}

void TestMenus::savingOverALongerFileKeepsItsTail() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // 100 bytes of 0xAB, longer than the 66-byte record.
    const QByteArray old(100, '\xAB');
    WriteFile(f.FilePath("long.opt"), old);
    f.dialogs.Choose(f.FilePath("long.opt"));
    w.mnuSave_Click();
    // Only the first 66 bytes are replaced. Bytes 66 to 99 keep their old 0xAB values, because the
    // file is written over its start without being shortened.
    QCOMPARE(ReadFile(f.FilePath("long.opt")), Bytes(StartUpRecord()) + old.mid(66));
    // Writing over a longer file shows no message.
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestMenus::fileNameMustEndInOpt_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("name");
    // The expected refusal message; an empty string means the name is accepted.
    QTest::addColumn<QString>("refusal"); // "" when the name passes

    // The name only has to end in "opt": "myopt" passes without a dot, and "X.OPT" shows that the
    // case is ignored.
    QTest::newRow("save myopt") << false << "myopt"
                                << "";
    QTest::newRow("save X.OPT") << false << "X.OPT"
                                << "";
    // Only the end of the name is judged, so "shot.opt.bak" is refused.
    QTest::newRow("save shot.opt.bak") << false << "shot.opt.bak"
                                       << "The file type is not support!";
    QTest::newRow("open myopt") << true << "myopt"
                                << "";
    QTest::newRow("open X.OPT") << true << "X.OPT"
                                << "";
    // Open and Save refuse with different messages.
    QTest::newRow("open shot.opt.bak") << true << "shot.opt.bak"
                                       << "The file type is not correct!";
}

void TestMenus::fileNameMustEndInOpt() {
    QFETCH(bool, open);
    QFETCH(QString, name);
    QFETCH(QString, refusal);

    MainWindowFixture f;
    frmMain& w = *f.w;
    const QString path = f.FilePath(name);
    f.dialogs.Choose(path);
    // The folder the dialog reports; it is stored as LastPath whether the name is accepted or not.
    f.dialogs.SetFolder(f.dir.path());
    if (open) {
        // For an open, a valid file exists. Answering No to the question ends the command after
        // the name check, so nothing is applied.
        WriteFile(path, Bytes(StartUpRecord()));
        f.prompts.Answer(PromptAnswer::No);
        w.mnuOpen_Click();
        // An accepted name leads to the replace question; a refused one shows only the refusal.
        QCOMPARE(f.prompts.texts, QStringList{refusal.isEmpty() ? kReplaceQuestion : refusal});
    } else {
        w.mnuSave_Click();
        QCOMPARE(f.prompts.texts, refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        // A refused save writes nothing, so no bytes are read back; an accepted one writes the
        // start-up record.
        QCOMPARE(ReadFile(path), refusal.isEmpty() ? Bytes(StartUpRecord()) : QByteArray());
    }
    // The remembered folder is stored even when the name is refused.
    QCOMPARE(f.settings.RegReadString("Orvane", "Startup", "LastPath", "-"), f.dir.path());
}

void TestMenus::cancelAndNoStoreTheFolder_data() {
    QTest::addColumn<bool>("open");
    // False answers No to the replace question; Save asks no such question, so it has no "No" row.
    QTest::addColumn<bool>("cancel"); // else No to the question

    QTest::newRow("open, Cancel") << true << true;
    QTest::newRow("open, No") << true << false;
    QTest::newRow("save, Cancel") << false << true;
}

void TestMenus::cancelAndNoStoreTheFolder() {
    QFETCH(bool, open);
    QFETCH(bool, cancel);

    MainWindowFixture f;
    frmMain& w = *f.w;
    ParamFileRecord r = StartUpRecord();
    r.ClubNo = 3;
    r.RPM = 5000;
    r.Temperature = 100;
    // other.opt differs from the start values, so applying it by mistake would show in the
    // snapshot.
    WriteFile(f.FilePath("other.opt"), Bytes(r));
    // A typed wind is held as a double. An open would turn it into a single, which Diff would
    // catch.
    Enter(w, frmMain::kWind, "5.1");
    const Snapshot before = Take(w);
    // An empty choice is the dialog's Cancel.
    f.dialogs.Choose(cancel ? QString() : f.FilePath("other.opt"));
    // The folder the dialog reports; it need not exist for the setting to be stored.
    f.dialogs.SetFolder(f.FilePath("chosen"));
    f.prompts.Answer(PromptAnswer::No);
    // Each row runs one command with the same queued answers.
    open ? w.mnuOpen_Click() : w.mnuSave_Click();

    // Cancel ends the command before any question; No comes after the replace question.
    QCOMPARE(f.prompts.texts, cancel ? QStringList{} : QStringList{kReplaceQuestion});
    QCOMPARE(Diff(before, Take(w)), QString());
    // Cancel and No still store the reported folder. The test expects the lower-case "startup" key
    // to find it.
    QCOMPARE(f.settings.RegReadString("Orvane", "startup", "LastPath", "-"), f.FilePath("chosen"));
    // Only the two files made before the command remain: a cancelled save creates nothing.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             (QStringList{"other.opt", "settings.json"}));
    // The next dialog starts in that folder.
    f.dialogs.Choose(QString());
    w.mnuSave_Click();
    // The next dialog opens in the folder stored above.
    QCOMPARE(f.dialogs.requests.back().initialFolder, f.FilePath("chosen"));
}

// A settings file whose remembered folder is a number, not a string.
const QByteArray kNumberLastPath = R"({"Orvane": {"Startup": {"LastPath": 5}}})";

void TestMenus::failedOpenChangesNothing_data() {
    // QByteArray("") is empty but not null, so it writes a 0-byte file; QByteArray() is null, and
    // then no file is written.
    QTest::addColumn<QByteArray>("bytes"); // the file's bytes; null: no file
    // The settings file then holds kNumberLastPath, where a number stands in place of the folder
    // string.
    QTest::addColumn<bool>("storeFault");  // the remembered folder cannot be read
    QTest::addColumn<QString>("message");

    // Builds a valid record for a given club. The other changed fields would show in the snapshot
    // if any part of the file were applied.
    auto withClub = [](int type, int number) {
        ParamFileRecord r = StartUpRecord();
        r.ClubType = static_cast<int16_t>(type);
        r.ClubNo = static_cast<int16_t>(number);
        r.LaunchAngle = 20;
        r.Temperature = 99;
        r.BallOption = 1;
        return Bytes(r);
    };
    QTest::newRow("0 bytes") << QByteArray("") << false << "File mismatch!";
    // Wood numbers 6 and 10 are not among the wood list's entries; iron numbers 13 and -1 fall
    // outside 1 to 12.
    QTest::newRow("wood 6") << withClub(0, 6) << false << "File mismatch!";
    QTest::newRow("wood 10") << withClub(0, 10) << false << "File mismatch!";
    QTest::newRow("iron 13") << withClub(1, 13) << false << "File mismatch!";
    QTest::newRow("iron -1") << withClub(1, -1) << false << "File mismatch!";
    // Changes one float field of the start-up record; any NaN or infinity is refused as a
    // mismatch.
    auto withValue = [](float ParamFileRecord::*field, float value) {
        ParamFileRecord r = StartUpRecord();
        r.*field = value;
        return Bytes(r);
    };
    QTest::newRow("NaN launch angle")
        << withValue(&ParamFileRecord::LaunchAngle, NAN) << false << "File mismatch!";
    QTest::newRow("infinite COR") << withValue(&ParamFileRecord::COR, INFINITY) << false
                                  << "File mismatch!";
    QTest::newRow("NaN altitude") << withValue(&ParamFileRecord::h, -NAN) << false
                                  << "File mismatch!";
    QTest::newRow("minus infinite wind")
        << withValue(&ParamFileRecord::WindSpeed, -INFINITY) << false << "File mismatch!";
    // The null array writes no file, which is reported as "File not found!".
    QTest::newRow("missing file") << QByteArray() << false << "File not found!";
    // A valid file paired with a settings folder that is not a string fails before any dialog is
    // shown.
    QTest::newRow("remembered folder not a string")
        << Bytes(StartUpRecord()) << true << "File mismatch!";
}

void TestMenus::failedOpenChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, storeFault);
    QFETCH(QString, message);

    MainWindowFixture f;
    frmMain& w = *f.w;
    // Something of everything a file could change differs from the start values.
    w.optIron->setChecked(true);
    ChooseClub(w, "4");
    Enter(w, frmMain::kCor, "0.88");
    Enter(w, frmMain::kWind, "5.1");
    w.BallOpt3->setChecked(true);
    if (storeFault) {
        WriteFile(f.settings.FilePath(), kNumberLastPath);
    } else {
        // A known remembered folder, so that any rewrite of the settings file is detected.
        f.settings.RegWriteString("Orvane", "Startup", "LastPath", "/before");
    }
    // The settings file's bytes before the open; they must be identical afterwards.
    const QByteArray settingsFile = ReadFile(f.settings.FilePath());
    const Snapshot before = Take(w);
    const QString path = f.FilePath("bad.opt");
    // The null array of the "missing file" row leaves no file at the chosen path.
    if (!bytes.isNull()) {
        WriteFile(path, bytes);
    }
    f.dialogs.Choose(path);
    f.dialogs.SetFolder(f.dir.path());
    f.prompts.Answer(PromptAnswer::Yes);
    w.mnuOpen_Click();

    // Without a file, or when the setting fails, only the message is shown. Otherwise the replace
    // question comes first and the mismatch message after it.
    if (bytes.isNull() || storeFault) {
        QCOMPARE(f.prompts.texts, QStringList{message});
    } else {
        QCOMPARE(f.prompts.texts, (QStringList{kReplaceQuestion, message}));
    }
    // When the setting fails, no file dialog is requested.
    QCOMPARE(f.dialogs.requests.size(), size_t(storeFault ? 0 : 1));
    // A failed open leaves each input, variable and data set as it was.
    QCOMPARE(Diff(before, Take(w)), QString());
    // The reported folder is not stored after a failed open, so the settings file keeps its bytes.
    QCOMPARE(ReadFile(f.settings.FilePath()), settingsFile);
}

void TestMenus::openTakesHugeFiniteValues() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    ParamFileRecord r = StartUpRecord();
    // The largest finite floats and the smallest denormal are finite, so they are accepted, unlike
    // NaN and infinity.
    r.LaunchAngle = std::numeric_limits<float>::max();
    r.RPM = -std::numeric_limits<float>::max();
    r.Temperature = std::numeric_limits<float>::denorm_min();
    OpenRecord(f, "huge.opt", r);

    QCOMPARE(f.prompts.texts, QStringList{kReplaceQuestion});
    QCOMPARE(VarsAgainstRecord(w.vars, r), QString());
    // The boxes show the NumText form of each extreme value.
    QCOMPARE(w.txtLaunchAngle->text(), Q(NumText(r.LaunchAngle)));
    QCOMPARE(w.txtBallSpin->text(), Q(NumText(r.RPM)));
    QCOMPARE(w.txtTemperature->text(), Q(NumText(r.Temperature)));
}

void TestMenus::failedSaveReportsAndKeepsTheFolder_data() {
    QTest::addColumn<bool>("storeFault"); // else the file cannot be created
    // An empty message means the text is the system's description after "path: ".
    QTest::addColumn<QString>("message"); // "": the system's description

    QTest::newRow("no such folder") << false << "";
    QTest::newRow("remembered folder not a string") << true << "Registry data not a string";
}

void TestMenus::failedSaveReportsAndKeepsTheFolder() {
    QFETCH(bool, storeFault);
    QFETCH(QString, message);

    MainWindowFixture f;
    frmMain& w = *f.w;
    if (storeFault) {
        WriteFile(f.settings.FilePath(), kNumberLastPath);
    } else {
        f.settings.RegWriteString("Orvane", "Startup", "LastPath", "/before");
    }
    const QByteArray settingsFile = ReadFile(f.settings.FilePath());
    // The folder "no/such" does not exist, so creating the file fails.
    const QString path = storeFault ? f.FilePath("shot.opt") : f.FilePath("no/such/shot.opt");
    f.dialogs.Choose(path);
    // The dialog reports the file's own folder, which must not be stored when the save fails.
    f.dialogs.SetFolder(QFileInfo(path).path());
    w.mnuSave_Click();

    QCOMPARE(f.prompts.texts.size(), 1);
    if (message.isEmpty()) {
        // Only the start is checked, because the system's wording after "path: " varies.
        QVERIFY(f.prompts.texts[0].startsWith(path + ": "));
    } else {
        QCOMPARE(f.prompts.texts[0], message);
    }
    // The failure message is shown with an OK button only.
    QCOMPARE(f.prompts.buttonsShown[0], PromptButtons::Ok);
    // A failed save leaves no file at the path.
    QVERIFY(!QFile::exists(path));
    // The remembered folder is neither stored nor changed after a failed save.
    QCOMPARE(ReadFile(f.settings.FilePath()), settingsFile);
}

// The file is written over its start in place: on a fault its old first bytes are written back
// and its old length restored, so an old file stays whole; a new file that could not be written
// is not left behind empty.
void TestMenus::writeFaultIsReportedWithTheFile_data() {
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<QByteArray>("old"); // null: no file yet
    // 100 bytes is longer than the 66-byte record and 40 bytes is shorter, so the restored length
    // has to grow back in one row and shrink back in the other.
    const QByteArray longer(100, '\xAB'), shorter(40, '\xCD');
    QTest::newRow("file-size limit, old file") << WriteFault::SizeLimit << longer;
    QTest::newRow("write stopped part way, longer old file")
        << WriteFault::ReadOnlyFolderSizeLimit << longer;
    QTest::newRow("write stopped part way, shorter old file")
        << WriteFault::ReadOnlyFolderSizeLimit << shorter;
    QTest::newRow("refused sync, old file") << WriteFault::RefusedSync << shorter;
    QTest::newRow("full disk, new file") << WriteFault::FullDisk << QByteArray();
}

void TestMenus::writeFaultIsReportedWithTheFile() {
    QFETCH(WriteFault, fault);
    QFETCH(QByteArray, old);
    // Prepares a folder that raises the given fault when shot.opt is written, holding `old` as the
    // file's current bytes when it is not null.
    FaultyFolder folder(fault, "shot.opt", old);
    // Some faults cannot be arranged on every machine; those rows are skipped with the reason.
    if (!folder.Ready()) {
        QSKIP(folder.WhyNotReady());
    }
    MainWindowFixture f;
    f.settings.RegWriteString("Orvane", "Startup", "LastPath", "/before");
    f.dialogs.Choose(folder.FilePath());
    f.dialogs.SetFolder(folder.Folder());
    // The save runs inside the folder's fault, and the prompts recorded during it are returned.
    const QStringList reported = folder.Run([&] {
        f.w->mnuSave_Click();
        return f.prompts.texts;
    });

    // One message: the file path, ": ", then the fault's reason.
    QCOMPARE(reported, QStringList{folder.FilePath() + ": " + FaultReason(fault)});
    // An old file is kept; a new one that could not be written is removed.
    QCOMPARE(QFile::exists(folder.FilePath()), !old.isNull());
    // The old file is restored byte for byte, including its length.
    QCOMPARE(ReadFile(folder.FilePath()), old.isNull() ? QByteArray() : old);
    // No extra files remain in the folder after the failure.
    QCOMPARE(folder.Strays(), QStringList());
    // "/before" stays, so a failed save stores no folder.
    QCOMPARE(f.settings.RegReadString("Orvane", "Startup", "LastPath", ""), QString("/before"));
}

// ---- Menus -------------------------------------------------------------------------------------

void TestMenus::menuTree() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Lists each action's text and, after it, its shortcut when it has one, so a shortcut added or
    // removed changes the list.
    auto captions = [](const QList<QAction*>& actions) {
        QStringList c;
        for (QAction* a : actions) {
            c << a->text();
            if (!a->shortcut().isEmpty()) {
                c << "shortcut " + a->shortcut().toString();
            }
        }
        return c;
    };
    const QList<QAction*> bar = w.menuBar()->actions();
    // The top-level menu bar, left to right.
    QCOMPARE(captions(bar), (QStringList{"&File", "&DefaultClub", "&Studies", "&Reset", "&Help"}));
    QCOMPARE(bar[0]->menu(), w.mnuFile);
    QCOMPARE(captions(w.mnuFile->actions()),
             (QStringList{"&Open Param.", "&Save Param.", "Save &Result", "&Print", "E&xit"}));
    QCOMPARE(w.mnuFile->actions(),
             (QList<QAction*>{w.mnuOpen, w.mnuSave, w.mnuSResult, w.mnuPrint, w.mnuExit}));
    QCOMPARE(bar[1], w.mnuDefault);
    // DefaultClub and Reset are plain actions on the bar with no menu under them.
    QVERIFY(bar[1]->menu() == nullptr);
    QCOMPARE(bar[2]->menu(), w.mnuStudies);
    QCOMPARE(captions(w.mnuStudies->actions()), (QStringList{"Launch &Angle", "Spin &Rate"}));
    QCOMPARE(w.mnuStudies->actions(), (QList<QAction*>{w.mnuStyLaunch, w.mnuStySpin}));
    QCOMPARE(bar[3], w.mnuReset);
    QVERIFY(bar[3]->menu() == nullptr);
    QCOMPARE(bar[4]->menu(), w.Help);
    QCOMPARE(captions(w.Help->actions()), (QStringList{"&Help", "&Skype", "&About"}));
    QCOMPARE(w.Help->actions(), (QList<QAction*>{w.mnuHelp, w.mnuSkype, w.mnuAbout}));

    // The file items run their commands with their own dialogs.
    struct Item {
        // One file command, with the dialog kind, title and filter its request must carry.
        QAction* action;
        FileDialogKind kind;
        const char* title;
        const char* filter;
    };
    const Item items[] = {
        {w.mnuOpen, FileDialogKind::Open, "Open Parameters File", "Parameter File(*.opt)|*.opt"},
        {w.mnuSave, FileDialogKind::Save, "Save All Parameters To File",
         "Parameters File(*.opt)|*.opt"},
        {w.mnuSResult, FileDialogKind::Save, "Save Result To A Text File",
         "Text File(*.txt)|*.txt"},
    };
    for (const Item& item : items) {
        // Cleared for each item, so the check below sees only that item's request.
        f.dialogs.requests.clear();
        item.action->trigger();
        // Triggering the action makes exactly one dialog request.
        QCOMPARE(f.dialogs.requests.size(), size_t(1));
        QCOMPARE(int(f.dialogs.requests[0].kind), int(item.kind));
        QCOMPARE(f.dialogs.requests[0].title, QString(item.title));
        QCOMPARE(f.dialogs.requests[0].filter, QString(item.filter));
    }
    // None of the three commands shows a message here.
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestMenus::resetReplacesTheInputsOnlyOnYes_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestMenus::resetReplacesTheInputsOnlyOnYes() {
    QFETCH(bool, yes);

    // A second window, whose snapshot supplies the start-up inputs for the Yes case.
    MainWindowFixture fresh(false);
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The Actual mode, whose txtMode is "4"; the scale of 400 sets sRange.
    w.optActual->setChecked(true);
    Enter(w, frmMain::kRange, "400");
    // A Run adds a data set (DataSets size 2, txtRun "1") and fills the result table.
    w.Command1_Click();
    w.optIron->setChecked(true);
    ChooseClub(w, "5");
    Enter(w, frmMain::kHeadSpeed, "120");
    Enter(w, frmMain::kCor, "0.75");
    Enter(w, frmMain::kLoftAngle, "30");
    w.BallOpt2->setChecked(true);
    Enter(w, frmMain::kWind, "-10");
    Enter(w, frmMain::kTemperature, "95");
    Enter(w, frmMain::kAltitude, "3000");
    // A scale being typed: Reset moves no focus, so it is not validated.
    w.txtRange->setFocus();
    QTRY_VERIFY(w.txtRange->hasFocus());
    w.txtRange->setText("999");
    const Snapshot before = Take(w);
    // The result text, which Reset must leave unchanged.
    const QString table = w.txtResult->toPlainText();
    f.prompts.Answer(yes ? PromptAnswer::Yes : PromptAnswer::No);

    w.mnuReset->trigger();

    QCOMPARE(f.prompts.texts, QStringList{kResetQuestion});
    // The reset question is shown with Yes and No buttons.
    QCOMPARE(f.prompts.buttonsShown[0], PromptButtons::YesNo);
    const Snapshot after = Take(w);
    if (!yes) {
        // No leaves everything as it was, including the scale text still being typed.
        QCOMPARE(Diff(before, after), QString());
    } else {
        // The inputs are the start-up ones; the scale, mode and data sets stay.
        Snapshot expected = Take(*fresh.w);
        expected.texts.replaceInStrings(QRegularExpression("^txtRange=.*"), "txtRange=999");
        expected.texts.replaceInStrings(QRegularExpression("^txtMode=.*"), "txtMode=4");
        expected.texts.replaceInStrings(QRegularExpression("^txtRun=.*"), "txtRun=1");
        expected.texts.replaceInStrings("optManual", "optActual");
        expected.vars.sRange = 400;
        TakeDerivedValues(expected, after);
        // The data set from the earlier Run stays: 2 entries.
        expected.dataSets = 2;
        QCOMPARE(Diff(expected, after), QString());
    }
    QCOMPARE(w.txtResult->toPlainText(), table);
    // The scale box still has the focus, because Reset changes no focus.
    QVERIFY(w.txtRange->hasFocus());
}

void TestMenus::openingAMenuValidatesTheBoxBeingEdited_data() {
    QTest::addColumn<bool>("studies"); // else File
    // True shows the menu on screen; false only emits aboutToShow.
    QTest::addColumn<bool>("popup");   // the menu popped up, else its opening signalled
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");

    // 999 is out of the launch angle's range; "12" is within it; "abc" is not a number.
    QTest::newRow("File, out of range") << false << false << "999" << false;
    QTest::newRow("File popped up, out of range") << false << true << "999" << false;
    QTest::newRow("File popped up, valid") << false << true << "12" << true;
    QTest::newRow("Studies popped up, not a number") << true << true << "abc" << false;
}

void TestMenus::openingAMenuValidatesTheBoxBeingEdited() {
    QFETCH(bool, studies);
    QFETCH(bool, popup);
    QFETCH(QString, typed);
    QFETCH(bool, valid);

    MainWindowFixture f;
    frmMain& w = *f.w;
    // The Launch mode, where the launch-angle box is enabled.
    w.optLaunch->setChecked(true);
    // 10.5 is accepted into w.vars, so a refused entry can be seen to leave it there.
    Enter(w, frmMain::kLaunchAngle, "10.5");
    w.txtLaunchAngle->setFocus();
    QTRY_VERIFY(w.txtLaunchAngle->hasFocus());
    w.txtLaunchAngle->clear();
    // Typed key by key while focused, so nothing is validated until the menu opens.
    QTest::keyClicks(w.txtLaunchAngle, typed);
    QCOMPARE(w.txtLaunchAngle->text(), typed);
    QVERIFY(f.prompts.texts.isEmpty());
    QMenu* menu = studies ? w.mnuStudies : w.mnuFile;

    if (popup) {
        menu->popup(w.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
        // Gives queued events time to run after the menu has closed.
        QTest::qWait(50);
    } else {
        // The signal alone is enough to validate the box being edited.
        emit menu->aboutToShow();
    }

    QCOMPARE(f.prompts.texts, valid ? QStringList{} : QStringList{kLaunchAngleMessage});
    // A refused entry puts "9.5" in the box but leaves w.vars at the last accepted 10.5.
    QCOMPARE(w.txtLaunchAngle->text(), valid ? typed : QString("9.5"));
    // An accepted "12" is stored as 12.0f.
    QCOMPARE(w.vars.LaunchAngle, valid ? typed.toFloat() : 10.5f);
    if (popup && !valid) {
        // Once the menu has closed, the rejected box has the focus back, its text selected.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtLaunchAngle));
        // The box shows the default with its text selected, ready to be typed over.
        QCOMPARE(w.txtLaunchAngle->selectedText(), QString("9.5"));
    }
    // Leaving the box afterwards finds nothing more to report.
    w.txtBallSpin->setFocus();
    QTest::qWait(20);
    // The count of messages stays where it was: 1 for a refused entry, 0 otherwise.
    QCOMPARE(f.prompts.texts.size(), valid ? 0 : 1);
}

void TestMenus::altRPressesRun() {
    // "&Run" and the menu's "&Reset" share the access key: it always presses Run.
    MainWindowFixture f;
    frmMain& w = *f.w;
    w.txtWind->setFocus();
    QTRY_VERIFY(w.txtWind->hasFocus());
    for (int run = 1; run <= 3; ++run) {
        // Alt+R is sent to whichever widget has the focus; each press runs one shot, so txtRun
        // counts 1, 2, 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(w.txtRun->text(), QString::number(run));
    }
    // No reset question ever appears, so Alt+R never reached Reset.
    QVERIFY(f.prompts.texts.isEmpty());
    QCOMPARE(w.mnuReset->text(), QString("&Reset"));
}

// ---- Exit --------------------------------------------------------------------------------------

void TestMenus::exitDuringAStudyEndsItAtOnce() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QString angleAtExit;
    // 450 ms into the study the timer records the box's angle and triggers Exit while the sweep is
    // running.
    QTimer::singleShot(450, &w, [&] {
        angleAtExit = w.txtLaunchAngle->text();
        w.mnuExit->trigger();
    });
    // trigger() returns once Exit has ended the study.
    w.mnuStyLaunch->trigger();

    QVERIFY(w.ExitRequested());
    QVERIFY(!angleAtExit.isEmpty());
    // The angle is unchanged from the moment of Exit, so the study stopped at once.
    QCOMPARE(w.txtLaunchAngle->text(), angleAtExit); // no further step was tried
    // 14 is where the start-up study would end, so the study did not run to its end.
    QVERIFY(w.txtLaunchAngle->text() != QString("14"));
    // The study's closing Run did not happen: no data set was added and txtRun stays "0".
    QCOMPARE(w.DataSets.size(), size_t(1));
    QCOMPARE(w.txtRun->text(), QString("0"));
    QVERIFY(!w.ProgressWindow()->isVisible());
    QVERIFY(f.prompts.texts.isEmpty());
}

// Creates the QApplication, runs every slot of TestMenus in order and returns the result as the
// exit code.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
