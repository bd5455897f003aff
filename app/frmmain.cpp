// Construction of the main window: its controls at their design positions, its menus, and
// the wiring of every control to its handler.
#include "app/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

#include "app/frmprogress.h"
#include "common/numtext.h"
#include "platform/buttonkeys.h"
#include "platform/designcolors.h"
#include "platform/fonts.h"
#include "platform/keypaddecimal.h"
#include "platform/picturebox.h"
#include "platform/screenfit.h"
#include "platform/selectionlook.h"
#include "platform/surface.h"
#include "printing/printerfactory.h"

namespace cw {

namespace {

// The frame, caption and menu bar around the client area, as the layout rules count them.
constexpr double kNonClientHeight = 690;
constexpr double kNonClientWidth = 120;
constexpr double kDesignClientWidth = 11115;
constexpr double kDesignClientHeight = 7875;
constexpr double kStatusBarHeight = 315;

void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

QFont SansFont(bool bold = false, double size = 8.25) {
    return DesignFont("MS Sans Serif", size, bold);
}

template <typename T> T* Make(QWidget* parent, const char* name) {
    T* w = new T(parent);
    w->setObjectName(name);
    w->setFont(SansFont());
    return w;
}

// A control with a caption or text (label, text box, option button) at its design place.
template <typename T>
T* MakeText(QWidget* parent, const char* name, const char* text, double l, double t, double w,
            double h) {
    T* c = Make<T>(parent, name);
    c->setText(text);
    Place(c, l, t, w, h);
    return c;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, double l, double t,
                  double w, double h) {
    auto* lbl = MakeText<QLabel>(parent, name, caption, l, t, w, h);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return lbl;
}

constexpr auto MakeBox = MakeText<QLineEdit>;
constexpr auto MakeOption = MakeText<QRadioButton>;

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, bool bold, double l,
                     double t, double w, double h) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(name);
    f->setTitle(caption);
    // The caption is bold; the controls inside keep their own font.
    f->setFont(SansFont(bold));
    f->setFlat(false);
    Place(f, l, t, w, h);
    return f;
}

} // namespace

frmMain::frmMain(Prompts& prompts, FileDialogs& dialogs, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), dialogs_(dialogs), settings_(settings) {
    setObjectName("frmMain");
    setWindowTitle(kAppTitle);
    BuildControls();
    BuildMenus();
    WireHandlers();
    SetTabOrder();
    MakeOptionGroupsOneTabStop(this);
    PressButtonsOnEnter(this);
    ShowSelectionOnlyWithFocus(this);
    for (QLineEdit* box : boxes_) {
        KeypadTypesDecimalPoint(box);
    }
    resize(TwipsToPixels(kDesignClientWidth),
           TwipsToPixels(kDesignClientHeight) + menuBar()->sizeHint().height());
    FitToScreenWhenShown(this);
}

frmMain::~frmMain() = default;

double frmMain::FormWidthTwips() const {
    return PixelsToTwips(client->width()) + kNonClientWidth;
}

double frmMain::FormHeightTwips() const {
    return PixelsToTwips(client->height()) + kNonClientHeight;
}

