// Run and Clear, the data sets, the results table and the result text file.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "app/plots.h"
#include "app/resulttable.h"
#include "common/numtext.h"
#include "platform/picturebox.h"
#include "platform/prompts.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"
#include "support/writefaults.h"

using namespace cw;

namespace {

QString TableText(const frmMain& w) {
    return w.txtResult->toPlainText();
}

QStringList Lines(const frmMain& w) {
    return TableText(w).split('\n');
}

QString Header() {
    return QString::fromLatin1(ResultHeaderText().c_str()).remove('\r');
}

QColor LineColour(const frmMain& w, int line) {
    QTextBlock b = w.txtResult->document()->findBlockByNumber(line);
    return b.begin().fragment().charFormat().foreground().color();
}

void RunTimes(frmMain& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Command1_Click();
    }
}

} // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void firstRunWritesHeaderAndStoresDataSetOne();
    void rowsTakeTheirDataSetColour();
    void fullBufferYesSavesAndComputesNothing();
    void fullBufferNoRestartsAtOne();
    void fullBufferQuestionIgnoresEscapeAndClose();
    void clearAsksFirst();
    void rowInsertPositions();
    void longTableScrollsToItsEnd();
    void resultFileHoldsTheTableText();
    void resultFileNamesAndCancel();
    void resultFileKeepsWhatWasTyped_data();
    void resultFileKeepsWhatWasTyped();
    void resultFileFaultKeepsTheOldFile_data();
    void resultFileFaultKeepsTheOldFile();
    void resultFileKeepsWhatTheFileWas_data();
    void resultFileKeepsWhatTheFileWas();
    void faultyFlightStillGetsColourAndRow();
    void chartShowsEveryCurve();
    void runsLeaveTheChartAsDrawnAnew();
};

void TestRun::firstRunWritesHeaderAndStoresDataSetOne() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    QCOMPARE(w.txtRun->text(), QString("0"));
    w.Command1_Click();
    QCOMPARE(w.txtRun->text(), QString("1"));
    QCOMPARE(w.DataSets.size(), size_t(2));
    const DataSetRecord& r = w.DataSets[1];
    QCOMPARE(r.Pts.size(), size_t(674)); // the start-up shot flies 673 steps
    QCOMPARE(r.RunMode, int16_t(2));
    QCOMPARE(r.IsWood, int16_t(-1));
    QCOMPARE(r.Color, DataSetPalette(1));
    // One header, then the row, then the empty last line.
    QString expected =
        Header() + QString::fromLatin1(ResultRowText(r, 1, "1").c_str()).remove('\r');
    QCOMPARE(TableText(w), expected);
    QVERIFY(Lines(w)[3].startsWith("  W-1/1   MM"));
    // The impact model's results are shown.
    QCOMPARE(w.txtBallSpin->text(), QString("2600"));
    QCOMPARE(w.txtLaunchAngle->text(), QString("8.8"));
    QVERIFY(f.prompts.texts.isEmpty());
}

void TestRun::rowsTakeTheirDataSetColour() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 3);
    QCOMPARE(w.txtRun->text(), QString("3"));
    for (int line = 0; line < 3; ++line) {
        QCOMPARE(LineColour(w, line), QColor(0, 0, 0));
    }
    QCOMPARE(LineColour(w, 3), ToQColor(DataSetPalette(1)));
    QCOMPARE(LineColour(w, 4), ToQColor(DataSetPalette(2)));
    QCOMPARE(LineColour(w, 5), ToQColor(DataSetPalette(3)));
    QVERIFY(Lines(w)[5].startsWith("  W-1/3"));
}

void TestRun::fullBufferYesSavesAndComputesNothing() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 24);
    QCOMPARE(w.txtRun->text(), QString("24"));
    QVERIFY(f.prompts.texts.isEmpty());
    QString before = TableText(w);
    f.prompts.Answer(PromptAnswer::Yes);
    f.dialogs.Choose(f.FilePath("full.txt"));
    f.dialogs.SetFolder(f.dir.path());
    w.Command1_Click();
    QCOMPARE(f.prompts.texts,
             QStringList{"The data buffer is full,\nSave data to file before clearing the "
                         "result window?"});
    QCOMPARE(f.prompts.buttonsShown[0], PromptButtons::YesNo);
    QCOMPARE(w.txtRun->text(), QString("24"));
    QCOMPARE(w.DataSets.size(), size_t(25));
    QCOMPARE(TableText(w), before);
    QVERIFY(QFile::exists(f.FilePath("full.txt")));
    // The next Run asks again; Cancel in the save dialog clears nothing.
    f.prompts.Answer(PromptAnswer::Yes);
    w.Command1_Click();
    QCOMPARE(f.prompts.texts.size(), 2);
    QCOMPARE(w.txtRun->text(), QString("24"));
}

