// The inputs of the main window: validation of the sixteen numeric boxes, the calculation
// modes, the club type and club list, the ball options, the state after loading, the layout
// on resize and the Reset command.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>

#include "app/resulttable.h"
#include "flight/clubset.h"
#include "platform/picturebox.h"
#include "platform/surface.h"
#include "support/mainwindowfixture.h"
#include "support/selection.h"

using namespace cw;

namespace {

// What each validated box promises: its range, the texts tried at and beyond its bounds, a
// value typed as the user might type it, its default text and its messages.
struct BoxRule {
    // Identifies the box: Rule() looks a rule up by it, and validatorTable passes it to BoxControl
    // to find the line edit that it drives.
    frmMain::Box box;
    // Forms the first word of the data row names that validatorTable_data builds, as in "Wind
    // below" or "Cor trailing letters".
    const char* name;
    // The box's own lost-focus handler. validatorTable's second drive calls it directly through
    // `(w.*r.lostFocus)()` after setText, so validation runs without any focus change.
    void (frmMain::*lostFocus)();
    // Pointer to a member of ShotVariables. VarValue reads the box's variable through it and
    // SetVar writes it, so one table serves fifteen float variables.
    float ShotVariables::*var; // nullptr: the wind, which keeps a double
    // The text at the lower bound. Its "low bound" row must be accepted and store `low`, which
    // shows that the bound itself lies inside the range.
    const char* lowText;
    double low;
    // The text at the upper bound. Its "high bound" row must be accepted and store `high`.
    const char* highText;
    double high;
    // A text just under the lower bound, such as "-0.5" for launch angle. Its row expects the
    // out-of-range message, the default text and an untouched variable.
    const char* below;
    // A text just over the upper bound. It yields the second OutOfRange row of each box.
    const char* above;
    // A text in range written as a user might type it, with trailing zeros such as "9.50". An
    // accepted box keeps the text exactly as typed.
    const char* typed;
    // What `typed` must store: "9.50" gives 9.5, compared as a float except for the wind, whose
    // double is compared as is.
    double typedValue;
    // What the box shows after a rejection, e.g. "9.5" or "0". It can differ from the loaded text:
    // head weight loads "198" but resets to "225".
    const char* defaultText;
    // The message expected for OutOfRange rows. The Enter-key tests on the wind also expect it for
    // a non-numeric text, because the wind's two messages are the same.
    const char* outOfRange;
    // The message expected for NotNumeric rows. It differs from `outOfRange` only for Range, Cor
    // and RelativeHumidity; the other boxes repeat one text.
    const char* notNumeric;
};

// The launch angle box uses this text for both its messages, so its NotNumeric and OutOfRange rows
// expect the same prompt.
const char* const kLaunchAngleMsg =
    "The combined launch angle resulting from head loft plus attack angle must be greater than "
    "0 and less than 50 degrees. Note the launch angle upper right. Defaults to 9.5 degrees or "
    "try again.";

// "above" texts sit just over the bound in double precision but round onto it in single
// precision where that is possible, so that the range test must use the double.
const BoxRule kRules[] = {
    {frmMain::kLaunchAngle, "LaunchAngle", &frmMain::txtLaunchAngle_LostFocus,
     &ShotVariables::LaunchAngle, "0", 0, "55", 55, "-0.5", "55.000001", "9.50", 9.5, "9.5",
     kLaunchAngleMsg, kLaunchAngleMsg},
    {frmMain::kBallSpin, "BallSpin", &frmMain::txtBallSpin_LostFocus, &ShotVariables::RPM, "0", 0,
     "22000", 22000, "-1", "22000.001", "2500.0", 2500, "3200",
     "Enter a value between 0 and 22000 RPM for ball spin. Defaults to 3200 RPM or try again!",
     "Enter a value between 0 and 22000 RPM for ball spin. Defaults to 3200 RPM or try again!"},
    {frmMain::kLaunchSpeed, "LaunchSpeed", &frmMain::txtLaunchSpeed_LostFocus,
     &ShotVariables::LaunchSpeed, "30", 30, "250", 250, "29.9", "250.1", "150.00", 150, "144",
     "Enter a value between 30 and 250 MPH for launch speed.Defaults to 144 MPH or try again.",
     "Enter a value between 30 and 250 MPH for launch speed.Defaults to 144 MPH or try again."},
    {frmMain::kHeadSpeed, "HeadSpeed", &frmMain::txtHeadSpeed_LostFocus, &ShotVariables::HeadSpeed,
     "50", 50, "165", 165, "49.99", "165.01", "95.50", 95.5, "100",
     "Enter a head speed between 50 and 165 mph. Defaults to 100mph.Try Again.",
     "Enter a head speed between 50 and 165 mph. Defaults to 100mph.Try Again."},
    {frmMain::kSpeedIncrement, "SpeedIncrement", &frmMain::txtSpeedIncrement_LostFocus,
     &ShotVariables::SpeedIncrement, "1", 1, "3", 3, "0.99", "3.0000001", "2.50", 2.5, "1",
     "Enter a value between 1 and 3 mph. Defaults to 1 mph or try again.",
     "Enter a value between 1 and 3 mph. Defaults to 1 mph or try again."},
    {frmMain::kRange, "Range", &frmMain::txtRange_LostFocus, &ShotVariables::sRange, "100", 100,
     "500", 500, "99", "500.00001", "450", 450, "300",
     "The value must between 100 - 500, restore default value!",
     "You must input a number, restore the default value!"},
    {frmMain::kCor, "Cor", &frmMain::txtCor_LostFocus, &ShotVariables::COR, "0.7", 0.7, "0.9", 0.9,
     "0.69", "0.900000001", "0.850", 0.85, "0.80", "Enter values between 0.7 and 0.9! Try again!",
     "Enter a value between 0.7 and 0.9! Defaults to 0.8 or try again."},
    {frmMain::kHeadWeight, "HeadWeight", &frmMain::txtHeadWeight_LostFocus,
     &ShotVariables::HeadWeight, "180", 180, "320", 320, "179.5", "320.00001", "250.0", 250, "225",
     "Enter values between 180 and 320 grams, try again.",
     "Enter values between 180 and 320 grams, try again."},
    {frmMain::kAttackAngle, "AttackAngle", &frmMain::txtAttackAngle_LostFocus,
     &ShotVariables::AttackAngle, "-5", -5, "20", 20, "-5.01", "20.000001", "-2.50", -2.5, "0",
     "Enter a value between -5 and +20 degrees. Try again.",
     "Enter a value between -5 and +20 degrees. Try again."},
    {frmMain::kBending, "Bending", &frmMain::txtBending_LostFocus, &ShotVariables::Bending, "-10",
     -10, "10", 10, "-10.5", "10.0000001", "5.0", 5, "0",
     "Enter a value between -10 and 10 degrees. Try again.",
     "Enter a value between -10 and 10 degrees. Try again."},
    {frmMain::kLoftAngle, "LoftAngle", &frmMain::txtLoftAngle_LostFocus, &ShotVariables::LoftAngle,
     "0", 0, "65", 65, "-0.1", "65.000001", "20.50", 20.5, "18",
     "Enter values between 0 and 65 degrees, try again.",
     "Enter values between 0 and 65 degrees, try again."},
    {frmMain::kAltitude, "Altitude", &frmMain::txtAltitude_LostFocus, &ShotVariables::h, "0", 0,
     "15000", 15000, "-1", "15000.0001", "5000.0", 5000, "0",
     "Enter a value between 0 and 15000 feet for elevation. Defaults to 0 or try again.",
     "Enter a value between 0 and 15000 feet for elevation. Defaults to 0 or try again."},
    {frmMain::kPressure, "Pressure", &frmMain::txtPressure_LostFocus, &ShotVariables::BaroPressure,
     "25", 25, "34", 34, "24.99", "34.000001", "30.10", 30.1, "29.92",
     "Enter a value between 25 and 34 inches mercury (Hg) for barometric pressure. Defaults to "
     "29.92 or try again.",
     "Enter a value between 25 and 34 inches mercury (Hg) for barometric pressure. Defaults to "
     "29.92 or try again."},
    {frmMain::kRelativeHumidity, "RelativeHumidity", &frmMain::txtRelativeHumidity_LostFocus,
     &ShotVariables::RH, "0", 0, "100", 100, "-0.5", "100.000001", "75.0", 75, "50",
     "Enter a value between 0 and 100 % for relative humidity. Defaults to 50% or try again.",
     "Enter a value between 0 and 100 % for Relative Humidity. Defaults to 50% or try again."},
    {frmMain::kTemperature, "Temperature", &frmMain::txtTemperature_LostFocus,
     &ShotVariables::Temperature, "20", 20, "120", 120, "19.9", "120.000001", "85.50", 85.5, "70",
     "Enter a value between 20 and 120 degrees F for temperature. Defaults to 70 degrees or try "
     "again.",
     "Enter a value between 20 and 120 degrees F for temperature. Defaults to 70 degrees or try "
     "again."},
    {frmMain::kWind, "Wind", &frmMain::txtWind_LostFocus, nullptr, "-35", -35, "35", 35, "-35.1",
     "35.0000000001", "-12.30", -12.3, "0",
     "Enter a value between -35 and 35 mph for wind speed. Defaults to 0 MPH or try again.",
     "Enter a value between -35 and 35 mph for wind speed. Defaults to 0 MPH or try again."},
};

// Stored in the data columns as an int. enterKeyValidatesOtherKeysDoNot also uses -1, outside the
// enum, for "nothing happens", and reaches it through its switch's default branch.
enum Outcome { Accepted, OutOfRange, NotNumeric };

// Linear search of kRules by box id. Every box id used in data rows must have an entry, or the run
// stops.
const BoxRule& Rule(int box) {
    for (const BoxRule& r : kRules) {
        if (r.box == box) {
            return r;
        }
    }
    // qFatal ends the process, which is why no return statement follows.
    qFatal("no rule for box %d", box);
}

// The box's variable as a double; the wind as the number it holds.
double VarValue(const frmMain& w, const BoxRule& r) {
    // Float variables are widened to double, so the sentinel 7.25, exact in both precisions,
    // compares equal either way. The wind is read through its WindSpeed value.
    return r.var ? static_cast<double>(w.vars.*r.var) : w.vars.windSpeed.Value();
}

// Writes a test value into the box's variable. For the wind it goes through WindSpeed::FromSingle,
// so an untouched wind later still reports Kind::Single.
void SetVar(frmMain& w, const BoxRule& r, float v) {
    if (r.var) {
        w.vars.*r.var = v;
    } else {
        // The kind Single written here lets validatorTable tell a rejected wind, which keeps
        // Single, from an accepted one, which becomes Double.
        w.vars.windSpeed = WindSpeed::FromSingle(v);
    }
}

// Replaces the text of a focused box by typing, as the user does.
void TypeInto(QLineEdit* box, const QString& text) {
    // Selecting first makes the typed keys replace the whole text rather than insert at the caret.
    box->selectAll();
    // An empty text cannot be typed, so a single Backspace deletes the selection and leaves the
    // box empty.
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        // Sends one key press and release per character, the same path a user's typing takes.
        QTest::keyClicks(box, text);
    }
}