void frmMain::BuildControls() {
    client = new QWidget(this);
    client->setObjectName("client");
    client->setFont(DesignFont("Courier New", 8.25));
    setCentralWidget(client);
    QWidget* c = client;
    // Frames draw their caption on their border line, as the design shows them.
    client->setStyleSheet(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }");

    // Title strip: two copies of the title, the lower one offset to give a shadow.
    Frame3 = MakeFrame(c, "Frame3", "", false, 90, 60, 4455, 375);
    // The blue title and its shadow in the highlighted-text colour stand on the button face
    // of the design, whatever the desktop's colours: under a dark scheme they stay readable.
    // The frame is styled by the window's style sheet, which paints its background, so the
    // colour goes there too.
    Frame3->setStyleSheet(
        QStringLiteral(
            "QGroupBox#Frame3 { border: none; border-radius: 0; margin: 0; background-color: %1; }")
            .arg(DesignSystemColor(kSysButtonFace).name()));
    UseDesignPalette(Frame3);
    Label1 = MakeLabel(Frame3, "Label1", kAppTitle, 15, 30, 2475, 360);
    Label1->setFont(SansFont(true, 13.5));
    {
        QPalette p = Label1->palette();
        p.setColor(QPalette::WindowText, DesignSystemColor(kSysHighlightText));
        Label1->setPalette(p);
    }
    Label5 = MakeLabel(Frame3, "Label5", kAppTitle, 0, 0, 2475, 360);
    Label5->setFont(SansFont(true, 13.5));
    {
        QPalette p = Label5->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
        Label5->setPalette(p);
    }

    // Mode.
    Frame1 = MakeFrame(c, "Frame1", "Mode", true, 120, 480, 1275, 1455);
    optActual = MakeOption(Frame1, "optActual", "Actual", 135, 225, 1035, 255);
    optManual = MakeOption(Frame1, "optManual", "Manual", 135, 530, 915, 255);
    optLaunch = MakeOption(Frame1, "optLaunch", "Launch", 135, 835, 915, 255);
    optStandard = MakeOption(Frame1, "optStandard", "Default", 135, 1140, 975, 255);
    txtMode = MakeBox(Frame1, "txtMode", "", 960, 840, 195, 255);
    txtMode->setVisible(false);
    txtMode->setEnabled(false);
    optManual->setChecked(true);

    // Club type.
    Frame4 = MakeFrame(c, "Frame4", "Club Type", false, 120, 2040, 1275, 855);
    optWood = MakeOption(Frame4, "optWood", "Wood", 120, 225, 795, 255);
    optIron = MakeOption(Frame4, "optIron", "Iron", 120, 540, 615, 255);
    txtType = MakeBox(Frame4, "txtType", "0", 900, 480, 195, 195);
    txtType->setVisible(false);
    txtType->setEnabled(false);
    optWood->setChecked(true);

    // Swing parameters. The labels end where their boxes begin.
    Frame2 = MakeFrame(c, "Frame2", "Swing Param.", true, 1500, 480, 2535, 2415);
    Label3 = MakeLabel(Frame2, "Label3", "Launch Angle(Deg.)", 120, 300, 1425, 195);
    txtLaunchAngle = MakeBox(Frame2, "txtLaunchAngle", "9.5", 1620, 240, 735, 315);
    Label2 = MakeLabel(Frame2, "Label2", "Ball Spin(rpm)", 600, 720, 960, 195);
    txtBallSpin = MakeBox(Frame2, "txtBallSpin", "3200", 1620, 675, 735, 315);
    Label7 = MakeLabel(Frame2, "Label7", "Launch Speed(mph)", 120, 1170, 1440, 195);
    txtLaunchSpeed = MakeBox(Frame2, "txtLaunchSpeed", "144", 1620, 1110, 735, 315);
    Label9 = MakeLabel(Frame2, "Label9", "Head Speed(mph)", 270, 1620, 1290, 195);
    txtHeadSpeed = MakeBox(Frame2, "txtHeadSpeed", "", 1620, 1545, 735, 315);
    Label10 = MakeLabel(Frame2, "Label10", "Speed Increment", 360, 1755, 1215, 195);
    Label10->setVisible(false);
    txtSpeedIncrement = MakeBox(Frame2, "txtSpeedIncrement", "1", 1620, 1680, 735, 315);
    txtSpeedIncrement->setVisible(false);
    Label8 = MakeLabel(Frame2, "Label8", "Club No.", 960, 2070, 615, 195);
    cmbClubNo = Make<QComboBox>(Frame2, "cmbClubNo");
    cmbClubNo->setEditable(false);
    Place(cmbClubNo, 1620, 1980, 735, 315);
    cmbClubNo->blockSignals(true);
    for (const char* e : {"1", "2", "3", "4", "5", "7", "9"}) {
        cmbClubNo->addItem(e);
    }
    cmbClubNo->setCurrentIndex(-1);
    cmbClubNo->blockSignals(false);
    chkBatch = Make<QCheckBox>(Frame2, "chkBatch");
    chkBatch->setText("Fill-in");
    Place(chkBatch, 120, 2100, 795, 195);
    chkBatch->setVisible(false);
    chkBatch->setEnabled(false);
    for (QLabel* l : {Label3, Label2, Label7, Label9, Label10, Label8}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    // Club parameters.
    Frame5 = MakeFrame(c, "Frame5", "Club Parameter", true, 120, 2940, 3915, 915);
    Label12 = MakeLabel(Frame5, "Label12", "Head(gm)", 135, 240, 690, 195);
    txtHeadWeight = MakeBox(Frame5, "txtHeadWeight", "225", 90, 480, 675, 315);
    Label14 = MakeLabel(Frame5, "Label14", "Loft Ang.", 945, 240, 645, 195);
    txtLoftAngle = MakeBox(Frame5, "txtLoftAngle", "16", 907, 480, 675, 315);
    Label6 = MakeLabel(Frame5, "Label6", "COR", 1755, 240, 345, 195);
    txtCor = MakeBox(Frame5, "txtCor", "0.80", 1724, 480, 420, 315);
    Label20 = MakeLabel(Frame5, "Label20", "Bend Ang.", 2295, 240, 750, 195);
    txtBending = MakeBox(Frame5, "txtBending", "0", 2286, 480, 675, 315);
    Label13 = MakeLabel(Frame5, "Label13", "Att. Ang.", 3150, 240, 615, 195);
    txtAttackAngle = MakeBox(Frame5, "txtAttackAngle", "0", 3105, 480, 675, 315);

    // Ball options.
    Frame6 = MakeFrame(c, "Frame6", "Golf Ball Properties ", true, 4140, 2940, 2835, 915);
    BallOpt1 = MakeOption(Frame6, "BallOpt1", "Soft ball", 180, 240, 1095, 255);
    BallOpt3 = MakeOption(Frame6, "BallOpt3", "Larger MOI", 1620, 240, 1095, 315);
    BallOpt2 = MakeOption(Frame6, "BallOpt2", "Different dimple", 180, 540, 1695, 315);
    BallOpt4 = MakeOption(Frame6, "BallOpt4", "Default", 1620, 540, 915, 315);
    BallOpt4->setChecked(true);

    // Environment.
    Frame7 = MakeFrame(c, "Frame7", "Environment", true, 7080, 2940, 3975, 915);
    Label15 = MakeLabel(Frame7, "Label15", "RH", 240, 240, 240, 195);
    txtRelativeHumidity = MakeBox(Frame7, "txtRelativeHumidity", "50", 180, 480, 435, 315);
    Label16 = MakeLabel(Frame7, "Label16", "Temp.(F)", 780, 240, 630, 195);
    txtTemperature = MakeBox(Frame7, "txtTemperature", "70", 840, 480, 435, 315);
    Label17 = MakeLabel(Frame7, "Label17", "Baro(hg)", 1560, 240, 600, 195);
    txtPressure = MakeBox(Frame7, "txtPressure", "29.92", 1500, 480, 615, 315);
    Label18 = MakeLabel(Frame7, "Label18", "Wind(mph)", 2280, 240, 765, 195);
    txtWind = MakeBox(Frame7, "txtWind", "0", 2340, 480, 615, 315);
    Label19 = MakeLabel(Frame7, "Label19", "Alti.(feet)", 3180, 240, 615, 195);
    txtAltitude = MakeBox(Frame7, "txtAltitude", "0", 3180, 480, 615, 315);

    // Directly on the window.
    Command1 = Make<QPushButton>(c, "Command1");
    Command1->setText("&Run");
    Command1->setFont(SansFont(true));
    Place(Command1, 4140, 600, 735, 435);
    Command2 = Make<QPushButton>(c, "Command2");
    Command2->setText("&Clear");
    Command2->setFont(SansFont(true));
    Place(Command2, 4140, 1080, 735, 375);
    Label4 = MakeLabel(c, "Label4", "Data Sets", 4140, 1560, 795, 255);
    txtRun = MakeBox(c, "txtRun", "0", 4260, 1800, 435, 225);
    txtRun->setEnabled(false);
    Label11 = MakeLabel(c, "Label11", "Scale (Yard)", 4200, 2100, 600, 435);
    Label11->setWordWrap(true);
    txtRange = MakeBox(c, "txtRange", "300", 4260, 2520, 495, 315);

    auto makeResultBox = [&](const char* name) {
        auto* box = new QTextEdit(c);
        box->setObjectName(name);
        box->setFont(DesignFont("Courier New", 8.25));
        box->setLineWrapMode(QTextEdit::NoWrap);
        box->setAcceptRichText(false);
        box->setTabChangesFocus(true);
        // Black header and coloured rows on the window background of the design (white),
        // also under a dark desktop; the selection keeps the desktop's look.
        UseDesignPalette(box);
        return box;
    };
    txtResult = makeResultBox("txtResult");
    Place(txtResult, 4995, 540, 6015, 2355);
    txtResult->setAccessibleName("Results");
    txtResult2 = makeResultBox("txtResult2");
    Place(txtResult2, 2025, 4590, 6015, 2355);
    txtResult2->setVisible(false);

    // The chart and its hidden print copies.
    Picture1 = new PictureBox(c, Rgb(0, 0, 0), Rgb(255, 255, 255));
    Picture1->setObjectName("Picture1");
    Picture1->Surface().SetFont(SansFont());
    Picture1->SetTwipsGeometry(120, 3960, 11040, 3555);
    // The chart takes the focus: screen readers name it and say how many curves it shows.
    Picture1->setAccessibleName("Trajectories");
    DescribeChart(0);
    Picture2 = new PictureBox(Picture1, Rgb(0, 0, 0), Rgb(255, 255, 255));
    Picture2->setObjectName("Picture2");
    // The plot area inside the chart is a tab stop of its own.
    Picture2->setAccessibleName("Trajectory plot");
    Picture3 = new PictureBox(c, Rgb(255, 255, 255), Rgb(0, 0, 0));
    Picture3->setObjectName("Picture3");
    Picture3->SetFollowsScreen(false);
    Picture3->Surface().SetFont(SansFont());
    Picture3->SetTwipsGeometry(8700, 6120, 1635, 1275);
    Picture3->setVisible(false);
    // The system's window background and window text: white paper, black ink.
    Picture4 =
        new PictureBox(Picture3, SystemColorValue(kSysWindow), SystemColorValue(kSysWindowText));
    Picture4->setObjectName("Picture4");
    Picture4->SetFollowsScreen(false);
    Picture4->SetTwipsGeometry(480, 1380, 735, 675);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);

    // The status bar is part of the client area; no code writes into it.
    StatusBar1 = new QStatusBar(c);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);

    // The free fonts run a little wider than the design's: a caption that does not fit its
    // label grows away from the box it names, so that no caption is cut.
    for (QLabel* l : c->findChildren<QLabel*>()) {
        int need = l->fontMetrics().horizontalAdvance(l->text()) + 2;
        if (l->wordWrap() || need <= l->width()) {
            continue;
        }
        int grow = need - l->width();
        if (l->alignment() & Qt::AlignRight) {
            l->setGeometry(l->x() - grow, l->y(), need, l->height());
        } else {
            l->setGeometry(l->x() - grow / 2, l->y(), need, l->height());
        }
    }

    for (QAbstractButton* b : c->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(b)) {
            continue;
        }
        int need = b->sizeHint().width();
        if (need > b->width()) {
            b->resize(need, b->height());
        }
    }

    // The free font draws "Different dimple" wider than at design, into the circle of
    // "Default" beside it: the left column of the ball options moves out to the frames' usual
    // margin, and the right column right by what is still missing.
    if (BallOpt2->x() + BallOpt2->sizeHint().width() > BallOpt4->x()) {
        const int left = TwipsToPixels(120);
        const int right = std::max(BallOpt4->x(), left + BallOpt2->sizeHint().width());
        for (QRadioButton* b : {BallOpt1, BallOpt2}) {
            b->move(left, b->y());
        }
        for (QRadioButton* b : {BallOpt3, BallOpt4}) {
            b->move(right, b->y());
        }
        BallOpt2->resize(right - left, BallOpt2->height());
    }

    // Screen readers name each box after the caption beside it; without the pairing every box
    // inside a frame would be named by the frame's title. No caption has an access key, so the
    // pairing adds no shortcut and changes nothing that is shown or typed.
    const std::pair<QLabel*, QWidget*> captions[] = {{Label3, txtLaunchAngle},
                                                     {Label2, txtBallSpin},
                                                     {Label7, txtLaunchSpeed},
                                                     {Label9, txtHeadSpeed},
                                                     {Label10, txtSpeedIncrement},
                                                     {Label8, cmbClubNo},
                                                     {Label12, txtHeadWeight},
                                                     {Label14, txtLoftAngle},
                                                     {Label6, txtCor},
                                                     {Label20, txtBending},
                                                     {Label13, txtAttackAngle},
                                                     {Label15, txtRelativeHumidity},
                                                     {Label16, txtTemperature},
                                                     {Label17, txtPressure},
                                                     {Label18, txtWind},
                                                     {Label19, txtAltitude},
                                                     {Label4, txtRun},
                                                     {Label11, txtRange}};
    for (const auto& [label, box] : captions) {
        label->setBuddy(box);
    }

    boxes_ = {txtLaunchAngle, txtBallSpin, txtLaunchSpeed, txtHeadSpeed,        txtSpeedIncrement,
              txtRange,       txtCor,      txtHeadWeight,  txtAttackAngle,      txtBending,
              txtLoftAngle,   txtAltitude, txtPressure,    txtRelativeHumidity, txtTemperature,
              txtWind};
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(SansFont());
    mnuFile = bar->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuOpen = mnuFile->addAction("&Open Param.");
    mnuOpen->setObjectName("mnuOpen");
    mnuSave = mnuFile->addAction("&Save Param.");
    mnuSave->setObjectName("mnuSave");
    mnuSResult = mnuFile->addAction("Save &Result");
    mnuSResult->setObjectName("mnuSResult");
    mnuPrint = mnuFile->addAction("&Print");
    mnuPrint->setObjectName("mnuPrint");
    mnuExit = mnuFile->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    mnuDefault = bar->addAction("&DefaultClub");
    mnuDefault->setObjectName("mnuDefault");
    mnuStudies = bar->addMenu("&Studies");
    mnuStudies->setObjectName("mnuStudies");
    mnuStyLaunch = mnuStudies->addAction("Launch &Angle");
    mnuStyLaunch->setObjectName("mnuStyLaunch");
    mnuStySpin = mnuStudies->addAction("Spin &Rate");
    mnuStySpin->setObjectName("mnuStySpin");
    mnuReset = bar->addAction("&Reset");
    mnuReset->setObjectName("mnuReset");
    Help = bar->addMenu("&Help");
    Help->setObjectName("Help");
    mnuHelp = Help->addAction("&Help");
    mnuHelp->setObjectName("mnuHelp");
    mnuSkype = Help->addAction("&Skype");
    mnuSkype->setObjectName("mnuSkype");
    mnuAbout = Help->addAction("&About");
    mnuAbout->setObjectName("mnuAbout");
}

