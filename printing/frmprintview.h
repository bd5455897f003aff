// The print preview window: lays out the one-page landscape report (frame, title, chart and
// the first 18 lines of the results) and shows it scaled on the page box or prints it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cw {

class DrawingSurface;
class PictureBox;
class PrinterFactory;
class Prompts;

class frmPrintView : public QDialog {
    Q_OBJECT
public:
    frmPrintView(Prompts& prompts, PrinterFactory& printers, QWidget* parent = nullptr);
    ~frmPrintView() override;

    // What the page shows of the main window: the image of the print copy of the chart's
    // frame, the image of the print copy of its plot area (placed at (390, 420) twips in the
    // frame) and the plain text of the results table with CR LF line ends.
    void SetSources(const QImage& frameCopy, const QImage& plotCopy, const QString& resultsText);

    // ---- Controls ------------------------------------------------------------------------
    QLabel* Label1;
    QLineEdit* txtCaption;
    QPushButton *cmdClose, *cmdPrint, *cmdPrintPreview;
    PictureBox* Picture0; // the visible page
    PictureBox* Picture1; // hidden: the composed chart
    PictureBox* Picture2; // hidden: the plot area before it is pasted into the chart

    // Width / height of the composed chart, set by each preview; 0 until the first one.
    float PreviewAspect = 0;

    // ---- Handlers ------------------------------------------------------------------------
    void cmdPrintPreview_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void Form_Resize();

    // Prepares a picture box as a scaled landscape page whose user scale is in inches from
    // the corner of the printer's printable area; returns box inches per page inch, or 0
    // (after a message) when the printer cannot be asked for its page.
    double SetupPreviewPage(PictureBox& box);
    // Draws the page on the target; `targetWidthTwips` is the target's width in twips (the
    // page box's, or the printer page's), `ratio` scales the font sizes and `aspect` is the
    // chart's width / height. A failure is shown in a message box and ends the drawing.
    void PrintReportPage(DrawingSurface& target, double targetWidthTwips, double ratio,
                         float aspect);
    // Word wrap of a line into pieces of at most intCount characters, cut after the last
    // blank of the second half of a piece where there is one. The pieces are followed by one
    // more, empty, element.
    static QStringList SplitSentence(const QString& strSentence, int16_t intCount);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // Composes the chart image in Picture1 from the print copies and sets PreviewAspect.
    void ComposeChart();

    Prompts& prompts_;
    PrinterFactory& printers_;
    QImage frameCopy_, plotCopy_;
    QString resultsText_;
    QImage chartPicture_; // Picture1's picture; null until a chart was composed
};

} // namespace cw
