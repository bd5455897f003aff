// The drawing layer, the picture box and the small platform seams, run offscreen.
#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "platform/fonts.h"
#include "platform/links.h"
#include "platform/picturebox.h"
#include "platform/prompts.h"
#include "platform/surface.h"
#include "support/darkpalette.h"

using namespace cw;

namespace {

constexpr int32_t kBlack = Rgb(0, 0, 0);
constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kRed = Rgb(255, 0, 0);

QImage MakeImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

int32_t At(const QImage& img, int x, int y) {
    return FromQColor(img.pixelColor(x, y));
}

// Number of pixels in row y (or column x) that have the colour.
int CountInRow(const QImage& img, int y, int32_t color) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        n += At(img, x, y) == color;
    }
    return n;
}

int CountInColumn(const QImage& img, int x, int32_t color) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        n += At(img, x, y) == color;
    }
    return n;
}

// Stands in for the desktop's handler of a link scheme: records the links it is given.
class LinkHandler : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void open(const QUrl& url) { opened << url.toString(); }
    QStringList opened;
};

// The message box on the screen, or null.
QMessageBox* ShownMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
            return m;
        }
    }
    return nullptr;
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT
private slots:
    void colourValues();
    void twipsAtScreenDpi();
    void userScaleMapping_data();
    void userScaleMapping();
    void naturalTwipsAndInches();
    void clsFillsAndResetsCurrentPoint();
    void linesFollowTheScaleAndPenWidth();
    void fillBoxIncludesBothCorners();
    void circleRadiusAlongX();
    void printMovesToTheNextLine();
    void paintPictureFillsItsBox();
    void hugeCoordinatesAreHarmless();
    void batchDrawsTheSameAndTellsOnce();

    void pictureBoxResizeKeepsDrawing();
    void pictureBoxTwipsGeometry();
    void promptsShowTitleButtonsAndAnswer_data();
    void promptsShowTitleButtonsAndAnswer();
    void promptsEscapeAndCloseButton_data();
    void promptsEscapeAndCloseButton();
    void linksGoToTheSchemesHandler();
    void designFontsMapToLiberation();
};

void TestSurface::colourValues() {
    QCOMPARE(Rgb(160, 82, 45), 160 + 256 * 82 + 65536 * 45);
    const QColor c = ToQColor(Rgb(218, 165, 32));
    QCOMPARE(c, QColor(218, 165, 32));
    QCOMPARE(FromQColor(QColor(0, 191, 255)), Rgb(0, 191, 255));
    // A system colour (high bit set) is the window design's, also under a dark desktop:
    // white window background, black window text, white highlighted text, grey button face.
    const QPalette desktop = QGuiApplication::palette();
    QGuiApplication::setPalette(DarkPalette());
    const QColor system[] = {
        ToQColor(static_cast<int32_t>(0x80000005u)), ToQColor(static_cast<int32_t>(0x80000008u)),
        ToQColor(static_cast<int32_t>(0x8000000Eu)), ToQColor(static_cast<int32_t>(0x8000000Fu))};
    QGuiApplication::setPalette(desktop);
    QCOMPARE(system[0], QColor(255, 255, 255));
    QCOMPARE(system[1], QColor(0, 0, 0));
    QCOMPARE(system[2], QColor(255, 255, 255));
    QCOMPARE(system[3], QColor(0xF0, 0xF0, 0xF0));
}

void TestSurface::twipsAtScreenDpi() {
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    QCOMPARE(TwipsPerPixel(), 15.0);
    QCOMPARE(TwipsToPixels(1500), 100);
    QCOMPARE(TwipsToPixels(4375), 292); // 291.67 rounds to the nearest pixel
    QCOMPARE(TwipsToPixels(-30), -2);
    QCOMPARE(PixelsToTwips(100), 1500.0);
}

