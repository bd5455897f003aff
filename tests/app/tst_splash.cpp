// The splash window at start-up and as the About box: captions, closing by timer, key and
// click, the web address, and what follows the closing.
#include <QAccessible>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/frmsplash.h"
#include "platform/fonts.h"
#include "platform/links.h"
#include "support/fakeprompts.h"

using namespace cw;

namespace {

// The splash with hooks that stand in for the main window: showing it loads it.
struct SplashFixture {
    explicit SplashFixture(bool mainLoaded = false) : mainLoaded(mainLoaded) {}

    bool mainLoaded;
    int mainShown = 0;
    FakePrompts prompts;
    // The splash keeps a reference to prompts, which is constructed first because it is declared
    // above. The hook lambdas capture this, so a copied or moved fixture would call back into the
    // old object.
    frmSplash splash{prompts, [this] { return mainLoaded; },
                     [this] {
                         ++mainShown;
                         // Showing the main window also marks it loaded, so the first hook reports
                         // true from then on.
                         mainLoaded = true;
                     }};

    // Calls the timer's slot directly, so a test reaches any tick count at once instead of waiting
    // for the 100 ms interval.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            splash.Timer1_Timer();
        }
    }
};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTitleAndVersion();
    void closesOnItsFiftyFirstTick();
    void keysAndClicks_data();
    void keysAndClicks();
    void webAddressOpensAndSplashCarriesOn_data();
    void webAddressOpensAndSplashCarriesOn();
    void aboutBoxClosesByItselfAndEachShowingCountsAfresh();

private:
    // opened_ records each address handed to the link opener. openerResult_ is what the opener
    // reports back; false plays a desktop where nothing opens the address.
    QStringList opened_;
    bool openerResult_ = true;
};

void TestSplash::initTestCase() {
    InstallFontSubstitutions();
}

void TestSplash::init() {
    opened_.clear();
    openerResult_ = true;
    // QtTest calls init before each test function and each data row, so every row starts with an
    // empty record and an opener that succeeds.
    SetLinkOpenerForTesting([this](const QString& address) {
        opened_.append(address);
        return openerResult_;
    });
}

void TestSplash::cleanup() {
    // Clears the hook so that a later test does not write through this object.
    SetLinkOpenerForTesting({});
}

