// The print preview with the system's printers, asked through CUPS: with no print system at
// all, and with a print system of the test's own (a cupsd whose configuration, spool and
// socket live in a temporary folder) whose queue takes or refuses jobs.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cups/cups.h>
#include <memory>

#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "printing/frmprintview.h"
#include "printing/printerfactory.h"
#include "support/fakeprompts.h"

using namespace cw;

namespace {

constexpr auto kQueue = "Carrywise_Test";

// The processes whose command line names `text`, by their ids.
QStringList ProcessesNaming(const QString& text) {
    QStringList found;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& id : ids) {
        bool number = false;
        id.toInt(&number);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(id));
        if (number && cmdline.open(QIODevice::ReadOnly) &&
            QString::fromLocal8Bit(cmdline.readAll()).contains(text)) {
            found << id;
        }
    }
    return found;
}

// The environment of the CUPS programs: the test reads their English answers ("scheduler is
// running"), which they translate into the user's language otherwise.
QProcessEnvironment PlainLanguage() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.remove(QStringLiteral("LANGUAGE"));
    return env;
}

// A cupsd of the test's own, listening only on a socket in its temporary folder, with its
// configuration, spool, cache, state, logs and printcap there too; the system's /etc/cups and
// /run/cups stay untouched. It is stopped when the object goes.
class PrivatePrintSystem {
public:
    ~PrivatePrintSystem() { Stop(); }

    // Starts the print system and points this process's CUPS calls at it; the reason why it
    // could not start otherwise.
    QString Start() {
        const QString cupsd = Program(QStringLiteral("cupsd"));
        if (cupsd.isEmpty() || Program(QStringLiteral("lpadmin")).isEmpty()) {
            return QStringLiteral("cupsd or lpadmin is not installed");
        }
        if (!dir_.isValid()) {
            return QStringLiteral("no temporary folder");
        }
        const QString d = dir_.path();
        for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log"}) {
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        }
        socket_ = d + QStringLiteral("/cups.sock");
        Write(d + QStringLiteral("/etc/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(socket_));
        Write(d + QStringLiteral("/etc/cups-files.conf"),
              QStringLiteral("FileDevice Yes\nServerRoot %1/etc\nRequestRoot %1/spool\n"
                             "TempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                             "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\nPrintcap %1/printcap\n"
                             "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "Sandboxing Relaxed\n")
                  .arg(d));
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.setProcessEnvironment(PlainLanguage());
        cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                             d + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
                             d + QStringLiteral("/etc/cups-files.conf")});
        if (!cupsd_.waitForStarted(5000)) {
            return QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        }
        for (int i = 0; i < 100; ++i) {
            if (cupsd_.state() != QProcess::Running) {
                return QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(cupsd_.readAll()) +
                       ErrorLog();
            }
            // lpstat -r ends well either way; only its answer tells.
            QString answer;
            if (Tool(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &answer) &&
                answer.trimmed() == QLatin1String("scheduler is running")) {
                cupsSetServer(socket_.toLocal8Bit().constData());
                return {};
            }
            QTest::qWait(100);
        }
        return QStringLiteral("cupsd does not answer: ") + ErrorLog();
    }

    // Runs a CUPS command-line tool against this print system; true when it succeeds. What
    // it wrote goes to `output` when given, else into a warning when it fails.
    bool Tool(const QString& program, QStringList args, QString* output = nullptr) {
        args.prepend(socket_);
        args.prepend(QStringLiteral("-h"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setProcessEnvironment(PlainLanguage());
        p.start(Program(program), args);
        const bool ok =
            p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        const QByteArray written = p.readAll();
        if (output != nullptr) {
            *output = QString::fromLocal8Bit(written);
        } else if (!ok) {
            qWarning("%s failed: %s", qPrintable(program), written.constData());
        }
        return ok;
    }

    // The jobs the queue has taken, finished ones included.
    int JobCount() const {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs(&jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, jobs);
        return n;
    }

    void Stop() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(5000);
            }
        }
        cupsSetServer(nullptr);
    }

    QString Folder() const { return dir_.path(); }