void TestSurface::userScaleMapping_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPointF>("device");
    // Scale 300 wide, -150 high (y up), left 10, top 150 on a 200 x 100 device.
    QTest::newRow("top-left corner") << 10.0 << 150.0 << QPointF(0, 0);
    QTest::newRow("bottom-right corner") << 310.0 << 0.0 << QPointF(200, 100);
    QTest::newRow("centre") << 160.0 << 75.0 << QPointF(100, 50);
    QTest::newRow("origin left of the box") << 0.0 << 0.0 << QPointF(-200.0 / 30, 100);
}

void TestSurface::userScaleMapping() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPointF, device);
    QImage img = MakeImage(200, 100);
    DrawingSurface s(&img);
    s.SetScale(300, -150, 10, 150);
    QCOMPARE(s.ScaleHeight(), -150.0);
    const QPointF p = s.ToDevice(x, y);
    QVERIFY2(std::abs(p.x() - device.x()) < 1e-9 && std::abs(p.y() - device.y()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(s.ToDeviceLengthX(30), 20.0);
    QCOMPARE(s.ToDeviceLengthY(30), -20.0);
}

void TestSurface::naturalTwipsAndInches() {
    QImage img = MakeImage(200, 100);
    img.setDotsPerMeterX(3780); // 96 DPI
    img.setDotsPerMeterY(3780);
    DrawingSurface twips(&img);
    QCOMPARE(twips.NaturalWidth(), 3000.0);
    QCOMPARE(twips.ScaleHeight(), 1500.0);
    QCOMPARE(twips.ToDevice(150, 300), QPointF(10, 20));

    DrawingSurface inches(&img, 1.0);
    QCOMPARE(inches.ToDevice(1, 0.5), QPointF(96, 48));

    // Back to natural units after a user scale.
    twips.SetScale(1, 1, 0, 0);
    twips.ResetScale();
    QCOMPARE(twips.ToDevice(150, 300), QPointF(10, 20));
    QCOMPARE(twips.ScaleWidth(), 3000.0);
}

void TestSurface::clsFillsAndResetsCurrentPoint() {
    QImage img = MakeImage(20, 10);
    DrawingSurface s(&img);
    s.SetBackColor(Rgb(1, 2, 3));
    s.SetScale(10, -5, 0, 5);
    s.SetCurrent(7, 3);
    s.Cls();
    QCOMPARE(s.CurrentX(), 0.0);
    QCOMPARE(s.CurrentY(), 0.0);
    for (int y = 0; y < img.height(); ++y) {
        QCOMPARE(CountInRow(img, y, Rgb(1, 2, 3)), img.width());
    }
    // The scale survives a clear.
    QCOMPARE(s.ScaleWidth(), 10.0);
}

void TestSurface::linesFollowTheScaleAndPenWidth() {
    QImage img = MakeImage(100, 100);
    DrawingSurface s(&img);
    s.SetScale(100, -100, 0, 100); // y grows upward
    s.SetForeColor(kWhite);

    // A horizontal line at y = 80 lies in device row 20.
    s.Line(10, 80, 90, 80);
    QCOMPARE(s.CurrentX(), 90.0);
    QCOMPARE(s.CurrentY(), 80.0);
    QCOMPARE(At(img, 50, 20), kWhite);
    QCOMPARE(CountInColumn(img, 50, kWhite), 1);

    // LineTo goes on from the current point, in a colour of its own.
    s.LineTo(90, 40, kRed);
    QCOMPARE(At(img, 90, 40), kRed);
    QCOMPARE(At(img, 90, 50), kRed);
    QCOMPARE(s.CurrentY(), 40.0);

    // Pen width in device pixels; 0 still draws one pixel wide.
    const struct {
        int width;
        int expected;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}, {5, 5}};
    for (const auto& c : cases) {
        img.fill(Qt::black);
        s.SetDrawWidth(c.width);
        s.Line(20, 50, 80, 50);
        QCOMPARE(CountInColumn(img, 50, kWhite), c.expected);
    }
}

