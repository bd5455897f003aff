// The inputs of the main window: validation of the sixteen numeric boxes, the calculation
// modes, the club type and club list, the ball options, the resets, load and resize.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "app/frmmain.h"
#include "common/numtext.h"
#include "flight/clubset.h"
#include "platform/accessibility.h"
#include "platform/picturebox.h"
#include "platform/prompts.h"

namespace cw {

namespace {

// One row of the range check a box goes through: where an accepted value is stored, the inclusive
// bounds, the text put back on a rejected entry, and the two messages; a value equal to low or
// high passes, since ValidateBox rejects only below low or above high.
struct ValidatorSpec {
    // With no member pointer, ValidateBox stores the accepted value through WindSpeed::FromDouble
    // into vars.windSpeed instead.
    float ShotVariables::*var; // nullptr for the wind, which keeps a double
    double low;
    double high;
    const char* defaultText;
    const char* outOfRange;
    // ValidateBox falls back to outOfRange when this is null, so most rows show one message for
    // both faults.
    const char* notNumeric; // nullptr: the same message
};

// One row per box, in the order of frmMain::Box.
const ValidatorSpec kValidators[frmMain::kBoxCount] = {
    {&ShotVariables::LaunchAngle, 0, 55, "9.5",
     "The combined launch angle resulting from head loft plus attack angle must be greater "
     "than 0 and less than 50 degrees. Note the launch angle upper right. Defaults to 9.5 "
     "degrees or try again.",
     nullptr},
    {&ShotVariables::RPM, 0, 22000, "3200",
     "Enter a value between 0 and 22000 RPM for ball spin. Defaults to 3200 RPM or try again!",
     nullptr},
    {&ShotVariables::LaunchSpeed, 30, 250, "144",
     "Enter a value between 30 and 250 MPH for launch speed.Defaults to 144 MPH or try again.",
     nullptr},
    {&ShotVariables::HeadSpeed, 50, 165, "100",
     "Enter a head speed between 50 and 165 mph. Defaults to 100mph.Try Again.", nullptr},
    {&ShotVariables::SpeedIncrement, 1, 3, "1",
     "Enter a value between 1 and 3 mph. Defaults to 1 mph or try again.", nullptr},
    {&ShotVariables::sRange, 100, 500, "300",
     "The value must between 100 - 500, restore default value!",
     "You must input a number, restore the default value!"},
    {&ShotVariables::COR, 0.7, 0.9, "0.80", "Enter values between 0.7 and 0.9! Try again!",
     "Enter a value between 0.7 and 0.9! Defaults to 0.8 or try again."},
    {&ShotVariables::HeadWeight, 180, 320, "225",
     "Enter values between 180 and 320 grams, try again.", nullptr},
    {&ShotVariables::AttackAngle, -5, 20, "0",
     "Enter a value between -5 and +20 degrees. Try again.", nullptr},
    {&ShotVariables::Bending, -10, 10, "0", "Enter a value between -10 and 10 degrees. Try again.",
     nullptr},
    {&ShotVariables::LoftAngle, 0, 65, "18", "Enter values between 0 and 65 degrees, try again.",
     nullptr},
    {&ShotVariables::h, 0, 15000, "0",
     "Enter a value between 0 and 15000 feet for elevation. Defaults to 0 or try again.", nullptr},
    {&ShotVariables::BaroPressure, 25, 34, "29.92",
     "Enter a value between 25 and 34 inches mercury (Hg) for barometric pressure. Defaults to "
     "29.92 or try again.",
     nullptr},
    {&ShotVariables::RH, 0, 100, "50",
     "Enter a value between 0 and 100 % for relative humidity. Defaults to 50% or try again.",
     "Enter a value between 0 and 100 % for Relative Humidity. Defaults to 50% or try again."},
    {&ShotVariables::Temperature, 20, 120, "70",
     "Enter a value between 20 and 120 degrees F for temperature. Defaults to 70 degrees or try "
     "again.",
     nullptr},
    {nullptr, -35, 35, "0",
     "Enter a value between -35 and 35 mph for wind speed. Defaults to 0 MPH or try again.",
     nullptr},
};

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The club numbers RefillClubList puts in cmbClubNo; cmbClubNo_Click parses the chosen text into
// vars.ClubNo and uses that number, not the list position, to index the club tables, so wood "9"
// reads WoodTable entry 9.
const std::vector<const char*> kWoodEntries = {"1", "2", "3", "4", "5", "7", "9"};
const std::vector<const char*> kIronEntries = {"1", "2", "3", "4",  "5",  "6",
                                               "7", "8", "9", "10", "11", "12"};

} // namespace

// ---- Validation ---------------------------------------------------------------------------

void frmMain::ValidateBox(Box box) {
    // kValidators and boxes_ are both indexed by Box, so a row out of Box order checks one box
    // against another box's bounds and variable.
    const ValidatorSpec& spec = kValidators[box];
    QLineEdit* ctl = boxes_[box];
    // MoveFocusToPicture1 compares this count before and after moving the focus to learn whether
    // leaving the box already ran the check.
    ++validatorRuns_;
    // validating_ names the box whose message is up; MoveFocusToPicture1 skips that box, so a
    // focus change caused by the prompt does not check it a second time. The earlier value is put
    // back afterwards so nested checks unwind correctly.
    int outer = validating_;
    auto reject = [&](const char* message) {
        // Run as the box is left, the check takes the focus back while it is on its way to
        // another control.
        const bool focusLeaving = QApplication::focusWidget() != ctl;
        validating_ = box;
        prompts_.Show(message, PromptButtons::Ok);
        validating_ = outer;
        // Only the box text returns to the default; the variable keeps the last accepted value
        // until the box is checked again.
        ctl->setText(spec.defaultText);
        // Giving the focus back fails quietly for a disabled or hidden box.
        if (ctl->isEnabled() && ctl->isVisible()) {
            ctl->setFocus(Qt::OtherFocusReason);
            if (focusLeaving) {
                // Qt still announces the control the focus was heading for; a screen reader
                // is then told again where the focus is.
                AnnounceFocusWhenSettled(ctl);
            }
        }
    };
    // Example: "abc" in the spin box is not numeric and, with no notNumeric text, gets the
    // outOfRange message; "23000" is numeric but above 22000, so the box is reset to "3200".
    if (!IsNumeric(Text(ctl))) {
        reject(spec.notNumeric ? spec.notNumeric : spec.outOfRange);
    } else if (Val(Text(ctl)) < spec.low || Val(Text(ctl)) > spec.high) {
        reject(spec.outOfRange);
    } else {
        double value = Val(Text(ctl));
        if (spec.var == nullptr) {
            vars.windSpeed = WindSpeed::FromDouble(value);
        } else {
            // Stored as float through the member pointer; the range check ran on the double.
            vars.*spec.var = static_cast<float>(value);
        }
        // A new range rescales the axes; trajectories are redrawn only when txtRun shows a count
        // above 0.
        if (box == kRange) {
            DrawPlotAxes();
            if (Val(Text(txtRun)) > 0) {
                DrawTrajectories();
            }
        }
    }
    // Runs on every outcome, so the next keystroke replaces the whole entry.
    SelectAllText(ctl);
}

void frmMain::KeyUpBox(Box box, int16_t keyCode, int16_t /*shift*/) {
    // Enter checks the box without leaving it; the shift state is ignored.
    if (keyCode == 13) {
        ValidateBox(box);
    }
}

// ---- Modes ----------------------------------------------------------------------------------

void frmMain::optLaunch_Click() {
    // Each mode is kept as text in txtMode, which txtMode_Change turns into enabled and disabled
    // controls; 3 has no radio button and is set only by SelectBatchMode.
    txtMode->setText("0");
}
void frmMain::optStandard_Click() {
    txtMode->setText("1");
}
void frmMain::optManual_Click() {
    txtMode->setText("2");
}
void frmMain::optActual_Click() {
    txtMode->setText("4");
}
void frmMain::SelectBatchMode() {
    txtMode->setText("3");
}

void frmMain::SetGroupEnabled(QWidget* label, QWidget* control, bool on) {
    label->setEnabled(on);
    control->setEnabled(on);
}

void frmMain::txtMode_Change() {
    // Compared exactly against the table, so any text other than 0 to 4 leaves every control as it
    // was.
    double v = Val(Text(txtMode));
    // Each mode's column: club values, spin, launch angle, launch speed, club number,
    // head speed, speed increment, club type, fill-in.
    struct Column {
        double mode;
        int clubValues; // 0 disable, 1 enable, 2 enable but the attack angle
        bool spin, angle, speed, clubNo, headSpeed, increment, clubType, fillIn;
    };
    // Example: mode 4 enables the club values except the attack angle, enables launch angle, club
    // number, head speed and club type, and disables spin, launch speed, increment and fill-in.
    static const Column kColumns[] = {
        {0, 0, true, true, true, false, false, false, false, false},
        {1, 0, false, false, false, true, true, false, true, false},
        {2, 1, false, false, false, true, true, false, true, false},
        {3, 0, false, false, false, true, true, true, true, true},
        {4, 2, false, true, false, true, true, false, true, false},
    };
    const Column* col = nullptr;
    // Modes are unique, so at most one row matches.
    for (const Column& c : kColumns) {
        if (c.mode == v) {
            col = &c;
        }
    }
    if (!col) {
        return;
    }
    if (col->clubValues == 0) {
        DisableClubParams();
    } else {
        EnableClubParams();
        // EnableClubParams turned the attack angle on; it is turned back off for this case.
        if (col->clubValues == 2) {
            Label13->setEnabled(false);
            txtAttackAngle->setEnabled(false);
        }
    }
    SetGroupEnabled(Label2, txtBallSpin, col->spin);
    SetGroupEnabled(Label3, txtLaunchAngle, col->angle);
    SetGroupEnabled(Label7, txtLaunchSpeed, col->speed);
    SetGroupEnabled(Label8, cmbClubNo, col->clubNo);
    // In Standard mode choosing the club fills the club boxes from the club set's table.
    if (col->mode == 1) {
        cmbClubNo_Click();
    }
    SetGroupEnabled(Label9, txtHeadSpeed, col->headSpeed);
    SetGroupEnabled(Label10, txtSpeedIncrement, col->increment);
    Frame4->setEnabled(col->clubType);
    optIron->setEnabled(col->clubType);
    optWood->setEnabled(col->clubType);
    chkBatch->setEnabled(col->fillIn);
}

// Also enables Frame6 and the ball options, which DisableClubParams leaves as they are.
void frmMain::EnableClubParams() {
    Frame5->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label6, Label12, Label13, Label20, Label14, txtCor, txtHeadWeight, txtAttackAngle,
             txtBending, txtLoftAngle, Frame6, BallOpt1, BallOpt2, BallOpt3, BallOpt4}) {
        w->setEnabled(true);
    }
}