private:
    // The administration tools and the daemon live in sbin, often outside a user's PATH.
    static QString Program(const QString& name) {
        QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty()) {
            path = QStandardPaths::findExecutable(
                name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        }
        return path;
    }

    static void Write(const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(text.toLocal8Bit());
        }
    }

    QString ErrorLog() const {
        QFile log(dir_.path() + QStringLiteral("/log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    QTemporaryDir dir_{QStringLiteral("/tmp/cw-cups-XXXXXX")}; // short: a socket path is
                                                               // limited to 107 bytes
    QString socket_;
    QProcess cupsd_;
};

// The system's printers, except that the queue is always said to accept jobs: what the
// print system answers when the document is handed over is then all that is left to check.
class TrustingSystemPrinterFactory : public SystemPrinterFactory {
public:
    PrinterState State(const QPrinter&) override { return PrinterState::Accepting; }
};

QImage Filled(int w, int h, Qt::GlobalColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

} // namespace

class TestPrintSystem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void noPrintSystemMeansNoPrinter();
    void aQueueThatRefusesJobsIsReported();
};

void TestPrintSystem::noPrintSystemMeansNoPrinter() {
    // A print system that cannot be reached: its socket does not exist.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    cupsSetServer(QFile::encodeName(dir.filePath(QStringLiteral("cups.sock"))).constData());
    SystemPrinterFactory system;
    QVERIFY(system.Create() == nullptr);

    // Preview and Print both say so; the page box stays blank and the window goes on.
    FakePrompts prompts;
    frmPrintView w(prompts, system);
    w.SetSources(Filled(600, 300, Qt::white), Filled(400, 200, Qt::red), QStringLiteral("Row"));
    const QImage blank = w.Picture0->Image().copy();
    w.cmdPrintPreview->click();
    w.cmdPrint->click();
    QCOMPARE(prompts.texts, QStringList({"No printer is available.", "No printer is available."}));
    QCOMPARE(prompts.buttonsShown[0], PromptButtons::Ok);
    QCOMPARE(w.Picture0->Image(), blank);
    cupsSetServer(nullptr);
}

void TestPrintSystem::aQueueThatRefusesJobsIsReported() {
    QString folder;
    {
        PrivatePrintSystem cups;
        if (const QString why = cups.Start(); !why.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no private print system: ") + why));
        }
        folder = cups.Folder();
        SystemPrinterFactory system;
        FakePrompts prompts;

        // A print system without printers has no printer to offer either.
        QVERIFY(system.Create() == nullptr);

        // A queue printing to /dev/null, made the default.
        if (!cups.Tool(QStringLiteral("lpadmin"),
                       {QStringLiteral("-p"), QLatin1String(kQueue), QStringLiteral("-v"),
                        QStringLiteral("file:///dev/null"), QStringLiteral("-E")}) ||
            !cups.Tool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QLatin1String(kQueue)})) {
            QSKIP("lpadmin could not add a queue to the private print system");
        }
        std::unique_ptr<QPrinter> printer = system.Create();
        QVERIFY(printer != nullptr);
        QCOMPARE(printer->printerName(), QLatin1String(kQueue));
        QCOMPARE(system.State(*printer), PrinterState::Accepting);

        frmPrintView w(prompts, system);
        w.SetSources(Filled(600, 300, Qt::white), Filled(400, 200, Qt::red),
                     QStringLiteral("Row 1"));
        w.cmdPrintPreview->click();
        w.cmdPrint->click();
        QVERIFY2(prompts.texts.isEmpty(), qPrintable(prompts.texts.join('|')));
        QCOMPARE(cups.JobCount(), 1);

        // The queue refuses jobs: Print says the report was not printed and sends nothing.
        QVERIFY(cups.Tool(QStringLiteral("cupsreject"), {QLatin1String(kQueue)}));
        QCOMPARE(system.State(*printer), PrinterState::NotAccepting);
        const QString notPrinted = QStringLiteral("The printer \"%1\" does not accept jobs; the "
                                                  "report was not printed.")
                                       .arg(QLatin1String(kQueue));
        w.cmdPrint->click();
        QCOMPARE(prompts.texts, QStringList{notPrinted});
        QCOMPARE(cups.JobCount(), 1);

        // Refused only when the document is handed over: still reported.
        prompts.Reset();
        TrustingSystemPrinterFactory trusting;
        frmPrintView late(prompts, trusting);
        late.SetSources(Filled(600, 300, Qt::white), Filled(400, 200, Qt::red),
                        QStringLiteral("Row 1"));
        late.cmdPrint->click();
        QCOMPARE(prompts.texts, QStringList{QStringLiteral("The printer \"%1\" did not take the "
                                                           "job; the report was not printed.")
                                                .arg(QLatin1String(kQueue))});
        QCOMPARE(cups.JobCount(), 1);

        // Accepting again, the same window prints.
        prompts.Reset();
        QVERIFY(cups.Tool(QStringLiteral("cupsaccept"), {QLatin1String(kQueue)}));
        w.cmdPrint->click();
        QVERIFY2(prompts.texts.isEmpty(), qPrintable(prompts.texts.join('|')));
        QCOMPARE(cups.JobCount(), 2);
    }
    // The private print system is gone and left nothing running.
    QCOMPARE(ProcessesNaming(folder), QStringList());
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_MAIN(TestPrintSystem)
#include "tst_printsystem.moc"
