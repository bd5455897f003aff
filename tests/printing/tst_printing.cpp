// The print preview window, its report page (previewed on the page box and printed to a PDF
// file read back with poppler's tools) and the line-and-column text driver, run offscreen.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/surface.h"
#include "printing/clsdrvprinter.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "printing/printfault.h"
#include "support/fakeprompts.h"
#include "support/selection.h"

using namespace cw;

namespace {

constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kBlack = Rgb(0, 0, 0);
constexpr int32_t kPlotColour = Rgb(255, 0, 0);
constexpr int32_t kFrameColour = Rgb(0, 0, 255);

// Printers writing PDF files on A4 with quarter-inch margins; or none at all; or ones whose
// print system refuses the report before or after it is drawn.
class PdfPrinterFactory : public PrinterFactory {
public:
    explicit PdfPrinterFactory(QString path) : path(std::move(path)) {}
    std::unique_ptr<QPrinter> Create() override {
        ++created;
        if (noPrinter) {
            return nullptr;
        }
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(path);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        return p;
    }
    PrinterState State(const QPrinter&) override { return state; }
    bool JobTaken(const QPrinter&) override { return jobTaken; }
    QString path;
    bool noPrinter = false;
    PrinterState state = PrinterState::Accepting;
    bool jobTaken = true;
    int created = 0;
};

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return QStringLiteral("<%1 failed>").arg(program);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const QString& pdf) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Number of pictures in the PDF (`pdfimages -list` prints two header lines).
int PdfImageCount(const QString& pdf) {
    const QString list = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    return static_cast<int>(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

// The frame copy: white, 600 x 300 pixels, with a blue border; the plot copy: 400 x 200 of
// solid red, pasted at (390, 420) twips = (26, 28) pixels.
QImage FrameCopy() {
    QImage img(600, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(ToQColor(kFrameColour), 8));
    p.drawRect(0, 0, 600, 300); // 4 pixels wide inside the image
    return img;
}

QImage PlotCopy() {
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(ToQColor(kPlotColour));
    return img;
}

// A results text of `count` lines "Row 01 ...", CR LF between them.
QString ResultsText(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("Row %1   carry %2").arg(i, 2, 10, QLatin1Char('0')).arg(200 + i);
    }
    return lines.join(QStringLiteral("\r\n"));
}

int32_t PixelAt(PictureBox& box, double x, double y) {
    const QPointF d = box.Surface().ToDevice(x, y);
    return FromQColor(box.Image().pixelColor(static_cast<int>(d.x()), static_cast<int>(d.y())));
}

// The horizontal extent of the non-white pixels of an image.
std::pair<int, int> InkColumns(const QImage& img) {
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (FromQColor(img.pixelColor(x, y)) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

QImage WhiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(3780); // 96 DPI
    img.setDotsPerMeterY(3780);
    return img;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void splitSentence_data();
    void splitSentence();

    void driverStartsEmptyAndNeedsATarget();
    void driverPenWidths_data();
    void driverPenWidths();
    void driverMeasuresOnCourierAndKeepsTheFontSize();
    void driverPlacesText_data();
    void driverPlacesText();
    void driverOverflows();

    void windowCaptionControlsAndResize();
    void captionBoxShowsNoCaretWithoutTheFocus();
    void previewDrawsTheScaledPage();
    void printWritesTheReportPage();
    void printBeforePreviewCarriesTheChart();
    void printFailuresAreReported();
    void refusedReportsAreReported_data();
    void refusedReportsAreReported();

private:
    QTemporaryDir dir_;
};

void TestPrinting::initTestCase() {
    InstallFontSubstitutions();
    QVERIFY(dir_.isValid());
}

// ---- Word wrap ---------------------------------------------------------------------------

void TestPrinting::splitSentence_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    const QString a125(125, QLatin1Char('a'));

    QTest::newRow("empty") << QString() << 125 << QStringList{"", ""};
    QTest::newRow("exactly 125 stays whole") << a125 << 125 << QStringList{a125, ""};
    QTest::newRow("200 without a blank")
        << QString(200, QLatin1Char('x')) << 125
        << QStringList{QString(125, QLatin1Char('x')), QString(75, QLatin1Char('x')), ""};
    {
        // Last blank of the first 125 at position 63 (> 62.5): cut after it.
        const QString s = QString(62, 'a') + ' ' + QString(67, 'b');
        QTest::newRow("blank at 63 cuts there")
            << s << 125 << QStringList{s.left(63), QString(67, 'b'), ""};
    }
    {
        // At position 62 the blank is in the first half: hard cut after 125.
        const QString s = QString(61, 'a') + ' ' + QString(68, 'b');
        QTest::newRow("blank at 62 cuts hard") << s << 125 << QStringList{s.left(125), "bbbbb", ""};
    }
    {
        // Character 126 a blank: the first 125 stay whole, the blanks after them go.
        const QString head = QString(100, 'a') + ' ' + QString(24, 'a');
        QTest::newRow("blank at 126 dropped")
            << head + "   tail" << 125 << QStringList{head, "tail", ""};
    }
    QTest::newRow("several pieces, heads ending in a blank cut hard")
        << "the quick brown fox jumps over" << 10
        << QStringList{"the quick ", "brown fox ", "jumps over", ""};
    QTest::newRow("width 2 keeps a leading blank")
        << "ab cd" << 2 << QStringList{"ab", " c", "d", ""};
    QTest::newRow("width 3 drops leading blanks")
        << "abc   def" << 3 << QStringList{"abc", "def", ""};
    QTest::newRow("width 0 does not wrap") << "abc def" << 0 << QStringList{"abc def", ""};
}

void TestPrinting::splitSentence() {
    QFETCH(QString, sentence);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QCOMPARE(frmPrintView::SplitSentence(sentence, static_cast<int16_t>(count)), expected);
}

// ---- Text driver -------------------------------------------------------------------------

void TestPrinting::driverStartsEmptyAndNeedsATarget() {
    clsDrvPrinter d;
    QVERIFY(d.PntObject() == nullptr);
    QCOMPARE(d.MaxLines(), int16_t(0));
    QCOMPARE(d.MaxCols(), int16_t(0));
    QCOMPARE(d.StdFontSize(), 0.0);
    QCOMPARE(d.DrawWidth(), int16_t(0));
    QCOMPARE(d.LineNotoCurY(7), 0.0);
    QCOMPARE(d.ColNotoCurX(7), 0.0);
    d.SetLineNo(3); // positions need no target
    d.SetColNo(3);

    auto notSet = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const PrintFault& e) {
            return e.description == QLatin1String(kObjectNotSet);
        }
        return false;
    };
    QVERIFY(notSet([&] { d.SetStdFontSize(10); }));
    QVERIFY(notSet([&] { d.PrintText(0, "x"); }));
    QVERIFY(notSet([&] { d.SetDrawWidth(3); }));
    QVERIFY(notSet([&] { (void)d.CurTextFontSize(); }));
    QCOMPARE(d.StdFontSize(), 0.0);
}

