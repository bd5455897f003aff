// The commands of the main window that open other windows or hand over to the desktop: the
// clubs editor, the print preview, the help file and the support call.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "app/plots.h"
#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "platform/helpviewer.h"
#include "platform/links.h"
#include "platform/picturebox.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/mainwindowfixture.h"

using namespace cw;

namespace {

class PdfPrinters : public PrinterFactory {
public:
    explicit PdfPrinters(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPrinter> Create() override {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(path_);
        return p;
    }

private:
    QString path_;
};

// Once the event loop runs inside the application's active modal window, runs `inside` there
// and closes the window as its title bar button would.
void WhenModal(std::function<void(QDialog*)> inside) {
    QTimer::singleShot(0, [inside] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        inside(d);
        d->close();
    });
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { LoadDefaultClubTables(GlobalClubSet()); }
    void printShowsTheReportOfTheChartAndTable();
    void clubsEditorOpensModallyAfterValidation();
    void helpOpensTheHelpFileAfterValidation();
    void skypePlacesASupportCall();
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
    SetLinkOpenerForTesting([&](const QString& a) {
        opened << a;
        return true;
    });
    f.w->mnuSkype->trigger();
    SetLinkOpenerForTesting({});
    QCOMPARE(opened, QStringList{"callto:carrywise.support"});
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
