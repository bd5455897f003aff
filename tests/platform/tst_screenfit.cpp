// Windows on a small screen: a window larger than the work area shrinks into it and stays
// resizable, a fixed-size one keeps its size with its title bar on screen, one that fits keeps
// its size and place, one partly off the screen moves inside. The help window among them.
#include "platform/helpviewer.h"
#include "platform/screenfit.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <climits>

#include "support/screens.h"

using namespace cw;

namespace {

// The primary screen's available geometry, which leaves out any panels or docks; every placement
// check in these tests is made against this rectangle rather than the full screen.
QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Returns the first top-level widget whose object name matches, or null if none does.
QWidget* FindWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name) {
            return w;
        }
    }
    return nullptr;
}

// The window can still be made larger and smaller by the user.
bool Resizable(const QWidget& w) {
    // The comparisons are strict, so a window whose minimum or maximum equals its current size in
    // either direction counts as not resizable; setFixedSize makes all four bounds equal to the
    // size, so a fixed window always fails this check.
    return w.minimumWidth() < w.width() && w.minimumHeight() < w.height() &&
           w.maximumWidth() > w.width() && w.maximumHeight() > w.height();
}

// Marks a row whose window is left for the window system to place; INT_MIN cannot be a position a
// row would set.
constexpr int kUnplaced = INT_MIN;

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it constructs the QApplication, so the small screen is in
    // place before any screen is queried.
    static void initMain() { UseSmallLaptopScreen(); }

private slots:
    void theScreenIsTheSmallLaptop();
    void frameGoesInsideTheArea_data();
    void frameGoesInsideTheArea();
    void shownWindowLiesInsideTheScreen_data();
    void shownWindowLiesInsideTheScreen();
    void helpWindowFitsTheScreen();
};

void TestScreenFit::theScreenIsTheSmallLaptop() {
    // Guards the other tests: if the work area is not the expected small one, their expected
    // geometries mean nothing.
    QCOMPARE(WorkArea(), QRect(0, 0, kSmallScreenWidth, kSmallScreenHeight));
}

void TestScreenFit::frameGoesInsideTheArea_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<QRect>("expected");
    const QRect laptop(0, 0, 1093, 574);
    // A top bar of 32 pixels above the work area of a second screen to the right.
    const QRect second(1093, 32, 1366, 736);
    // Each row gives a window frame, an area and whether the window is fixed size; expected is the
    // frame FitFrameInside should return.
    QTest::newRow("fits: size and place kept")
        << QRect(100, 50, 400, 300) << laptop << false << QRect(100, 50, 400, 300);
    QTest::newRow("fits exactly") << laptop << laptop << false << laptop;
    // The height 604 is more than 574, so it becomes 574 and the top moves to 0; x 100 and width
    // 824 already fit, so they stay.
    QTest::newRow("taller: shrinks to the height, keeps its left")
        << QRect(100, 40, 824, 604) << laptop << false << QRect(100, 0, 824, 574);
    QTest::newRow("larger both ways: takes the area")
        << QRect(-30, -30, 1500, 900) << laptop << false << laptop;
    QTest::newRow("off the top left: moved in")
        << QRect(-50, -20, 300, 200) << laptop << false << QRect(0, 0, 300, 200);
    // The right edge 900 + 300 = 1200 passes 1093, so x becomes 1093 - 300 = 793; the bottom edge
    // 500 + 200 = 700 passes 574, so y becomes 574 - 200 = 374.
    QTest::newRow("off the bottom right: moved in")
        << QRect(900, 500, 300, 200) << laptop << false << QRect(793, 374, 300, 200);
    QTest::newRow("under a top bar: moved down")
        << QRect(1200, 0, 400, 300) << second << false << QRect(1200, 32, 400, 300);
    QTest::newRow("on the other screen's area: moved onto this one")
        << QRect(-500, 100, 400, 300) << second << false << QRect(1093, 100, 400, 300);
    // The height 800 is more than 736, so it becomes 736 at the area's top 32; the right edge 1500
    // + 600 = 2100 stays inside 1093 + 1366 = 2459, so x is kept.
    QTest::newRow("taller on an area with an offset: shrinks into it")
        << QRect(1500, 100, 600, 800) << second << false << QRect(1500, 32, 600, 736);
    // The size is kept; x becomes 1093 - 500 = 593 and y becomes 574 - 300 = 274.
    QTest::newRow("fixed size that fits: moved in, same size")
        << QRect(1000, 400, 500, 300) << laptop << true << QRect(593, 274, 500, 300);
    QTest::newRow("fixed size too tall: size kept, top at the area's top")
        << QRect(300, 100, 500, 700) << laptop << true << QRect(300, 0, 500, 700);
    // Neither 1400 nor 800 fits inside 1366 x 736, so the frame keeps its size and its top-left
    // moves to the area's corner, 1093,32.
    QTest::newRow("fixed size too large: top-left at the area's")
        << QRect(200, 100, 1400, 800) << second << true << QRect(1093, 32, 1400, 800);
}