void TestPrinting::driverPenWidths_data() {
    QTest::addColumn<bool>("printer");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("applied"); // 0: refused
    for (int w : {2, 3, 4, 5}) {
        QTest::addRow("box %d", w) << false << w << 1;
    }
    QTest::newRow("box 6") << false << 6 << 2;
    QTest::newRow("box 7") << false << 7 << 2;
    QTest::newRow("box -1") << false << -1 << 1;
    QTest::newRow("box -2") << false << -2 << 1;
    QTest::newRow("box -3 refused") << false << -3 << 0;
    QTest::newRow("printer 7") << true << 7 << 7;
    QTest::newRow("printer 1") << true << 1 << 1;
    QTest::newRow("printer 0 refused") << true << 0 << 0;
}

void TestPrinting::driverPenWidths() {
    QFETCH(bool, printer);
    QFETCH(int, width);
    QFETCH(int, applied);
    PdfPrinterFactory factory(dir_.filePath("pen.pdf"));
    std::unique_ptr<QPrinter> pr = factory.Create();
    QImage img = WhiteImage(100, 100);
    DrawingSurface target = printer ? DrawingSurface(pr.get(), 1.0) : DrawingSurface(&img);
    target.SetDrawWidth(9);

    clsDrvPrinter d;
    d.SetPntObject(&target);
    QCOMPARE(target.DrawWidth(), printer ? 3 : 1);
    QCOMPARE(d.DrawWidth(), int16_t(0)); // setting the target leaves the stored width

    d.SetDrawWidth(4); // a width in force before the one under test
    const int before = target.DrawWidth();
    bool refused = false;
    try {
        d.SetDrawWidth(static_cast<int16_t>(width));
    } catch (const PrintFault&) {
        refused = true;
    }
    QCOMPARE(refused, applied == 0);
    QCOMPARE(target.DrawWidth(), refused ? before : applied);
    QCOMPARE(d.DrawWidth(), int16_t(refused ? (printer ? 4 : 1) : applied));
}

