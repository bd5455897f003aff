// The windows' fixed colours under a dark desktop colour scheme: what the design fixes (the
// coloured results table, the title strip, the chart, the clubs grids and their editors, the
// splash, the page of the print preview and the printed page) looks the same as under a light
// scheme, and paper stays white.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QPalette>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "app/frmsplash.h"
#include "clubeditor/clubgrid.h"
#include "clubeditor/frmclubparams.h"
#include "flight/clubset.h"
#include "platform/picturebox.h"
#include "platform/surface.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/darkpalette.h"
#include "support/mainwindowfixture.h"
#include "support/pdfprinters.h"

using namespace cw;

namespace {

// Where two pictures first differ, empty when they are the same.
QString FirstDifference(const QImage& a, const QImage& b) {
    if (a.isNull() || b.isNull()) {
        return QStringLiteral("no picture");
    }
    if (a.size() != b.size()) {
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return QStringLiteral(
                           "pixel (%1, %2): %3 under the light scheme, %4 under the dark")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixelColor(x, y).name(), b.pixelColor(x, y).name());
            }
        }
    }
    return {};
}

// The colour that covers most of a picture.
QRgb Background(const QImage& img) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            ++counts[img.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return most;
}

QImage Grab(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first page of a PDF as poppler renders it.
QImage Raster(const QString& pdf) {
    const QString prefix = pdf + ".page";
    QProcess render;
    render.start("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, prefix});
    if (!render.waitForFinished(20000) || render.exitCode() != 0) {
        return {};
    }
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

// What is looked at, each in a window made afresh under the application's current palette.
enum class Look {
    ResultsTable,
    ResultsTableFocused,
    ResultsTableDisabled,
    TitleStrip,
    Chart,
    PrintCopy,
    PreviewPage,
    PrintedPage,
    ClubGrid,
    CellEditor,
    Splash,
};

// The main window after three Runs; the print preview's page or the printed page of "Print".
QImage MainWindowLook(Look look) {
    LoadDefaultClubTables(GlobalClubSet());
    MainWindowFixture f;
    frmMain& w = *f.w;
    for (int i = 0; i < 3; ++i) {
        w.Command1_Click();
    }
    w.Command1->setFocus(Qt::OtherFocusReason);
    switch (look) {
    case Look::ResultsTable:
        return Grab(w.txtResult);
    case Look::ResultsTableFocused:
        w.txtResult->setFocus(Qt::OtherFocusReason);
        return w.txtResult->hasFocus() ? Grab(w.txtResult) : QImage();
    case Look::ResultsTableDisabled:
        w.txtResult->setEnabled(false);
        return Grab(w.txtResult);
    case Look::TitleStrip: {
        // As the window shows it: grabbed alone, a widget gets its palette's background
        // filled in even where the window would not paint it.
        const QRect strip(w.Frame3->mapTo(&w, QPoint(0, 0)), w.Frame3->size());
        return w.grab(strip).toImage().convertToFormat(QImage::Format_RGB32);
    }
    case Look::Chart:
        return Grab(w.Picture1);
    case Look::PrintCopy:
        w.PreparePrintPlots();
        return w.Picture4->Image().convertToFormat(QImage::Format_RGB32);
    default:
        break;
    }
    PdfPrinters printers(f.FilePath("report.pdf"));
    w.SetPrinterFactory(&printers);
    QImage page;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d && d == w.PrintView());
        frmPrintView& v = *w.PrintView();
        v.txtCaption->setText("Colours");
        if (look == Look::PreviewPage) {
            v.cmdPrintPreview_Click();
            page = v.Picture0->Image().convertToFormat(QImage::Format_RGB32);
        } else {
            v.cmdPrint_Click();
        }
        d->close();
    });
    w.mnuPrint->trigger();
    return look == Look::PrintedPage ? Raster(f.FilePath("report.pdf")) : page;
}

