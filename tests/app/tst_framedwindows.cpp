// Windows on a 1920 x 1080 screen at 200 % with a panel of 32 pixels along its top, where the
// window manager frames and places a window only once it is shown: once the frame is known, a
// window whose frame fits the work area lies wholly inside it, wherever the window manager put
// it. After that the window stays where the user moves it.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "support/mainwindowfixture.h"
#include "support/screens.h"

using namespace cw;

namespace {

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window system reports that the frame of `window` now stands with its top-left corner
// at `frame` (in the program's pixels), as it does when the window manager has placed a
// window. The window system counts the screen's own pixels from the screen's corner.
void PlacedByWindowManager(QWidget& window, QPoint frame) {
    const QPoint origin = window.screen()->geometry().topLeft();
    const QMargins margins = window.windowHandle()->frameMargins();
    const QPoint inside = frame + QPoint(margins.left(), margins.top());
    const qreal scale = window.devicePixelRatioF();
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        window.windowHandle(), QRect(origin + (inside - origin) * scale, window.size() * scale));
}

} // namespace

class TestFramedWindows : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        qputenv("QT_SCALE_FACTOR", "2");
        // The work area, 1920 x 1048 below the panel; every window gets a frame of 2 pixels.
        UseScreens(R"({"windowFrameMargins": true, "screens": [{"name": "fullhd", "x": 0,
            "y": 32, "width": 1920, "height": 1048, "logicalDpi": 96, "logicalBaseDpi": 96,
            "dpr": 1}]})");
    }

private slots:
    void clubsEditorLiesInsideOnceFramed_data();
    void clubsEditorLiesInsideOnceFramed();
};

void TestFramedWindows::clubsEditorLiesInsideOnceFramed_data() {
    // Where the window manager puts the frame's top-left corner; a y below 0 puts the frame's
    // bottom edge that far below the screen's.
    QTest::addColumn<QPoint>("frame");
    QTest::newRow("27 pixels past the bottom") << QPoint(184, -14);
    QTest::newRow("past the right edge") << QPoint(500, 40);
    QTest::newRow("under the panel") << QPoint(184, 20);
}

void TestFramedWindows::clubsEditorLiesInsideOnceFramed() {
    QFETCH(QPoint, frame);
    const QRect area = WorkArea();
    QCOMPARE(area.size(), QSize(960, 524));
    LoadDefaultClubTables(GlobalClubSet());
    MainWindowFixture f;
    frmClubParams editor(f.prompts, f.dialogs, f.settings, f.w.get(), f.w.get());
    editor.show();
    const QSize size = editor.size();
    if (frame.y() < 0) {
        frame.setY(area.bottom() + 1 - frame.y() - editor.frameGeometry().height());
    }
    PlacedByWindowManager(editor, frame);
    QVERIFY(!area.contains(editor.frameGeometry()));
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTRY_VERIFY2(area.contains(editor.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(editor.frameGeometry().x())
                                .arg(editor.frameGeometry().y())
                                .arg(editor.frameGeometry().width())
                                .arg(editor.frameGeometry().height())));
    QCOMPARE(editor.size(), size);

    // Moved partly off the screen by the user, it stays there.
    PlacedByWindowManager(editor, QPoint(600, 300));
    QTest::qWait(50);
    QCOMPARE(editor.frameGeometry().topLeft(), QPoint(600, 300));
}

QTEST_MAIN(TestFramedWindows)
#include "tst_framedwindows.moc"