// True when the selection starts at position 0 and its text equals the whole text. A non-empty
// text must also report a selection.
bool AllSelected(const QLineEdit* box) {
    return box->selectionStart() == 0 && box->selectedText() == box->text() &&
           (box->text().isEmpty() || box->hasSelectedText());
}

// One pixel of tolerance for twips rounded to pixels: 100 against 101 passes, 100 against 102
// fails.
bool Near(int actual, int expected) {
    return std::abs(actual - expected) <= 1;
}

// Selects a mode as the user does (option buttons) or, for the batch run, through its
// procedure.
void SelectMode(frmMain& w, int mode) {
    // The numbers follow the digit that txtMode shows: 0 Launch, 1 Default (optStandard), 2
    // Manual, 3 batch, 4 Actual. Any other number also falls to Actual.
    switch (mode) {
    case 0:
        w.optLaunch->click();
        break;
    case 1:
        w.optStandard->click();
        break;
    case 2:
        w.optManual->click();
        break;
    case 3:
        // Batch mode has no option button here and is entered only through this procedure.
        w.SelectBatchMode();
        break;
    default:
        w.optActual->click();
        break;
    }
}

// The enabled flag of every descendant widget, in findChildren order. Two calls on the same window
// line up widget by widget, so comparing the lists catches any single change.
QList<bool> EnabledStates(const frmMain& w) {
    QList<bool> states;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        states.append(c->isEnabled());
    }
    return states;
}

// The item texts in list order, compared whole against kWoods or kIrons.
QStringList Entries(const QComboBox* list) {
    QStringList e;
    for (int i = 0; i < list->count(); ++i) {
        e.append(list->itemText(i));
    }
    return e;
}

// The club numbers listed for the wood type (txtType "0"). There is no 6 or 8.
const QStringList kWoods = {"1", "2", "3", "4", "5", "7", "9"};
// The club numbers listed for the iron type (txtType "1"): every number from 1 to 12.
const QStringList kIrons = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};

// The six boxes a club fills, in the order COR, head speed, attack, bend, weight, loft.
QStringList ClubTexts(const frmMain& w) {
    // Same order as ClubVars, so the two lists can be read index by index against one club's
    // values.
    return {w.txtCor->text(),     w.txtHeadSpeed->text(),  w.txtAttackAngle->text(),
            w.txtBending->text(), w.txtHeadWeight->text(), w.txtLoftAngle->text()};
}

// The variables behind the six club boxes, in ClubTexts' order. An iron 12, for example, reads
// {0.76, 89, 0, 0, 298, 56}.
QList<float> ClubVars(const frmMain& w) {
    return {w.vars.COR,     w.vars.HeadSpeed,  w.vars.AttackAngle,
            w.vars.Bending, w.vars.HeadWeight, w.vars.LoftAngle};
}

// Scans pixel by pixel and stops at the first exact match. The program's int32 colour is turned
// into a QRgb through ToQColor, so the comparison is on the full QRgb value.
bool ImageHasColour(const QImage& image, int32_t rgb) {
    const QRgb want = ToQColor(rgb).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == want) {
                return true;
            }
        }
    }
    return false;
}

// Resizes the window so that its client area is `width` x `height` pixels.
void ResizeClient(frmMain& w, int width, int height) {
    // The menu bar sits above the client area, so its height is added to reach a client of exactly
    // width x height.
    w.resize(width, height + w.menuBar()->height());
    // QTRY_COMPARE keeps processing events until the layout has delivered the new size or the wait
    // times out.
    QTRY_COMPARE(w.client->size(), QSize(width, height));
}

// A message box that, like a real one, takes the activation from the main window while it
// is up and gives it back when it closes.
class ActivatingPrompts : public FakePrompts {
public:
    // Before recording the prompt, shows a plain widget and makes it the active window, which
    // takes activation and focus out of the main window. It then hands activation back, so a box
    // that validates on losing focus meets the same focus events as under a real message box.
    PromptAnswer Show(const QString& text, PromptButtons buttons) override {
        QWidget box;
        box.resize(200, 100);
        box.show();
        // setActiveWindow asks for activation; the wait that follows lets the window system
        // deliver it before the box is hidden.
        QApplication::setActiveWindow(&box);
        (void)QTest::qWaitForWindowActive(&box);
        // Hiding the widget before reactivating the main window mirrors a message box closing.
        box.hide();
        // Activation is handed back only when `main` is set; realMessageBoxValidatesOnce sets it
        // once the window exists.
        if (main) {
            QApplication::setActiveWindow(main);
            (void)QTest::qWaitForWindowActive(main);
        }
        // The text, the buttons and the answer given are left to FakePrompts, so `texts` and
        // `buttonsShown` behave as with the plain fake.
        return FakePrompts::Show(text, buttons);
    }
    // Set by the test after the window is constructed, because the window needs its prompts first.
    QWidget* main = nullptr;
};

} // namespace

// Each test builds its own MainWindowFixture. The only state that outlives a test is
// GlobalClubSet, which the tests that change it reload through a scope guard.
class TestInputs : public QObject {
    Q_OBJECT
private slots:
    void readyStateAfterLoad();
    void onlyTheFocusedBoxShowsItsSelection();
    void onlyTheFocusedBoxShowsACaret();
    void ballOptionCaptionsKeepClearOfEachOther();

    // Qt runs each _data slot first and then its test once for every row the data slot adds.
    void validatorTable_data();
    void validatorTable();
    void decimalKeyOfTheNumberPad_data();
    void decimalKeyOfTheNumberPad();
    void enterKeyValidatesOtherKeysDoNot_data();
    void enterKeyValidatesOtherKeysDoNot();
    void leavingForAnotherControlValidates_data();
    void leavingForAnotherControlValidates();
    void windowActivationDoesNotValidate();
    void heldEnterValidatesOnceOnRelease();
    void realMessageBoxValidatesOnce();
    void rangeRedrawsChart();

    void modeGroups_data();
    void modeGroups();
    void unknownModeTextChangesNothing();
    void clubParamsEnableAndDisable();
    void defaultModeLoadsIron12();
    void enteringDefaultOverwritesTypedClubValues();
    void selectingActiveModeChangesNothing();
    void typeChangeChoosesClubOne();
    void typeTextWrittenByCodeUsesPreviousButton();
    void ballOptions_data();
    void ballOptions();
    void startsOnTheSelectedModeWhereSpaceChangesNothing();
    void tabStopsOnceInEachOptionGroup_data();
    void tabStopsOnceInEachOptionGroup();
    void tabEntersAtTheButtonSelectedByCode();
    void arrowsMoveTheChoiceWithinAGroup_data();
    void arrowsMoveTheChoiceWithinAGroup();

    void resizeLaysOutPlotAndWidensResults();
    void resizeIgnoredWhenMinimizedOrTooSmall();

    void resetMenu();
};

// ---- Ready state ------------------------------------------------------------------------------