// A batch draws what the operations draw one by one, also where inks, pen widths and text
// follow each other, and tells the surface's owner once, at its end, that the device changed
// and where.
void TestSurface::batchDrawsTheSameAndTellsOnce() {
    auto draw = [](DrawingSurface& s) {
        s.SetScale(100, -100, 0, 100);
        s.SetForeColor(kWhite);
        s.SetCurrent(0, 0);
        for (int i = 1; i <= 20; ++i) {
            s.LineTo(i * 4, i * i / 5.0);
        }
        s.SetDrawWidth(3);
        s.Circle(80, 81, 5);
        s.Line(10, 90, 40, 60, kRed);
        s.SetDrawWidth(1);
        s.Line(10, 30, 90, 30);
        s.FillBox(50, 20, 60, 10, kRed);
        s.SetCurrent(5, 50);
        s.Print(QStringLiteral("Club 3/12"));
        s.SetForeColor(kRed);
        s.LineTo(95, 5);
        s.Box(20, 20, 30, 40);
    };
    QImage single = MakeImage(120, 100);
    DrawingSurface one(&single);
    int singleCalls = 0;
    one.SetOnDrawn([&] { ++singleCalls; });
    draw(one);

    QImage batched = MakeImage(120, 100);
    DrawingSurface all(&batched);
    int batchCalls = 0;
    QRect area;
    all.SetOnDrawn([&] {
        ++batchCalls;
        area = all.DrawnArea();
    });
    {
        PaintBatch batch(all);
        draw(all);
        QCOMPARE(batchCalls, 0);
    }
    QCOMPARE(batched, single);
    QVERIFY(singleCalls > 20);
    QCOMPARE(batchCalls, 1);
    // The reported area holds every pixel that changed.
    QRect changed;
    for (int y = 0; y < batched.height(); ++y) {
        for (int x = 0; x < batched.width(); ++x) {
            if (At(batched, x, y) != kBlack) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!changed.isEmpty());
    QVERIFY2(area.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(area.x())
                                                    .arg(area.y())
                                                    .arg(area.width())
                                                    .arg(area.height())));
    // A short line reports its own neighbourhood; a clear reports the whole device (null).
    {
        PaintBatch batch(all);
        all.Line(10, 10, 12, 12);
    }
    QVERIFY(!area.isNull() && area.width() < 12 && area.height() < 12);
    {
        PaintBatch batch(all);
        all.Cls();
    }
    QVERIFY(area.isNull());
    QCOMPARE(batchCalls, 3);
    // A batch that draws nothing does not ask for a repaint.
    { PaintBatch idle(all); }
    QCOMPARE(batchCalls, 3);
}

void TestSurface::fillBoxIncludesBothCorners() {
    QImage img = MakeImage(10, 10);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    DrawingSurface s(&img); // twips, 15 per pixel
    // Corners given in either order cover pixels 1..3 inclusive.
    for (bool reversed : {false, true}) {
        img.fill(Qt::black);
        if (reversed) {
            s.FillBox(45, 45, 15, 15, kRed);
        } else {
            s.FillBox(15, 15, 45, 45, kRed);
        }
        QCOMPARE(At(img, 1, 1), kRed);
        QCOMPARE(At(img, 3, 3), kRed);
        QCOMPARE(At(img, 0, 2), kBlack);
        QCOMPARE(At(img, 4, 2), kBlack);
        QCOMPARE(At(img, 2, 4), kBlack);
        QCOMPARE(CountInRow(img, 2, kRed), 3);
    }
}