void frmMain::DisableClubParams() {
    Frame5->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label6, Label12, Label13, Label20, Label14, txtCor,
                                         txtHeadWeight, txtAttackAngle, txtBending, txtLoftAngle}) {
        w->setEnabled(false);
    }
}

// ---- Club type and club list -------------------------------------------------------------

void frmMain::optWood_Click() {
    txtType->setText("0");
}
void frmMain::optIron_Click() {
    // Any number but 0 already names an iron (a parameter file may hold 2 or more): it stays,
    // so that the next save writes the file's number again.
    if (Val(Text(txtType)) == 0) {
        txtType->setText("1");
    }
}

void frmMain::RefillClubList(const std::vector<const char*>& entries) {
    // Refilled quietly, then the first entry chosen so that its click handler runs once.
    cmbClubNo->blockSignals(true);
    cmbClubNo->clear();
    for (const char* e : entries) {
        cmbClubNo->addItem(e);
    }
    cmbClubNo->setCurrentIndex(-1);
    cmbClubNo->blockSignals(false);
    cmbClubNo->setCurrentIndex(0);
}

void frmMain::txtType_Change() {
    double t = Val(Text(txtType));
    // Only 0 means wood; any other value lists irons.
    if (t == 0) {
        RefillClubList(kWoodEntries);
        optWood->setChecked(true);
    } else {
        RefillClubList(kIronEntries);
        optIron->setChecked(true);
    }
}

