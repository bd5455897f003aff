// The commands of the main window that open other windows or hand over to the desktop: the
// clubs editor, the print preview, the help file and the support call.
#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/plots.h"
#include "clubeditor/clubgrid.h"
#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "platform/helpviewer.h"
#include "platform/links.h"
#include "platform/picturebox.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/mainwindowfixture.h"
#include "support/pdfprinters.h"

using namespace cw;

namespace {

// Pixels of the pure blue of data set 3 on the first page of a PDF, rendered by poppler.
int BluePixels(const QString& pdf) {
    const QString prefix = pdf + ".page";
    QProcess render;
    render.start("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, prefix});
    if (!render.waitForFinished(20000) || render.exitCode() != 0) {
        return -1;
    }
    const QImage page(prefix + ".png");
    if (page.isNull()) {
        return -1;
    }
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            count += c.red() < 80 && c.green() < 80 && c.blue() > 200 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { LoadDefaultClubTables(GlobalClubSet()); }
    void printShowsTheReportOfTheChartAndTable();
    void printOpensAFreshPreviewEachTime();
    void clubsEditorOpensModallyAfterValidation();
    void helpOpensTheHelpFileAfterValidation();
    void skypePlacesASupportCall();
    void enterPressesTheFocusedButton();
};

void TestWindows::printShowsTheReportOfTheChartAndTable() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    PdfPrinters printers(f.FilePath("report.pdf"));
    w.SetPrinterFactory(&printers);
    w.Command1_Click();
    w.Command1_Click();
    bool shown = false;
    WhenModal([&](QDialog* d) {
        shown = d == w.PrintView();
        QCOMPARE(d->windowTitle(), QString("Carrywise - Print Preview"));
        w.PrintView()->txtCaption->setText("Driver test");
        w.PrintView()->cmdPrint_Click();
    });
    w.mnuPrint->trigger();
    QVERIFY(shown);
    QVERIFY(f.prompts.texts.isEmpty());
    // The print copies were drawn for the report: on the white frame the black x axis and the
    // legend swatches of both data sets, on the plot copy the curve (the second run flew the
    // same shot over the first) in its colour.
    const QImage& frame = w.Picture3->Image();
    const QImage& plot = w.Picture4->Image();
    const int axisRow = int((w.Picture4->HeightTwips() + 420) / 15);
    int axis = 0;
    for (int x = 0; x < frame.width(); ++x) {
        axis += frame.pixel(x, axisRow) == qRgb(0, 0, 0);
    }
    QVERIFY2(axis > int(w.Picture4->WidthTwips() / 15), qPrintable(QString::number(axis)));
    QCOMPARE(frame.pixel(175 / 15, 175 / 15), ToQColor(DataSetPalette(1)).rgb());
    QCOMPARE(frame.pixel((1120 + 75) / 15, 175 / 15), ToQColor(DataSetPalette(2)).rgb());
    int curve = 0;
    for (int y = 0; y < plot.height(); ++y) {
        for (int x = 0; x < plot.width(); ++x) {
            curve += plot.pixel(x, y) == ToQColor(DataSetPalette(2)).rgb();
        }
    }
    QVERIFY(curve > 100);
    QProcess text;
    text.start("pdftotext", {"-layout", f.FilePath("report.pdf"), "-"});
    QVERIFY(text.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(text.readAllStandardOutput());
    QVERIFY2(out.contains("Driver test"), qPrintable(out));
    QVERIFY(out.contains("Parameters:"));
    QVERIFY(out.contains("W-1/1"));
    QVERIFY(out.contains("W-1/2"));
}

void TestWindows::printOpensAFreshPreviewEachTime() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    PdfPrinters firstPrinter(f.FilePath("first.pdf"));
    PdfPrinters secondPrinter(f.FilePath("second.pdf"));
    // Each opening starts as a new window: maximized, an empty title, a blank page box and no
    // chart yet. Escape does not close it (it has no Cancel button).
    auto checkFresh = [](frmPrintView* v) {
        QVERIFY(v->windowState() & Qt::WindowMaximized);
        QVERIFY(v->txtCaption->text().isEmpty());
        QCOMPARE(v->PreviewAspect, 0.0f);
        const QImage page = v->Picture0->Image();
        QVERIFY(!page.isNull());
        for (int y = 0; y < page.height(); y += 4) {
            for (int x = 0; x < page.width(); x += 4) {
                QCOMPARE(page.pixel(x, y), page.pixel(0, 0));
            }
        }
        QTest::keyClick(v, Qt::Key_Escape);
        QVERIFY(v->isVisible());
    };

    w.Command1_Click();
    w.Command1_Click();
    w.SetPrinterFactory(&firstPrinter);
    WhenModal([&](QDialog*) {
        frmPrintView* v = w.PrintView();
        QVERIFY(v);
        checkFresh(v);
        v->txtCaption->setText("First");
        v->cmdPrintPreview->click();
        v->setWindowState(Qt::WindowNoState);
        v->cmdPrint->click();
    });
    w.mnuPrint->trigger();

    // A third data set (blue) between the openings; the second prints without a preview.
    w.Command1_Click();
    w.SetPrinterFactory(&secondPrinter);
    WhenModal([&](QDialog*) {
        frmPrintView* v = w.PrintView();
        QVERIFY(v);
        checkFresh(v);
        v->cmdPrint->click();
    });
    w.mnuPrint->trigger();
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));

    QCOMPARE(BluePixels(f.FilePath("first.pdf")), 0);
    QVERIFY(BluePixels(f.FilePath("second.pdf")) > 20);
    QProcess text;
    text.start("pdftotext", {"-layout", f.FilePath("second.pdf"), "-"});
    QVERIFY(text.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(text.readAllStandardOutput());
    QVERIFY2(!out.contains("First"), qPrintable(out));
    QVERIFY(out.contains("W-1/3"));
}