void TestSplash::showsTitleAndVersion() {
    SplashFixture f;
    frmSplash& s = f.splash;
    s.ShowModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    QCOMPARE(s.lblProductName->text(), QString("Carrywise"));
    QCOMPARE(s.lblVersion->text(), QString("Version 2.1.0"));
    QVERIFY(s.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!s.isModal());
    QVERIFY(s.Timer1->isActive());
    QCOMPARE(s.Timer1->interval(), 100);
    // The count starts at zero on each showing.
    QCOMPARE(s.SplashTicks, int16_t(0));
    // A screen reader announces the window with all it shows, not only its notice: the labels
    // never take the focus, so the window's description carries them.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&s);
    QCOMPARE(window->text(QAccessible::Name), QString("Carrywise"));
    QCOMPARE(window->text(QAccessible::Description),
             QString("Version 2.1.0, www.carrywise.example. Model estimates, not measurements."));
    // Each label names the window, which is how its text reaches the window's description.
    for (QLabel* l : {s.lblProductName, s.lblVersion, s.Label1, s.lblWarning}) {
        const auto labels =
            QAccessible::queryAccessibleInterface(l)->relations(QAccessible::Labelled);
        QVERIFY2(labels.size() == 1 && labels[0].first->object() == &s, qPrintable(l->text()));
    }

    // Centred on the screen.
    const QRect screen = s.screen()->availableGeometry();
    // A one-pixel slack allows for rounding when an odd width or height is halved to centre the
    // window.
    QVERIFY(qAbs(s.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(s.geometry().center().y() - screen.center().y()) <= 1);

    // Every caption shows whole, inside its label and inside the frame.
    for (QLabel* l : {s.lblProductName, s.lblVersion, s.Label1, s.lblWarning}) {
        const int needed = l->fontMetrics().horizontalAdvance(l->text());
        QVERIFY2(needed <= l->width(), qPrintable(l->objectName() + ": " + l->text()));
        // Two pixels of slack let a label be marginally shorter than its font's line height.
        QVERIFY2(l->fontMetrics().height() <= l->height() + 2, qPrintable(l->objectName()));
        QVERIFY2(s.Frame1->rect().contains(l->geometry()), qPrintable(l->objectName()));
    }
}

void TestSplash::closesOnItsFiftyFirstTick() {
    SplashFixture f;
    frmSplash& s = f.splash;
    s.ShowModeless();

    // Fifty ticks leave the splash open with the count at 50.
    f.Ticks(50);
    QVERIFY(s.isVisible());
    QCOMPARE(s.SplashTicks, int16_t(50));
    QCOMPARE(f.mainShown, 0);

    // The 51st tick closes the splash without raising the count, stops the timer and shows the
    // main window once, because the fixture was built with mainLoaded false.
    f.Ticks(1);
    QVERIFY(!s.isVisible());
    QVERIFY(!s.Timer1->isActive());
    QCOMPARE(s.SplashTicks, int16_t(50));
    QCOMPARE(f.mainShown, 1);
}

void TestSplash::keysAndClicks_data() {
    QTest::addColumn<QString>("target"); // object name; empty for the window itself
    // A key of 0 marks a click row, since no key that these rows send has the value 0.
    QTest::addColumn<int>("key");        // 0: a click
    QTest::addColumn<QPoint>("pos");     // click position in the target; null: its centre
    QTest::addColumn<bool>("closes");

    QTest::newRow("letter to the window") << "" << int(Qt::Key_A) << QPoint() << true;
    QTest::newRow("digit to the picture") << "Picture1" << int(Qt::Key_7) << QPoint() << true;
    QTest::newRow("space to a label") << "lblWarning" << int(Qt::Key_Space) << QPoint() << true;
    QTest::newRow("Enter") << "" << int(Qt::Key_Return) << QPoint() << true;
    QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << QPoint() << true;
    // Keys that type no character, like Shift and F5, do not close the splash.
    QTest::newRow("Shift types nothing") << "" << int(Qt::Key_Shift) << QPoint() << false;
    QTest::newRow("F5 types nothing") << "" << int(Qt::Key_F5) << QPoint() << false;
    QTest::newRow("click on the picture") << "Picture1" << 0 << QPoint() << true;
    QTest::newRow("click on the frame") << "Frame1" << 0 << QPoint(8, 8) << true;
    QTest::newRow("click on the title") << "lblProductName" << 0 << QPoint() << false;
    QTest::newRow("click on the version") << "lblVersion" << 0 << QPoint() << false;
    QTest::newRow("click on the notice") << "lblWarning" << 0 << QPoint() << false;
    // The window's own corner at (2, 2), off every child, does not close the splash.
    QTest::newRow("click on the margin") << "" << 0 << QPoint(2, 2) << false;
}

void TestSplash::keysAndClicks() {
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(QPoint, pos);
    QFETCH(bool, closes);

    SplashFixture f;
    frmSplash& s = f.splash;
    s.ShowModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Three ticks first let the rows that stay open check that the key or click neither reset nor
    // advanced the count.
    f.Ticks(3);

    QWidget* w = target.isEmpty() ? static_cast<QWidget*>(&s) : s.findChild<QWidget*>(target);
    QVERIFY(w);
    if (key != 0) {
        QTest::keyClick(w, Qt::Key(key));
    } else {
        QTest::mouseClick(w, Qt::LeftButton, {}, pos.isNull() ? w->rect().center() : pos);
    }

    QCOMPARE(s.isVisible(), !closes);
    QCOMPARE(s.Timer1->isActive(), !closes);
    QCOMPARE(f.mainShown, closes ? 1 : 0);
    // No key or click in these rows opens the web address.
    QVERIFY(opened_.isEmpty());
    if (!closes) {
        QCOMPARE(s.SplashTicks, int16_t(3));
    }
}

void TestSplash::webAddressOpensAndSplashCarriesOn_data() {
    QTest::addColumn<bool>("browserOpens");
    QTest::newRow("browser opens") << true;
    QTest::newRow("no browser") << false;
}

void TestSplash::webAddressOpensAndSplashCarriesOn() {
    QFETCH(bool, browserOpens);
    // Set before the fixture is built, so the opener installed by init answers with this row's
    // value.
    openerResult_ = browserOpens;

    SplashFixture f;
    frmSplash& s = f.splash;
    s.ShowModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    f.Ticks(10);

    QTest::mouseClick(s.Label1, Qt::LeftButton, {}, s.Label1->rect().center());
    QCOMPARE(opened_, QStringList{"https://www.carrywise.example"});
    // The address opened is the one shown.
    QCOMPARE(QUrl(opened_.first()).host(), s.Label1->text());
    // The address label is drawn in pure blue.
    QCOMPARE(s.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Where nothing opens the address, a message box says so.
    QCOMPARE(f.prompts.texts,
             browserOpens
                 ? QStringList{}
                 : QStringList{"No program of this desktop opens https://www.carrywise.example."});

    QVERIFY(s.isVisible());
    QVERIFY(s.Timer1->isActive());
    // Opening the address, whether or not it succeeds, leaves the count at 10 and the timer
    // running.
    QCOMPARE(s.SplashTicks, int16_t(10));
    QCOMPARE(f.mainShown, 0);

    // Forty more ticks bring the count to 50, so the 51st tick closes the splash as in an
    // untouched showing.
    f.Ticks(40);
    QVERIFY(s.isVisible());
    f.Ticks(1);
    QVERIFY(!s.isVisible());
    QCOMPARE(f.mainShown, 1);
}

void TestSplash::aboutBoxClosesByItselfAndEachShowingCountsAfresh() {
    // With the main window already loaded, the splash acts as the About box, and closing it never
    // calls the show hook.
    SplashFixture f(/*mainLoaded=*/true);
    frmSplash& s = f.splash;

    // First showing: nothing is touched, the real timer closes it after 51 ticks of 100 ms.
    int16_t ticksAtShow = -1;
    bool modalAtShow = false;
    // A zero-delay single shot runs once the modal event loop of ShowModal has started, so it sees
    // the window while it is shown.
    QTimer::singleShot(0, &s, [&] {
        ticksAtShow = s.SplashTicks;
        modalAtShow = s.isVisible() && s.isModal();
    });
    QElapsedTimer clock;
    clock.start();
    s.ShowModal();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(ticksAtShow, int16_t(0));
    QVERIFY(modalAtShow);
    // 51 ticks of 100 ms give about 5100 ms. The 4800 floor allows for timer slack, and the 10000
    // ceiling catches a wait that never ends.
    QVERIFY2(elapsed >= 4800 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    QVERIFY(!s.isVisible());
    QCOMPARE(s.SplashTicks, int16_t(50));
    QCOMPARE(f.mainShown, 0);

    // Second showing: loaded afresh, so it again stays for 50 ticks and closes on the 51st.
    bool openAfterFifty = false;
    bool closedOnFiftyFirst = false;
    QTimer::singleShot(0, &s, [&] {
        // With the real timer stopped, only the 51 ticks driven here count. ShowModal returns when
        // the last of them closes the window.
        s.Timer1->stop(); // the ticks are driven here
        ticksAtShow = s.SplashTicks;
        f.Ticks(50);
        openAfterFifty = s.isVisible();
        f.Ticks(1);
        closedOnFiftyFirst = !s.isVisible();
    });
    s.ShowModal();
    QCOMPARE(ticksAtShow, int16_t(0));
    QVERIFY(openAfterFifty);
    QVERIFY(closedOnFiftyFirst);
    // The version caption is intact after the splash is shown again.
    QCOMPARE(s.lblVersion->text(), QString("Version 2.1.0"));
    QCOMPARE(f.mainShown, 0);

    // A third showing closed by a key returns from the modal wait at once.
    QTimer::singleShot(0, &s, [&] { QTest::keyClick(&s, Qt::Key_X); });
    clock.restart();
    s.ShowModal();
    // Two seconds is well under the 5100 ms the timer alone would take.
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(!s.isVisible());
    QCOMPARE(f.mainShown, 0);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
