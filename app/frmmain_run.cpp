// Run and Clear, the data sets, the results table and the chart of the main window.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/frmmain.h"
#include "app/plots.h"
#include "app/resulttable.h"
#include "common/numtext.h"
#include "flight/air.h"
#include "flight/clubset.h"
#include "platform/filedialogs.h"
#include "platform/picturebox.h"
#include "platform/prompts.h"
#include "platform/safefile.h"
#include "platform/settingsstore.h"

namespace cw {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

int frmMain::CurrentDataSetNumber() const {
    return static_cast<int>(RoundEven(Val(txtRun->text().toStdString())));
}

LaunchControls frmMain::CurrentLaunchControls() const {
    LaunchControls c;
    c.modeDigit = Val(txtMode->text().toStdString());
    c.iron = optIron->isChecked();
    c.actual = optActual->isChecked();
    c.launchAngleText = txtLaunchAngle->text().toStdString();
    c.fillIn = chkBatch->isChecked();
    return c;
}

void frmMain::ShowLaunchTexts(const LaunchTexts& t) {
    // None of these boxes reacts to a change of its text.
    auto show = [](QLineEdit* box, const std::optional<std::string>& text) {
        if (text) {
            box->setText(Q(*text));
        }
    };
    show(txtCor, t.txtCor);
    show(txtHeadSpeed, t.txtHeadSpeed);
    show(txtAttackAngle, t.txtAttackAngle);
    show(txtBending, t.txtBending);
    show(txtBallSpin, t.txtBallSpin);
    show(txtLaunchSpeed, t.txtLaunchSpeed);
    show(txtLaunchAngle, t.txtLaunchAngle);
    show(txtLoftAngle, t.txtLoftAngle);
    show(txtHeadWeight, t.txtHeadWeight);
}

void frmMain::ShowFault(const std::string& text) {
    prompts_.Show(Q(text), PromptButtons::Ok);
}

// ---- Run and Clear ------------------------------------------------------------------------

void frmMain::Command1_Click() {
    double n = Val(txtRun->text().toStdString());
    if (n == 0) {
        WriteResultHeader();
    }
    if (n >= 24) {
        auto answer = prompts_.Show(
            "The data buffer is full,\nSave data to file before clearing the result window?",
            PromptButtons::YesNo);
        if (answer == PromptAnswer::Yes) {
            mnuSResult_Click();
            return;
        }
        txtRun->setText("1");
        txtResult->clear();
        WriteResultHeader();
        DrawPlotAxes();
        DataSets.assign(2, DataSetRecord{});
    } else {
        txtRun->setText(Q(NumText(n + 1)));
        DataSets.resize(static_cast<size_t>(CurrentDataSetNumber()) + 1);
    }

    // Whatever fails from here on is reported and the program goes on; the data set keeps
    // what was filled in.
    try {
        const QString mode = txtMode->text();
        if (mode == "0" || mode == "1" || mode == "2" || mode == "4") {
            ComputeAirProperties(vars);
            ShowLaunchTexts(
                ComputeLaunchConditions(vars, CurrentLaunchControls(), GlobalClubSet()));
            AssignDataSetColor();
            auto fault = ComputeTrajectory(
                vars, DataSets.at(static_cast<size_t>(CurrentDataSetNumber())),
                RoundToInt16(Val(mode.toStdString())), optWood->isChecked() ? -1 : 0);
            if (fault) {
                ShowFault(*fault);
            }
            DrawTrajectories();
            WriteResultRow();
        } else if (mode == "3") {
            ClearResults();
            ComputeAirProperties(vars);
            RunClubSet();
        }
    } catch (const NumericFault& f) {
        ShowFault(f.description);
    } catch (const std::exception& e) {
        ShowFault(e.what());
    }
}

void frmMain::Command2_Click() {
    if (prompts_.Show("This will erase all the data now, are you sure?", PromptButtons::YesNo) ==
        PromptAnswer::Yes) {
        ClearResults();
    }
}

void frmMain::ClearResults() {
    txtRun->setText("0");
    txtResult->clear();
    DataSets.assign(1, DataSetRecord{});
    DrawPlotAxes();
    WriteResultHeader();
}

void frmMain::Timer1_Timer() {
    if (TimerTicks < 10) {
        ++TimerTicks;
    } else {
        TimerTicks = 0;
    }
}

void frmMain::Pause() {
    TimerTicks = 0;
    Timer1->start();
    while (TimerTicks != 10 && !exitRequested_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    Timer1->stop();
}

void frmMain::RunClubSet() {
    txtRun->setText("0");
    DataSets.assign(1, DataSetRecord{});
    Timer1->setInterval(10);
    const bool iron = optIron->isChecked();
    const std::vector<int> clubs = iron ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                        : std::vector<int>{1, 2, 3, 4, 5, 7, 9};
    for (int club : clubs) {
        if (exitRequested_) {
            return;
        }
        int index = cmbClubNo->findText(QString::number(club));
        cmbClubNo->setCurrentIndex(index);
        vars.ClubNo = static_cast<int16_t>(club);
        ShowLaunchTexts(ComputeLaunchConditions(vars, CurrentLaunchControls(), GlobalClubSet()));
        txtRun->setText(Q(NumText(Val(txtRun->text().toStdString()) + 1)));
        DataSets.resize(static_cast<size_t>(CurrentDataSetNumber()) + 1);
        AssignDataSetColor();
        auto fault = ComputeTrajectory(
            vars, DataSets.at(static_cast<size_t>(CurrentDataSetNumber())),
            RoundToInt16(Val(txtMode->text().toStdString())), optWood->isChecked() ? -1 : 0);
        if (fault) {
            ShowFault(*fault);
        }
        DrawTrajectories();
        Pause();
        if (!chkBatch->isChecked()) {
            vars.HeadSpeed = static_cast<float>(static_cast<double>(vars.HeadSpeed) -
                                                Val(txtSpeedIncrement->text().toStdString()));
        }
        txtHeadSpeed->setText(Q(NumText(vars.HeadSpeed)));
        WriteResultRow();
    }
    TimerTicks = 0;
}

void frmMain::CheckDataSetLimit() {
    // Kept for the batch run; nothing calls it.
    int n = CurrentDataSetNumber();
    if (n <= 12) {
        DataSets.resize(static_cast<size_t>(std::max(n, 0)) + 1);
    } else {
        txtRun->setText("1");
        txtResult->clear();
        WriteResultHeader();
        DrawPlotAxes();
        DataSets.assign(2, DataSetRecord{});
    }
}

// ---- Results table ---------------------------------------------------------------------------

void frmMain::InsertColouredText(const std::string& text, int32_t color, int position,
                                 bool header) {
    // The rows go straight into the table at the insertion point, in their colour; the
    // clipboard is never touched.
    QString lines = QString::fromLatin1(text.c_str()).remove('\r');
    QTextCursor cursor(txtResult->document());
    cursor.setPosition(std::clamp(position, 0, txtResult->document()->characterCount() - 1));
    // The caret goes to the insertion point first: the table brings its caret into view when
    // it is set, and that must not undo the scroll to the end that the insertion makes. The
    // caret then moves on past the inserted text by itself.
    txtResult->setTextCursor(cursor);
    QTextCharFormat fmt;
    fmt.setForeground(ToQColor(color));
    fmt.setFont(txtResult->font());
    cursor.insertText(lines, fmt);
    // What is typed next at the caret: black after the header, white after a row.
    QTextCharFormat next;
    next.setForeground(ToQColor(header ? Rgb(0, 0, 0) : Rgb(255, 255, 255)));
    txtResult->setCurrentCharFormat(next);
}

void frmMain::WriteResultHeader() {
    txtResult->setPlainText("");
    InsertColouredText(ResultHeaderText(), Rgb(0, 0, 0), 0, true);
}

void frmMain::WriteResultRow() {
    const DataSetRecord& rec = DataSets.at(static_cast<size_t>(CurrentDataSetNumber()));
    std::string line = ResultRowText(rec, vars.ClubNo, txtRun->text().toStdString());
    int pos = GetRowInsertPos(txtResult->toPlainText(), txtResult->textCursor().selectionStart());
    InsertColouredText(line, rec.Color, pos, false);
}

void frmMain::txtResult_Change() {
    int16_t n = static_cast<int16_t>(std::min(txtResult->document()->blockCount(), 32767));
    if (n > 10) {
        ScrollText(txtResult, static_cast<int16_t>(n - 10));
    }
}

int32_t frmMain::ScrollText(QTextEdit* TextBox, int16_t vLines) {
    QWidget* had = QApplication::focusWidget();
    if (!had) {
        return 0; // nothing has the focus: nothing is scrolled
    }
    TextBox->setFocus(Qt::OtherFocusReason);
    QScrollBar* bar = TextBox->verticalScrollBar();
    // One line of the table: the height the document lays a line out at, which is a little
    // more than the font's line spacing.
    const QTextDocument* doc = TextBox->document();
    int lineHeight = static_cast<int>(
        std::lround(doc->documentLayout()->blockBoundingRect(doc->firstBlock()).height()));
    if (lineHeight <= 0) {
        lineHeight = TextBox->fontMetrics().lineSpacing();
    }
    bar->setValue(std::min(bar->maximum(), bar->value() + vLines * lineHeight));
    had->setFocus(Qt::OtherFocusReason);
    return 1;
}

void frmMain::mnuSResult_Click() {
    try {
        RunFileDialog(dialogs_, settings_, FileDialogKind::Save, "Save Result To A Text File",
                      "Text File(*.txt)|*.txt", [this](const QString& name) {
                          if (!HasExtension(name, "txt")) {
                              prompts_.Show("The file type is not support!", PromptButtons::Ok);
                              return;
                          }
                          const QString text = ResultTableText(*txtResult->document());
                          if (!MayWriteInCodePage(prompts_, "text file", text.toStdString())) {
                              return;
                          }
                          SaveWholeFile(name, ResultFileBytes(text));
                      });
    } catch (const std::exception& e) {
        ShowFault(e.what());
    }
}

// ---- Chart ----------------------------------------------------------------------------------

void frmMain::LayoutPlotFrame() {
    double h1 = FormHeightTwips() - 4000 - PixelsToTwips(StatusBar1->height()) - 690;
    double w1 = FormWidthTwips() - 120;
    Picture1->SetTwipsGeometry(0, 4000, w1, h1);
    Picture2->SetTwipsGeometry(390, 420, Picture1->WidthTwips() - 800,
                               Picture1->HeightTwips() - 800);
}

void frmMain::DrawPlotAxes() {
    chartShows_.clear();
    PaintBatch frame(Picture1->Surface()), plot(Picture2->Surface());
    cw::DrawPlotAxes(Picture1->Surface(), Picture2->Surface(), Picture2->WidthTwips(),
                     Picture2->HeightTwips(), vars.sRange, ChartKind::Screen);
    DescribeChart(0);
}

std::array<quint64, 2> frmMain::ChartImages() const {
    return {Picture1->ImageGeneration(), Picture2->ImageGeneration()};
}

void frmMain::DescribeChart(int dataSets) {
    Picture1->setAccessibleDescription(dataSets == 0 ? QStringLiteral("No data sets")
                                       : dataSets == 1
                                           ? QStringLiteral("1 data set")
                                           : QStringLiteral("%1 data sets").arg(dataSets));
}

void frmMain::DrawTrajectories() {
    // Every data set is drawn over the chart in order, in opaque colours without smoothing, so
    // the data sets that the chart shows already, drawn in this order, would come out as they
    // stand: only those after them are drawn. Where a shown data set differs from the list, or
    // an image was replaced since they were drawn (what it shows was then only copied over,
    // enlarged or reduced), every data set is drawn again, as it is when the surface draws each
    // operation on its own (the way a Run was once drawn, which the benchmark compares with).
    std::vector<ShownDataSet> sets;
    sets.reserve(DataSets.size());
    for (size_t n = 1; n < DataSets.size(); ++n) {
        const DataSetRecord& rec = DataSets[n];
        sets.push_back({rec.Pts.data(), rec.Pts.size(), rec.Color, rec.ClubNo});
    }
    const bool shownStand = !eachOperationAlone_ && chartImages_ == ChartImages() &&
                            chartShows_.size() <= sets.size() &&
                            std::equal(chartShows_.begin(), chartShows_.end(), sets.begin());
    const size_t first = shownStand ? chartShows_.size() + 1 : 1;
    std::optional<std::string> fault;
    {
        // The curves in one painting pass; each box is repainted once, when its batch ends.
        PaintBatch frame(Picture1->Surface()), plot(Picture2->Surface());
        fault =
            cw::DrawTrajectories(Picture1->Surface(), Picture2->Surface(), Picture2->WidthTwips(),
                                 DataSets, CurrentDataSetNumber(), ChartKind::Screen, first);
    }
    if (CurrentDataSetNumber() >= 1) {
        DescribeChart(static_cast<int>(DataSets.size()) - 1);
    }
    if (fault) {
        // Drawn part way: the next drawing draws every data set.
        chartShows_.clear();
        ShowFault(*fault);
    } else if (CurrentDataSetNumber() >= 1) {
        chartShows_ = std::move(sets);
        chartImages_ = ChartImages();
    }
}

void frmMain::SetEachOperationAlone(bool alone) {
    eachOperationAlone_ = alone;
    for (PictureBox* box : {Picture1, Picture2, Picture3, Picture4}) {
        box->Surface().SetEachOperationAlone(alone);
    }
}

void frmMain::AssignDataSetColor() {
    int n = CurrentDataSetNumber();
    DataSets.at(static_cast<size_t>(n)).Color = DataSetPalette(n % 12);
}

void frmMain::PreparePrintPlots() {
    Picture3->SetTwipsGeometry(Picture1->LeftTwips(), Picture1->TopTwips(), Picture1->WidthTwips(),
                               Picture1->HeightTwips());
    Picture4->SetTwipsGeometry(390, 420, Picture2->WidthTwips(), Picture2->HeightTwips());
    DrawPrintAxes();
    DrawPrintTrajectories();
}

void frmMain::DrawPrintAxes() {
    PaintBatch frame(Picture3->Surface()), plot(Picture4->Surface());
    cw::DrawPlotAxes(Picture3->Surface(), Picture4->Surface(), Picture4->WidthTwips(),
                     Picture4->HeightTwips(), vars.sRange, ChartKind::Print);
}

void frmMain::DrawPrintTrajectories() {
    PaintBatch frame(Picture3->Surface()), plot(Picture4->Surface());
    auto fault =
        cw::DrawTrajectories(Picture3->Surface(), Picture4->Surface(), Picture4->WidthTwips(),
                             DataSets, CurrentDataSetNumber(), ChartKind::Print);
    if (fault) {
        ShowFault(*fault);
    }
}

} // namespace cw