void TestInputs::readyStateAfterLoad() {
    {
        // Loading selects the whole text of every box. (Qt drops the selection of unfocused
        // line edits when a window is first shown, so this is looked at before showing.)
        MainWindowFixture loaded(false);
        // Every line edit counts, the disabled ones included, because loading selects them all.
        for (QLineEdit* box : loaded.w->findChildren<QLineEdit*>()) {
            QVERIFY2(AllSelected(box), qPrintable(box->objectName()));
        }
    }
    // The fixture with its default argument, which every other test uses.
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Loading must not raise a message, even for values that come from the club tables.
    QVERIFY(f.prompts.texts.isEmpty());
    QVERIFY(w.blFormLoaded);
    QCOMPARE(w.windowTitle(), QString("Carrywise - Default Clubs Parameter"));

    // The loaded text of each box. Head weight "198", loft "10" and COR "0.83" are wood 1's values
    // and differ from the default texts that a rejection restores ("225", "18", "0.80").
    const QList<QPair<QLineEdit*, const char*>> boxes = {
        {w.txtLaunchAngle, "9.5"}, {w.txtBallSpin, "3200"},
        {w.txtLaunchSpeed, "144"}, {w.txtHeadSpeed, "100"},
        {w.txtHeadWeight, "198"},  {w.txtLoftAngle, "10"},
        {w.txtCor, "0.83"},        {w.txtBending, "0"},
        {w.txtAttackAngle, "0"},   {w.txtRelativeHumidity, "50"},
        {w.txtTemperature, "70"},  {w.txtPressure, "29.92"},
        {w.txtWind, "0"},          {w.txtAltitude, "0"},
        {w.txtRange, "300"},       {w.txtRun, "0"},
        {w.txtSpeedIncrement, "1"}};
    for (const auto& [box, text] : boxes) {
        QCOMPARE(box->text(), QString(text));
    }

    // Each variable matches its box's text, so loading both fills the boxes and stores the
    // numbers.
    QCOMPARE(w.vars.LaunchAngle, 9.5f);
    QCOMPARE(w.vars.RPM, 3200.0f);
    QCOMPARE(w.vars.LaunchSpeed, 144.0f);
    QCOMPARE(w.vars.HeadSpeed, 100.0f);
    QCOMPARE(w.vars.SpeedIncrement, 1.0f);
    QCOMPARE(w.vars.HeadWeight, 198.0f);
    QCOMPARE(w.vars.LoftAngle, 10.0f);
    QCOMPARE(w.vars.COR, 0.83f);
    QCOMPARE(w.vars.Bending, 0.0f);
    QCOMPARE(w.vars.AttackAngle, 0.0f);
    QCOMPARE(w.vars.RH, 50.0f);
    QCOMPARE(w.vars.Temperature, 70.0f);
    QCOMPARE(w.vars.BaroPressure, 29.92f);
    QCOMPARE(w.vars.h, 0.0f);
    QCOMPARE(w.vars.sRange, 300.0f);
    // Zero offsets, the same as ball option 4 (Default) in ballOptions_data.
    QCOMPARE(w.vars.Slope1, 0.0f);
    QCOMPARE(w.vars.CD1, 0.0f);
    // The loaded wind is of the Whole kind. A typed wind becomes Double and one written by SetVar
    // is Single, so the kind shows which path set it.
    QCOMPARE(w.vars.windSpeed.Value(), 0.0);
    QCOMPARE(w.vars.windSpeed.GetKind(), WindSpeed::Kind::Whole);

    // Manual mode, digit "2", is the mode after loading.
    QCOMPARE(w.txtMode->text(), QString("2"));
    QVERIFY(w.optManual->isChecked());
    // As the Manual row of modeGroups_data has it: club values and attack angle on, the three
    // launch inputs off.
    QVERIFY(w.Frame5->isEnabled() && w.txtCor->isEnabled() && w.txtAttackAngle->isEnabled());
    QVERIFY(w.Frame6->isEnabled() && w.BallOpt1->isEnabled());
    QVERIFY(!w.txtBallSpin->isEnabled() && !w.txtLaunchAngle->isEnabled() &&
            !w.txtLaunchSpeed->isEnabled());
    // Wood type: txtType "0", the wood list and club 1.
    QVERIFY(w.optWood->isChecked());
    QCOMPARE(w.txtType->text(), QString("0"));
    QCOMPARE(Entries(w.cmbClubNo), kWoods);
    QCOMPARE(w.cmbClubNo->currentText(), QString("1"));
    QCOMPARE(w.vars.ClubNo, int16_t(1));
    // The Default ball option is selected after loading.
    QVERIFY(w.BallOpt4->isChecked());

    // One header: three lines and the empty line after them.
    QCOMPARE(w.txtResult->toPlainText(),
             QString::fromLatin1(ResultHeaderText().c_str()).remove('\r'));
    QCOMPARE(w.txtResult->toPlainText().split('\n').size(), 4);
    // One entry already exists before any run; rangeRedrawsChart reads the first run's data set at
    // index 1.
    QCOMPARE(w.DataSets.size(), size_t(1));
}

// ---- Validation -------------------------------------------------------------------------------

// Whether a box draws a selection: pixels of the desktop's selection colour in its picture.
void TestInputs::onlyTheFocusedBoxShowsItsSelection() {
    // SelectAllTextBoxes is static and takes the window.
    MainWindowFixture f;
    frmMain& w = *f.w;
    frmMain::SelectAllTextBoxes(&w);
    // Every box, enabled or not, keeps its text selected; none draws it without the focus.
    for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
        // Hidden boxes (such as txtSpeedIncrement) and empty ones are skipped, since an empty text
        // has nothing to draw.
        if (box->isVisible() && !box->text().isEmpty()) {
            QVERIFY2(AllSelected(box), qPrintable(box->objectName()));
            QVERIFY2(!ShowsSelection(box), qPrintable(box->objectName()));
        }
    }
    // Launch angle is disabled in Manual mode, so the loop above did cover disabled boxes.
    QVERIFY(!w.txtLaunchAngle->isEnabled());
    // Tabbing into a box selects it and shows the selection; leaving it hides it again.
    w.txtRelativeHumidity->setFocus(Qt::TabFocusReason);
    QVERIFY(AllSelected(w.txtRelativeHumidity));
    QVERIFY(ShowsSelection(w.txtRelativeHumidity));
    QTest::keyClick(w.txtRelativeHumidity, Qt::Key_Tab);
    // In the tab order humidity is followed by temperature, as in the `rest` list of
    // tabStopsOnceInEachOptionGroup_data.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtTemperature));
    QVERIFY(ShowsSelection(w.txtTemperature));
    // Leaving keeps the selection, which only stops being drawn.
    QVERIFY(AllSelected(w.txtRelativeHumidity));
    QVERIFY(!ShowsSelection(w.txtRelativeHumidity));
    // The results table likewise: a selection made in it shows only while it has the focus,
    // and without it the coloured rows look exactly as unselected.
    w.Command1->click();
    w.txtTemperature->setFocus(Qt::TabFocusReason);
    // The reference picture: focus elsewhere and nothing selected in the table.
    const QImage unselected = w.txtResult->grab().toImage();
    // Mouse focus selects nothing by itself, so the selection comes only from selectAll.
    w.txtResult->setFocus(Qt::MouseFocusReason);
    w.txtResult->selectAll();
    QVERIFY(ShowsSelection(w.txtResult));
    w.txtTemperature->setFocus(Qt::TabFocusReason);
    QVERIFY(w.txtResult->textCursor().hasSelection());
    QVERIFY(!ShowsSelection(w.txtResult));
    // Pixel-for-pixel equality shows that the kept selection draws nothing without the focus.
    QCOMPARE(w.txtResult->grab().toImage(), unselected);
}

// Clicking from box to box validates each box left, which selects its whole text after the
// focus has gone: the selection stays, and only the box with the focus draws a caret, the
// disabled boxes included.
void TestInputs::onlyTheFocusedBoxShowsACaret() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Each click moves the focus on and validates the box left behind. The texts are the loaded
    // ones, so they pass without a message.
    for (QLineEdit* box : {w.txtRelativeHumidity, w.txtWind, w.txtTemperature}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    }
    QVERIFY(AllSelected(w.txtRelativeHumidity));
    QVERIFY(AllSelected(w.txtWind));
    // Ball spin is disabled in Manual mode, so the loop covers a disabled box.
    QVERIFY(!w.txtBallSpin->isEnabled());
    for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
        // Only the box that has the focus may draw a caret; hidden boxes are skipped.
        if (box != w.txtTemperature && box->isVisible()) {
            QVERIFY2(!ShowsCaret(box), qPrintable(box->objectName()));
        }
    }
}

void TestInputs::ballOptionCaptionsKeepClearOfEachOther() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Where a caption ends, in the parent's coordinates: the button's left edge, plus the
    // indicator width, plus the label spacing, plus the text's advance, each taken from the
    // button's own style and font.
    auto captionEnd = [](QRadioButton* b) {
        return b->x() + b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
               b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b) +
               b->fontMetrics().horizontalAdvance(b->text());
    };
    // Left and right option of each row: the caption on the left ends before the circle on
    // the right (and its button before the right one), the right caption inside the frame.
    const std::pair<QRadioButton*, QRadioButton*> rows[] = {{w.BallOpt1, w.BallOpt3},
                                                            {w.BallOpt2, w.BallOpt4}};
    // Each row pairs a left-column button with the right-column button beside it: Soft ball with
    // Larger MOI, Different dimple with Default.
    for (const auto& [left, right] : rows) {
        QVERIFY2(captionEnd(left) < right->x(), qPrintable(left->objectName()));
        QVERIFY2(left->geometry().right() < right->x(), qPrintable(left->objectName()));
        // One pixel is kept off the frame's width so that the caption ends before its right-hand
        // border.
        QVERIFY2(captionEnd(right) < w.Frame6->width() - 1, qPrintable(right->objectName()));
    }
}

void TestInputs::validatorTable_data() {
    // The box id and the outcome go in as ints; `value` matters only for Accepted rows and is 0
    // otherwise.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("value");
    for (const BoxRule& r : kRules) {
        // Adds one row named after the box and the case, such as "HeadSpeed above", from the texts
        // of rule `r`.
        auto row = [&](const char* what, const QString& text, Outcome o, double v = 0) {
            QTest::addRow("%s %s", r.name, what) << int(r.box) << text << int(o) << v;
        };
        // Seven rows for each of the sixteen rules, 112 in all: three accepted, two out of range
        // and two not numeric.
        row("low bound", r.lowText, Accepted, r.low);
        row("high bound", r.highText, Accepted, r.high);
        row("typed", r.typed, Accepted, r.typedValue);
        row("below", r.below, OutOfRange);
        row("above", r.above, OutOfRange);
        row("empty", "", NotNumeric);
        // A numeric start followed by letters is refused whole rather than read as 12.
        row("trailing letters", "12abc", NotNumeric);
    }
    // The forms of the numeric test, on one box.
    const int angle = frmMain::kLaunchAngle;
    QTest::newRow("LaunchAngle letters") << angle << QString("abc") << int(NotNumeric) << 0.0;
    QTest::newRow("LaunchAngle blank") << angle << QString(" ") << int(NotNumeric) << 0.0;
    QTest::newRow("LaunchAngle lone sign") << angle << QString("-") << int(NotNumeric) << 0.0;
    QTest::newRow("LaunchAngle lone point") << angle << QString(".") << int(NotNumeric) << 0.0;
    QTest::newRow("LaunchAngle two points") << angle << QString("1.2.3") << int(NotNumeric) << 0.0;
    // Blanks around a number are accepted as 12, and the box keeps " 12 " as typed.
    QTest::newRow("LaunchAngle blanks around") << angle << QString(" 12 ") << int(Accepted) << 12.0;
    // 1.2E1 is 12, so an exponent with a capital E passes the numeric test.
    QTest::newRow("LaunchAngle exponent") << angle << QString("1.2E1") << int(Accepted) << 12.0;
    // A plus sign with no digit before the point still reads as 0.5.
    QTest::newRow("LaunchAngle plus sign") << angle << QString("+.5") << int(Accepted) << 0.5;
    // 1e3 is numeric but reads as 1000, over the bound of 55, so the range message follows.
    QTest::newRow("LaunchAngle exponent too big")
        << angle << QString("1e3") << int(OutOfRange) << 0.0;
}