void TestPrinting::driverMeasuresOnCourierAndKeepsTheFontSize() {
    QImage img = WhiteImage(300, 200);
    DrawingSurface target(&img); // twips
    target.SetFont(DesignFont("Arial", 8.25));
    clsDrvPrinter d;
    d.SetPntObject(&target);
    d.SetStdFontSize(12);
    QCOMPARE(d.StdFontSize(), 12.0);
    QCOMPARE(target.Font().family(), QStringLiteral("Courier"));
    QCOMPARE(target.Font().pointSizeF(), 8.25);
    QCOMPARE(d.CurTextFontSize(), 8.25);

    QFont courier = DesignFont("Courier", 12);
    DrawingSurface probe(&img);
    probe.SetFont(courier);
    const double lineHeight = probe.TextHeight("7");
    const double charWidth = probe.TextWidth("7");
    QVERIFY(lineHeight > 0 && charWidth > 0);
    QCOMPARE(d.LineNotoCurY(2.5), 2.5 * lineHeight);
    QCOMPARE(d.ColNotoCurX(4), 4 * charWidth);

    // A target 10.9 line heights tall holds 10 whole lines.
    target.SetScale(40.2 * charWidth, 10.9 * lineHeight, 0, 0);
    QCOMPARE(d.MaxLines(), int16_t(10));
    QCOMPARE(d.MaxCols(), int16_t(40));

    d.SetCurTextFontSize(20);
    QCOMPARE(target.Font().pointSizeF(), 20.0);
    QCOMPARE(d.StdFontSize(), 12.0); // the grid keeps its measure
    QCOMPARE(d.LineNotoCurY(1), lineHeight);
}

void TestPrinting::driverPlacesText_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("shift"); // the text's centre, in text widths from the column
    QTest::newRow("0 starts at the column") << 0 << 0.5;
    QTest::newRow("1 centres on it") << 1 << 0.0;
    QTest::newRow("2 ends at it") << 2 << -0.5;
    QTest::newRow("-1 ends at it") << -1 << -0.5;
    QTest::newRow("99 ends at it") << 99 << -0.5;
}

void TestPrinting::driverPlacesText() {
    QFETCH(int, alignment);
    QFETCH(double, shift);
    QImage img = WhiteImage(400, 100);
    DrawingSurface target(&img);
    target.SetForeColor(kBlack);
    target.SetFont(DesignFont("Courier New", 12));
    clsDrvPrinter d;
    d.SetPntObject(&target);
    d.SetStdFontSize(12);
    d.SetLineNo(1);
    d.SetColNo(20);
    const QString text = QStringLiteral("HHHHHH");
    d.PrintText(alignment, text);

    const double column = d.ColNotoCurX(20) / 15; // pixels at 96 DPI
    const double width = target.TextWidth(text) / 15;
    const auto [left, right] = InkColumns(img);
    QVERIFY(right >= left);
    const double centre = (left + right + 1) / 2.0;
    QVERIFY2(std::abs(centre - (column + shift * width)) <= 1.5,
             qPrintable(QStringLiteral("ink centre %1, column %2, width %3")
                            .arg(centre)
                            .arg(column)
                            .arg(width)));
    // The text's top stands on line 1; the driver's position does not move, so a second
    // print covers the first exactly.
    const QImage once = img.copy();
    d.PrintText(alignment, text);
    QCOMPARE(img, once);
    QCOMPARE(target.CurrentY(), d.LineNotoCurY(1) + target.TextHeight(QString()));
}

void TestPrinting::driverOverflows() {
    QImage img = WhiteImage(100, 100);
    DrawingSurface target(&img);
    clsDrvPrinter d;
    d.SetPntObject(&target);
    d.SetStdFontSize(10);
    auto overflows = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const PrintFault& e) {
            return e.description == QLatin1String("Overflow");
        }
        return false;
    };
    QVERIFY(overflows([&] { d.SetLineNo(1e308); }));
    QVERIFY(overflows([&] { (void)d.ColNotoCurX(-1e308); }));
    target.SetScale(1e9, 1e9, 0, 0);
    QVERIFY(overflows([&] { (void)d.MaxLines(); }));
    QVERIFY(overflows([&] { (void)d.MaxCols(); }));
}

