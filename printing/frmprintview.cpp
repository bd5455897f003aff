#include "printing/frmprintview.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "common/numtext.h"
#include "platform/buttonkeys.h"
#include "platform/designcolors.h"
#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/prompts.h"
#include "platform/screenfit.h"
#include "platform/selectionlook.h"
#include "platform/surface.h"
#include "printing/printerfactory.h"
#include "printing/printfault.h"

namespace cw {

namespace {

constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kBlack = Rgb(0, 0, 0);

// The window at design, in twips.
constexpr double kDesignWidth = 8775;
constexpr double kDesignHeight = 6990;
// Room that the page box leaves to the right of and below it.
constexpr double kBoxRightRoom = 400;
constexpr double kBoxBottomRoom = 1400;
// Where the plot area sits inside the chart's frame, in twips.
constexpr double kPlotLeft = 390;
constexpr double kPlotTop = 420;

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

// The page, in inches from the corner of the printable area.
constexpr double kFrameLeft = 0.2, kFrameTop = 0.2, kFrameRight = 11, kFrameBottom = 7.5;
constexpr double kWidePageTwips = 10000; // wider targets get the heavy frame
constexpr int kHeavyFramePen = 5, kLightFramePen = 2;
constexpr double kTitleX = 0.3, kTitleY = 0.35, kTitlePoints = 16;
constexpr double kChartX = 0.3, kChartY = 0.6, kChartHeight = 3.7;
constexpr double kChartMaxWidth = kFrameRight - 0.1 - kChartX; // inside the frame's right edge
constexpr double kHeadingX = 0.4, kHeadingY = 4.4, kHeadingPoints = 14;
constexpr double kLinesX = 0.4, kLinesY = 4.7, kLinesPoints = 9;
constexpr int kLastLineIndex = 17; // at most 18 lines of the results
constexpr int16_t kWrapWidth = 125;
constexpr const char* kPageFontName = "Courier New";

constexpr const char* kNoPrinter = "No printer is available.";

void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

QFont PageFont(double points, bool bold) {
    // A point size must be positive; a page scaled to nothing still gets a valid font.
    if (!(points > 0)) {
        points = 1;
    }
    return DesignFont(QString::fromLatin1(kPageFontName), points, bold);
}

// The printer's page in twips, whole numbers, and its name for messages.
double PageWidthTwips(const QPrinter& printer) {
    return std::round(printer.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint);
}

double PageHeightTwips(const QPrinter& printer) {
    return std::round(printer.pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint);
}

QString PrinterName(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return printer.outputFileName();
    }
    return printer.printerName();
}

// The message of a printer that failed to start or finish the page.
QString PrinterFailure(const QPrinter& printer, const char* what) {
    const QString name = PrinterName(printer);
    // Without a system printer Qt falls back to a PDF printer without a file.
    if (name.isEmpty()) {
        return QString::fromUtf8(kNoPrinter);
    }
    return QStringLiteral("The printer \"%1\" could not %2 the page.")
        .arg(name, QLatin1String(what));
}

// The message of a printer whose print system refused the report.
QString NotPrinted(const QPrinter& printer, const char* what) {
    return QStringLiteral("The printer \"%1\" %2; the report was not printed.")
        .arg(PrinterName(printer), QLatin1String(what));
}

} // namespace