// Each row is driven twice: typed into the focused box and left for a button, then written
// and validated by the box's own lost-focus handler.
void TestInputs::validatorTable() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(double, value);
    // Finds the row's rule; an unknown id would stop the run.
    const BoxRule& r = Rule(box);
    MainWindowFixture f;
    frmMain& w = *f.w;
    // BoxControl maps the id to the line edit that the handler validates.
    QLineEdit* b = w.BoxControl(r.box);
    // These three are disabled in Manual mode; Launch is the only mode in modeGroups_data that
    // enables all three.
    if (r.box == frmMain::kLaunchAngle || r.box == frmMain::kBallSpin ||
        r.box == frmMain::kLaunchSpeed) {
        w.optLaunch->click(); // the mode in which the user types these
    }
    // Written to the variable before each drive. A rejection must leave it at exactly 7.25 while
    // the text goes back to its default, so the message path writes no variable.
    const float sentinel = 7.25f;

    // `focusBack` asks that a rejection return the focus to the box; `focusAccepted`, when not
    // null, names where an accepted box must leave the focus.
    auto check = [&](const char* drive, bool focusBack, QWidget* focusAccepted) {
        const QString where = QString("%1: ").arg(drive);
        if (outcome == Accepted) {
            // On failure the message names the drive and lists any prompts shown.
            QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(where + f.prompts.texts.join('|')));
            // An accepted text is kept as typed: "9.50" is not rewritten as "9.5".
            QCOMPARE(b->text(), text);
            if (r.var) {
                // Compared as the float the text rounds to, e.g. 0.85 read as 0.85f.
                QCOMPARE(w.vars.*r.var, static_cast<float>(value));
            } else {
                // The wind keeps the typed number as a double, of the Double kind, with no
                // single-precision rounding.
                QCOMPARE(w.vars.windSpeed.Value(), value);
                QCOMPARE(w.vars.windSpeed.GetKind(), WindSpeed::Kind::Double);
            }
            if (focusAccepted) {
                QCOMPARE(QApplication::focusWidget(), focusAccepted);
            }
        } else {
            // Picks the rule's message for this case.
            const char* msg = outcome == OutOfRange ? r.outOfRange : r.notNumeric;
            // Exactly one prompt, no more: validating once is part of the rule.
            QCOMPARE(f.prompts.texts, QStringList{msg});
            // Only an OK button is offered.
            QCOMPARE(f.prompts.buttonsShown.at(0), PromptButtons::Ok);
            // The box shows its default text, e.g. "9.5" for launch angle.
            QCOMPARE(b->text(), QString(r.defaultText));
            // The variable still holds the sentinel, not the default value.
            QCOMPARE(VarValue(w, r), static_cast<double>(sentinel));
            // The rejected wind keeps the Single kind that SetVar gave it.
            if (!r.var) {
                QCOMPARE(w.vars.windSpeed.GetKind(), WindSpeed::Kind::Single);
            }
            // Only a visible box can take the focus back.
            if (focusBack) {
                QVERIFY2(QApplication::focusWidget() == b, qPrintable(where + "focus"));
            }
        }
        // In every outcome the box ends with its whole text selected, typed or default.
        QVERIFY2(AllSelected(b), qPrintable(where + "selection of " + b->text()));
    };

    // Hidden boxes, such as the speed increment, cannot be typed into and get only the handler
    // drive.
    if (b->isVisible()) {
        // After the mode chosen above, a visible box must also be enabled to take keys.
        QVERIFY(b->isEnabled());
        SetVar(w, r, sentinel);
        b->setFocus(Qt::MouseFocusReason);
        QVERIFY(b->hasFocus());
        TypeInto(b, text);
        QCOMPARE(b->text(), text);
        QVERIFY(f.prompts.texts.isEmpty()); // typing alone validates nothing
        // Moving the focus to a button is what makes the box validate.
        w.Command1->setFocus(Qt::MouseFocusReason);
        check("typed", true, w.Command1);
        // The handler drive would pile further failures on the same cause, so the test stops here.
        if (QTest::currentTestFailed()) {
            return;
        }
    }

    // Clears the recorded prompts so the second check sees only its own.
    f.prompts.Reset();
    SetVar(w, r, sentinel);
    // setText writes without typing, so nothing validates until the handler is called.
    b->setText(text);
    (w.*r.lostFocus)();
    // No focus target is checked for the handler drive, since the handler is called without a
    // focus change.
    check("handler", b->isVisible(), nullptr);
}

void TestInputs::enterKeyValidatesOtherKeysDoNot_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome"); // -1: nothing happens
    // The wind's range is -35 to 35: "12.30" is accepted, "36" is out of range.
    QTest::newRow("return accepts")
        << int(Qt::Key_Return) << 0 << QString("12.30") << int(Accepted);
    QTest::newRow("return rejects") << int(Qt::Key_Return) << 0 << QString("36") << int(OutOfRange);
    // Not numeric, yet the expected prompt is the wind's `outOfRange` text, which is the same as
    // its `notNumeric` one.
    QTest::newRow("return, not numeric")
        << int(Qt::Key_Return) << 0 << QString("x") << int(NotNumeric);
    // Shift does not stop Return from validating.
    QTest::newRow("shift+return") << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                  << QString("12.30") << int(Accepted);
    // The keypad Enter key validates like Return; here it rejects 36.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString("36")
                                  << int(OutOfRange);
    // Letter and Escape keys leave the text and the variable as they are.
    QTest::newRow("letter") << int(Qt::Key_M) << 0 << QString("x") << -1;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << QString("36") << -1;
    // Ctrl+M does not count as Enter either.
    QTest::newRow("ctrl+m") << int(Qt::Key_M) << int(Qt::ControlModifier) << QString("36") << -1;
}

void TestInputs::enterKeyValidatesOtherKeysDoNot() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, outcome);
    MainWindowFixture f;
    frmMain& w = *f.w;
    QLineEdit* b = w.txtWind;
    b->setFocus(Qt::MouseFocusReason);
    TypeInto(b, text);
    // The sentinel is written after typing, since typing validates nothing; an accepted value then
    // replaces it and a rejected one leaves it.
    w.vars.windSpeed = WindSpeed::FromSingle(7.25f);
    // Only the release is sent, because validation happens when the key comes up
    // (heldEnterValidatesOnceOnRelease leans on this).
    QTest::keyRelease(b, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(QApplication::focusWidget(), b); // Enter commits without leaving the box
    switch (outcome) {
    case Accepted:
        QVERIFY(f.prompts.texts.isEmpty());
        QCOMPARE(b->text(), text);
        QCOMPARE(w.vars.windSpeed.Value(), 12.3);
        QVERIFY(AllSelected(b));
        break;
    case OutOfRange:
    case NotNumeric:
        // Both failures show the wind's one message text.
        QCOMPARE(f.prompts.texts, QStringList{Rule(frmMain::kWind).outOfRange});
        // A rejection puts back the wind's default text "0".
        QCOMPARE(b->text(), QString("0"));
        QCOMPARE(w.vars.windSpeed.Value(), 7.25);
        QVERIFY(AllSelected(b));
        break;
    default:
        QVERIFY(f.prompts.texts.isEmpty());
        QCOMPARE(b->text(), text);
        QCOMPARE(w.vars.windSpeed.Value(), 7.25);
        // Typing replaced the selection and nothing selected the text again, so no validation took
        // place.
        QVERIFY(!b->hasSelectedText());
        break;
    }
}

// The number pad's decimal key types the program's decimal point, also where the keyboard
// layout gives it a comma; the comma key types a comma, which the numeric test refuses.
void TestInputs::decimalKeyOfTheNumberPad_data() {
    // The keypad modifier on the comma key stands for the number pad's decimal key.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("number pad") << int(Qt::KeypadModifier) << true;
    QTest::newRow("comma key") << int(Qt::NoModifier) << false;
}

void TestInputs::decimalKeyOfTheNumberPad() {
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    MainWindowFixture f;
    frmMain& w = *f.w;
    QLineEdit* b = w.txtPressure;
    b->setFocus(Qt::MouseFocusReason);
    TypeInto(b, "30");
    // The same key with and without the keypad modifier; only the number pad form turns into the
    // program's decimal point.
    QTest::keyClick(b, Qt::Key_Comma, Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(b, "25");
    // The number pad gives "30.25" and the comma key gives "30,25".
    QCOMPARE(b->text(), accepted ? QString("30.25") : QString("30,25"));
    // keyClick sends a press and a release, and the release validates.
    QTest::keyClick(b, Qt::Key_Return);
    // "30,25" fails the numeric test, and pressure's two messages are the same text.
    QCOMPARE(f.prompts.texts,
             accepted ? QStringList() : QStringList{Rule(frmMain::kPressure).outOfRange});
    // A rejection leaves the loaded 29.92 in place.
    QCOMPARE(w.vars.BaroPressure, accepted ? 30.25f : 29.92f);
}

void TestInputs::leavingForAnotherControlValidates_data() {
    QTest::addColumn<int>("how"); // 0 setFocus on a button, 1 click on the chart, 2 Tab
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Row name prefixes, indexed by `how`.
    const char* names[] = {"setFocus", "click", "tab"};
    for (int how = 0; how < 3; ++how) {
        // "85.50" lies inside 20 to 120, "121" is above it and "7o" has a letter o in place of a
        // zero.
        QTest::addRow("%s accepts", names[how]) << how << QString("85.50") << true;
        QTest::addRow("%s rejects", names[how]) << how << QString("121") << false;
        QTest::addRow("%s not numeric", names[how]) << how << QString("7o") << false;
    }
}

void TestInputs::leavingForAnotherControlValidates() {
    QFETCH(int, how);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    MainWindowFixture f;
    frmMain& w = *f.w;
    QLineEdit* b = w.txtTemperature;
    // A mouse click gives the box the focus, as a user does.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), b);
    TypeInto(b, text);
    QWidget* target = nullptr;
    switch (how) {
    case 0:
        // Focus moved by code to a button, with the default focus reason.
        target = w.Command2;
        target->setFocus();
        break;
    case 1:
        // A click on the chart takes the focus, as it is itself a Tab stop.
        target = w.Picture1;
        QTest::mouseClick(target, Qt::LeftButton);
        break;
    default:
        target = w.txtPressure; // next in the tab order
        QTest::keyClick(b, Qt::Key_Tab);
        break;
    }
    // Accepted: the value is stored, the text kept and the focus reaches the target.
    if (accepted) {
        QVERIFY(f.prompts.texts.isEmpty());
        QCOMPARE(w.vars.Temperature, 85.5f);
        QCOMPARE(b->text(), text);
        QCOMPARE(QApplication::focusWidget(), target);
    } else {
        // Rejected: exactly one message, the loaded 70 kept in the variable, "70" back in the box
        // and the focus returned to it.
        QCOMPARE(f.prompts.texts.size(), 1);
        QCOMPARE(f.prompts.texts[0], QString(Rule(frmMain::kTemperature).outOfRange));
        QCOMPARE(w.vars.Temperature, 70.0f);
        QCOMPARE(b->text(), QString("70"));
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(b->hasFocus());
    }
    // Either way the box ends with its whole text selected.
    QVERIFY(AllSelected(b));
}

void TestInputs::windowActivationDoesNotValidate() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QLineEdit* b = w.txtWind;
    b->setFocus(Qt::MouseFocusReason);
    // Text that would fail the numeric test if it were validated.
    TypeInto(b, "abc");

    // Another window takes the activation, which moves the focus out of the main window without
    // the user leaving the box.
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(f.prompts.texts.isEmpty());
    other.hide();
    // Back in the main window the focus returns to the box, still with its unvalidated text.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(f.prompts.texts.isEmpty());
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(b->text(), QString("abc"));

    // The text is still validated when the user does leave the box.
    w.txtAltitude->setFocus(Qt::MouseFocusReason);
    // The numeric test applies now, with the wind's not-numeric message.
    QCOMPARE(f.prompts.texts, QStringList{Rule(frmMain::kWind).notNumeric});
    // The default "0" is restored and the focus returned to the box.
    QCOMPARE(b->text(), QString("0"));
    QCOMPARE(QApplication::focusWidget(), b);
}