void TestScreenFit::frameGoesInsideTheArea() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(bool, fixedSize);
    QFETCH(QRect, expected);
    QCOMPARE(FitFrameInside(frame, area, fixedSize), expected);
}

void TestScreenFit::shownWindowLiesInsideTheScreen_data() {
    QTest::addColumn<QSize>("size");
    // Only x is compared with kUnplaced later, so an unplaced row sets both coordinates to it.
    QTest::addColumn<QPoint>("position"); // kUnplaced: placed by the window system
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("keepsSize");
    QTest::addColumn<bool>("keepsPosition");
    const QPoint unplaced(kUnplaced, kUnplaced);
    QTest::newRow("larger than the screen")
        << QSize(1400, 900) << unplaced << false << false << false;
    QTest::newRow("taller than the screen, placed")
        << QSize(700, 620) << QPoint(200, 10) << false << false << false;
    QTest::newRow("fits where it was put")
        << QSize(400, 300) << QPoint(150, 100) << false << true << true;
    QTest::newRow("fits, left to the window system")
        << QSize(400, 300) << unplaced << false << true << false;
    QTest::newRow("partly off the screen")
        << QSize(400, 300) << QPoint(-60, 420) << false << true << false;
    QTest::newRow("fixed size, too tall")
        << QSize(500, 640) << QPoint(100, 50) << true << true << false;
}

void TestScreenFit::shownWindowLiesInsideTheScreen() {
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QFETCH(bool, fixedSize);
    QFETCH(bool, keepsSize);
    QFETCH(bool, keepsPosition);
    QWidget w;
    if (fixedSize) {
        w.setFixedSize(size);
    } else {
        w.resize(size);
    }
    // Without a move the window system chooses the position, which is why the unplaced rows do not
    // expect the position to be kept.
    if (position.x() != kUnplaced) {
        w.move(position);
    }
    // This is called before show, and every check comes only after the window is exposed.
    FitToScreenWhenShown(&w);
    w.show();
    // Waiting for exposure lets the window system place and frame the window first, so pos and
    // frameGeometry describe where it really is.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (keepsSize) {
        QCOMPARE(w.size(), size);
    } else {
        // A shrunk window is checked only against bounds, because its exact size depends on the
        // frame's thickness.
        QVERIFY(w.width() <= size.width() && w.height() <= size.height());
        QVERIFY2(Resizable(w), qPrintable(QStringLiteral("%1 x %2, from %3 x %4 to %5 x %6")
                                              .arg(w.width())
                                              .arg(w.height())
                                              .arg(w.minimumWidth())
                                              .arg(w.minimumHeight())
                                              .arg(w.maximumWidth())
                                              .arg(w.maximumHeight())));
    }
    if (keepsPosition) {
        QCOMPARE(w.pos(), position);
    }
    // A fixed window taller than the work area cannot lie inside it, so only its frame's top and
    // its unchanged x are checked.
    if (fixedSize && size.height() > WorkArea().height()) {
        // Too large to lie inside: its title bar is on screen.
        QCOMPARE(w.frameGeometry().top(), WorkArea().top());
        QCOMPARE(w.pos().x(), position.x());
    } else {
        QVERIFY2(WorkArea().contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
    }
    // Shown again, it stays where and as large as it is.
    const QRect before = w.geometry();
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The comparison uses the client geometry captured before hiding, so a second fit on showing
    // again would show up here.
    QCOMPARE(w.geometry(), before);
}

void TestScreenFit::helpWindowFitsTheScreen() {
    QTemporaryDir dir;
    // The window is the same whether the file opens or not.
    ShowHelpFile(nullptr, dir.filePath(QStringLiteral("missing.chm")));
    // The help window is looked up among the top-level windows by its object name.
    QWidget* help = FindWindow(QStringLiteral("helpWindow"));
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY2(WorkArea().contains(help->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3 x %4")
                            .arg(help->frameGeometry().x())
                            .arg(help->frameGeometry().y())
                            .arg(help->frameGeometry().width())
                            .arg(help->frameGeometry().height())));
    // Resizable needs room both ways, so fitting the help window must not leave it at its minimum
    // or maximum size.
    QVERIFY(Resizable(*help));
    // It keeps its width, which fits.
    QCOMPARE(help->width(), 820);
    // Closing the window leaves no top-level help window showing after this test.
    help->close();
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