void TestRun::fullBufferNoRestartsAtOne() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 24);
    f.prompts.Answer(PromptAnswer::No);
    w.Command1_Click();
    QCOMPARE(w.txtRun->text(), QString("1"));
    QCOMPARE(w.DataSets.size(), size_t(2));
    QCOMPARE(Lines(w).size(), 5); // header, one row, empty last line
    QVERIFY(Lines(w)[3].startsWith("  W-1/1"));
    QCOMPARE(w.DataSets[1].Color, DataSetPalette(1));
    // The chart shows the first colour's curve and not the last data set's.
    const QImage& plot = w.Picture2->Image();
    bool red = false;
    bool other = false;
    for (int y = 0; y < plot.height(); ++y) {
        for (int x = 0; x < plot.width(); ++x) {
            QRgb p = plot.pixel(x, y);
            red |= p == qRgb(255, 0, 0);
            other |= p == ToQColor(DataSetPalette(0)).rgb() || p == qRgb(0, 255, 0);
        }
    }
    QVERIFY(red);
    QVERIFY(!other);
}

void TestRun::fullBufferQuestionIgnoresEscapeAndClose() {
    // The real message boxes: a stray Escape or the box's close button must not drop the data.
    QTemporaryDir dir;
    MessageBoxPrompts prompts;
    FakeFileDialogs dialogs;
    SettingsStore settings(dir.filePath("settings.json"));
    frmMain w(prompts, dialogs, settings);
    prompts.SetParent(&w);
    w.Form_Load();
    w.show();
    RunTimes(w, 24);
    const QString before = TableText(w);
    QString question;
    bool open = false;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        question = box->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        if (box) {
            box->windowHandle()->close();
        }
        QCoreApplication::processEvents();
        open = box && box->isVisible();
        if (open) {
            box->button(QMessageBox::Yes)->click(); // its save dialog is then cancelled
        }
    });
    w.Command1_Click();
    QVERIFY(question.startsWith("The data buffer is full,"));
    QVERIFY(open);
    QCOMPARE(w.txtRun->text(), QString("24"));
    QCOMPARE(w.DataSets.size(), size_t(25));
    QCOMPARE(TableText(w), before);
}

void TestRun::clearAsksFirst() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 2);
    QString before = TableText(w);
    f.prompts.Answer(PromptAnswer::No);
    w.Command2_Click();
    QCOMPARE(f.prompts.texts.last(), QString("This will erase all the data now, are you sure?"));
    QCOMPARE(w.txtRun->text(), QString("2"));
    QCOMPARE(TableText(w), before);
    f.prompts.Answer(PromptAnswer::Yes);
    w.Command2_Click();
    QCOMPARE(w.txtRun->text(), QString("0"));
    QCOMPARE(w.DataSets.size(), size_t(1));
    QCOMPARE(TableText(w), Header());
}

void TestRun::rowInsertPositions() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 2); // rows 1, 2
    // Caret on the first header line: the next row goes right after the header.
    QTextCursor c = w.txtResult->textCursor();
    c.setPosition(2);
    w.txtResult->setTextCursor(c);
    w.Command1_Click(); // row 3
    QStringList l = Lines(w);
    QVERIFY(l[3].startsWith("  W-1/3"));
    QVERIFY(l[4].startsWith("  W-1/1"));
    QVERIFY(l[5].startsWith("  W-1/2"));
    // The caret stays after the inserted row: the next row follows it.
    w.Command1_Click(); // row 4
    l = Lines(w);
    QVERIFY(l[4].startsWith("  W-1/4"));
    QVERIFY(l[5].startsWith("  W-1/1"));
    // Caret on an older row: the new row goes in front of it.
    c = w.txtResult->textCursor();
    c.setPosition(w.txtResult->document()->findBlockByNumber(6).position() + 3);
    w.txtResult->setTextCursor(c);
    w.Command1_Click(); // row 5
    l = Lines(w);
    QVERIFY(l[6].startsWith("  W-1/5"));
    QVERIFY(l[7].startsWith("  W-1/2"));
    // A table without its header takes the row at position 0.
    w.txtResult->setPlainText("one line");
    w.Command1_Click();
    QVERIFY(Lines(w)[0].startsWith("  W-1/6"));
    QVERIFY(Lines(w)[1].startsWith("one line"));
}