void TestInputs::heldEnterValidatesOnceOnRelease() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QLineEdit* b = w.txtWind;
    b->setFocus(Qt::MouseFocusReason);
    TypeInto(b, "36");
    // The key repeats while it is held: each repeat comes as a release and a press.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks each event as an auto-repeat; validation waits for a release
        // that is not one.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(b, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(b, &press);
    }
    // Three repeat pairs and no message: the repeats validate nothing.
    QVERIFY(f.prompts.texts.isEmpty());
    QCOMPARE(b->text(), QString("36"));
    // The real release, without the auto-repeat flag, validates once.
    QTest::keyRelease(b, Qt::Key_Return);
    // One message for the whole held key.
    QCOMPARE(f.prompts.texts, QStringList{Rule(frmMain::kWind).outOfRange});
    QCOMPARE(b->text(), QString("0"));
}

void TestInputs::realMessageBoxValidatesOnce() {
    // The message box takes the activation away while it is up, as a real one does.
    InstallFontSubstitutions();
    // Built by hand rather than with MainWindowFixture, because the window must use
    // ActivatingPrompts.
    ActivatingPrompts prompts;
    FakeFileDialogs dialogs;
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.json")};
    frmMain w(prompts, dialogs, settings);
    // Set after construction; from now on each prompt hands activation back to this window.
    prompts.main = &w;
    // Form_Load fills the boxes before the window is shown.
    w.Form_Load();
    w.show();
    // The window must be active, or the prompt's own activation change would not be the first one.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QLineEdit* b = w.txtAltitude;
    b->setFocus(Qt::MouseFocusReason);
    // "-5" lies under altitude's lower bound of 0.
    TypeInto(b, "-5");
    QTest::keyClick(b, Qt::Key_Tab); // the tab order leads on to the Run button
    // One message, although the prompt took the activation away and gave it back while the box was
    // being left.
    QCOMPARE(prompts.texts, QStringList{Rule(frmMain::kAltitude).outOfRange});
    QCOMPARE(b->text(), QString("0"));
    // After the rejection the focus is on the box again, not on the Run button.
    QCOMPARE(QApplication::focusWidget(), b);
    QVERIFY(AllSelected(b));

    // A second failure, this time through Enter: one more message, two in all.
    TypeInto(b, "x");
    QTest::keyRelease(b, Qt::Key_Return);
    QCOMPARE(prompts.texts.size(), 2);
    QCOMPARE(QApplication::focusWidget(), b);
    QVERIFY(AllSelected(b));
    // `w` is a local here, not owned by a fixture, so the test hides it itself.
    w.hide();
}

void TestInputs::rangeRedrawsChart() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QLineEdit* b = w.txtRange;
    // The frame picture at the loaded range of 300.
    const QImage frame300 = w.Picture1->Image();

    b->setFocus(Qt::MouseFocusReason);
    TypeInto(b, "200");
    // Enter validates and redraws at the new range.
    QTest::keyRelease(b, Qt::Key_Return);
    QCOMPARE(w.vars.sRange, 200.0f);
    QVERIFY(w.Picture1->Image() != frame300); // the axis labels of the new scale
    const QImage frame200 = w.Picture1->Image();
    // The plot picture at 200, kept to show that a rejected value redraws nothing.
    const QImage plot200 = w.Picture2->Image();

    // 600 is over the 500 limit: the box shows the default "300", while the range stays 200 and
    // both pictures stay as they were.
    TypeInto(b, "600");
    QTest::keyRelease(b, Qt::Key_Return);
    QCOMPARE(f.prompts.texts.size(), 1);
    QCOMPARE(b->text(), QString("300"));
    QCOMPARE(w.vars.sRange, 200.0f);
    QVERIFY(w.Picture1->Image() == frame200);
    QVERIFY(w.Picture2->Image() == plot200);

    // With a data set the curve is drawn again at the new scale.
    w.Command1_Click();
    QCOMPARE(w.txtRun->text(), QString("1"));
    // DataSets index 0 exists from loading, so the first run's set is at index 1.
    const int32_t colour = w.DataSets.at(1).Color;
    // The curve is found by its exact colour in the plot.
    QVERIFY(ImageHasColour(w.Picture2->Image(), colour));
    // An accepted new range redraws the stored curve at its scale.
    TypeInto(b, "400");
    QTest::keyRelease(b, Qt::Key_Return);
    QCOMPARE(w.vars.sRange, 400.0f);
    QVERIFY(ImageHasColour(w.Picture2->Image(), colour));
    // Still only the one message from the rejected 600.
    QCOMPARE(f.prompts.texts.size(), 1);
}

// ---- Modes ------------------------------------------------------------------------------------

void TestInputs::modeGroups_data() {
    // The mode number that SelectMode takes.
    QTest::addColumn<int>("mode");
    // The digit txtMode must show in that mode.
    QTest::addColumn<QString>("digit");
    // club values, attack angle, spin, launch angle, launch speed, club number, head speed,
    // speed increment, club type, fill-in
    QTest::addColumn<QList<bool>>("on");
    // Launch: only spin, launch angle and launch speed are on.
    QTest::newRow("Launch") << 0 << QString("0") << QList<bool>{false, false, true,  true,  true,
                                                                false, false, false, false, false};
    // Default: club number, head speed and club type on; the club values themselves off.
    QTest::newRow("Default") << 1 << QString("1") << QList<bool>{false, false, false, false, false,
                                                                 true,  true,  false, true,  false};
    // Manual: club values and attack angle on, launch inputs off.
    QTest::newRow("Manual") << 2 << QString("2") << QList<bool>{true, true, false, false, false,
                                                                true, true, false, true,  false};
    // Batch turns on the speed increment and the fill-in box, though modeGroups finds both hidden.
    QTest::newRow("batch") << 3 << QString("3") << QList<bool>{false, false, false, false, false,
                                                               true,  true,  true,  true,  true};
    // Actual: club values and launch angle on, attack angle off.
    QTest::newRow("Actual") << 4 << QString("4") << QList<bool>{true, false, false, true, false,
                                                                true, true,  false, true, false};
}

