// The menu commands of the main window: parameter files, studies, reset, exit and About.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include "app/frmmain.h"
#include "app/frmprogress.h"
#include "app/paramfile.h"
#include "clubeditor/frmclubparams.h"
#include "common/numtext.h"
#include "flight/air.h"
#include "flight/clubset.h"
#include "platform/filedialogs.h"
#include "platform/helpviewer.h"
#include "platform/links.h"
#include "platform/picturebox.h"
#include "platform/prompts.h"
#include "platform/safefile.h"
#include "platform/settingsstore.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"

namespace cw {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A failure of the open command after the file was chosen.
struct FileMismatch {};
struct FileNotFound {};

} // namespace

QLineEdit* frmMain::MoveFocusToPicture1() {
    // The box being edited loses the focus to the chart, so that its validator runs before
    // the command goes on.
    QWidget* had = focusWidget();
    long before = validatorRuns_;
    Picture1->setFocus(Qt::OtherFocusReason);
    if (validatorRuns_ == before) {
        for (int i = 0; i < kBoxCount; ++i) {
            if (boxes_[i] == had && validating_ != i) {
                ValidateBox(static_cast<Box>(i));
            }
        }
    }
    // A rejected entry gives the box the focus back.
    for (QLineEdit* box : boxes_) {
        if (box == had && focusWidget() == box) {
            return box;
        }
    }
    return nullptr;
}

void frmMain::mnuFile_Click() {
    boxAfterMenu_ = MoveFocusToPicture1();
}
void frmMain::mnuStudies_Click() {
    boxAfterMenu_ = MoveFocusToPicture1();
}

void frmMain::ReturnFocusAfterMenu() {
    QPointer<QLineEdit> box = boxAfterMenu_;
    boxAfterMenu_ = nullptr;
    if (!box) {
        return;
    }
    // The message of the rejected entry came up while the menu opened; once the menu has
    // closed, the window may be left without the activation. The box gets it back, selected,
    // as it would have without the menu. A window the chosen command opened keeps it.
    QTimer::singleShot(0, this, [this, box] {
        if (!box || !box->isEnabled() || !box->isVisible() || exitRequested_) {
            return;
        }
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
            activateWindow();
        }
        box->setFocus(Qt::OtherFocusReason);
        SelectAllText(box);
    });
}

void frmMain::mnuExit_Click() {
    // Ends the program at once: every pause stops waiting and nothing further runs.
    exitRequested_ = true;
    Timer1->stop();
    if (progress_) {
        progress_->hide();
    }
    QCoreApplication::exit(0);
}

void frmMain::mnuDefault_Click() {
    MoveFocusToPicture1();
    if (!clubsEditor_) {
        clubsEditor_ = new frmClubParams(prompts_, dialogs_, settings_, this, this);
    }
    clubsEditor_->ShowModal();
}

void frmMain::mnuPrint_Click() {
    PreparePrintPlots();
    if (!printers_) {
        systemPrinters_ = std::make_unique<SystemPrinterFactory>();
        printers_ = systemPrinters_.get();
    }
    // Every opening is a new window: maximized, an empty title, a blank page and no chart
    // of an earlier opening.
    QPointer<frmPrintView> view = new frmPrintView(prompts_, *printers_, this);
    printView_ = view;
    // The report prints the table's plain text with CR LF line ends.
    view->SetSources(Picture3->Image(), Picture4->Image(),
                     txtResult->toPlainText().replace('\n', "\r\n"));
    view->exec();
    printView_ = nullptr;
    delete view;
}

void frmMain::mnuHelp_Click() {
    MoveFocusToPicture1();
    ShowHelpFile(this, HelpFilePath());
}

void frmMain::mnuSkype_Click() {
    // A support call through whatever handles "callto:" links on this desktop.
    OpenLinkOrReport("callto:carrywise.support", prompts_);
}

void frmMain::mnuReset_Click() {
    if (prompts_.Show("Do you want to replace the current Swing, Club, and Environment "
                      "parameters?",
                      PromptButtons::YesNo) == PromptAnswer::Yes) {
        ResetSwingParams();
        ResetClubParams();
        ResetEnvironment();
    }
}

void frmMain::mnuAbout_Click() {
    if (showAbout) {
        showAbout();
    }
}

// ---- Studies --------------------------------------------------------------------------------

void frmMain::mnuStyLaunch_Click() {
    RunStudy(true);
}
void frmMain::mnuStySpin_Click() {
    RunStudy(false);
}