void TestRun::longTableScrollsToItsEnd() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    w.Command1->setFocus();
    QScrollBar* bar = w.txtResult->verticalScrollBar();
    RunTimes(w, 7); // 11 lines
    QCOMPARE(w.txtResult->document()->blockCount(), 11);
    QVERIFY(bar->value() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    RunTimes(w, 17); // 28 lines: the end of the table is in view
    QCOMPARE(w.txtResult->document()->blockCount(), 28);
    QCOMPARE(bar->value(), bar->maximum());
    // The focus went back to where it was.
    QVERIFY(w.Command1->hasFocus());
    // Scrolling by lines moves the view down from where it stands, up to the last line.
    bar->setValue(0);
    QCOMPARE(w.ScrollText(w.txtResult, 2), 1);
    const QTextDocument* doc = w.txtResult->document();
    const double lineHeight = doc->documentLayout()->blockBoundingRect(doc->lastBlock()).height();
    QCOMPARE(bar->value(), std::min(bar->maximum(), static_cast<int>(std::lround(2 * lineHeight))));
    QVERIFY(w.Command1->hasFocus());

    // With the caret on a header line the rows go in right after the header, near the top;
    // the view still ends at the end of the table.
    MainWindowFixture g;
    frmMain& v = *g.w;
    v.Command1->setFocus();
    RunTimes(v, 18);
    QTextCursor top = v.txtResult->textCursor();
    top.setPosition(0);
    v.txtResult->setTextCursor(top);
    RunTimes(v, 1);
    QCOMPARE(v.txtResult->verticalScrollBar()->value(),
             v.txtResult->verticalScrollBar()->maximum());
    RunTimes(v, 3);
    QCOMPARE(v.txtResult->document()->blockCount(), 26);
    QVERIFY(v.txtResult->verticalScrollBar()->maximum() > 0);
    QCOMPARE(v.txtResult->verticalScrollBar()->value(),
             v.txtResult->verticalScrollBar()->maximum());
}

void TestRun::resultFileHoldsTheTableText() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 2);
    QString name = f.FilePath("result.txt");
    f.dialogs.Choose(name);
    f.dialogs.SetFolder(f.dir.path());
    w.mnuSResult_Click();
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QByteArray expected = QByteArray::fromStdString(ResultHeaderText()) +
                          QByteArray::fromStdString(ResultRowText(w.DataSets[1], 1, "1")) +
                          QByteArray::fromStdString(ResultRowText(w.DataSets[2], 1, "2")) + "\r\n";
    QCOMPARE(bytes, expected);
    QVERIFY(bytes.endsWith("\r\n\r\n"));
    QCOMPARE(f.settings.RegReadString("Orvane", "Startup", "LastPath", ""), f.dir.path());
}

void TestRun::resultFileNamesAndCancel() {
    struct Case {
        const char* name;
        bool written;
    };
    const Case cases[] = {{"RES.TXT", true}, {"resulttxt", true}, {"res.text", false}};
    for (const Case& c : cases) {
        MainWindowFixture f;
        f.dialogs.Choose(f.FilePath(c.name));
        f.dialogs.SetFolder(f.FilePath("sub"));
        f.w->mnuSResult_Click();
        QCOMPARE(QFile::exists(f.FilePath(c.name)), c.written);
        QCOMPARE(f.prompts.texts.contains("The file type is not support!"), !c.written);
        QCOMPARE(f.settings.RegReadString("Orvane", "startup", "LastPath", ""), f.FilePath("sub"));
    }
    MainWindowFixture f;
    f.dialogs.SetFolder(f.FilePath("cancelled"));
    f.w->mnuSResult_Click(); // no name queued: Cancel
    QVERIFY(f.prompts.texts.isEmpty());
    QCOMPARE(f.settings.RegReadString("Orvane", "startup", "LastPath", ""),
             f.FilePath("cancelled"));
}