void frmMain::cmbClubNo_Click() {
    // Index -1 occurs while the list is cleared or refilled; nothing is read then.
    if (cmbClubNo->currentIndex() < 0) {
        return;
    }
    vars.ClubNo = RoundToInt16(Val(cmbClubNo->currentText().toStdString()));
    // Only Standard mode (1) copies the club set's values; other modes keep what the boxes hold.
    if (Val(Text(txtMode)) != 1) {
        return;
    }
    const ClubSet& set = GlobalClubSet();
    const ClubRecord& r = optIron->isChecked() ? set.IronTable.at(static_cast<size_t>(vars.ClubNo))
                                               : set.WoodTable.at(static_cast<size_t>(vars.ClubNo));
    // Two decimals, so 0.8 shows as "0.80".
    txtCor->setText(Q(FormatPattern(r.COR, "0.00")));
    txtHeadSpeed->setText(Q(NumText(r.HeadSpeed)));
    txtAttackAngle->setText(Q(NumText(r.AttackAngle)));
    txtBending->setText(Q(NumText(r.Bending)));
    txtHeadWeight->setText(Q(NumText(r.HeadWeight)));
    txtLoftAngle->setText(Q(NumText(r.LoftAngle)));
    // Each box's lost-focus handler is called so the new text is handled as if the user had left
    // that box.
    txtCor_LostFocus();
    txtHeadSpeed_LostFocus();
    txtAttackAngle_LostFocus();
    txtBending_LostFocus();
    txtHeadWeight_LostFocus();
    txtLoftAngle_LostFocus();
}