void TestSurface::circleRadiusAlongX() {
    // x in units of 2 pixels, y in units of 1 pixel upward: the radius follows x.
    QImage img = MakeImage(100, 100);
    DrawingSurface s(&img);
    s.SetScale(50, -100, 0, 100);
    s.SetForeColor(kWhite);
    s.Circle(25, 50, 10); // centre (50, 50), radius 20 pixels
    QCOMPARE(At(img, 70, 50), kWhite);
    QCOMPARE(At(img, 30, 50), kWhite);
    QCOMPARE(At(img, 50, 30), kWhite);
    QCOMPARE(At(img, 50, 50), kBlack); // outline only
    QCOMPARE(At(img, 60, 50), kBlack);
}

void TestSurface::printMovesToTheNextLine() {
    QImage img = MakeImage(200, 100);
    DrawingSurface s(&img);
    s.SetFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    s.SetForeColor(kWhite);
    s.SetCurrent(150, 300);
    const double h = s.TextHeight(QStringLiteral("Club 1/1"));
    QVERIFY(h > 0);
    QVERIFY(s.TextWidth(QStringLiteral("Club 1/1")) > s.TextWidth(QStringLiteral("Club")));
    s.Print(QStringLiteral("Club 1/1"));
    QCOMPARE(s.CurrentX(), 0.0);
    QCOMPARE(s.CurrentY(), 300 + h);

    // The text lies right of and below its top-left corner (10, 20), in the ink.
    bool inked = false;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (At(img, x, y) != kBlack) {
                QCOMPARE(At(img, x, y), kWhite); // no smoothing
                QVERIFY(x >= 10 && y >= 20);
                QVERIFY(y < 20 + h / 15);
                inked = true;
            }
        }
    }
    QVERIFY(inked);

    // In a user scale the next line starts at the scale's left edge.
    s.SetScale(100, 100, -5, 0);
    s.SetCurrent(20, 10);
    s.Print(QStringLiteral("a"));
    QCOMPARE(s.CurrentX(), -5.0);
}

void TestSurface::paintPictureFillsItsBox() {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    picture.setPixelColor(0, 1, Qt::blue);
    picture.setPixelColor(1, 1, Qt::white);
    QImage img = MakeImage(40, 40);
    DrawingSurface s(&img);
    s.SetScale(40, 40, 0, 0);
    s.PaintPicture(picture, 10, 10, 20, 20);
    QCOMPARE(img.pixelColor(12, 12), QColor(Qt::red));
    QCOMPARE(img.pixelColor(27, 12), QColor(Qt::green));
    QCOMPARE(img.pixelColor(12, 27), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(9, 9), QColor(Qt::black));
    QCOMPARE(img.pixelColor(30, 30), QColor(Qt::black));
}

void TestSurface::hugeCoordinatesAreHarmless() {
    QImage img = MakeImage(50, 50);
    DrawingSurface s(&img);
    s.SetScale(50, -50, 0, 50);
    s.SetForeColor(kWhite);
    // A line from inside to very far away still shows its inside part along its true slope.
    s.Line(0, 25, 1e30, 25);
    QCOMPARE(CountInRow(img, 25, kWhite), 50);
    img.fill(Qt::black);
    s.Line(1e12, 1e12, 2e12, 3e12);
    s.Circle(1e20, 0, 5);
    s.FillBox(-1e30, -1e30, 1e30, 1e30, kRed);
    s.Line(std::nan(""), 0, 10, 10);
    QCOMPARE(CountInRow(img, 10, kRed), 50);
    // A scale of zero width draws nothing and does not fail.
    s.SetScale(0, 0, 0, 0);
    s.Line(1, 1, 2, 2);
    s.Circle(1, 1, 1);
    QCOMPARE(CountInRow(img, 10, kRed), 50);
}