// A note typed at the end of the table is saved in the code page of the clubs files; the rows
// stay as the program wrote them. A character that code page lacks is named before anything is
// written, and saved as "?" only when the user says so.
void TestRun::resultFileKeepsWhatWasTyped_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("saved"); // null: no file written
    const int yes = int(PromptAnswer::Yes);
    const int no = int(PromptAnswer::No);
    QTest::newRow("dash and euro")
        << QString::fromUtf8("Driver \u2013 windy, \u20AC40 ball") << "" << yes
        << QByteArray("Driver \x96 windy, \x80"
                      "40 ball");
    QTest::newRow("degree sign and no-break space")
        << QString::fromUtf8("25\u00B0\u00A0C") << "" << yes
        << QByteArray("25\xB0\xA0"
                      "C");
    const QString question =
        QString::fromUtf8("The text file cannot hold these characters: \u2713 \U0001F600 U+200B\n"
                          "Save them as \"?\"?");
    const QString odd = QString::fromUtf8("ok \u2713\u2713 \U0001F600\u200B\u20AC");
    QTest::newRow("check mark, emoji, zero-width space: Yes")
        << odd << question << yes << QByteArray("ok ?? ??\x80");
    QTest::newRow("the same: No") << odd << question << no << QByteArray();
}

void TestRun::resultFileKeepsWhatWasTyped() {
    QFETCH(QString, note);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QByteArray, saved);
    MainWindowFixture f;
    frmMain& w = *f.w;
    RunTimes(w, 1);
    QTextCursor end(w.txtResult->document());
    end.movePosition(QTextCursor::End);
    end.insertText(note);
    f.prompts.Answer(PromptAnswer(answer));
    const QString name = f.FilePath("note.txt");
    f.dialogs.Choose(name);
    f.dialogs.SetFolder(f.dir.path());
    w.mnuSResult_Click();
    QCOMPARE(f.prompts.texts, question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(f.settings.RegReadString("Orvane", "Startup", "LastPath", ""), f.dir.path());
    if (saved.isNull()) {
        QVERIFY(!QFile::exists(name));
        return;
    }
    QCOMPARE(ReadFile(name), QByteArray::fromStdString(ResultHeaderText()) +
                                 QByteArray::fromStdString(ResultRowText(w.DataSets[1], 1, "1")) +
                                 saved + "\r\n");
}

void TestRun::resultFileFaultKeepsTheOldFile_data() {
    QTest::addColumn<WriteFault>("fault");
    for (WriteFault fault : {WriteFault::SizeLimit, WriteFault::ReadOnlyFolderSizeLimit,
                             WriteFault::FullDisk, WriteFault::RefusedSync}) {
        QTest::newRow(FaultName(fault)) << fault;
    }
}

void TestRun::resultFileFaultKeepsTheOldFile() {
    QFETCH(WriteFault, fault);
    const QByteArray old("an older result\r\n\r\n");
    FaultyFolder folder(fault, "result.txt", old);
    if (!folder.Ready()) {
        QSKIP(folder.WhyNotReady());
    }
    MainWindowFixture f;
    RunTimes(*f.w, 2);
    f.settings.RegWriteString("Orvane", "Startup", "LastPath", "/before");
    f.dialogs.Choose(folder.FilePath());
    f.dialogs.SetFolder(folder.Folder());
    const QStringList reported = folder.Run([&] {
        f.w->mnuSResult_Click();
        return f.prompts.texts;
    });

    QCOMPARE(reported, QStringList{folder.FilePath() + ": " + FaultReason(fault)});
    QCOMPARE(ReadFile(folder.FilePath()), old);
    QCOMPARE(folder.Strays(), QStringList());
    QCOMPARE(f.settings.RegReadString("Orvane", "Startup", "LastPath", ""), QString("/before"));
}

// Saved over, the file keeps its owner, group, mode, links and attributes, and gets the bytes a
// new file gets.
void TestRun::resultFileKeepsWhatTheFileWas_data() {
    QTest::addColumn<SharedCase>("shared");
    for (SharedCase c : kSharedCases) {
        QTest::newRow(SharedCaseName(c)) << c;
    }
}