// ---- The window --------------------------------------------------------------------------

void TestPrinting::windowCaptionControlsAndResize() {
    FakePrompts prompts;
    PdfPrinterFactory factory(dir_.filePath("unused.pdf"));
    frmPrintView w(prompts, factory);
    QCOMPARE(w.windowTitle(), QStringLiteral("Carrywise - Print Preview"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(w.findChild<QPushButton*>("cmdPrintPreview")->text(), QStringLiteral("Pre&view"));
    QCOMPARE(w.findChild<QPushButton*>("cmdPrint")->text(), QStringLiteral("&Print"));
    QCOMPARE(w.findChild<QPushButton*>("cmdClose")->text(), QStringLiteral("&Close"));
    QVERIFY(w.findChild<QLineEdit*>("txtCaption")->text().isEmpty());
    QVERIFY(w.findChild<PictureBox*>("Picture1")->isHidden());
    QCOMPARE(w.PreviewAspect, 0.0f);

    // The page box follows the window; too small a window leaves it at size 0.
    w.setWindowState(Qt::WindowNoState);
    w.show();
    w.resize(TwipsToPixels(9000), TwipsToPixels(8000));
    QCOMPARE(w.Picture0->WidthTwips(), PixelsToTwips(w.width()) - 400);
    QCOMPARE(w.Picture0->HeightTwips(), PixelsToTwips(w.height()) - 1400);
    QCOMPARE(w.Picture0->LeftTwips(), 120.0);
    w.resize(TwipsToPixels(300), TwipsToPixels(1000));
    QCOMPARE(w.Picture0->WidthTwips(), 0.0);
    QCOMPARE(w.Picture0->HeightTwips(), 0.0);

    // Close ends the modal window.
    QTimer::singleShot(0, w.cmdClose, &QPushButton::click);
    w.exec();
    QVERIFY(!w.isVisible());
}

// The title box, its text selected after it has lost the focus, keeps the selection and draws
// no caret.
void TestPrinting::captionBoxShowsNoCaretWithoutTheFocus() {
    FakePrompts prompts;
    PdfPrinterFactory factory(dir_.filePath("unused.pdf"));
    frmPrintView w(prompts, factory);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* box = w.findChild<QLineEdit*>("txtCaption");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "Drive");
    w.cmdClose->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QCOMPARE(box->selectedText(), QStringLiteral("Drive"));
    QVERIFY(!ShowsCaret(box));
}

void TestPrinting::previewDrawsTheScaledPage() {
    FakePrompts prompts;
    PdfPrinterFactory factory(dir_.filePath("preview.pdf"));
    frmPrintView w(prompts, factory);
    w.setWindowState(Qt::WindowNoState);
    w.show();
    w.resize(TwipsToPixels(15000), TwipsToPixels(9000));
    w.SetSources(FrameCopy(), PlotCopy(), ResultsText(5));
    w.txtCaption->setText("Preview");
    w.cmdPrintPreview->click();
    QVERIFY2(prompts.texts.isEmpty(), qPrintable(prompts.texts.join('|')));
    QCOMPARE(w.PreviewAspect, 2.0f);

    // The box takes the proportions of the landscape A4 page (its height limits it here).
    const double pageW = 297 / 25.4, pageH = 210 / 25.4;
    QCOMPARE(w.Picture0->HeightTwips(), PixelsToTwips(w.height()) - 1400);
    QVERIFY(std::abs(w.Picture0->WidthTwips() / w.Picture0->HeightTwips() - pageW / pageH) < 1e-3);
    // (0, 0) is the corner of the printable area, a quarter inch into the page.
    const QPointF corner = w.Picture0->Surface().ToDevice(-0.25, -0.25);
    QVERIFY2(std::abs(corner.x()) < 0.05 && std::abs(corner.y()) < 0.05,
             qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));

    PictureBox& box = *w.Picture0;
    const int32_t back = box.Surface().BackColor();
    const int32_t back0 = FromQColor(ToQColor(back));
    // The frame's left edge at x = 0.2, with the page's background either side.
    QVERIFY(PixelAt(box, 0.2, 3.0) != back0);
    QCOMPARE(PixelAt(box, 0.12, 3.0), back0);
    QCOMPARE(PixelAt(box, 0.27, 3.0), back0);
    QVERIFY(PixelAt(box, 11.0, 7.0) != back0); // right edge
    QVERIFY(PixelAt(box, 5.0, 7.5) != back0);  // bottom edge
    // The chart 7.4 x 3.7 inches at (0.3, 0.6): its blue border and the pasted plot area,
    // which covers (26, 28)-(426, 228) of the 600 x 300 frame.
    const double cw = 7.4 / 600, ch = 3.7 / 300; // inches per frame pixel
    QCOMPARE(PixelAt(box, 0.3 + 2 * cw, 2.0), kFrameColour);
    QCOMPARE(PixelAt(box, 0.3 + 226 * cw, 0.6 + 128 * ch), kPlotColour);
    QCOMPARE(PixelAt(box, 0.3 + 20 * cw, 0.6 + 128 * ch), kWhite);
    QCOMPARE(PixelAt(box, 0.3 + 432 * cw, 0.6 + 128 * ch), kWhite);
    QCOMPARE(PixelAt(box, 0.3 + 226 * cw, 0.6 + 234 * ch), kWhite);
    QCOMPARE(PixelAt(box, 7.8, 2.0), back0); // right of the chart

    // A second preview redraws the page from scratch at the same place.
    const QImage first = box.Image().copy();
    w.cmdPrintPreview->click();
    QCOMPARE(box.Image(), first);

    // A chart four times as wide as high (a wide, low main window) is scaled down to end
    // inside the frame rather than run off the page: 10.6 x 2.65 inches.
    QImage wideFrame(1200, 300, QImage::Format_RGB32);
    wideFrame.fill(ToQColor(kFrameColour));
    w.SetSources(wideFrame, PlotCopy(), ResultsText(5));
    w.cmdPrintPreview->click();
    QCOMPARE(w.PreviewAspect, 4.0f);
    QCOMPARE(PixelAt(box, 10.85, 1.0), kFrameColour);
    QCOMPARE(PixelAt(box, 10.95, 1.0), back0);
    QCOMPARE(PixelAt(box, 5.0, 0.6 + 2.6), kFrameColour);
    QCOMPARE(PixelAt(box, 5.0, 0.6 + 2.75), back0);
}