// Every mode is entered from each of the others, so that each group is seen switched both
// ways.
void TestInputs::modeGroups() {
    QFETCH(int, mode);
    QFETCH(QString, digit);
    QFETCH(QList<bool>, on);
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Four transitions into the target mode, one from each other mode.
    for (int from : {0, 1, 2, 3, 4}) {
        if (from == mode) {
            continue;
        }
        if (from == 3) {
            SelectMode(w, mode == 2 ? 0 : 2); // leave the target's own button unselected
        }
        SelectMode(w, from);
        SelectMode(w, mode);
        // Prefixes failure messages with the mode that was left.
        const QByteArray ctx = "from mode " + QByteArray::number(from);
        QCOMPARE(w.txtMode->text(), digit);

        // One list per entry of the `on` column, in the same order.
        const QList<QList<QWidget*>> groups = {
            {w.Frame5, w.Label6, w.Label12, w.Label20, w.Label14, w.txtCor, w.txtHeadWeight,
             w.txtBending, w.txtLoftAngle},
            {w.Label13, w.txtAttackAngle},
            {w.Label2, w.txtBallSpin},
            {w.Label3, w.txtLaunchAngle},
            {w.Label7, w.txtLaunchSpeed},
            {w.Label8, w.cmbClubNo},
            {w.Label9, w.txtHeadSpeed},
            {w.Label10, w.txtSpeedIncrement},
            {w.Frame4, w.optIron, w.optWood},
            {w.chkBatch},
        };
        // Every widget of group g must be enabled exactly when on[g] is true.
        for (int g = 0; g < groups.size(); ++g) {
            for (QWidget* c : groups[g]) {
                QVERIFY2(c->isEnabled() == on[g],
                         (ctx + " " + c->objectName().toLatin1()).constData());
            }
        }
        // The ball options stay usable in every mode once the window has loaded.
        for (QWidget* c : {static_cast<QWidget*>(w.Frame6), static_cast<QWidget*>(w.BallOpt1),
                           static_cast<QWidget*>(w.BallOpt2), static_cast<QWidget*>(w.BallOpt3),
                           static_cast<QWidget*>(w.BallOpt4)}) {
            QVERIFY2(c->isEnabled(), (ctx + " " + c->objectName().toLatin1()).constData());
        }
        // Never shown, whatever the mode.
        QVERIFY(w.txtSpeedIncrement->isHidden() && w.Label10->isHidden() && w.chkBatch->isHidden());
    }
    // Switching modes raises no message.
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestInputs::unknownModeTextChangesNothing() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Actual first, so that the recorded states differ from the loaded Manual ones.
    w.optActual->click();
    const QList<bool> before = EnabledStates(w);
    const QStringList clubBefore = ClubTexts(w);
    // None of these texts is a mode digit: "4.0001" comes close to 4 and "2.5" lies between modes,
    // yet neither changes any enabled state or club text.
    for (const char* text : {"7", "2.5", "-1", "5", "4.0001"}) {
        w.txtMode->setText(text);
        QVERIFY2(EnabledStates(w) == before, text);
    }
    QCOMPARE(ClubTexts(w), clubBefore);
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestInputs::clubParamsEnableAndDisable() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The Frame5 group plus the attack angle, all of which DisableClubParams turns off.
    const QList<QWidget*> club = {w.Frame5,     w.Label6,       w.Label12,       w.Label13,
                                  w.Label20,    w.Label14,      w.txtCor,        w.txtHeadWeight,
                                  w.txtBending, w.txtLoftAngle, w.txtAttackAngle};
    const QList<QWidget*> ball = {w.Frame6, w.BallOpt1, w.BallOpt2, w.BallOpt3, w.BallOpt4};

    // Disable switches the club values off and leaves the ball options on.
    w.DisableClubParams();
    for (QWidget* c : club) {
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    }
    for (QWidget* c : ball) {
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    }
    // The ball options are turned off by hand so that Enable can be seen turning them on.
    for (QWidget* c : ball) {
        c->setEnabled(false);
    }
    // Enable turns on the club values and the ball options together.
    w.EnableClubParams();
    for (QWidget* c : club + ball) {
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    }
    for (QWidget* c : ball) {
        c->setEnabled(false);
    }
    // Disable does not touch the ball options, so the ones turned off by hand stay off.
    w.DisableClubParams();
    for (QWidget* c : ball) {
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName())); // left as they were
    }
}

void TestInputs::defaultModeLoadsIron12() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Iron type, then Default mode, then club 12, in that order.
    w.optIron->click();
    w.optStandard->click();
    w.cmbClubNo->setCurrentIndex(w.cmbClubNo->findText("12"));
    QCOMPARE(w.vars.ClubNo, int16_t(12));
    // Iron 12 in ClubTexts order: COR 0.76, head speed 89, attack 0, bend 0, weight 298, loft 56.
    QCOMPARE(ClubTexts(w), (QStringList{"0.76", "89", "0", "0", "298", "56"}));
    // The variables hold the same numbers as the boxes.
    QCOMPARE(ClubVars(w), (QList<float>{0.76f, 89, 0, 0, 298, 56}));
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestInputs::enteringDefaultOverwritesTypedClubValues() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Choosing wood 3 in Manual mode copies no club values (typeChangeChoosesClubOne shows this
    // for club 5).
    w.cmbClubNo->setCurrentIndex(w.cmbClubNo->findText("3"));
    QCOMPARE(w.vars.ClubNo, int16_t(3));
    const QList<QPair<QLineEdit*, const char*>> typed = {
        {w.txtCor, "0.88"},  {w.txtHeadSpeed, "120"},  {w.txtAttackAngle, "3"},
        {w.txtBending, "5"}, {w.txtHeadWeight, "250"}, {w.txtLoftAngle, "20"}};
    // Each value is committed with an Enter release, so the variables hold the typed numbers.
    for (const auto& [box, text] : typed) {
        box->setFocus(Qt::MouseFocusReason);
        TypeInto(box, text);
        QTest::keyRelease(box, Qt::Key_Return);
    }
    QCOMPARE(ClubVars(w), (QList<float>{0.88f, 120, 3, 5, 250, 20}));

    // Entering Default loads wood 3 over the typed values.
    w.optStandard->click();
    // Wood 3: COR 0.83, head speed 98, attack 0, bend 0, weight 208, loft 14.
    const QStringList wood3 = {"0.83", "98", "0", "0", "208", "14"};
    QCOMPARE(ClubTexts(w), wood3);
    QCOMPARE(ClubVars(w), (QList<float>{0.83f, 98, 0, 0, 208, 14}));
    // In Default the club values cannot be edited.
    QVERIFY(!w.txtCor->isEnabled());

    // Back in Manual the club set's values stay, now editable.
    w.optManual->click();
    // Leaving Default reloads nothing: wood 3's values stay.
    QCOMPARE(ClubTexts(w), wood3);
    QVERIFY(w.txtCor->isEnabled() && w.txtLoftAngle->isEnabled());
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestInputs::selectingActiveModeChangesNothing() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Head speed is enabled in Default, so it can be typed.
    w.optStandard->click();
    QLineEdit* speed = w.txtHeadSpeed;
    speed->setFocus(Qt::MouseFocusReason);
    TypeInto(speed, "120");
    QTest::keyRelease(speed, Qt::Key_Return);
    QCOMPARE(w.vars.HeadSpeed, 120.0f);
    // States taken after the typed head speed, to compare with those after the repeated selection.
    const QList<bool> enabled = EnabledStates(w);

    // A click on the already selected button, then the handler called directly with the button
    // checked.
    w.optStandard->click();
    w.optStandard->setChecked(true);
    w.optStandard_Click(); // writes the digit the box already holds
    // The handler reloads no club, so the typed 120 survives in both the box and the variable.
    QCOMPARE(speed->text(), QString("120"));
    QCOMPARE(w.vars.HeadSpeed, 120.0f);
    QCOMPARE(EnabledStates(w), enabled);
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestInputs::typeChangeChoosesClubOne() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The test writes head weights into the global club set; the guard reloads the defaults on
    // every exit, including a failed check that returns early.
    auto restore = qScopeGuard([] { LoadDefaultClubTables(GlobalClubSet()); });
    // Records every index change of the club list.
    QSignalSpy chosen(w.cmbClubNo, &QComboBox::currentIndexChanged);
    // Counts only changes to an index of 0 or more, that is real choices, and skips the -1 of an
    // emptied list. It clears the spy after counting.
    auto choices = [&] {
        int n = 0;
        for (const QList<QVariant>& args : chosen) {
            n += args.at(0).toInt() >= 0 ? 1 : 0;
        }
        chosen.clear();
        return n;
    };

    // Manual mode: the list is refilled and club 1 chosen once; no club values copied.
    w.cmbClubNo->setCurrentIndex(w.cmbClubNo->findText("5"));
    QCOMPARE(w.vars.ClubNo, int16_t(5));
    chosen.clear();
    const QStringList manualTexts = ClubTexts(w);
    // Iron type: the list is refilled with irons and club 1 chosen once.
    w.optIron->click();
    QCOMPARE(w.txtType->text(), QString("1"));
    QCOMPARE(Entries(w.cmbClubNo), kIrons);
    QCOMPARE(w.cmbClubNo->currentIndex(), 0);
    QCOMPARE(w.vars.ClubNo, int16_t(1));
    QCOMPARE(choices(), 1);
    // In Manual the club boxes keep what they had.
    QCOMPARE(ClubTexts(w), manualTexts);

    // The same from iron 9 back to wood.
    w.cmbClubNo->setCurrentIndex(w.cmbClubNo->findText("9"));
    QCOMPARE(w.vars.ClubNo, int16_t(9));
    chosen.clear();
    w.optWood->click();
    QCOMPARE(w.txtType->text(), QString("0"));
    QCOMPARE(Entries(w.cmbClubNo), kWoods);
    QCOMPARE(w.vars.ClubNo, int16_t(1));
    QCOMPARE(choices(), 1);

    // Default mode: club 1 of the new type is loaded exactly once. A head weight outside the
    // window's range (as the clubs editor allows) shows its message once per load and leaves
    // the box's default text, while the focus stays where it was.
    w.optStandard->click();
    // Entering Default with wood 1's table values raises no message.
    QVERIFY(f.prompts.texts.isEmpty());
    // Index 1 is club 1 of each table. 400 grams is over the window's limit of 320.
    GlobalClubSet().IronTable[1].HeadWeight = 400;
    GlobalClubSet().WoodTable[1].HeadWeight = 400;
    // The focus is put on a button to show that the message does not move it.
    w.Command1->setFocus();
    chosen.clear();
    w.optIron->click();
    const char* weightMsg = "Enter values between 180 and 320 grams, try again.";
    // One message, so iron 1 was loaded once.
    QCOMPARE(f.prompts.texts, QStringList{weightMsg});
    QCOMPARE(choices(), 1);
    QCOMPARE(w.vars.ClubNo, int16_t(1));
    // The rejected weight leaves the default text "225" in the box.
    QCOMPARE(w.txtHeadWeight->text(), QString("225"));
    QCOMPARE(w.vars.HeadWeight, 198.0f); // wood 1's, loaded on entering Default
    QCOMPARE(w.txtLoftAngle->text(), QString("16"));
    QCOMPARE(w.vars.LoftAngle, 16.0f); // iron 1's
    QCOMPARE(QApplication::focusWidget(), w.Command1);

    // Back to wood: again one message and wood 1's loft of 10.
    f.prompts.Reset();
    w.optWood->click();
    QCOMPARE(f.prompts.texts, QStringList{weightMsg});
    QCOMPARE(choices(), 1);
    QCOMPARE(w.txtLoftAngle->text(), QString("10"));
    QCOMPARE(Entries(w.cmbClubNo), kWoods);
}