void TestSurface::pictureBoxResizeKeepsDrawing() {
    QWidget parent;
    parent.resize(400, 300);
    auto* box = new PictureBox(&parent, kBlack, kWhite);
    QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    QVERIFY(box->testAttribute(Qt::WA_StaticContents));
    box->SetTwipsGeometry(0, 0, 1500, 750); // 100 x 50 pixels
    QCOMPARE(box->Image().size(), QSize(100, 50));
    QCOMPARE(box->Image().format(), QImage::Format_RGB32);

    box->Surface().FillBox(0, 0, 15 * 9, 15 * 9, kRed); // pixels 0..9
    QCOMPARE(At(box->Image(), 5, 5), kRed);

    // Hidden or shown, the image follows the size at once, keeping its top-left content.
    box->SetTwipsGeometry(0, 0, 3000, 1500);
    QCOMPARE(box->Image().size(), QSize(200, 100));
    QCOMPARE(At(box->Image(), 5, 5), kRed);
    QCOMPARE(At(box->Image(), 150, 80), kBlack);

    // The surface draws on the resized image, in its twips.
    QCOMPARE(box->Surface().NaturalWidth(), 3000.0);
    box->Surface().Line(2250, 0, 2250, 1500);
    QCOMPARE(At(box->Image(), 150, 80), kWhite);

    // Shrinking keeps the top-left part; a shown box repaints from its image.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    box->resize(50, 20);
    QCOMPARE(box->Image().size(), QSize(50, 20));
    QCOMPARE(At(box->Image(), 5, 5), kRed);
    const QImage shown = box->grab().toImage();
    QCOMPARE(FromQColor(shown.pixelColor(5, 5)), kRed);
    QCOMPARE(FromQColor(shown.pixelColor(30, 5)), kBlack);
}

void TestSurface::pictureBoxTwipsGeometry() {
    QWidget parent;
    auto* box = new PictureBox(&parent, kWhite, kBlack);
    box->SetTwipsGeometry(390, 420, 4375, -600);
    QCOMPARE(box->LeftTwips(), 390.0);
    QCOMPARE(box->TopTwips(), 420.0);
    QCOMPARE(box->WidthTwips(), 4375.0);
    QCOMPARE(box->HeightTwips(), 0.0); // a negative size is kept at 0
    QCOMPARE(box->geometry(), QRect(26, 28, 292, 0));
    // Drawing on an empty image does nothing and does not fail.
    box->Surface().Cls();
    box->Surface().Line(0, 0, 100, 100);
    QVERIFY(box->Image().isNull());
}

void TestSurface::promptsShowTitleButtonsAndAnswer_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expectedButtons");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(PromptButtons::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                        << int(PromptAnswer::Ok);
    QTest::newRow("yes-no, no") << int(PromptButtons::YesNo)
                                << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
                                << int(PromptAnswer::No);
    QTest::newRow("yes-no-cancel, yes")
        << int(PromptButtons::YesNoCancel)
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Yes)
        << int(PromptAnswer::Yes);
    QTest::newRow("yes-no-cancel, cancel")
        << int(PromptButtons::YesNoCancel)
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Cancel)
        << int(PromptAnswer::Cancel);
}

void TestSurface::promptsShowTitleButtonsAndAnswer() {
    QFETCH(int, buttons);
    QFETCH(int, expectedButtons);
    QFETCH(int, click);
    QFETCH(int, answer);
    QString title, text;
    int shownButtons = 0;
    int icon = -1;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = ShownMessageBox();
        if (!box) {
            return;
        }
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        shownButtons = int(box->standardButtons());
        box->button(QMessageBox::StandardButton(click))->click();
    });
    MessageBoxPrompts prompts;
    const PromptAnswer got =
        prompts.Show(QStringLiteral("<b>Overflow</b>"), PromptButtons(buttons));
    QCOMPARE(int(got), answer);
    QCOMPARE(title, QStringLiteral("Carrywise"));
    QCOMPARE(text, QStringLiteral("<b>Overflow</b>"));
    QCOMPARE(icon, int(QMessageBox::NoIcon));
    QCOMPARE(shownButtons, expectedButtons);
}