void TestPrinting::printWritesTheReportPage() {
    FakePrompts prompts;
    const QString pdf = dir_.filePath("report.pdf");
    PdfPrinterFactory factory(pdf);
    frmPrintView w(prompts, factory);
    QString results = ResultsText(20);
    // Line 5 (index 4) longer than 125 characters wraps after its last blank.
    QStringList lines = results.split("\r\n");
    lines[4] = QStringLiteral("Row 05 ") + QString(100, 'w') + QStringLiteral(" wrappedtail") +
               QString(20, 'z');
    w.SetSources(FrameCopy(), PlotCopy(), lines.join("\r\n"));
    w.txtCaption->setText("Sunday Round");
    w.cmdPrintPreview->click();
    w.cmdPrint->click();
    QVERIFY2(prompts.texts.isEmpty(), qPrintable(prompts.texts.join('|')));

    const QString info = Run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\b")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts")),
             qPrintable(info)); // landscape A4
    QCOMPARE(PdfImageCount(pdf), 1);

    const QString text = PdfText(pdf);
    QVERIFY2(text.contains("Sunday Round"), qPrintable(text));
    QVERIFY(text.contains("Parameters:"));
    for (int i = 1; i <= 18; ++i) {
        if (i != 5) {
            QVERIFY2(text.contains(QStringLiteral("Row %1   carry %2")
                                       .arg(i, 2, 10, QLatin1Char('0'))
                                       .arg(200 + i)),
                     qPrintable(QString::number(i)));
        }
    }
    QVERIFY(!text.contains("Row 19"));
    // The wrapped line: the piece up to its last blank, then the rest on a line of its own.
    QVERIFY(text.contains(QRegularExpression("Row 05 w{100}\\s*\\n\\s*wrappedtailz{20}")));
    // Title above the heading above the lines.
    QVERIFY(text.indexOf("Sunday Round") < text.indexOf("Parameters:"));
    QVERIFY(text.indexOf("Parameters:") < text.indexOf("Row 01"));

    // Nothing under the heading for an empty results text.
    w.SetSources(FrameCopy(), PlotCopy(), QString());
    w.cmdPrint->click();
    const QString empty = PdfText(pdf);
    QVERIFY(empty.contains("Parameters:"));
    QVERIFY(!empty.contains("Row"));
}