void TestInputs::typeTextWrittenByCodeUsesPreviousButton() {
    // As a parameter file does: the club is looked up while the old button is still selected.
    MainWindowFixture f;
    frmMain& w = *f.w;
    // In Default mode a club lookup copies its values into the boxes.
    w.optStandard->click();
    // txtType is written directly, as code does, without clicking a button.
    w.txtType->setText("1");
    // The button and the list follow the text, but the club's values come from the wood table.
    QVERIFY(w.optIron->isChecked());
    QCOMPARE(Entries(w.cmbClubNo), kIrons);
    QCOMPARE(w.vars.ClubNo, int16_t(1));
    QCOMPARE(w.txtLoftAngle->text(), QString("10")); // wood 1, not iron 1 (16)
    QCOMPARE(w.txtHeadWeight->text(), QString("198"));
    QCOMPARE(w.txtType->text(), QString("1"));
}

void TestInputs::ballOptions_data() {
    // The button number 1 to 4 and the offsets it sets.
    QTest::addColumn<int>("option");
    QTest::addColumn<float>("slope");
    QTest::addColumn<float>("cd");
    // Soft ball raises Slope1, Different dimple lowers CD1, Larger MOI lowers Slope1 and Default
    // sets both to 0.
    QTest::newRow("soft ball") << 1 << 0.5f << 0.0f;
    QTest::newRow("different dimple") << 2 << 0.0f << -0.1f;
    QTest::newRow("larger MOI") << 3 << -0.5f << 0.0f;
    QTest::newRow("default") << 4 << 0.0f << 0.0f;
}

void TestInputs::ballOptions() {
    QFETCH(int, option);
    QFETCH(float, slope);
    QFETCH(float, cd);
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Indexed by option - 1.
    QRadioButton* buttons[] = {w.BallOpt1, w.BallOpt2, w.BallOpt3, w.BallOpt4};
    // Start from another option with other offsets.
    buttons[option == 2 ? 0 : 1]->click();
    w.optLaunch->click(); // the ball options work in every mode
    buttons[option - 1]->click();
    // The click selects the button and its handler sets both offsets.
    QVERIFY(buttons[option - 1]->isChecked());
    QCOMPARE(w.vars.Slope1, slope);
    QCOMPARE(w.vars.CD1, cd);
}

// ---- Option groups -----------------------------------------------------------------------------

void TestInputs::startsOnTheSelectedModeWhereSpaceChangesNothing() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // At start-up the focus is on the selected mode button.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.optManual));
    // Space on the already selected button keeps it selected and the mode at "2".
    QTest::keyClick(w.optManual, Qt::Key_Space);
    QVERIFY(w.optManual->isChecked());
    QCOMPARE(w.txtMode->text(), QString("2"));
}

void TestInputs::tabStopsOnceInEachOptionGroup_data() {
    QTest::addColumn<QStringList>("clicks"); // option buttons clicked first
    QTest::addColumn<QStringList>("stops");  // the Tab stops of the window, in order
    // The stops after the ball options, the same in both rows.
    const QStringList rest = {"txtRelativeHumidity", "txtTemperature", "txtPressure", "txtWind",
                              "txtAltitude",         "Command1",       "Command2",    "txtRange",
                              "txtResult",           "Picture1",       "Picture2"};
    // Manual mode: the group stops are optManual, optWood and BallOpt4, and the disabled launch
    // inputs are passed over.
    QTest::newRow("at start-up") << QStringList{}
                                 << QStringList{"optManual", "optWood",       "txtHeadSpeed",
                                                "cmbClubNo", "txtHeadWeight", "txtLoftAngle",
                                                "txtCor",    "txtBending",    "txtAttackAngle",
                                                "BallOpt4"} +
                                        rest;
    // In Actual mode launch angle is a stop and attack angle is not; the stops move to optIron and
    // BallOpt2.
    QTest::newRow("other buttons selected")
        << QStringList{"optActual", "optIron", "BallOpt2"}
        << QStringList{"optActual",  "optIron",       "txtLaunchAngle", "txtHeadSpeed",
                       "cmbClubNo",  "txtHeadWeight", "txtLoftAngle",   "txtCor",
                       "txtBending", "BallOpt2"} +
               rest;
}

// Tab and Shift+Tab go round the window in the design's order, stopping once in each option
// group, at its selected button; passing through a group selects nothing.
void TestInputs::tabStopsOnceInEachOptionGroup() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, stops);
    MainWindowFixture f;
    frmMain& w = *f.w;
    for (const QString& name : clicks) {
        auto* b = w.findChild<QRadioButton*>(name);
        // Clicked 8 pixels from the left edge at half height, then checked to have been selected
        // and focused.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QVERIFY2(b->isChecked(), qPrintable(name));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    }
    // The mode and the selected buttons are recorded so that tabbing round can be shown to change
    // neither.
    const QString mode = w.txtMode->text();
    QList<QRadioButton*> selected;
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        if (b->isChecked()) {
            selected.append(b);
        }
    }
    auto focused = [] { return QApplication::focusWidget()->objectName(); };
    // Starting at the last stop, the first Tab wraps round to stops[0].
    w.findChild<QWidget*>(stops.last())->setFocus(Qt::OtherFocusReason);
    // Each Tab goes to the widget that has the focus now.
    for (const QString& stop : stops) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), stop);
    }
    // Shift+Tab walks back from the last stop. With 21 stops, i runs from 19 down to 0, then -1
    // expects stops[20], the wrap round.
    for (qsizetype i = stops.size() - 2; i >= -1; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), stops[i < 0 ? stops.size() - 1 : i]);
    }
    // Passing through the groups changed no mode and no selection.
    QCOMPARE(w.txtMode->text(), mode);
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        QCOMPARE(b->isChecked(), selected.contains(b));
    }
    QVERIFY(f.prompts.texts.isEmpty());
}

// The reset selects "Default" while the focus is on "Different dimple"; the focus given back
// to that button later does not make it the group's stop.
void TestInputs::tabEntersAtTheButtonSelectedByCode() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The click gives BallOpt2 both the selection and the focus.
    QTest::mouseClick(w.BallOpt2, Qt::LeftButton, {}, QPoint(8, w.BallOpt2->height() / 2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.BallOpt2));
    // The reset asks first; Yes lets it go ahead.
    f.prompts.Answer(PromptAnswer::Yes);
    w.mnuReset->trigger();
    // The reset selected Default by code, while the focus stayed on BallOpt2.
    QVERIFY(w.BallOpt4->isChecked());
    // The focus leaves the group and comes back to BallOpt2 by code.
    w.txtRelativeHumidity->setFocus(Qt::OtherFocusReason);
    w.BallOpt2->setFocus(Qt::OtherFocusReason);
    // Tab leaves the group at once, for the humidity box.
    QTest::keyClick(w.BallOpt2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtRelativeHumidity));
    // Shift+Tab comes back into the group at the selected BallOpt4, not at BallOpt2.
    QTest::keyClick(w.txtRelativeHumidity, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.BallOpt4));
    QVERIFY(w.BallOpt4->isChecked());
}

void TestInputs::arrowsMoveTheChoiceWithinAGroup_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("choices"); // the button chosen after each key
    // Kept as ints for the QList<int> column.
    const int down = Qt::Key_Down, up = Qt::Key_Up, left = Qt::Key_Left, right = Qt::Key_Right;
    // As these rows trace it, the mode group runs Manual, Launch, Standard, Actual and round to
    // Manual. Down and Right move forwards.
    QTest::newRow("mode, round forwards")
        << "optManual" << QList<int>{down, right, down, down}
        << QStringList{"optLaunch", "optStandard", "optActual", "optManual"};
    // Up and Left move backwards through the same order.
    QTest::newRow("mode, round backwards")
        << "optManual" << QList<int>{up, left, up, up}
        << QStringList{"optActual", "optStandard", "optLaunch", "optManual"};
    // With two buttons, each arrow either way switches to the other one.
    QTest::newRow("club type") << "optWood" << QList<int>{down, right, up, left}
                               << QStringList{"optIron", "optWood", "optIron", "optWood"};
    // Soft ball and Larger MOI stand in the upper row, Different dimple and Default below.
    QTest::newRow("ball options") << "BallOpt4" << QList<int>{right, down, down, left, up, up}
                                  << QStringList{"BallOpt1", "BallOpt3", "BallOpt2",
                                                 "BallOpt3", "BallOpt1", "BallOpt4"};
}

// An arrow key in an option group moves the focus to the next or previous button of the group,
// round from the last to the first, and selects it, which runs its click handler.
void TestInputs::arrowsMoveTheChoiceWithinAGroup() {
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, choices);
    MainWindowFixture f;
    frmMain& w = *f.w;
    // What each button's click handler leaves behind.
    auto effect = [&w](const QString& button) {
        // The mode digit that each mode button writes.
        const QHash<QString, QString> modes = {
            {"optLaunch", "0"}, {"optStandard", "1"}, {"optManual", "2"}, {"optActual", "4"}};
        if (modes.contains(button)) {
            // A mode button's effect is its digit in txtMode.
            return w.txtMode->text() == modes[button];
        }
        if (button == "optWood" || button == "optIron") {
            // A type button's effect is its digit in txtType.
            return w.txtType->text() == (button == "optIron" ? "1" : "0");
        }
        // The same offsets as in ballOptions_data.
        const QHash<QString, QPair<float, float>> balls = {{"BallOpt1", {0.5f, 0.0f}},
                                                           {"BallOpt2", {0.0f, -0.1f}},
                                                           {"BallOpt3", {-0.5f, 0.0f}},
                                                           {"BallOpt4", {0.0f, 0.0f}}};
        return qMakePair(w.vars.Slope1, w.vars.CD1) == balls[button];
    };
    auto* first = w.findChild<QRadioButton*>(start);
    // The row's first button must already be selected.
    QVERIFY(first->isChecked());
    // Focus given for a Tab, as when the group is entered from the keyboard.
    first->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Each key goes to whichever widget the last key left with the focus.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(keys[i]));
        auto* b = w.findChild<QRadioButton*>(choices[i]);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
        QVERIFY2(b->isChecked(), qPrintable(choices[i]));
        // The newly selected button's handler has run.
        QVERIFY2(effect(choices[i]), qPrintable(choices[i]));
    }
}

// ---- Resize -----------------------------------------------------------------------------------