void TestWindows::clubsEditorOpensModallyAfterValidation() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    w.txtHeadSpeed->setFocus();
    w.txtHeadSpeed->setText("999");
    bool shown = false;
    WhenModal([&](QDialog* d) { shown = d == w.ClubsEditor(); });
    w.mnuDefault->trigger();
    QVERIFY(shown);
    // The box being edited was validated before the editor opened.
    QCOMPARE(f.prompts.texts.value(0),
             QString("Enter a head speed between 50 and 165 mph. Defaults to 100mph.Try Again."));
    QCOMPARE(w.txtHeadSpeed->text(), QString("100"));
    // The same editor serves the next time.
    frmClubParams* first = w.ClubsEditor();
    WhenModal([](QDialog*) {});
    w.mnuDefault->trigger();
    QCOMPARE(w.ClubsEditor(), first);
}

void TestWindows::helpOpensTheHelpFileAfterValidation() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QWidget* caller = nullptr;
    QString path;
    SetHelpOpenerForTesting([&](QWidget* c, const QString& p) {
        caller = c;
        path = p;
    });
    w.txtWind->setFocus();
    w.txtWind->setText("abc");
    w.mnuHelp->trigger();
    SetHelpOpenerForTesting({});
    QCOMPARE(caller, static_cast<QWidget*>(&w));
    QCOMPARE(path, HelpFilePath());
    QVERIFY(path.endsWith("/Wenlorax.chm"));
    QCOMPARE(f.prompts.texts.size(), 1);
    QCOMPARE(w.txtWind->text(), QString("0"));
}

void TestWindows::skypePlacesASupportCall() {
    MainWindowFixture f;
    QStringList opened;
    bool opens = true;
    SetLinkOpenerForTesting([&](const QString& a) {
        opened << a;
        return opens;
    });
    f.w->mnuSkype->trigger();
    QCOMPARE(opened, QStringList{"callto:carrywise.support"});
    QVERIFY(f.prompts.texts.isEmpty());
    // A desktop where nothing places the call says so.
    opens = false;
    f.w->mnuSkype->trigger();
    SetLinkOpenerForTesting({});
    QCOMPARE(f.prompts.texts,
             QStringList{"No program of this desktop opens callto:carrywise.support."});
}

void TestWindows::enterPressesTheFocusedButton() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    PdfPrinters printers(f.FilePath("enter.pdf"));
    w.SetPrinterFactory(&printers);
    auto heldDown = [](QWidget* target) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(target, &repeat);
    };

    // The main window: Return and keypad Enter press Run once per stroke; a box takes Enter
    // for itself.
    w.Command1->setFocus();
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(w.txtRun->text(), QString("1"));
    QTest::keyClick(w.Command1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.txtRun->text(), QString("2"));
    heldDown(w.Command1);
    QCOMPARE(w.txtRun->text(), QString("2"));
    w.txtWind->setFocus();
    QTest::keyClick(w.txtWind, Qt::Key_Return);
    QCOMPARE(w.txtRun->text(), QString("2"));
    w.Command2->setFocus();
    f.prompts.Answer(PromptAnswer::Yes);
    QTest::keyClick(w.Command2, Qt::Key_Return);
    QCOMPARE(f.prompts.texts, QStringList{"This will erase all the data now, are you sure?"});
    QCOMPARE(w.txtRun->text(), QString("0"));

    // The print preview: Enter in the title box presses nothing.
    bool closedByEnter = false;
    WhenModal([&](QDialog*) {
        frmPrintView* v = w.PrintView();
        v->txtCaption->setFocus();
        QTest::keyClick(v->txtCaption, Qt::Key_Return);
        QVERIFY(v->isVisible());
        QCOMPARE(v->PreviewAspect, 0.0f);
        QVERIFY(!QFileInfo::exists(f.FilePath("enter.pdf")));
        v->cmdPrintPreview->setFocus();
        QTest::keyClick(v->cmdPrintPreview, Qt::Key_Return);
        QVERIFY(v->PreviewAspect > 0);
        v->cmdPrint->setFocus();
        QTest::keyClick(v->cmdPrint, Qt::Key_Return);
        QVERIFY(QFileInfo::exists(f.FilePath("enter.pdf")));
        v->cmdClose->setFocus();
        QTest::keyClick(v->cmdClose, Qt::Key_Return);
        closedByEnter = !v->isVisible();
    });
    w.mnuPrint->trigger();
    QVERIFY(closedByEnter);

    // The clubs editor: Enter in a text box or the grid presses nothing; on Close it closes.
    closedByEnter = false;
    WhenModal([&](QDialog* d) {
        frmClubParams* e = w.ClubsEditor();
        QCOMPARE(d, static_cast<QDialog*>(e));
        e->txtDescription->setFocus();
        QTest::keyClick(e->txtDescription, Qt::Key_Return);
        QVERIFY(e->isVisible());
        e->GridIrons->setFocus();
        QTest::keyClick(e->GridIrons, Qt::Key_Return);
        QVERIFY(e->isVisible());
        e->Command1->setFocus();
        heldDown(e->Command1);
        QVERIFY(e->isVisible());
        QTest::keyClick(e->Command1, Qt::Key_Return);
        closedByEnter = !e->isVisible();
    });
    w.mnuDefault->trigger();
    QVERIFY(closedByEnter);
    QCOMPARE(f.prompts.texts.size(), 1);
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