void frmMain::RunStudy(bool launchAngle) {
    QLineEdit* box = launchAngle ? txtLaunchAngle : txtBallSpin;
    float ShotVariables::*var = launchAngle ? &ShotVariables::LaunchAngle : &ShotVariables::RPM;
    const int first = launchAngle ? 2 : 0;
    const int last = launchAngle ? 55 : 22000;
    const int step = launchAngle ? 1 : 100;

    // Hides the progress window and reports why the study stopped.
    auto endWithFault = [this](const std::string& description) {
        if (progress_) {
            progress_->hide();
        }
        ShowFault(description);
    };

    optLaunch->setChecked(true);
    txtMode->setText("0");
    // The air and launch computations raise on inputs they cannot compute (a parameter file
    // is not range-checked); such a fault ends the study with its description, nothing run.
    try {
        ShowLaunchTexts(ComputeLaunchConditions(vars, CurrentLaunchControls(), GlobalClubSet()));
        double best = 0;
        Timer1->setInterval(launchAngle ? 20 : 10);
        if (!progress_) {
            progress_ = new frmProgress(this);
        }
        progress_->ProgressBar1->setValue(0);
        // Shown over the middle of the main window.
        progress_->move(geometry().center() - progress_->rect().center());
        progress_->show();

        for (int value = first; value <= last; value += step) {
            if (progress_) {
                QProgressBar* bar = progress_->ProgressBar1;
                bar->setValue(bar->maximum() > bar->value() ? bar->value() + 1 : 0);
            }
            box->setText(QString::number(value));
            vars.*var = static_cast<float>(Val(box->text().toStdString()));
            ComputeAirProperties(vars);
            ShowLaunchTexts(
                ComputeLaunchConditions(vars, CurrentLaunchControls(), GlobalClubSet()));
            double carry = ComputeCarry(vars);
            if (best > carry) {
                break;
            }
            best = carry;
            Pause();
            if (exitRequested_) {
                return;
            }
        }
    } catch (const NumericFault& f) {
        endWithFault(f.description);
        return;
    } catch (const std::exception& e) {
        endWithFault(e.what());
        return;
    }
    box->setText(Q(NumText(Val(box->text().toStdString()) - step)));
    vars.*var = static_cast<float>(Val(box->text().toStdString()));
    if (progress_) {
        progress_->hide();
    }
    Command1_Click();
}

// ---- Parameter files ------------------------------------------------------------------------

void frmMain::mnuSave_Click() {
    try {
        RunFileDialog(dialogs_, settings_, FileDialogKind::Save, "Save All Parameters To File",
                      "Parameters File(*.opt)|*.opt", [this](const QString& name) {
                          if (!HasExtension(name, "opt")) {
                              prompts_.Show("The file type is not support!", PromptButtons::Ok);
                              return;
                          }
                          ParamFileRecord r;
                          r.LaunchAngle = vars.LaunchAngle;
                          r.RPM = vars.RPM;
                          r.LaunchSpeed = vars.LaunchSpeed;
                          r.HeadSpeed = vars.HeadSpeed;
                          r.ClubNo = vars.ClubNo;
                          r.SpeedIncrement = vars.SpeedIncrement;
                          r.ClubType = RoundToInt16(Val(txtType->text().toStdString()));
                          r.COR = vars.COR;
                          r.HeadWeight = vars.HeadWeight;
                          r.AttackAngle = vars.AttackAngle;
                          r.Bending = vars.Bending;
                          r.LoftAngle = vars.LoftAngle;
                          r.BallOption = 0;
                          QRadioButton* balls[] = {BallOpt1, BallOpt2, BallOpt3, BallOpt4};
                          for (int i = 0; i < 4; ++i) {
                              if (balls[i]->isChecked()) {
                                  r.BallOption = static_cast<int16_t>(i + 1);
                              }
                          }
                          r.WindSpeed = vars.windSpeed.AsSingle();
                          r.Temperature = vars.Temperature;
                          r.BaroPressure = vars.BaroPressure;
                          r.RH = vars.RH;
                          r.h = vars.h;
                          auto bytes = EncodeParamFile(r);
                          // Written over the start of the file; a longer file keeps its further
                          // bytes.
                          WriteOverFileStart(name,
                                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<qsizetype>(bytes.size())));
                      });
    } catch (const std::exception& e) {
        ShowFault(e.what());
    }
}

