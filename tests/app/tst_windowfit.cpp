// The program's windows on a small laptop screen (1366 x 768 at 125 %, less its panels): each
// opens inside the work area. The main window, too tall for it at its design size, shrinks and
// lays out a smaller chart; the windows that fit keep their design size and their place.
#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/frmprogress.h"
#include "app/frmsplash.h"
#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "platform/picturebox.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/mainwindowfixture.h"
#include "support/pdfprinters.h"
#include "support/screens.h"

using namespace cw;

namespace {

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

#define VERIFY_INSIDE_SCREEN(window)                                                               \
    QVERIFY2(WorkArea().contains((window)->frameGeometry()),                                       \
             qPrintable(Describe((window)->frameGeometry())))

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
public:
    static void initMain() { UseSmallLaptopScreen(); }

private slots:
    void init() { LoadDefaultClubTables(GlobalClubSet()); }
    void mainWindowShrinksAndLaysOutASmallerChart();
    void clubsEditorAndPrintPreviewOpenInside();
    void splashStaysCentredAtItsSize();
    void progressWindowMovesInside();
};

void TestWindowFit::mainWindowShrinksAndLaysOutASmallerChart() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    VERIFY_INSIDE_SCREEN(&w);
    // Shorter than at design (the client area alone is 525 pixels), as wide, still resizable.
    QVERIFY(w.client->height() < 525);
    QCOMPARE(w.client->width(), 741);
    QVERIFY(w.minimumHeight() < w.height() && w.maximumHeight() > w.height());
    // The chart fills the room down to the status bar.
    QVERIFY(w.Picture1->isVisible());
    QCOMPARE(w.Picture1->geometry().bottom() + 1, w.StatusBar1->y());
}

void TestWindowFit::clubsEditorAndPrintPreviewOpenInside() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    bool editorShown = false;
    WhenModal([&](QDialog* d) {
        editorShown = d == w.ClubsEditor();
        VERIFY_INSIDE_SCREEN(d);
        // It fits at its design size, which it keeps.
        QCOMPARE(d->minimumSize(), d->maximumSize());
    });
    w.mnuDefault->trigger();
    QVERIFY(editorShown);

    PdfPrinters printers(f.FilePath("report.pdf"));
    w.SetPrinterFactory(&printers);
    bool previewShown = false;
    WhenModal([&](QDialog* d) {
        previewShown = d == w.PrintView();
        QVERIFY(d->isMaximized());
        VERIFY_INSIDE_SCREEN(d);
    });
    w.mnuPrint->trigger();
    QVERIFY(previewShown);
}

void TestWindowFit::splashStaysCentredAtItsSize() {
    FakePrompts prompts;
    frmSplash s(
        prompts, [] { return true; }, [] {});
    const QSize size = s.size();
    s.ShowModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    VERIFY_INSIDE_SCREEN(&s);
    QCOMPARE(s.size(), size);
    QVERIFY((s.geometry().center() - WorkArea().center()).manhattanLength() <= 2);
    s.close();
}

void TestWindowFit::progressWindowMovesInside() {
    frmProgress progress;
    const QSize size = progress.size();
    progress.move(WorkArea().right() - size.width() / 2, WorkArea().bottom() - 10);
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    VERIFY_INSIDE_SCREEN(&progress);
    QCOMPARE(progress.size(), size);
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