void TestRun::resultFileKeepsWhatTheFileWas() {
    QFETCH(SharedCase, shared);
    SharedFile file(shared, "result.txt", "an older result\r\n\r\n");
    if (!file.SkipReason().isEmpty()) {
        QSKIP(qPrintable(file.SkipReason()));
    }
    MainWindowFixture f;
    RunTimes(*f.w, 2);
    f.dialogs.Choose(f.FilePath("new.txt"));
    f.w->mnuSResult_Click();
    file.ShareFolder(f.dir.path());
    f.dialogs.Choose(file.FilePath());
    const QStringList reported = file.Run([&] {
        f.w->mnuSResult_Click();
        return f.prompts.texts;
    });

    QCOMPARE(reported.join("; "), QString());
    QCOMPARE(file.Content(), ReadFile(f.FilePath("new.txt")));
    QCOMPARE(file.Changes().join("; "), QString());
    QCOMPARE(file.Strays(), QStringList());
}

void TestRun::faultyFlightStillGetsColourAndRow() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    // Launch mode, flat launch into a tailwind as fast as the ball: no airspeed at all.
    w.optLaunch->setChecked(true);
    w.vars.LaunchAngle = 0;
    w.vars.LaunchSpeed = 30;
    w.vars.windSpeed = WindSpeed::FromWhole(-30);
    w.Command1_Click();
    QCOMPARE(f.prompts.texts.size(), 1);
    QCOMPARE(w.txtRun->text(), QString("1"));
    QVERIFY(w.DataSets[1].Pts.empty());
    QCOMPARE(w.DataSets[1].Color, DataSetPalette(1));
    QCOMPARE(Lines(w).size(), 5);
    QVERIFY(Lines(w)[3].contains("LM"));
    // The program goes on: the next shot computes normally.
    w.vars.windSpeed = WindSpeed::FromWhole(0);
    f.prompts.Reset();
    w.Command1_Click();
    QVERIFY(!w.DataSets[2].Pts.empty());
}

void TestRun::chartShowsEveryCurve() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    for (int k = 1; k <= 3; ++k) {
        w.vars.LoftAngle = static_cast<float>(8 + 3 * k); // three different flights
        w.txtLoftAngle->setText(QString::number(8 + 3 * k));
        w.Command1_Click();
    }
    const QImage& plot = w.Picture2->Image();
    const QImage& frame = w.Picture1->Image();
    for (int k = 1; k <= 3; ++k) {
        QRgb colour = ToQColor(DataSetPalette(k)).rgb();
        // The legend swatch of data set k in its slot.
        int slotX = TwipsToPixels(100 + 1020 * (k - 1) + 75);
        QCOMPARE(frame.pixel(slotX, TwipsToPixels(175)), colour);
        int found = 0;
        for (int y = 0; y < plot.height(); ++y) {
            for (int x = 0; x < plot.width(); ++x) {
                found += plot.pixel(x, y) == colour;
            }
        }
        QVERIFY2(found > 50, qPrintable(QString("data set %1").arg(k)));
    }
}

// A Run draws only the data sets that the chart does not show yet; the chart must come out as
// the axes and every data set drawn anew would draw it, also where curves cross and legend
// slots are taken over.
void TestRun::runsLeaveTheChartAsDrawnAnew() {
    MainWindowFixture f;
    frmMain& w = *f.w;
    auto runs = [&w](int from, int to) {
        for (int k = from; k <= to; ++k) {
            w.vars.LoftAngle = static_cast<float>(6 + (k * 7) % 20);
            w.vars.HeadSpeed = static_cast<float>(70 + (k * 11) % 50);
            w.Command1_Click();
        }
    };
    auto drawnAnew = [&w] {
        const QImage frame = w.Picture1->Image().copy();
        const QImage plot = w.Picture2->Image().copy();
        w.DrawPlotAxes();
        w.DrawTrajectories();
        return w.Picture1->Image() == frame && w.Picture2->Image() == plot;
    };
    runs(1, 14);
    QVERIFY2(f.prompts.texts.isEmpty(), qPrintable(f.prompts.texts.join('|')));
    QVERIFY(drawnAnew());
    // A new scale redraws the axes and every curve; the Runs after it draw on that chart.
    w.txtRange->setText("200");
    w.txtRange_LostFocus();
    runs(15, 17);
    QVERIFY(drawnAnew());
    // After Clear the chart starts again from the first data set.
    f.prompts.Answer(PromptAnswer::Yes);
    w.Command2_Click();
    runs(18, 21);
    QCOMPARE(w.txtRun->text(), QString("4"));
    QVERIFY(drawnAnew());
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