void frmMain::WireHandlers() {
    // Option buttons: the click handler runs once the button is selected.
    auto onSelect = [this](QRadioButton* b, void (frmMain::*handler)()) {
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) {
                (this->*handler)();
            }
        });
    };
    onSelect(optLaunch, &frmMain::optLaunch_Click);
    onSelect(optStandard, &frmMain::optStandard_Click);
    onSelect(optManual, &frmMain::optManual_Click);
    onSelect(optActual, &frmMain::optActual_Click);
    onSelect(optWood, &frmMain::optWood_Click);
    onSelect(optIron, &frmMain::optIron_Click);
    onSelect(BallOpt1, &frmMain::BallOpt1_Click);
    onSelect(BallOpt2, &frmMain::BallOpt2_Click);
    onSelect(BallOpt3, &frmMain::BallOpt3_Click);
    onSelect(BallOpt4, &frmMain::BallOpt4_Click);

    // Hidden digit boxes: their change handlers run inside the write that changes them.
    connect(txtMode, &QLineEdit::textChanged, this, [this] { txtMode_Change(); });
    connect(txtType, &QLineEdit::textChanged, this, [this] { txtType_Change(); });
    connect(txtResult, &QTextEdit::textChanged, this, [this] { txtResult_Change(); });
    connect(cmbClubNo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            cmbClubNo_Click();
        }
    });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // On a screen of another pixel ratio the chart is drawn again at the new resolution, as
    // after a change of the window's size.
    connect(Picture1, &PictureBox::RatioChanged, this, [this] { Form_Resize(); });

    // Lost focus and Enter of the sixteen validated boxes.
    for (QLineEdit* box : boxes_) {
        box->installEventFilter(this);
    }
    // Alt+R belongs to both "&Run" and the menu's "&Reset"; it always presses Run.
    Command1->installEventFilter(this);
    menuBar()->installEventFilter(this);

    connect(mnuFile, &QMenu::aboutToShow, this, [this] { mnuFile_Click(); });
    connect(mnuStudies, &QMenu::aboutToShow, this, [this] { mnuStudies_Click(); });
    connect(mnuFile, &QMenu::aboutToHide, this, [this] { ReturnFocusAfterMenu(); });
    connect(mnuStudies, &QMenu::aboutToHide, this, [this] { ReturnFocusAfterMenu(); });
    connect(mnuOpen, &QAction::triggered, this, [this] { mnuOpen_Click(); });
    connect(mnuSave, &QAction::triggered, this, [this] { mnuSave_Click(); });
    connect(mnuSResult, &QAction::triggered, this, [this] { mnuSResult_Click(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(mnuDefault, &QAction::triggered, this, [this] { mnuDefault_Click(); });
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(mnuSkype, &QAction::triggered, this, [this] { mnuSkype_Click(); });
    connect(mnuStyLaunch, &QAction::triggered, this, [this] { mnuStyLaunch_Click(); });
    connect(mnuStySpin, &QAction::triggered, this, [this] { mnuStySpin_Click(); });
    connect(mnuReset, &QAction::triggered, this, [this] { mnuReset_Click(); });
    connect(mnuAbout, &QAction::triggered, this, [this] { mnuAbout_Click(); });
}

void frmMain::SetTabOrder() {
    // The design's tab order; hidden and disabled controls are passed over by Qt, and each
    // group of option buttons is one stop, at its selected button.
    QWidget* order[] = {optActual,         optManual,   optLaunch,
                        optStandard,       optWood,     optIron,
                        txtLaunchAngle,    txtBallSpin, txtLaunchSpeed,
                        txtHeadSpeed,      cmbClubNo,   txtHeadWeight,
                        txtLoftAngle,      txtCor,      txtBending,
                        txtAttackAngle,    BallOpt1,    BallOpt3,
                        BallOpt2,          BallOpt4,    txtRelativeHumidity,
                        txtTemperature,    txtPressure, txtWind,
                        txtAltitude,       Command1,    Command2,
                        txtRange,          txtResult,   Picture1,
                        txtSpeedIncrement, txtMode,     Picture3,
                        Picture4,          Picture2,    txtRun,
                        chkBatch,          txtType,     txtResult2};
    for (size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut && (watched == Command1 || watched == menuBar()) &&
        static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::ALT | Qt::Key_R)) {
        // Qt hands a shared access key to its owners in turn; whichever gets it, Run is
        // pressed (the menu's "Reset" stays reachable through the menu bar).
        if (Command1->isEnabled() && Command1->isVisible()) {
            Command1->setFocus(Qt::ShortcutFocusReason);
            Command1->click();
        }
        return true;
    }
    for (int i = 0; i < kBoxCount; ++i) {
        if (watched != boxes_[i]) {
            continue;
        }
        if (event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or a menu opening is not the user leaving the box, and a
            // validator never runs again inside its own message box.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                validating_ != i && !exitRequested_) {
                // The box finishes losing the focus first (a line edit drops its selection
                // and its caret then), so that the selection and the focus the validator
                // sets are the ones that stay.
                watched->event(event);
                ValidateBox(static_cast<Box>(i));
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease &&
                   !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            // A key held down validates once, when it is really let go.
            auto* ke = static_cast<QKeyEvent*>(event);
            int16_t code = 0;
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                code = 13;
            } else if (ke->key() < 0x10000) {
                code = static_cast<int16_t>(ke->key() & 0x7FFF);
            }
            int16_t shift = static_cast<int16_t>(((ke->modifiers() & Qt::ShiftModifier) ? 1 : 0) |
                                                 ((ke->modifiers() & Qt::ControlModifier) ? 2 : 0) |
                                                 ((ke->modifiers() & Qt::AltModifier) ? 4 : 0));
            KeyUpBox(static_cast<Box>(i), code, shift);
        }
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The status bar stays docked at the bottom of the client area.
    StatusBar1->setGeometry(0, client->height() - TwipsToPixels(kStatusBarHeight), client->width(),
                            TwipsToPixels(kStatusBarHeight));
    if (blFormLoaded) {
        Form_Resize();
    }
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && blFormLoaded && !isMinimized()) {
        Form_Resize();
    }
}

void frmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (blFormLoaded) {
        Form_Resize();
    }
}

void frmMain::closeEvent(QCloseEvent* e) {
    // A study waiting in its pause must not go on once the window is gone.
    exitRequested_ = true;
    if (progress_) {
        progress_->close();
    }
    QMainWindow::closeEvent(e);
}

void frmMain::SelectAllText(QLineEdit* box) {
    box->setSelection(0, static_cast<int>(box->text().size()));
}

void frmMain::SelectAllTextBoxes(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        // Only plain text boxes; the editors inside other controls (the club list) are not.
        if (qobject_cast<QComboBox*>(box->parentWidget())) {
            continue;
        }
        SelectAllText(box);
    }
}

} // namespace cw
