// A desktop with a plain screen and a screen scaled to 200 % beside it (a laptop and a
// monitor): the chart follows the main window from one to the other and is drawn again at the
// new screen's pixels, not enlarged; the print copies stay as they were.
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/frmmain.h"
#include "platform/picturebox.h"
#include "support/mainwindowfixture.h"
#include "support/pixels.h"
#include "support/screens.h"

using namespace cw;

class TestTwoScreens : public QObject {
    Q_OBJECT
public:
    static void initMain() { UseLaptopAndScaledMonitor(); }

private slots:
    void chartFollowsTheScreen();
};

void TestTwoScreens::chartFollowsTheScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);

    MainWindowFixture f;
    frmMain& w = *f.w;
    w.move(screens[0]->geometry().topLeft() + QPoint(40, 40));
    w.Command1_Click();
    w.Command1_Click();
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));
    QCOMPARE(w.Picture1->Image().devicePixelRatio(), 1.0);

    w.move(screens[1]->geometry().topLeft() + QPoint(40, 40));
    QTRY_COMPARE(w.windowHandle()->screen(), screens[1]);
    QTRY_COMPARE(w.Picture1->Image().devicePixelRatio(), 2.0);
    for (PictureBox* b : {w.Picture1, w.Picture2}) {
        QCOMPARE(b->Image().size(), b->size() * 2);
    }
    // Drawn again at the monitor's pixels: the legend's text and the curves are finer than
    // the laptop's picture enlarged.
    const QRect legend(0, 0, w.Picture1->Image().width(), 2 * w.Picture2->y());
    QTRY_VERIFY(FinerThanBlocks(w.Picture1->Image().copy(legend)));
    QVERIFY(FinerThanBlocks(w.Picture2->Image()));
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));

    // The print copies are pictures for the page, at ratio 1 on any screen.
    w.PreparePrintPlots();
    QCOMPARE(w.Picture3->Image().devicePixelRatio(), 1.0);
    QCOMPARE(w.Picture3->Image().size(), w.Picture3->size());
}

QTEST_MAIN(TestTwoScreens)
#include "tst_twoscreens.moc"