void TestSurface::promptsEscapeAndCloseButton_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("escape"); // Escape key, or the window's close button
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("thenClick");
    QTest::addColumn<int>("answer");
    const auto row = [](const char* name, PromptButtons buttons, bool escape, bool staysOpen,
                        QMessageBox::StandardButton thenClick, PromptAnswer answer) {
        QTest::newRow(name) << int(buttons) << escape << staysOpen << int(thenClick) << int(answer);
    };
    row("ok, escape", PromptButtons::Ok, true, false, QMessageBox::NoButton, PromptAnswer::Ok);
    row("ok, close", PromptButtons::Ok, false, false, QMessageBox::NoButton, PromptAnswer::Ok);
    // A question with Yes and No only waits for one of them.
    row("yes-no, escape", PromptButtons::YesNo, true, true, QMessageBox::Yes, PromptAnswer::Yes);
    row("yes-no, close", PromptButtons::YesNo, false, true, QMessageBox::No, PromptAnswer::No);
    row("yes-no-cancel, escape", PromptButtons::YesNoCancel, true, false, QMessageBox::NoButton,
        PromptAnswer::Cancel);
    row("yes-no-cancel, close", PromptButtons::YesNoCancel, false, false, QMessageBox::NoButton,
        PromptAnswer::Cancel);
}

void TestSurface::promptsEscapeAndCloseButton() {
    QFETCH(int, buttons);
    QFETCH(bool, escape);
    QFETCH(bool, staysOpen);
    QFETCH(int, thenClick);
    QFETCH(int, answer);
    bool shown = false;
    bool open = false;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box = ShownMessageBox();
        if (!box) {
            return;
        }
        shown = true;
        if (escape) {
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        } else {
            box->windowHandle()->close(); // as the window manager's close button does
        }
        QCoreApplication::processEvents();
        open = box && box->isVisible();
        if (open) {
            if (QAbstractButton* b = box->button(QMessageBox::StandardButton(thenClick))) {
                b->click();
            } else {
                box->done(-1); // end the test rather than wait for ever
            }
        }
    });
    MessageBoxPrompts prompts;
    const PromptAnswer got = prompts.Show(QStringLiteral("Sure?"), PromptButtons(buttons));
    QVERIFY(shown);
    QCOMPARE(open, staysOpen);
    QCOMPARE(int(got), answer);
}

void TestSurface::linksGoToTheSchemesHandler() {
    // The real opening path hands each link to the handler registered for its scheme.
    LinkHandler calls, web;
    QDesktopServices::setUrlHandler(QStringLiteral("callto"), &calls, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &web, "open");
    const bool call = OpenLink(QStringLiteral("callto:carrywise.support"));
    const bool page = OpenLink(QStringLiteral("https://example.org/support"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("callto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(call);
    QVERIFY(page);
    QCOMPARE(calls.opened, QStringList{QStringLiteral("callto:carrywise.support")});
    QCOMPARE(web.opened, QStringList{QStringLiteral("https://example.org/support")});

    // Tests of the windows replace the opener to see what would open.
    QStringList opened;
    SetLinkOpenerForTesting([&](const QString& a) {
        opened << a;
        return false;
    });
    QCOMPARE(OpenLink(QStringLiteral("https://example.org/support")), false);
    QCOMPARE(opened, QStringList{QStringLiteral("https://example.org/support")});
    SetLinkOpenerForTesting({});
}

void TestSurface::designFontsMapToLiberation() {
    InstallFontSubstitutions();
    const struct {
        const char* design;
        const char* free;
    } cases[] = {{"MS Sans Serif", "Liberation Sans"},
                 {"Arial", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"},
                 {"Courier", "Liberation Mono"}};
    for (const auto& c : cases) {
        const QFont f = DesignFont(QString::fromLatin1(c.design), 8.25, true);
        QCOMPARE(f.pointSizeF(), 8.25);
        QVERIFY(f.bold());
        QCOMPARE(QFontInfo(f).family(), QString::fromLatin1(c.free));
    }
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