void TestInputs::resizeLaysOutPlotAndWidensResults() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // The left edges, which a resize must not move.
    const int resultLeft = w.txtResult->x();
    const int envLeft = w.Frame7->x();

    // The plot's layout in twips. Picture1 starts at (0, 4000) with width W - 120 and height H -
    // 4000 - status bar - 690; Picture2 sits inside it at (390, 420), 800 smaller each way. Each
    // drawing buffer matches its widget's size.
    auto checkPlot = [&] {
        const double W = w.FormWidthTwips();
        const double H = w.FormHeightTwips();
        // For example, H = 9000 twips with a 300-twip status bar gives h1 = 9000 - 4000 - 300 -
        // 690 = 4010.
        const double h1 = H - 4000 - PixelsToTwips(w.StatusBar1->height()) - 690;
        QCOMPARE(w.Picture1->LeftTwips(), 0.0);
        QCOMPARE(w.Picture1->TopTwips(), 4000.0);
        QCOMPARE(w.Picture1->WidthTwips(), W - 120);
        QCOMPARE(w.Picture1->HeightTwips(), h1);
        // The pixel positions agree with the twips within one pixel.
        QVERIFY(Near(w.Picture1->x(), 0));
        QVERIFY(Near(w.Picture1->y(), TwipsToPixels(4000)));
        QVERIFY(Near(w.Picture1->width(), TwipsToPixels(W - 120)));
        QVERIFY(Near(w.Picture1->height(), TwipsToPixels(h1)));
        QCOMPARE(w.Picture2->LeftTwips(), 390.0);
        QCOMPARE(w.Picture2->TopTwips(), 420.0);
        QCOMPARE(w.Picture2->WidthTwips(), W - 120 - 800);
        QCOMPARE(w.Picture2->HeightTwips(), h1 - 800);
        QCOMPARE(w.Picture2->Image().size(), w.Picture2->size());
    };

    // Wide: the results box and the environment frame reach to the right edge.
    ResizeClient(w, 900, 600);
    // Above 7300 twips the results box and frame widths follow the window.
    QVERIFY(w.FormWidthTwips() > 7300);
    checkPlot();
    // The results box is W - 5190 twips wide; W = 13500 gives 8310.
    QVERIFY(Near(w.txtResult->width(), TwipsToPixels(w.FormWidthTwips() - 5190)));
    QVERIFY(Near(w.Frame7->width(), TwipsToPixels(w.FormWidthTwips() - 7260)));
    // Only the widths change, never the left edges.
    QCOMPARE(w.txtResult->x(), resultLeft);
    QCOMPARE(w.Frame7->x(), envLeft);

    // Just over the width limit they still follow.
    const int over = static_cast<int>((7300 - 120) / TwipsPerPixel()) + 1;
    ResizeClient(w, over, 600);
    QVERIFY(w.FormWidthTwips() > 7300);
    checkPlot();
    QVERIFY(Near(w.txtResult->width(), TwipsToPixels(w.FormWidthTwips() - 5190)));
    QVERIFY(Near(w.Frame7->width(), TwipsToPixels(w.FormWidthTwips() - 7260)));
    // Widths at just over the limit; below it they stay.
    const int resultWidth = w.txtResult->width();
    const int envWidth = w.Frame7->width();

    // Narrow: the plot follows, the results box and the frame keep their widths.
    ResizeClient(w, over - 1, 500);
    QVERIFY(w.FormWidthTwips() <= 7300);
    checkPlot();
    QCOMPARE(w.txtResult->width(), resultWidth);
    QCOMPARE(w.Frame7->width(), envWidth);
    ResizeClient(w, 400, 520);
    checkPlot();
    QCOMPARE(w.txtResult->width(), resultWidth);
    QCOMPARE(w.Frame7->width(), envWidth);
}

void TestInputs::resizeIgnoredWhenMinimizedOrTooSmall() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // A known layout to compare against.
    ResizeClient(w, 900, 600);
    const QRect plot = w.Picture1->geometry();
    const int resultWidth = w.txtResult->width();

    // Outer height 5000 twips or less.
    const int lowest = static_cast<int>((5000 - 690) / TwipsPerPixel());
    ResizeClient(w, 1000, lowest);
    QVERIFY(w.FormHeightTwips() <= 5000);
    // At that height nothing is laid out: the plot keeps its place and the results box its width.
    QCOMPARE(w.Picture1->geometry(), plot);
    QCOMPARE(w.txtResult->width(), resultWidth);

    // Just taller than that, the layout follows again.
    ResizeClient(w, 1000, lowest + 1);
    QVERIFY(w.FormHeightTwips() > 5000);
    QVERIFY(Near(w.Picture1->width(), TwipsToPixels(w.FormWidthTwips() - 120)));
    const QRect plot2 = w.Picture1->geometry();
    const int resultWidth2 = w.txtResult->width();
    QVERIFY(resultWidth2 != resultWidth);

    // Outer width 1000 twips or less.
    const int narrowest = static_cast<int>((1000 - 120) / TwipsPerPixel());
    ResizeClient(w, narrowest, 600);
    QVERIFY(w.FormWidthTwips() <= 1000);
    // Too narrow: the layout of the previous step stays.
    QCOMPARE(w.Picture1->geometry(), plot2);
    QCOMPARE(w.txtResult->width(), resultWidth2);

    // Minimized: nothing is laid out; restored: the plot follows the new size.
    ResizeClient(w, 900, 600);
    const QRect plot3 = w.Picture1->geometry();
    // The frame picture before minimizing, to show that nothing is redrawn while minimized.
    const QImage frame = w.Picture1->Image();
    w.showMinimized();
    QTRY_VERIFY(w.isMinimized());
    w.resize(700, 500 + w.menuBar()->height());
    QTRY_COMPARE(w.client->size(), QSize(700, 500));
    // The client took the new size while minimized, but the plot did not move and its picture did
    // not change.
    QCOMPARE(w.Picture1->geometry(), plot3);
    QVERIFY(w.Picture1->Image() == frame);
    w.showNormal();
    QTRY_VERIFY(!w.isMinimized());
    // Restored, the plot is laid out for the 700 x 500 client.
    QTRY_VERIFY(Near(w.Picture1->width(), TwipsToPixels(w.FormWidthTwips() - 120)));
    QVERIFY(w.Picture1->geometry() != plot3);
}

// ---- Reset ------------------------------------------------------------------------------------

void TestInputs::resetMenu() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Wood 1 is changed below; the guard reloads the default tables on every exit.
    auto restore = qScopeGuard([] { LoadDefaultClubTables(GlobalClubSet()); });
    // Wood 1 as the clubs editor might have left it, unlike the reset values.
    ClubRecord& wood1 = GlobalClubSet().WoodTable[1];
    // By the values checked below, this record gives loft 11, head weight 210, head speed 110, COR
    // 0.78, attack 2 and bend 3.
    wood1 = ClubRecord{11, 210, 110, 0.78f, 2, 3};

    // Types a value and commits it with an Enter release.
    auto enter = [&](QLineEdit* box, const char* text) {
        box->setFocus(Qt::MouseFocusReason);
        TypeInto(box, text);
        QTest::keyRelease(box, Qt::Key_Return);
    };
    // Moves many settings away from their reset values: range, wind, altitude, ball option, mode,
    // type and club.
    enter(w.txtRange, "450");
    enter(w.txtWind, "12.30");
    enter(w.txtAltitude, "5000");
    w.BallOpt1->click();
    w.optStandard->click();
    w.optIron->click();
    w.cmbClubNo->setCurrentIndex(w.cmbClubNo->findText("5"));
    QCOMPARE(w.vars.ClubNo, int16_t(5));
    QVERIFY(f.prompts.texts.isEmpty());

    // No: nothing changes.
    f.prompts.Answer(PromptAnswer::No);
    // Answered No: one Yes/No prompt and no change at all.
    w.mnuReset_Click();
    QCOMPARE(f.prompts.texts.size(), 1);
    QCOMPARE(f.prompts.buttonsShown.at(0), PromptButtons::YesNo);
    QCOMPARE(w.txtWind->text(), QString("12.30"));
    QVERIFY(w.optIron->isChecked());

    f.prompts.Reset();
    f.prompts.Answer(PromptAnswer::Yes);
    // Answered Yes: the same single prompt, and the reset goes ahead.
    w.mnuReset_Click();
    QCOMPARE(f.prompts.texts.size(), 1);
    // Selecting the wood type last loads wood 1 over the reset values.
    QVERIFY(w.optWood->isChecked());
    QCOMPARE(Entries(w.cmbClubNo), kWoods);
    QCOMPARE(w.vars.ClubNo, int16_t(1));
    // Wood 1's edited values, not the loaded ones, fill the club boxes.
    QCOMPARE(ClubTexts(w), (QStringList{"0.78", "110", "2", "3", "210", "11"}));
    QCOMPARE(ClubVars(w), (QList<float>{0.78f, 110, 2, 3, 210, 11}));
    // The launch inputs return to their loaded texts.
    QCOMPARE(w.txtLaunchAngle->text(), QString("9.5"));
    QCOMPARE(w.txtBallSpin->text(), QString("3200"));
    QCOMPARE(w.txtLaunchSpeed->text(), QString("144"));
    // Ball option Default with zero offsets.
    QVERIFY(w.BallOpt4->isChecked());
    QCOMPARE(w.vars.Slope1, 0.0f);
    // The environment and its whole-number wind.
    QCOMPARE((QStringList{w.txtWind->text(), w.txtTemperature->text(), w.txtPressure->text(),
                          w.txtRelativeHumidity->text(), w.txtAltitude->text()}),
             (QStringList{"0", "70", "29.92", "50", "0"}));
    // The wind goes back to the Whole kind it has after loading.
    QCOMPARE(w.vars.windSpeed.Value(), 0.0);
    QCOMPARE(w.vars.windSpeed.GetKind(), WindSpeed::Kind::Whole);
    QCOMPARE(w.vars.h, 0.0f);
    // The scale and the mode are not reset.
    QCOMPARE(w.txtRange->text(), QString("450"));
    // The range keeps the 450 entered earlier.
    QCOMPARE(w.vars.sRange, 450.0f);
    // Default mode, digit "1", remains.
    QCOMPARE(w.txtMode->text(), QString("1"));
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared, each data slot before its test.
QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
