// Picture boxes on a scaled screen: the image holds the screen's device pixels, drawing keeps
// its places in twips and user units, text and lines are drawn at device resolution rather
// than enlarged, and the window shows the image pixel for pixel. The hidden print copies keep
// ratio 1. CTest runs this at the screen's plain ratio and again under QT_SCALE_FACTOR 2 and
// 1.25, where CARRYWISE_EXPECT_RATIO names the ratio the run must really have.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <functional>

#include "app/frmmain.h"
#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/surface.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/mainwindowfixture.h"
#include "support/pdfprinters.h"
#include "support/pixels.h"

using namespace cw;

namespace {

constexpr int32_t kBlack = Rgb(0, 0, 0);
constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kRed = Rgb(255, 0, 0);

double ScreenRatio() {
    return qApp->devicePixelRatio();
}

int Scaled(int logical, double r) {
    return static_cast<int>(std::lround(logical * r));
}

// The bounding box of the pixels that are not the background.
QRect InkBox(const QImage& img, int32_t back) {
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (FromQColor(img.pixelColor(x, y)) != back) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Whether two rectangles agree within `tolerance` pixels on every edge.
bool Near(const QRect& a, const QRect& b, int tolerance) {
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

QRect ScaledRect(const QRect& r, double ratio) {
    return QRect(QPoint(Scaled(r.left(), ratio), Scaled(r.top(), ratio)),
                 QPoint(Scaled(r.right() + 1, ratio) - 1, Scaled(r.bottom() + 1, ratio) - 1));
}

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

// What the window shows of a box, as an image of device pixels.
QImage Shown(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A picture box that follows the screen and a hidden print copy beside it (ratio 1), white
// on black, in one window.
struct BoxAndCopy {
    QWidget parent;
    PictureBox* box = new PictureBox(&parent, kBlack, kWhite);
    PictureBox* copy = new PictureBox(&parent, kBlack, kWhite);
    BoxAndCopy() {
        copy->SetFollowsScreen(false);
        copy->hide();
    }
};

} // namespace

class TestScaledScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void imageHoldsDevicePixels();
    void drawingKeepsItsPlaces();
    void textIsDrawnAtDeviceResolution();
    void chartAndPreviewAfterRuns();
    void previewKeepsEveryLineOfTheChart();

private:
    QString LinesLostOnThePreview(const QSize& size);
    QTemporaryDir dir_;
};

void TestScaledScreen::initTestCase() {
    InstallFontSubstitutions();
    const QByteArray expected = qgetenv("CARRYWISE_EXPECT_RATIO");
    if (!expected.isEmpty()) {
        QCOMPARE(ScreenRatio(), expected.toDouble());
    }
}

void TestScaledScreen::imageHoldsDevicePixels() {
    const double r = ScreenRatio();
    BoxAndCopy pair;
    QWidget& parent = pair.parent;
    parent.resize(400, 300);
    PictureBox *box = pair.box, *copy = pair.copy;
    for (PictureBox* b : {box, copy}) {
        b->SetTwipsGeometry(0, 0, 3000, 1500); // 200 x 100 logical pixels
    }
    QCOMPARE(box->Image().size(), QSize(Scaled(200, r), Scaled(100, r)));
    QCOMPARE(box->Image().devicePixelRatio(), r);
    QCOMPARE(copy->Image().size(), QSize(200, 100));
    QCOMPARE(copy->Image().devicePixelRatio(), 1.0);
    // The same twips on both.
    QCOMPARE(box->Surface().NaturalWidth(), 3000.0);
    QCOMPARE(copy->Surface().NaturalWidth(), 3000.0);

    box->Surface().FillBox(150, 150, 1500, 750, kRed);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The window shows the image as it is: no enlargement, no resampling.
    QCOMPARE(Shown(*box), box->Image().convertToFormat(QImage::Format_RGB32));

    // A resize keeps what was drawn, at the same ratio.
    box->SetTwipsGeometry(0, 0, 4500, 3000);
    QCOMPARE(box->Image().size(), QSize(Scaled(300, r), Scaled(200, r)));
    QCOMPARE(FromQColor(box->Image().pixelColor(Scaled(50, r), Scaled(25, r))), kRed);
    QCOMPARE(FromQColor(box->Image().pixelColor(Scaled(250, r), Scaled(150, r))), kBlack);
}

// Boxes, lines and circles land where they land at ratio 1, scaled to device pixels, with pen
// widths in the box's own pixels.
void TestScaledScreen::drawingKeepsItsPlaces() {
    const double r = ScreenRatio();
    BoxAndCopy pair;
    PictureBox *box = pair.box, *copy = pair.copy;
    struct Shape {
        const char* name;
        std::function<void(DrawingSurface&)> draw;
    };
    const Shape shapes[] = {
        {"filled box", [](DrawingSurface& s) { s.FillBox(150, 150, 1500, 750, kRed); }},
        {"line in yards",
         [](DrawingSurface& s) {
             s.SetScale(300, -150, 0, 150);
             s.Line(10, 10, 250, 120);
         }},
        {"wide circle",
         [](DrawingSurface& s) {
             s.SetScale(300, -150, 0, 150);
             s.SetDrawWidth(3);
             s.Circle(150, 75, 40);
         }},
        {"outlined box",
         [](DrawingSurface& s) {
             s.SetDrawWidth(2);
             s.Box(300, 300, 2700, 1200);
         }},
    };
    for (const Shape& shape : shapes) {
        for (PictureBox* b : {box, copy}) {
            b->SetTwipsGeometry(0, 0, 4500, 2250); // 300 x 150 logical pixels
            b->Surface().ResetScale();
            b->Surface().SetDrawWidth(1);
            b->Surface().Cls();
            shape.draw(b->Surface());
        }
        const QRect atOne = InkBox(copy->Image(), kBlack);
        const QRect atRatio = InkBox(box->Image(), kBlack);
        QVERIFY2(!atOne.isEmpty(), shape.name);
        QVERIFY2(
            Near(atRatio, ScaledRect(atOne, r), static_cast<int>(std::ceil(r)) + 1),
            qPrintable(QStringLiteral("%1: %2 against %3 at ratio 1")
                           .arg(QLatin1String(shape.name), Describe(atRatio), Describe(atOne))));
        if (r == 1.0) {
            QCOMPARE(box->Image(), copy->Image());
        }
    }
}

// The tick labels and legend text: the same size and place as at ratio 1, but drawn with the
// device's pixels, not the ratio-1 glyphs enlarged.
void TestScaledScreen::textIsDrawnAtDeviceResolution() {
    const double r = ScreenRatio();
    BoxAndCopy pair;
    PictureBox *box = pair.box, *copy = pair.copy;
    const QString text = QStringLiteral(" 100.0 2600 0.0 MM Club 3/12");
    for (PictureBox* b : {box, copy}) {
        b->SetTwipsGeometry(0, 0, 4500, 750);
        b->Surface().SetFont(DesignFont("MS Sans Serif", 8.25));
        b->Surface().SetCurrent(100, 100);
        b->Surface().Print(text);
    }
    // The layout in twips does not change with the ratio.
    QCOMPARE(box->Surface().TextWidth(text), copy->Surface().TextWidth(text));
    QCOMPARE(box->Surface().TextHeight(text), copy->Surface().TextHeight(text));
    QCOMPARE(box->Surface().CurrentY(), copy->Surface().CurrentY());

    const QRect atOne = InkBox(copy->Image(), kBlack);
    const QRect atRatio = InkBox(box->Image(), kBlack);
    QVERIFY(!atOne.isEmpty());
    // It starts at the same place and has the same height; its glyphs, drawn in the font
    // of the device's size, may run a little longer or shorter than the ratio-1 line.
    const int slack = static_cast<int>(std::ceil(2 * r));
    const QRect expected = ScaledRect(atOne, r);
    QVERIFY2(std::abs(atRatio.left() - expected.left()) <= slack &&
                 std::abs(atRatio.top() - expected.top()) <= slack &&
                 std::abs(atRatio.bottom() - expected.bottom()) <= slack &&
                 std::abs(atRatio.width() - expected.width()) <= expected.width() / 20 + slack,
             qPrintable(Describe(atRatio) + " against " + Describe(atOne)));
    if (r == 1.0) {
        QCOMPARE(box->Image(), copy->Image());
        return;
    }
    const QImage enlarged =
        copy->Image().scaled(box->Image().size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(box->Image().convertToFormat(QImage::Format_RGB32) !=
            enlarged.convertToFormat(QImage::Format_RGB32));
    if (r == 2.0) {
        QVERIFY(FinerThanBlocks(box->Image()));
    }
}

// The real windows: after three Runs the chart boxes hold device pixels and show them as they
// are, the print copies stay at ratio 1 with their logical size, and the print preview's page
// is drawn at device pixels too.
void TestScaledScreen::chartAndPreviewAfterRuns() {
    const double r = ScreenRatio();
    MainWindowFixture f;
    frmMain& w = *f.w;
    for (int i = 0; i < 3; ++i) {
        w.Command1_Click();
    }
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));
    for (PictureBox* b : {w.Picture1, w.Picture2}) {
        QCOMPARE(b->Image().devicePixelRatio(), r);
        QCOMPARE(b->Image().size(), QSize(Scaled(b->width(), r), Scaled(b->height(), r)));
    }
    // The plot area as it is, and the frame's legend strip above the plot area (the rest of
    // the frame lies under its child).
    QCOMPARE(Shown(*w.Picture2), w.Picture2->Image().convertToFormat(QImage::Format_RGB32));
    const QRect legend(0, 0, w.Picture1->Image().width(), Scaled(w.Picture2->y(), r));
    QCOMPARE(Shown(*w.Picture1).copy(legend),
             w.Picture1->Image().convertToFormat(QImage::Format_RGB32).copy(legend));
    w.PreparePrintPlots();
    for (PictureBox* b : {w.Picture3, w.Picture4}) {
        QCOMPARE(b->Image().devicePixelRatio(), 1.0);
        QCOMPARE(b->Image().size(), b->size());
    }
    // The print copy of the frame is the screen frame's size in logical pixels: the page
    // places it by its twips, whatever the screen.
    QCOMPARE(w.Picture3->size(), w.Picture1->size());

    PdfPrinters printers(dir_.filePath("page.pdf"));
    frmPrintView view(f.prompts, printers);
    view.SetSources(w.Picture3->Image(), w.Picture4->Image(),
                    w.txtResult->toPlainText().replace('\n', "\r\n"));
    view.txtCaption->setText(QStringLiteral("Range 100.0 yd"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.cmdPrintPreview->click();
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));
    PictureBox& page = *view.Picture0;
    QCOMPARE(page.Image().devicePixelRatio(), r);
    QCOMPARE(page.Image().size(), QSize(Scaled(page.width(), r), Scaled(page.height(), r)));
    QCOMPARE(Shown(page), page.Image().convertToFormat(QImage::Format_RGB32));
    if (r == 2.0) {
        // The title, heading and results lines under the chart are device text. The chart
        // itself is the print copy's picture, enlarged to its place on the page.
        const QPointF top = page.Surface().ToDevice(0.25, 4.3);
        const QPointF bottom = page.Surface().ToDevice(10.9, 7.4);
        QVERIFY(FinerThanBlocks(page.Image().copy(QRectF(top, bottom).toRect())));
    }
}

// The preview places the chart's print copy on its page at whatever size the page box gives
// it. Every one-pixel line of the copy must stay there with its own share of ink: none
// dropped, none doubled, as on paper.
void TestScaledScreen::previewKeepsEveryLineOfTheChart() {
    // Copies that the page reduces and copies that it enlarges.
    for (const QSize size : {QSize(600, 300), QSize(280, 140)}) {
        const QString fault = LinesLostOnThePreview(size);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// Black lines one pixel wide on white, every 6 pixels, rows on the left half of the copy and
// columns on the right half, shown on the preview's page; the first line whose ink on the
// page is not about the copy's pixel's size there, or nothing.
QString TestScaledScreen::LinesLostOnThePreview(const QSize& size) {
    constexpr int kSpacing = 6;
    const int width = size.width(), height = size.height();
    QImage frameCopy(size, QImage::Format_RGB32);
    frameCopy.fill(Qt::white);
    for (int y = 0; y < height; y += kSpacing) {
        for (int x = 0; x < width / 2; ++x) {
            frameCopy.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    for (int x = width / 2; x < width; x += kSpacing) {
        for (int y = 0; y < height; ++y) {
            frameCopy.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    // The plot area's copy covers nothing: it lies outside the frame's copy.
    QImage plotCopy(1, 1, QImage::Format_RGB32);
    plotCopy.fill(Qt::white);
    MainWindowFixture f(false);
    PdfPrinters printers(dir_.filePath("lines.pdf"));
    frmPrintView view(f.prompts, printers);
    view.SetSources(frameCopy, plotCopy, QString());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        return QStringLiteral("the preview is not shown");
    }
    view.cmdPrintPreview->click();
    if (!f.prompts.texts.isEmpty()) {
        return f.prompts.texts.join('|');
    }

    // Where the page shows the copy, and how many page pixels one of its pixels takes.
    const DrawingSurface& page = view.Picture0->Surface();
    const QImage shown = view.Picture0->Image().convertToFormat(QImage::Format_RGB32);
    const QPointF topLeft = page.ToDevice(0.3, 0.6);
    const QPointF bottomRight = page.ToDevice(0.3 + 3.7 * width / height, 0.6 + 3.7);
    const double fx = (bottomRight.x() - topLeft.x()) / width;
    const double fy = (bottomRight.y() - topLeft.y()) / height;
    if (std::abs(fy - std::round(fy)) < 0.05 || std::abs(fx - std::round(fx)) < 0.05) {
        return QStringLiteral("a whole-number ratio %1 proves nothing").arg(fy);
    }
    auto darkness = [&](int x, int y) { return 1.0 - qGray(shown.pixel(x, y)) / 255.0; };
    // The ink of a line: darkness summed across it over a band along it, per pixel of the
    // band's length. A line shown at ratio f holds about f.
    auto inkOf = [&](bool row, int line, double f) {
        const double start = (row ? topLeft.y() : topLeft.x()) + line * f;
        const int from = static_cast<int>(std::floor(start - 1));
        const int to = static_cast<int>(std::ceil(start + f + 1));
        const int alongFrom = static_cast<int>((row ? topLeft.x() : topLeft.y()) + 10);
        const int alongTo =
            static_cast<int>(row ? topLeft.x() + width / 2 * fx - 10 : bottomRight.y() - 10);
        double ink = 0;
        for (int a = alongFrom; a < alongTo; ++a) {
            for (int c = from; c < to; ++c) {
                ink += row ? darkness(a, c) : darkness(c, a);
            }
        }
        return ink / (alongTo - alongFrom);
    };
    for (const bool row : {true, false}) {
        const double f = row ? fy : fx;
        const int first = row ? kSpacing : width / 2 + kSpacing;
        const int end = row ? height - kSpacing : width - kSpacing;
        for (int line = first; line < end; line += kSpacing) {
            const double ink = inkOf(row, line, f);
            if (!(ink > 0.6 * f && ink < 1.4 * f)) {
                return QStringLiteral("%1 %2 of a %3 x %4 copy holds %5 pixels of ink at ratio %6")
                    .arg(row ? "row" : "column")
                    .arg(line)
                    .arg(width)
                    .arg(height)
                    .arg(ink)
                    .arg(f);
            }
        }
    }
    return {};
}

QTEST_MAIN(TestScaledScreen)
#include "tst_scaledscreen.moc"