// ---- Ball options ----------------------------------------------------------------------------

void frmMain::BallOpt1_Click() {
    // The four ball options are fixed pairs of Slope1 and CD1; option 4 zeroes both, as
    // ResetClubParams does.
    vars.Slope1 = 0.5f;
    vars.CD1 = 0;
}
void frmMain::BallOpt2_Click() {
    vars.Slope1 = 0;
    vars.CD1 = -0.1f;
}
void frmMain::BallOpt3_Click() {
    vars.Slope1 = -0.5f;
    vars.CD1 = 0;
}
void frmMain::BallOpt4_Click() {
    vars.Slope1 = 0;
    vars.CD1 = 0;
}

// ---- Resets ---------------------------------------------------------------------------------

void frmMain::ResetSwingParams() {
    vars.LaunchAngle = 9.5f;
    vars.RPM = 3200;
    vars.LaunchSpeed = 144;
    vars.HeadSpeed = 100;
    // The first entry of whichever list is loaded; ClubNo is read back from its text, so it is 1
    // for both woods and irons.
    cmbClubNo->setCurrentIndex(0);
    vars.ClubNo = RoundToInt16(Val(cmbClubNo->currentText().toStdString()));
    vars.SpeedIncrement = 1;
    txtLaunchAngle->setText(Q(NumText(vars.LaunchAngle)));
    txtLaunchSpeed->setText(Q(NumText(vars.LaunchSpeed)));
    txtBallSpin->setText(Q(NumText(vars.RPM)));
    txtHeadSpeed->setText(Q(NumText(vars.HeadSpeed)));
    txtSpeedIncrement->setText(Q(NumText(vars.SpeedIncrement)));
}