// The clubs editor with one cell edited and committed (its green highlight) and the editor
// open over the next cell.
QImage ClubEditorLook(Look look) {
    LoadDefaultClubTables(GlobalClubSet());
    InstallFontSubstitutions();
    QTemporaryDir dir;
    FakePrompts prompts;
    FakeFileDialogs dialogs;
    SettingsStore settings{dir.filePath("settings.json")};
    QWidget mainWindow;
    frmClubParams w(prompts, dialogs, settings, &mainWindow);
    w.show();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
    ClubGrid* grid = w.GridIrons;
    grid->SetRow(2);
    grid->SetCol(3);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(w.txtIronEdit, Qt::Key_Return);
    grid->SetRow(3);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    if (!w.txtIronEdit->isVisible()) {
        return {};
    }
    return Grab(look == Look::ClubGrid ? static_cast<QWidget*>(grid) : w.txtIronEdit);
}

QImage SplashLook() {
    FakePrompts prompts;
    frmSplash splash{prompts, [] { return true; }, [] {}};
    splash.show();
    return Grab(&splash);
}

QImage Capture(Look look) {
    switch (look) {
    case Look::ClubGrid:
    case Look::CellEditor:
        return ClubEditorLook(look);
    case Look::Splash:
        return SplashLook();
    default:
        return MainWindowLook(look);
    }
}

} // namespace

Q_DECLARE_METATYPE(Look)

class TestColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fixedColoursIgnoreTheDesktopScheme_data();
    void fixedColoursIgnoreTheDesktopScheme();
    void paperAndResultsStayWhiteUnderADarkScheme();
    void typingAfterARowStaysWhiteOnWhite();

private:
    QPalette light_;
};

void TestColours::initTestCase() {
    InstallFontSubstitutions();
    light_ = QApplication::palette();
    // A steady caret: the pictures of a box with the focus do not depend on the moment taken.
    QApplication::setCursorFlashTime(0);
}

void TestColours::cleanup() {
    QApplication::setPalette(light_);
}

void TestColours::fixedColoursIgnoreTheDesktopScheme_data() {
    QTest::addColumn<Look>("look");
    QTest::newRow("results table") << Look::ResultsTable;
    QTest::newRow("results table with the focus") << Look::ResultsTableFocused;
    QTest::newRow("results table disabled") << Look::ResultsTableDisabled;
    QTest::newRow("title strip") << Look::TitleStrip;
    QTest::newRow("chart") << Look::Chart;
    QTest::newRow("print copy of the plot area") << Look::PrintCopy;
    QTest::newRow("print preview page") << Look::PreviewPage;
    QTest::newRow("printed page") << Look::PrintedPage;
    QTest::newRow("clubs grid") << Look::ClubGrid;
    QTest::newRow("cell editor") << Look::CellEditor;
    QTest::newRow("splash") << Look::Splash;
}

void TestColours::fixedColoursIgnoreTheDesktopScheme() {
    QFETCH(Look, look);
    QApplication::setPalette(light_);
    const QImage light = Capture(look);
    QApplication::setPalette(DarkPalette());
    const QImage dark = Capture(look);
    const QString difference = FirstDifference(light, dark);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Under a dark scheme the results table is black and coloured text on white, and the page of
// the preview and the printed page are white paper.
void TestColours::paperAndResultsStayWhiteUnderADarkScheme() {
    QApplication::setPalette(DarkPalette());
    const QRgb white = qRgb(255, 255, 255);
    for (Look look : {Look::ResultsTable, Look::ResultsTableFocused, Look::ResultsTableDisabled,
                      Look::PreviewPage, Look::PrintedPage}) {
        const QImage img = Capture(look);
        QVERIFY(!img.isNull());
        QCOMPARE(QColor(Background(img)), QColor(white));
    }
}

// What is typed into the table after a row is white, as the table's rule has it, on the same
// white as on the light desktop it was made for; the header's black typing shows on it.
void TestColours::typingAfterARowStaysWhiteOnWhite() {
    QApplication::setPalette(DarkPalette());
    LoadDefaultClubTables(GlobalClubSet());
    MainWindowFixture f;
    frmMain& w = *f.w;
    auto typed = [&] {
        w.txtResult->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.txtResult, QStringLiteral("7"));
        QTextCursor c = w.txtResult->textCursor();
        c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
        return c.charFormat().foreground().color();
    };
    QCOMPARE(typed(), QColor(Qt::black)); // after the header
    w.Command1_Click();
    QCOMPARE(typed(), QColor(Qt::white)); // after a row
    QCOMPARE(w.txtResult->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
