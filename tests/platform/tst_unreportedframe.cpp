// Windows shown where the window system has not yet said how large its frame is (an X11
// window manager frames a window only once it is mapped): a window fitted into the screen
// leaves room for the frame's title bar and borders, so that the title bar is not pushed
// above the screen.
#include "platform/helpviewer.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "support/screens.h"

using namespace cw;

class TestUnreportedFrame : public QObject {
    Q_OBJECT
public:
    static void initMain() { UseSmallLaptopScreenWithoutFrames(); }

private slots:
    void helpWindowLeavesRoomForItsTitleBar();
};

void TestUnreportedFrame::helpWindowLeavesRoomForItsTitleBar() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTemporaryDir dir;
    ShowHelpFile(nullptr, dir.filePath(QStringLiteral("missing.chm")));
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("helpWindow")) {
            help = w;
        }
    }
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->frameGeometry(), help->geometry()); // no frame reported
    // Room above the window for a title bar, and below and beside it for the borders.
    const QRect client = help->geometry();
    QVERIFY2(client.top() >= area.top() + 20 && client.bottom() <= area.bottom() - 4 &&
                 client.left() >= area.left() + 4 && client.right() <= area.right() - 4,
             qPrintable(QStringLiteral("%1,%2 %3 x %4 in %5 x %6")
                            .arg(client.x())
                            .arg(client.y())
                            .arg(client.width())
                            .arg(client.height())
                            .arg(area.width())
                            .arg(area.height())));
    help->close();
}

QTEST_MAIN(TestUnreportedFrame)
#include "tst_unreportedframe.moc"