void frmMain::ResetEnvironment() {
    // These match the fallback texts of the environment validators: 0, 70, 29.92, 50 and 0.
    vars.windSpeed = WindSpeed::FromWhole(0);
    vars.Temperature = 70;
    vars.BaroPressure = 29.92f;
    vars.RH = 50;
    vars.h = 0;
    txtWind->setText(Q(NumText(vars.windSpeed.Value())));
    txtTemperature->setText(Q(NumText(vars.Temperature)));
    txtPressure->setText(Q(NumText(vars.BaroPressure)));
    txtRelativeHumidity->setText(Q(NumText(vars.RH)));
    txtAltitude->setText(Q(NumText(vars.h)));
}

void frmMain::ResetClubParams() {
    // These differ from the validator fallbacks: a reset shows COR 0.83, weight 198 and loft 10,
    // while a rejected entry puts back 0.80, 225 and 18.
    vars.COR = 0.83f;
    vars.HeadWeight = 198;
    vars.AttackAngle = 0;
    vars.LoftAngle = 10;
    vars.Bending = 0;
    vars.Slope1 = 0;
    vars.CD1 = 0;
    BallOpt4->setChecked(true);
    txtCor->setText(Q(FormatPattern(vars.COR, "0.00")));
    txtHeadWeight->setText(Q(NumText(vars.HeadWeight)));
    txtAttackAngle->setText(Q(NumText(vars.AttackAngle)));
    txtBending->setText(Q(NumText(vars.Bending)));
    txtLoftAngle->setText(Q(NumText(vars.LoftAngle)));
    optWood->setChecked(true);
}

void frmMain::ResetAll() {
    // A run count of 0 keeps later range checks from redrawing trajectories until a new run.
    txtRun->setText("0");
    vars.sRange = 300;
    ClearResults();
    ResetSwingParams();
    ResetEnvironment();
    ResetClubParams();
}

// ---- Load and resize ------------------------------------------------------------------------

void frmMain::Form_Load() {
    // The club boxes start disabled; the mode text set below decides which controls the chosen
    // mode enables.
    DisableClubParams();
    blFormLoaded = true;
    // The title is the text LoadDefaultClubTables returns after loading into the shared club set.
    setWindowTitle(Q(LoadDefaultClubTables(GlobalClubSet())));
    ResetAll();
    txtMode->setText("2");
    txtLaunchAngle->setText(Q(NumText(vars.LaunchAngle)));
    txtBallSpin->setText(Q(NumText(vars.RPM)));
    txtLaunchSpeed->setText(Q(NumText(vars.LaunchSpeed)));
    txtHeadSpeed->setText(Q(NumText(vars.HeadSpeed)));
    txtSpeedIncrement->setText(Q(NumText(vars.SpeedIncrement)));
    SelectAllTextBoxes(this);
    WriteResultHeader();
    cmbClubNo->setCurrentIndex(0);
    // Read back from the list so ClubNo agrees with the entry shown.
    vars.ClubNo = RoundToInt16(Val(cmbClubNo->currentText().toStdString()));
}

void frmMain::Form_Resize() {
    // Skipped while minimized or when the form is 5000 twips high or less, or 1000 twips wide or
    // less.
    if (isMinimized() || FormHeightTwips() <= 5000 || FormWidthTwips() <= 1000) {
        return;
    }
    LayoutPlotFrame();
    DrawPlotAxes();
    double w = FormWidthTwips();
    // Example: a width of 8000 twips gives the result box 2810 twips and Frame7 740 twips; the
    // 7300 threshold keeps Frame7's width above 0.
    if (w > 7300) {
        txtResult->resize(TwipsToPixels(w - 5190), txtResult->height());
        Frame7->resize(TwipsToPixels(w - 7260), Frame7->height());
    }
    DrawTrajectories();
}

} // namespace cw