void TestPrinting::printBeforePreviewCarriesTheChart() {
    FakePrompts prompts;
    const QString pdf = dir_.filePath("direct.pdf");
    PdfPrinterFactory factory(pdf);
    frmPrintView w(prompts, factory);
    w.SetSources(FrameCopy(), PlotCopy(), ResultsText(3));
    w.txtCaption->setText("Direct");
    w.cmdPrint->click();
    QVERIFY2(prompts.texts.isEmpty(), qPrintable(prompts.texts.join('|')));
    QCOMPARE(w.PreviewAspect, 2.0f);
    QCOMPARE(PdfImageCount(pdf), 1);
    const QString text = PdfText(pdf);
    QVERIFY(text.contains("Direct"));
    QVERIFY(text.contains("Row 03"));
}

void TestPrinting::printFailuresAreReported() {
    FakePrompts prompts;
    const QString blocked = dir_.filePath("no-such-folder/report.pdf");
    PdfPrinterFactory factory(blocked);
    frmPrintView w(prompts, factory);
    w.SetSources(FrameCopy(), PlotCopy(), ResultsText(3));

    // A printer that cannot open its document: the message names it and nothing is written.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    w.cmdPrint->click();
    QCOMPARE(prompts.texts.size(), 1);
    QVERIFY2(prompts.texts[0].contains(blocked), qPrintable(prompts.texts[0]));
    QCOMPARE(prompts.buttonsShown[0], PromptButtons::Ok);
    QVERIFY(!QFileInfo::exists(blocked));

    // No printer at all: the preview and the print say so and the window goes on.
    prompts.Reset();
    factory.noPrinter = true;
    w.cmdPrintPreview->click();
    w.cmdPrint->click();
    QCOMPARE(prompts.texts, QStringList({"No printer is available.", "No printer is available."}));

    // The window still prints once a printer is there.
    prompts.Reset();
    factory.noPrinter = false;
    factory.path = dir_.filePath("after.pdf");
    w.cmdPrint->click();
    QVERIFY(prompts.texts.isEmpty());
    QVERIFY(PdfText(factory.path).contains("Row 02"));

    // A chart that cannot be drawn ends the page there with a message; the page still goes
    // out with its frame and title.
    frmPrintView bare(prompts, factory);
    bare.SetSources(QImage(), QImage(), ResultsText(3));
    bare.txtCaption->setText("No Chart");
    factory.path = dir_.filePath("bare.pdf");
    bare.cmdPrint->click();
    QCOMPARE(prompts.texts, QStringList{QString::fromUtf8(kInvalidPicture)});
    const QString text = PdfText(factory.path);
    QVERIFY2(text.contains("No Chart"), qPrintable(text));
    QVERIFY(!text.contains("Parameters:"));
}

void TestPrinting::refusedReportsAreReported_data() {
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("queue refuses jobs")
        << false << true << "The printer \"%1\" does not accept jobs; the report was not printed."
        << false;
    QTest::newRow("job not taken")
        << true << false << "The printer \"%1\" did not take the job; the report was not printed."
        << true;
}

void TestPrinting::refusedReportsAreReported() {
    QFETCH(bool, accepting);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    QFETCH(bool, drawn);
    FakePrompts prompts;
    PdfPrinterFactory factory(dir_.filePath(QStringLiteral("refused-%1.pdf").arg(drawn)));
    factory.state = accepting ? PrinterState::Accepting : PrinterState::NotAccepting;
    factory.jobTaken = taken;
    frmPrintView w(prompts, factory);
    w.SetSources(FrameCopy(), PlotCopy(), ResultsText(3));
    // The preview does not send anything: it draws as usual.
    w.cmdPrintPreview->click();
    QVERIFY(prompts.texts.isEmpty());

    w.cmdPrint->click();
    QCOMPARE(prompts.texts, QStringList{message.arg(factory.path)});
    QCOMPARE(prompts.buttonsShown[0], PromptButtons::Ok);
    QCOMPARE(QFileInfo::exists(factory.path), drawn);

    // The window goes on and prints once the print system takes the report.
    prompts.Reset();
    factory.state = PrinterState::Accepting;
    factory.jobTaken = true;
    w.cmdPrint->click();
    QVERIFY2(prompts.texts.isEmpty(), qPrintable(prompts.texts.join('|')));
    QVERIFY(PdfText(factory.path).contains("Row 03"));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
