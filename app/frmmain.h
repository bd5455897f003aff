// The main window: the inputs of one shot, the calculation modes, the Run and Clear buttons,
// the data sets, the results table and the trajectory chart.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flight/launch.h"
#include "flight/shotvars.h"
#include "flight/trajectory.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTextEdit;
class QTimer;

namespace cw {

class FileDialogs;
class PictureBox;
class PrinterFactory;
class frmClubParams;
class frmPrintView;
class Prompts;
class SettingsStore;
class frmProgress;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(Prompts& prompts, FileDialogs& dialogs, SettingsStore& settings,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- Public variables of the window -------------------------------------------------
    ShotVariables vars; // LaunchAngle, RPM, ..., sRange, Slope1, CD1 and the derived values
    bool blFormLoaded = false;
    std::vector<DataSetRecord> DataSets; // entry k is data set k; entry 0 is never filled
    int16_t TimerTicks = 0;

    // ---- Controls -------------------------------------------------------------------------
    QWidget* client = nullptr; // the client area; every position below is inside it
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7;
    QRadioButton *optActual, *optManual, *optLaunch, *optStandard;
    QLineEdit* txtMode;
    QRadioButton *optWood, *optIron;
    QLineEdit* txtType;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17;
    QLabel *Label18, *Label19, *Label20;
    QLineEdit *txtLaunchAngle, *txtBallSpin, *txtLaunchSpeed, *txtHeadSpeed, *txtSpeedIncrement;
    QComboBox* cmbClubNo;
    QCheckBox* chkBatch;
    QLineEdit *txtHeadWeight, *txtLoftAngle, *txtCor, *txtBending, *txtAttackAngle;
    QRadioButton *BallOpt1, *BallOpt2, *BallOpt3, *BallOpt4;
    QLineEdit *txtRelativeHumidity, *txtTemperature, *txtPressure, *txtWind, *txtAltitude;
    QPushButton *Command1, *Command2;
    QLineEdit *txtRun, *txtRange;
    QTextEdit *txtResult, *txtResult2;
    PictureBox *Picture1, *Picture2, *Picture3, *Picture4;
    QTimer* Timer1;
    QStatusBar* StatusBar1;

    // Menus.
    QMenu *mnuFile, *mnuStudies, *Help;
    QAction *mnuOpen, *mnuSave, *mnuSResult, *mnuPrint, *mnuExit, *mnuDefault;
    QAction *mnuStyLaunch, *mnuStySpin, *mnuReset, *mnuHelp, *mnuSkype, *mnuAbout;

    // ---- Load and size ----------------------------------------------------------------
    void Form_Load();
    void Form_Resize();
    // Outer size of the window in twips (client area plus the frame, caption and menu bar
    // the layout rules allow for).
    double FormWidthTwips() const;
    double FormHeightTwips() const;

    // ---- Inputs -------------------------------------------------------------------------
    // The sixteen validators, in the order of the validator table.
    enum Box {
        kLaunchAngle,
        kBallSpin,
        kLaunchSpeed,
        kHeadSpeed,
        kSpeedIncrement,
        kRange,
        kCor,
        kHeadWeight,
        kAttackAngle,
        kBending,
        kLoftAngle,
        kAltitude,
        kPressure,
        kRelativeHumidity,
        kTemperature,
        kWind,
        kBoxCount
    };
    void ValidateBox(Box box);
    void KeyUpBox(Box box, int16_t keyCode, int16_t shift);
    QLineEdit* BoxControl(Box box) const { return boxes_[box]; }
    void txtLaunchAngle_LostFocus() { ValidateBox(kLaunchAngle); }
    void txtBallSpin_LostFocus() { ValidateBox(kBallSpin); }
    void txtLaunchSpeed_LostFocus() { ValidateBox(kLaunchSpeed); }
    void txtHeadSpeed_LostFocus() { ValidateBox(kHeadSpeed); }
    void txtSpeedIncrement_LostFocus() { ValidateBox(kSpeedIncrement); }
    void txtRange_LostFocus() { ValidateBox(kRange); }
    void txtCor_LostFocus() { ValidateBox(kCor); }
    void txtHeadWeight_LostFocus() { ValidateBox(kHeadWeight); }
    void txtAttackAngle_LostFocus() { ValidateBox(kAttackAngle); }
    void txtBending_LostFocus() { ValidateBox(kBending); }
    void txtLoftAngle_LostFocus() { ValidateBox(kLoftAngle); }
    void txtAltitude_LostFocus() { ValidateBox(kAltitude); }
    void txtPressure_LostFocus() { ValidateBox(kPressure); }
    void txtRelativeHumidity_LostFocus() { ValidateBox(kRelativeHumidity); }
    void txtTemperature_LostFocus() { ValidateBox(kTemperature); }
    void txtWind_LostFocus() { ValidateBox(kWind); }

    // ---- Modes, club type, club list, ball options ----------------------------------------
    void optLaunch_Click();
    void optStandard_Click();
    void optManual_Click();
    void optActual_Click();
    void SelectBatchMode();
    void txtMode_Change();
    void EnableClubParams();
    void DisableClubParams();
    void optWood_Click();
    void optIron_Click();
    void txtType_Change();
    void cmbClubNo_Click();
    void BallOpt1_Click();
    void BallOpt2_Click();
    void BallOpt3_Click();
    void BallOpt4_Click();

    // ---- Resets -------------------------------------------------------------------------
    void ResetAll();
    void ResetSwingParams();
    void ResetClubParams();
    void ResetEnvironment();

    // ---- Run, data sets, results, plots ----------------------------------------------------
    void Command1_Click();
    void Command2_Click();
    void ClearResults();
    void Timer1_Timer();
    void Pause();
    void RunClubSet();
    void CheckDataSetLimit();
    int CurrentDataSetNumber() const;
    void WriteResultHeader();
    void WriteResultRow();
    void txtResult_Change();
    int32_t ScrollText(QTextEdit* TextBox, int16_t vLines);
    void LayoutPlotFrame();
    void DrawPlotAxes();
    void DrawTrajectories();
    // Whether the chart draws as Runs once drew it: every data set again at each Run, each
    // drawing operation on its own. Set per window, so that both ways can run side by side.
    void SetEachOperationAlone(bool alone);
    bool EachOperationAlone() const { return eachOperationAlone_; }
    // The chart's description for screen readers: how many data sets it shows.
    void DescribeChart(int dataSets);
    void AssignDataSetColor();
    void PreparePrintPlots();
    void DrawPrintAxes();
    void DrawPrintTrajectories();

    // ---- Menu commands ----------------------------------------------------------------
    void mnuFile_Click();
    void mnuStudies_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSResult_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuDefault_Click();
    void mnuReset_Click();
    void mnuHelp_Click();
    void mnuSkype_Click();
    void mnuStyLaunch_Click();
    void mnuStySpin_Click();
    void mnuAbout_Click();

    // Set once "Exit" has been chosen: pauses end at once and nothing further runs.
    bool ExitRequested() const { return exitRequested_; }
    frmProgress* ProgressWindow() const { return progress_; }
    // Shows the About box modally; set by the start-up.
    std::function<void()> showAbout;
    // Where "&Print" sends the report (the system's default printer unless set).
    void SetPrinterFactory(PrinterFactory* printers) { printers_ = printers; }
    frmClubParams* ClubsEditor() const { return clubsEditor_; }
    // The print preview while "Print" shows it; null otherwise.
    frmPrintView* PrintView() const { return printView_; }

    // Selects the whole text of a text box.
    static void SelectAllText(QLineEdit* box);
    // Selects the whole text of every plain text box of a window.
    static void SelectAllTextBoxes(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildControls();
    void BuildMenus();
    void WireHandlers();
    void SetTabOrder();
    LaunchControls CurrentLaunchControls() const;
    void ShowLaunchTexts(const LaunchTexts& t);
    void InsertColouredText(const std::string& text, int32_t color, int position, bool header);
    void RefillClubList(const std::vector<const char*>& entries);
    // Returns the box whose entry was rejected and that has the focus back, else null.
    QLineEdit* MoveFocusToPicture1();
    void ReturnFocusAfterMenu();
    void RunStudy(bool launchAngle);
    void SetGroupEnabled(QWidget* label, QWidget* control, bool on);
    // The image generations of the chart's picture boxes (frame, plot area).
    std::array<quint64, 2> ChartImages() const;
    void ShowFault(const std::string& text);

    Prompts& prompts_;
    FileDialogs& dialogs_;
    SettingsStore& settings_;
    std::array<QLineEdit*, kBoxCount> boxes_{};
    int validating_ = -1; // the box whose validator is showing its message
    long validatorRuns_ = 0;
    bool exitRequested_ = false;
    frmProgress* progress_ = nullptr;
    frmClubParams* clubsEditor_ = nullptr;
    frmPrintView* printView_ = nullptr;
    QLineEdit* boxAfterMenu_ = nullptr; // rejected as "File" or "Studies" opened
    std::unique_ptr<PrinterFactory> systemPrinters_;
    PrinterFactory* printers_ = nullptr;
    // The data sets that the screen chart shows, in the order they were drawn since its axes
    // were: each record's points, colour and club number as they were drawn.
    struct ShownDataSet {
        const TrajectoryPoint* points;
        size_t count;
        int32_t color;
        int16_t clubNo;
        bool operator==(const ShownDataSet&) const = default;
    };
    std::vector<ShownDataSet> chartShows_;
    // The picture boxes' image generations (frame, plot area) when chartShows_ was recorded:
    // an image replaced since (the window resized, or moved to a screen of another pixel
    // ratio, without the chart being drawn anew) shows what was drawn only copied over.
    std::array<quint64, 2> chartImages_{};
    bool eachOperationAlone_ = false;
};

} // namespace cw