frmPrintView::frmPrintView(Prompts& prompts, PrinterFactory& printers, QWidget* parent)
    : QDialog(parent), prompts_(prompts), printers_(printers) {
    setObjectName(QStringLiteral("frmPrintView"));
    setWindowTitle(QString::fromUtf8(kAppTitle) + QStringLiteral(" - Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));

    const QFont buttonFont = DesignFont(QStringLiteral("MS Sans Serif"), 8.25, true);

    Label1 = new QLabel(QStringLiteral("Caption"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Place(Label1, 180, 300, 810, 240);

    txtCaption = new QLineEdit(this);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    Place(txtCaption, 1020, 240, 3795, 315);
    // Screen readers name the box after its caption (which has no access key, so no shortcut).
    Label1->setBuddy(txtCaption);

    auto makeButton = [&](const char* name, const char* caption, double left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttonFont);
        // Enter in the title box must not press a button; Enter on a focused one presses it.
        b->setAutoDefault(false);
        Place(b, left, 180, 1155, 495);
        return b;
    };
    cmdClose = makeButton("cmdClose", "&Close", 4980);
    cmdPrint = makeButton("cmdPrint", "&Print", 6240);
    cmdPrintPreview = makeButton("cmdPrintPreview", "Pre&view", 7500);

    // The page: the window background and window text of the design, white paper and black ink.
    Picture0 = new PictureBox(this, SystemColorValue(kSysWindow), SystemColorValue(kSysWindowText));
    Picture0->setObjectName(QStringLiteral("Picture0"));
    Picture0->SetTwipsGeometry(120, 840, 8500, 6000);
    // A tab stop: screen readers call it by what it shows.
    Picture0->setAccessibleName(QStringLiteral("Report page"));

    Picture1 = new PictureBox(this, kWhite, kBlack);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->SetFollowsScreen(false);
    Picture1->hide();
    Picture2 = new PictureBox(this, kWhite, kBlack);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->SetFollowsScreen(false);
    Picture2->hide();

    setTabOrder(cmdPrint, Picture0);
    setTabOrder(Picture0, cmdClose);
    setTabOrder(cmdClose, cmdPrintPreview);
    setTabOrder(cmdPrintPreview, txtCaption);

    connect(cmdPrintPreview, &QPushButton::clicked, this, &frmPrintView::cmdPrintPreview_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintView::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrintView::cmdClose_Click);

    PressButtonsOnEnter(this);
    ShowSelectionOnlyWithFocus(this);
    setWindowState(Qt::WindowMaximized);
    // Opened maximized, it fills the work area; shown otherwise, it is fitted into it.
    FitToScreenWhenShown(this);
}

frmPrintView::~frmPrintView() = default;

void frmPrintView::SetSources(const QImage& frameCopy, const QImage& plotCopy,
                              const QString& resultsText) {
    frameCopy_ = frameCopy;
    plotCopy_ = plotCopy;
    resultsText_ = resultsText;
}

void frmPrintView::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmPrintView::Form_Resize() {
    if (isMinimized()) {
        return;
    }
    // A window too small for the box leaves it at size 0.
    Picture0->SetTwipsGeometry(Picture0->LeftTwips(), Picture0->TopTwips(),
                               PixelsToTwips(width()) - kBoxRightRoom,
                               PixelsToTwips(height()) - kBoxBottomRoom);
}

void frmPrintView::cmdClose_Click() {
    close();
}

void frmPrintView::closeEvent(QCloseEvent* e) {
    // The button and the window frame close the window alike.
    e->accept();
    done(QDialog::Accepted);
}

void frmPrintView::reject() {
    // Esc does nothing: the window has no Cancel button.
}

void frmPrintView::ComposeChart() {
    // Each hidden box takes its picture and the picture's size.
    auto takePicture = [](PictureBox& box, const QImage& picture) {
        box.SetTwipsGeometry(0, 0, PixelsToTwips(picture.width()), PixelsToTwips(picture.height()));
        DrawingSurface& s = box.Surface();
        s.ResetScale();
        s.Cls();
        s.PaintPicture(picture, 0, 0, s.NaturalWidth(), s.NaturalHeight());
    };
    takePicture(*Picture1, frameCopy_);
    takePicture(*Picture2, plotCopy_);
    Picture1->Surface().PaintPicture(Picture2->Image(), kPlotLeft, kPlotTop, Picture2->WidthTwips(),
                                     Picture2->HeightTwips());
    chartPicture_ = frameCopy_.isNull() ? QImage() : Picture1->Image().copy();
    // A chart of no height has no shape to keep: it is drawn at no width.
    const double h = Picture1->HeightTwips();
    PreviewAspect = h > 0 ? static_cast<float>(Picture1->WidthTwips() / h) : 0.0f;
}

void frmPrintView::cmdPrintPreview_Click() {
    ComposeChart();
    const double ratio = SetupPreviewPage(*Picture0);
    // Without a page to scale to (no printer), the box has nothing to show.
    if (ratio > 0) {
        PrintReportPage(Picture0->Surface(), Picture0->WidthTwips(), ratio, PreviewAspect);
    }
}

void frmPrintView::cmdPrint_Click() {
    // A print before any preview still carries the chart.
    if (chartPicture_.isNull()) {
        ComposeChart();
    }
    std::unique_ptr<QPrinter> printer = printers_.Create();
    if (!printer) {
        prompts_.Show(QString::fromUtf8(kNoPrinter), PromptButtons::Ok);
        return;
    }
    printer->setPageOrientation(QPageLayout::Landscape);
    // A queue that refuses jobs would drop the report without a word: say so instead.
    if (printers_.State(*printer) == PrinterState::NotAccepting) {
        prompts_.Show(NotPrinted(*printer, "does not accept jobs"), PromptButtons::Ok);
        return;
    }
    QPainter painter;
    if (!painter.begin(printer.get())) {
        prompts_.Show(PrinterFailure(*printer, "start"), PromptButtons::Ok);
        return;
    }
    // The printer's scale is in inches from the corner of its printable area.
    DrawingSurface page(printer.get(), 1.0);
    page.SetForeColor(kBlack);
    PrintReportPage(page, PageWidthTwips(*printer), 1.0, PreviewAspect);
    // The page goes out also when its drawing failed part way.
    if (!painter.end()) {
        prompts_.Show(PrinterFailure(*printer, "finish"), PromptButtons::Ok);
    } else if (!printers_.JobTaken(*printer)) {
        prompts_.Show(NotPrinted(*printer, "did not take the job"), PromptButtons::Ok);
    }
}

double frmPrintView::SetupPreviewPage(PictureBox& box) {
    try {
        std::unique_ptr<QPrinter> printer = printers_.Create();
        if (!printer) {
            throw PrintFault{QString::fromUtf8(kNoPrinter)};
        }
        printer->setPageOrientation(QPageLayout::Landscape);
        const double W = PageWidthTwips(*printer) / kTwipsPerInch;
        const double H = PageHeightTwips(*printer) / kTwipsPerInch;
        if (!(W > 0 && H > 0)) {
            throw PrintFault{
                QStringLiteral("The printer \"%1\" has no page size.").arg(PrinterName(*printer))};
        }
        // The printable area is taken as centred on the page.
        const DrawingSurface printerInches(printer.get(), 1.0);
        const double leftMargin = (W - printerInches.NaturalWidth()) / 2;
        const double topMargin = (H - printerInches.NaturalHeight()) / 2;
        const QFont printerFont = printerInches.Font();
        const int32_t printerInk = printerInches.ForeColor();

        // The box's size in inches; it takes the page's proportions at its position.
        const double boxWidth = box.WidthTwips() / kTwipsPerInch;
        const double boxHeight = box.HeightTwips() / kTwipsPerInch;
        const double rH = boxHeight / H;
        const double rW = boxWidth / W;
        double ratio = 0;
        if (rH < rW) {
            ratio = rH;
            box.SetTwipsGeometry(box.LeftTwips(), box.TopTwips(), W * rH * kTwipsPerInch,
                                 box.HeightTwips());
        } else {
            ratio = rW;
            box.SetTwipsGeometry(box.LeftTwips(), box.TopTwips(), box.WidthTwips(),
                                 H * rW * kTwipsPerInch);
        }
        DrawingSurface& s = box.Surface();
        s.SetScale(W, H, -leftMargin, -topMargin);
        QFont font = printerFont;
        if (printerFont.pointSizeF() * ratio > 0) {
            font.setPointSizeF(printerFont.pointSizeF() * ratio);
        }
        s.SetFont(font);
        s.SetForeColor(printerInk);
        s.Cls();
        return ratio;
    } catch (const PrintFault& f) {
        prompts_.Show(f.description, PromptButtons::Ok);
        return 0;
    }
}

void frmPrintView::PrintReportPage(DrawingSurface& target, double targetWidthTwips, double ratio,
                                   float aspect) {
    std::optional<QString> fault;
    {
        PaintBatch batch(target);
        try {
            target.SetDrawWidth(targetWidthTwips > kWidePageTwips ? kHeavyFramePen
                                                                  : kLightFramePen);
            target.Box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);

            target.SetFont(PageFont(ratio * kTitlePoints, true));
            target.SetCurrent(kTitleX, kTitleY);
            target.Print(txtCaption->text());
            target.SetDrawWidth(1);

            if (chartPicture_.isNull()) {
                throw PrintFault{QString::fromUtf8(kInvalidPicture)};
            }
            // The chart is 3.7 inches high; a chart so wide that it would run out of the frame
            // (a wide, low main window) is scaled down to the frame's width instead of being
            // cut off at the edge of the paper.
            double chartW = static_cast<double>(aspect) * kChartHeight;
            double chartH = kChartHeight;
            if (chartW > kChartMaxWidth) {
                chartH = kChartHeight * kChartMaxWidth / chartW;
                chartW = kChartMaxWidth;
            }
            target.PaintPicture(chartPicture_, kChartX, kChartY, chartW, chartH);

            target.SetCurrent(kHeadingX, kHeadingY);
            target.SetFont(PageFont(ratio * kHeadingPoints, true));
            target.Print(QStringLiteral("Parameters:"));

            const QStringList lines =
                resultsText_.isEmpty() ? QStringList() : resultsText_.split(QStringLiteral("\r\n"));
            const int last = std::min(static_cast<int>(lines.size()) - 1, kLastLineIndex);
            target.SetCurrent(kLinesX, kLinesY);
            target.SetFont(PageFont(ratio * kLinesPoints, false));
            auto printLine = [&](const QString& text) {
                target.SetCurrent(kLinesX, target.CurrentY());
                target.Print(text);
            };
            for (int i = 0; i <= last; ++i) {
                const QString& line = lines[i];
                if (line.size() > kWrapWidth) {
                    for (const QString& piece : SplitSentence(line, kWrapWidth)) {
                        printLine(piece);
                    }
                } else {
                    printLine(line);
                }
            }
        } catch (const PrintFault& f) {
            fault = f.description;
        } catch (const NumericFault& f) {
            fault = QString::fromStdString(f.description);
        }
    }
    if (fault) {
        prompts_.Show(*fault, PromptButtons::Ok);
    }
}

QStringList frmPrintView::SplitSentence(const QString& strSentence, int16_t intCount) {
    const qsizetype n = intCount;
    QStringList pieces;
    QString work = strSentence;
    // A width below one character would never get through the text: it is not wrapped.
    if (n >= 1) {
        const QChar blank(QLatin1Char(' '));
        while (work.size() > n) {
            QString head = work.left(n);
            QString rest = work.mid(n);
            if (rest.startsWith(blank) && n / 2.0 > 1) {
                qsizetype k = 0;
                while (k < rest.size() && rest[k] == blank) {
                    ++k;
                }
                rest = rest.mid(k);
            } else {
                const qsizetype s = head.lastIndexOf(blank) + 1; // 1-based, 0 when none
                if (s > n / 2.0 && s < n) {
                    head = work.left(s);
                    rest = work.mid(s);
                }
            }
            pieces.append(head);
            work = rest;
        }
    }
    pieces.append(work);
    // The list always ends with one more, empty, element.
    pieces.append(QString());
    return pieces;
}

} // namespace cw