void frmMain::mnuOpen_Click() {
    try {
        RunFileDialog(dialogs_, settings_, FileDialogKind::Open, "Open Parameters File",
                      "Parameter File(*.opt)|*.opt", [this](const QString& name) {
                          if (!HasExtension(name, "opt")) {
                              prompts_.Show("The file type is not correct!", PromptButtons::Ok);
                              return;
                          }
                          QFileInfo info(name);
                          if (!info.exists() || !info.isFile()) {
                              throw FileNotFound{};
                          }
                          QFile f(name);
                          if (!f.open(QIODevice::ReadOnly)) {
                              throw FileMismatch{};
                          }
                          QByteArray data = f.read(static_cast<qint64>(kParamFileSize));
                          if (f.error() != QFileDevice::NoError) {
                              throw FileMismatch{};
                          }
                          f.close();
                          ParamFileRecord r = DecodeParamFile(std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(data.constData()),
                              static_cast<size_t>(data.size())));
                          if (prompts_.Show("Do you want to replace the Club data, and Environment "
                                            "parameters?",
                                            PromptButtons::YesNo) != PromptAnswer::Yes) {
                              return;
                          }
                          // A club the list of the file's club type does not offer would leave the
                          // boxes showing other values than the variables: refuse the file whole.
                          if (!IsOfferedClub(r.ClubType != 0, r.ClubNo)) {
                              throw FileMismatch{};
                          }
                          // Nor is a value that is no number (NaN, infinity) taken: no box can
                          // show it and no flight can be computed from it.
                          if (!HasOnlyFiniteValues(r)) {
                              throw FileMismatch{};
                          }
                          vars.LaunchAngle = r.LaunchAngle;
                          vars.RPM = r.RPM;
                          vars.LaunchSpeed = r.LaunchSpeed;
                          vars.HeadSpeed = r.HeadSpeed;
                          vars.ClubNo = r.ClubNo;
                          vars.SpeedIncrement = r.SpeedIncrement;
                          vars.COR = r.COR;
                          vars.HeadWeight = r.HeadWeight;
                          vars.AttackAngle = r.AttackAngle;
                          vars.Bending = r.Bending;
                          vars.LoftAngle = r.LoftAngle;
                          txtType->setText(QString::number(r.ClubType));
                          int index = cmbClubNo->findText(QString::number(r.ClubNo));
                          if (index < 0) {
                              throw FileMismatch{};
                          }
                          if (cmbClubNo->currentIndex() == index) {
                              // Choosing the entry already chosen runs its click handler too, so
                              // that Default mode always ends with the club set's values for the
                              // file's club.
                              cmbClubNo_Click();
                          } else {
                              cmbClubNo->setCurrentIndex(index);
                          }
                          vars.ClubNo = RoundToInt16(Val(cmbClubNo->currentText().toStdString()));
                          if (vars.Temperature != r.Temperature ||
                              vars.BaroPressure != r.BaroPressure || vars.RH != r.RH ||
                              vars.h != r.h || vars.windSpeed.Value() != r.WindSpeed) {
                              vars.Temperature = r.Temperature;
                              vars.BaroPressure = r.BaroPressure;
                              vars.RH = r.RH;
                              vars.h = r.h;
                              vars.windSpeed = WindSpeed::FromSingle(r.WindSpeed);
                              txtWind->setText(Q(NumText(r.WindSpeed)));
                              txtTemperature->setText(Q(NumText(vars.Temperature)));
                              txtPressure->setText(Q(NumText(vars.BaroPressure)));
                              txtRelativeHumidity->setText(Q(NumText(vars.RH)));
                              txtAltitude->setText(Q(NumText(vars.h)));
                          }
                          if (r.BallOption >= 1 && r.BallOption <= 4) {
                              static const float kSlope[] = {0.5f, 0, -0.5f, 0};
                              static const float kCD[] = {0, -0.1f, 0, 0};
                              vars.Slope1 = kSlope[r.BallOption - 1];
                              vars.CD1 = kCD[r.BallOption - 1];
                              QRadioButton* balls[] = {BallOpt1, BallOpt2, BallOpt3, BallOpt4};
                              balls[r.BallOption - 1]->setChecked(true);
                          }
                          txtLaunchAngle->setText(Q(NumText(vars.LaunchAngle)));
                          txtLaunchSpeed->setText(Q(NumText(vars.LaunchSpeed)));
                          txtBallSpin->setText(Q(NumText(vars.RPM)));
                          txtHeadSpeed->setText(Q(NumText(vars.HeadSpeed)));
                          txtSpeedIncrement->setText(Q(NumText(vars.SpeedIncrement)));
                          txtCor->setText(Q(FormatPattern(vars.COR, "0.00")));
                          txtHeadWeight->setText(Q(NumText(vars.HeadWeight)));
                          txtAttackAngle->setText(Q(NumText(vars.AttackAngle)));
                          txtBending->setText(Q(NumText(vars.Bending)));
                          txtLoftAngle->setText(Q(NumText(vars.LoftAngle)));
                      });
    } catch (const FileNotFound&) {
        prompts_.Show("File not found!", PromptButtons::Ok);
    } catch (...) {
        prompts_.Show("File mismatch!", PromptButtons::Ok);
    }
}

} // namespace cw
