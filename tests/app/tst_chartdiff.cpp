// Two main windows side by side, driven through the same user actions: one draws its chart as
// Runs once drew it (every data set again at each Run, each drawing operation on its own), the
// other the batched way (only the data sets the chart does not show yet, in one painting pass).
// After every action their chart frames and plot areas must be the same, byte for byte.
//
// The actions are random, drawn from a run number printed at the start (CARRYWISE_CHARTDIFF_RUN
// sets it, CARRYWISE_CHARTDIFF_ACTIONS the number of actions). A difference is shrunk to the
// shortest list of actions that still shows it, replayed on fresh windows, and that list is
// reported.
//
// CARRYWISE_CHARTDIFF_SCREENS=one runs on one screen (scaled as QT_SCALE_FACTOR says);
// otherwise the desktop has a plain laptop screen and a monitor at 200 % beside it, and the
// windows move between them too.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>

#include "app/frmmain.h"
#include "common/numtext.h"
#include "platform/picturebox.h"
#include "support/mainwindowfixture.h"
#include "support/pdfprinters.h"
#include "support/screens.h"

using namespace cw;

namespace {

bool TwoScreens() {
    return qgetenv("CARRYWISE_CHARTDIFF_SCREENS") != "one";
}

enum class Kind {
    Run,
    Mode,
    ClubType,
    Club,
    Ball,
    Type,
    Clear,
    FillBuffer,
    Reset,
    SaveParams,
    OpenParams,
    Study,
    FaultyShot,
    Resize,
    Maximize,
    Minimize,
    Restore,
    Print,
    Move,
};

// How a typed value is committed: Enter let go in the box, or the focus leaving it.
enum Commit { kEnter, kFocusOut };

struct Action {
    Action(Kind k = Kind::Run, int first = 0, int second = 0) : kind(k), a(first), b(second) {}
    Kind kind;
    int a;
    int b;
    QString text;
};

// The validated boxes with the range each accepts and its name in reports.
struct BoxRange {
    frmMain::Box box;
    const char* name;
    double low, high;
    int decimals;
};
constexpr BoxRange kBoxes[] = {
    {frmMain::kLaunchAngle, "launch angle", 0, 55, 1},
    {frmMain::kBallSpin, "ball spin", 0, 22000, 0},
    {frmMain::kLaunchSpeed, "launch speed", 30, 250, 0},
    {frmMain::kHeadSpeed, "head speed", 50, 165, 0},
    {frmMain::kSpeedIncrement, "speed increment", 1, 3, 0},
    {frmMain::kRange, "scale", 100, 500, 0},
    {frmMain::kCor, "COR", 0.7, 0.9, 2},
    {frmMain::kHeadWeight, "head weight", 180, 320, 0},
    {frmMain::kAttackAngle, "attack angle", -5, 20, 1},
    {frmMain::kBending, "bending", -10, 10, 1},
    {frmMain::kLoftAngle, "loft angle", 0, 65, 1},
    {frmMain::kAltitude, "altitude", 0, 15000, 0},
    {frmMain::kPressure, "pressure", 25, 34, 2},
    {frmMain::kRelativeHumidity, "humidity", 0, 100, 0},
    {frmMain::kTemperature, "temperature", 20, 120, 0},
    {frmMain::kWind, "wind", -35, 35, 0},
};

const BoxRange& RangeOf(frmMain::Box box) {
    for (const BoxRange& r : kBoxes) {
        if (r.box == box) {
            return r;
        }
    }
    return kBoxes[0];
}

const char* const kModes[] = {"Launch", "Standard", "Manual", "Actual"};
const char* const kAnswers[] = {"No", "Yes"};

QString Describe(const Action& x) {
    switch (x.kind) {
    case Kind::Run:
        return "Run";
    case Kind::Mode:
        return QStringLiteral("mode %1").arg(kModes[x.a]);
    case Kind::ClubType:
        return x.a == 0 ? "Wood" : "Iron";
    case Kind::Club:
        return QStringLiteral("club list entry %1").arg(x.a);
    case Kind::Ball:
        return QStringLiteral("ball option %1").arg(x.a + 1);
    case Kind::Type:
        return QStringLiteral("type \"%1\" into %2, %3")
            .arg(x.text, RangeOf(static_cast<frmMain::Box>(x.a)).name,
                 x.b == kEnter ? "Enter" : "focus out");
    case Kind::Clear:
        return QStringLiteral("Clear, %1").arg(kAnswers[x.a]);
    case Kind::FillBuffer:
        return QStringLiteral("Runs to a full buffer, then Run answered %1").arg(kAnswers[x.a]);
    case Kind::Reset:
        return QStringLiteral("Reset, %1").arg(kAnswers[x.a]);
    case Kind::SaveParams:
        return "save the parameters";
    case Kind::OpenParams:
        return QStringLiteral("open the parameters, %1").arg(kAnswers[x.a]);
    case Kind::Study:
        return x.a == 0 ? "launch angle study" : "spin study";
    case Kind::FaultyShot:
        return "a shot that faults (Launch mode, 0 degrees, 30 mph into a 30 mph tailwind), Run";
    case Kind::Resize:
        return QStringLiteral("inner area %1 x %2").arg(x.a).arg(x.b);
    case Kind::Maximize:
        return "maximize";
    case Kind::Minimize:
        return "minimize";
    case Kind::Restore:
        return "restore";
    case Kind::Print:
        return "print preview, closed";
    case Kind::Move:
        return x.a == 0 ? "move to the 100 % screen" : "move to the 200 % screen";
    }
    return {};
}

QString Describe(const std::vector<Action>& actions) {
    QStringList lines;
    for (size_t i = 0; i < actions.size(); ++i) {
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(Describe(actions[i]));
    }
    return lines.join('\n');
}

// ---- Random actions -------------------------------------------------------------------------

QString Number(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

class ActionSource {
public:
    explicit ActionSource(quint64 runNumber) : rng_(runNumber) {}

    Action Next() {
        struct Weighted {
            Kind kind;
            int weight;
        };
        static const Weighted kWeights[] = {
            {Kind::Run, 24},       {Kind::Mode, 8},       {Kind::ClubType, 4},
            {Kind::Club, 5},       {Kind::Ball, 3},       {Kind::Type, 22},
            {Kind::Clear, 3},      {Kind::FillBuffer, 1}, {Kind::Reset, 2},
            {Kind::SaveParams, 2}, {Kind::OpenParams, 2}, {Kind::Study, 1},
            {Kind::FaultyShot, 2}, {Kind::Resize, 7},     {Kind::Maximize, 2},
            {Kind::Minimize, 1},   {Kind::Restore, 2},    {Kind::Print, 1},
            {Kind::Move, 6},
        };
        int total = 0;
        for (const Weighted& w : kWeights) {
            total += w.kind == Kind::Move && !TwoScreens() ? 0 : w.weight;
        }
        int pick = Int(0, total - 1);
        Kind kind = Kind::Run;
        for (const Weighted& w : kWeights) {
            const int weight = w.kind == Kind::Move && !TwoScreens() ? 0 : w.weight;
            if (pick < weight) {
                kind = w.kind;
                break;
            }
            pick -= weight;
        }
        Action x{kind};
        switch (kind) {
        case Kind::Mode:
            x.a = Int(0, 3);
            break;
        case Kind::ClubType:
        case Kind::Clear:
        case Kind::FillBuffer:
        case Kind::Reset:
        case Kind::OpenParams:
        case Kind::Study:
            x.a = Int(0, 1);
            break;
        case Kind::Club:
            x.a = Int(0, 11);
            break;
        case Kind::Ball:
            x.a = Int(0, 3);
            break;
        case Kind::Type:
            TypedValue(x);
            break;
        case Kind::Resize:
            x.a = Int(560, 1180);
            // Low windows, whose chart is not laid out again, come as often as others.
            x.b = Int(0, 1) == 0 ? Int(150, 287) : Int(288, 720);
            break;
        case Kind::Move:
            x.a = Int(0, 1);
            break;
        default:
            break;
        }
        return x;
    }

private:
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double Real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }

    void TypedValue(Action& x) {
        // The scale comes up more often than any other box: it draws the chart anew.
        const BoxRange& r =
            Int(0, 3) == 0 ? RangeOf(frmMain::kRange) : kBoxes[Int(0, std::size(kBoxes) - 1)];
        x.a = r.box;
        x.b = Int(0, 1) == 0 ? kEnter : kFocusOut;
        const int what = Int(0, 9);
        const double span = r.high - r.low;
        if (what < 7) {
            x.text = Number(Real(r.low, r.high), r.decimals);
        } else if (what < 9) {
            x.text = Number(Int(0, 1) == 0 ? r.high + Real(0.1, 1.0) * span + 1
                                           : r.low - Real(0.1, 1.0) * span - 1,
                            r.decimals);
        } else {
            static const char* const kNotNumbers[] = {"abc", "", "1..2", "-", "12x"};
            x.text = kNotNumbers[Int(0, std::size(kNotNumbers) - 1)];
        }
    }

    std::mt19937_64 rng_;
};

// ---- Two windows --------------------------------------------------------------------------

// Lets posted work run: a screen change tells the picture boxes' owner afterwards.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QScreen* ScreenAt(int index) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.value(std::min<int>(index, screens.size() - 1));
}

struct Side {
    std::unique_ptr<MainWindowFixture> f;
    std::unique_ptr<PdfPrinters> printers;

    explicit Side(bool alone) {
        f = std::make_unique<MainWindowFixture>();
        printers = std::make_unique<PdfPrinters>(f->FilePath("report.pdf"));
        frmMain& w = *f->w;
        w.SetPrinterFactory(printers.get());
        w.SetEachOperationAlone(alone);
        w.move(ScreenAt(0)->geometry().topLeft() + QPoint(40, 40));
        Settle();
    }

    void Activate() {
        frmMain& w = *f->w;
        QApplication::setActiveWindow(&w);
        w.activateWindow();
    }

    void TypeInto(frmMain::Box box, const QString& text, int commit) {
        frmMain& w = *f->w;
        QLineEdit* edit = w.BoxControl(box);
        if (!edit->isEnabled() || !edit->isVisible()) {
            return;
        }
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        if (commit == kEnter) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            w.Command1->setFocus(Qt::TabFocusReason);
        }
    }

    void Do(const Action& x) {
        frmMain& w = *f->w;
        FakePrompts& prompts = f->prompts;
        FakeFileDialogs& dialogs = f->dialogs;
        const PromptAnswer answer = x.a == 1 ? PromptAnswer::Yes : PromptAnswer::No;
        Activate();
        switch (x.kind) {
        case Kind::Run:
            w.Command1->click();
            break;
        case Kind::Mode: {
            QRadioButton* modes[] = {w.optLaunch, w.optStandard, w.optManual, w.optActual};
            modes[x.a]->click();
            break;
        }
        case Kind::ClubType:
            (x.a == 0 ? w.optWood : w.optIron)->click();
            break;
        case Kind::Club:
            if (w.cmbClubNo->isEnabled() && w.cmbClubNo->count() > 0) {
                w.cmbClubNo->setCurrentIndex(x.a % w.cmbClubNo->count());
            }
            break;
        case Kind::Ball: {
            QRadioButton* balls[] = {w.BallOpt1, w.BallOpt2, w.BallOpt3, w.BallOpt4};
            balls[x.a]->click();
            break;
        }
        case Kind::Type:
            TypeInto(static_cast<frmMain::Box>(x.a), x.text, x.b);
            break;
        case Kind::Clear:
            prompts.Answer(answer);
            w.Command2->click();
            break;
        case Kind::FillBuffer:
            for (int guard = 0; Val(w.txtRun->text().toStdString()) < 24 && guard < 30; ++guard) {
                w.Command1->click();
            }
            prompts.Answer(answer);
            dialogs.Choose(f->FilePath("result.txt"));
            w.Command1->click();
            break;
        case Kind::Reset:
            prompts.Answer(answer);
            w.mnuReset->trigger();
            break;
        case Kind::SaveParams:
            dialogs.Choose(f->FilePath("params.opt"));
            w.mnuSave->trigger();
            break;
        case Kind::OpenParams:
            dialogs.Choose(f->FilePath("params.opt"));
            prompts.Answer(answer);
            w.mnuOpen->trigger();
            break;
        case Kind::Study: {
            // The study's pauses pass at once: they only wait, and the chart is drawn by the
            // Run that ends the study.
            QTimer fast;
            fast.setInterval(0);
            QObject::connect(&fast, &QTimer::timeout, &w, [&w] { w.Timer1_Timer(); });
            fast.start();
            (x.a == 0 ? w.mnuStyLaunch : w.mnuStySpin)->trigger();
            break;
        }
        case Kind::FaultyShot:
            w.optLaunch->click();
            TypeInto(frmMain::kLaunchAngle, "0", kEnter);
            TypeInto(frmMain::kLaunchSpeed, "30", kEnter);
            TypeInto(frmMain::kWind, "-30", kEnter);
            w.Command1->click();
            break;
        case Kind::Resize:
            if (w.isMaximized() || w.isMinimized()) {
                w.showNormal();
                Settle();
            }
            w.resize(w.size() - w.client->size() + QSize(x.a, x.b));
            break;
        case Kind::Maximize:
            w.showMaximized();
            break;
        case Kind::Minimize:
            w.showMinimized();
            break;
        case Kind::Restore:
            w.showNormal();
            break;
        case Kind::Print:
            WhenModal([](QDialog*) {});
            w.mnuPrint->trigger();
            break;
        case Kind::Move: {
            if (w.isMaximized() || w.isMinimized()) {
                w.showNormal();
                Settle();
            }
            QScreen* target = ScreenAt(x.a);
            w.move(target->geometry().topLeft() + QPoint(40, 40));
            QTRY_COMPARE_WITH_TIMEOUT(w.windowHandle()->screen(), target, 2000);
            // The chart's images follow the screen (a box too small for any pixel has none).
            for (const PictureBox* box : {w.Picture1, w.Picture2}) {
                QTRY_VERIFY_WITH_TIMEOUT(box->Image().isNull() || box->Image().devicePixelRatio() ==
                                                                      target->devicePixelRatio(),
                                         2000);
            }
            break;
        }
        }
        Settle();
        // Nothing queued for one action is left for the next.
        prompts.answers.clear();
        dialogs.names.clear();
    }
};

// The number of pixels in which two images differ (all of them where their sizes differ).
qint64 DifferingPixels(const QImage& one, const QImage& other) {
    if (one.size() != other.size() || one.devicePixelRatio() != other.devicePixelRatio()) {
        return static_cast<qint64>(std::max(one.width(), other.width())) *
               std::max(one.height(), other.height());
    }
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
        }
    }
    return n;
}

struct Difference {
    size_t action; // index of the action after which the charts first differed
    QString what;
};

// The two windows: the one drawing each operation alone and the batched one.
struct Pair {
    Side alone{true};
    Side batched{false};

    // Does an action on both windows; says how their charts then differ, if they do.
    std::optional<QString> Step(const Action& x) {
        alone.Do(x);
        batched.Do(x);
        if (QTest::currentTestFailed()) {
            return QStringLiteral("the action itself failed");
        }
        QStringList found;
        const frmMain& a = *alone.f->w;
        const frmMain& b = *batched.f->w;
        const std::array<const char*, 2> names = {"chart frame", "plot area"};
        const std::array<const PictureBox*, 2> ones = {a.Picture1, a.Picture2};
        const std::array<const PictureBox*, 2> others = {b.Picture1, b.Picture2};
        for (size_t k = 0; k < names.size(); ++k) {
            const QImage& one = ones[k]->Image();
            const QImage& other = others[k]->Image();
            if (one.size() == other.size() && one.format() == other.format() &&
                one.devicePixelRatio() == other.devicePixelRatio() &&
                std::equal(one.constBits(), one.constBits() + one.sizeInBytes(),
                           other.constBits())) {
                continue;
            }
            found << QStringLiteral("%1: %2 pixels differ (%3x%4 at ratio %5 drawn each "
                                    "operation alone, %6x%7 at ratio %8 batched)")
                         .arg(names[k])
                         .arg(DifferingPixels(one, other))
                         .arg(one.width())
                         .arg(one.height())
                         .arg(one.devicePixelRatio())
                         .arg(other.width())
                         .arg(other.height())
                         .arg(other.devicePixelRatio());
        }
        if (found.isEmpty()) {
            return std::nullopt;
        }
        return found.join("; ");
    }
};

// Plays `actions` on a fresh pair of windows, comparing their charts after every action.
std::optional<Difference> Play(const std::vector<Action>& actions) {
    Pair pair;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (std::optional<QString> d = pair.Step(actions[i])) {
            return Difference{i, *d};
        }
    }
    return std::nullopt;
}

// The shortest list of actions found that still shows a difference: every part of it is left
// out in turn, in ever smaller parts, and kept out where the charts still differ without it.
std::vector<Action> Shrink(std::vector<Action> actions, Difference& diff, int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    actions.resize(diff.action + 1);
    size_t parts = 2;
    while (actions.size() >= 2 && clock.elapsed() < budgetMs) {
        const size_t n = actions.size();
        parts = std::min(parts, n);
        bool shorter = false;
        for (size_t k = 0; k < parts && clock.elapsed() < budgetMs; ++k) {
            const size_t from = n * k / parts;
            const size_t to = n * (k + 1) / parts;
            std::vector<Action> rest(actions.begin(), actions.begin() + from);
            rest.insert(rest.end(), actions.begin() + to, actions.end());
            if (std::optional<Difference> d = Play(rest);
                d && d->what != "the action itself failed") {
                rest.resize(d->action + 1);
                actions = std::move(rest);
                diff = *d;
                parts = std::max<size_t>(parts - 1, 2);
                shorter = true;
                break;
            }
        }
        if (!shorter) {
            if (parts >= n) {
                break;
            }
            parts = std::min(parts * 2, n);
        }
    }
    return actions;
}

quint64 RunNumber() {
    bool ok = false;
    const quint64 set = qEnvironmentVariable("CARRYWISE_CHARTDIFF_RUN").toULongLong(&ok);
    if (ok) {
        return set;
    }
    return static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                static_cast<quint64>(std::random_device{}()) << 32);
}

int ActionCount() {
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("CARRYWISE_CHARTDIFF_ACTIONS", &ok);
    return ok && set > 0 ? set : 600;
}

// A random run stops after this long even with actions left, so that slower builds (the
// sanitizers') stay within the test's time.
constexpr int kPlayBudgetMs = 45000;
constexpr int kShrinkBudgetMs = 150000;

} // namespace

class TestChartDiff : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        if (TwoScreens()) {
            UseLaptopAndScaledMonitor();
        } else {
            // Room for a maximized window also at 200 %.
            UseScreens(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 2560,
                "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        }
    }

private slots:
    void lowWindowBackFromTheScaledScreen();
    void randomActions();
};

// A window too low for its chart to be laid out again goes to the 200 % screen, Runs, and comes
// back: the chart enlarged and reduced again is no longer what was drawn, and the next Run must
// draw every data set over it.
void TestChartDiff::lowWindowBackFromTheScaledScreen() {
    if (!TwoScreens()) {
        QSKIP("needs the laptop screen and the 200 % monitor");
    }
    const std::vector<Action> actions = {
        {Kind::Resize, 760, 285}, {Kind::Move, 1}, {Kind::Run}, {Kind::Move, 0}, {Kind::Run},
    };
    const std::optional<Difference> d = Play(actions);
    QVERIFY2(!d, d ? qPrintable(QStringLiteral("after action %1 of\n%2\n%3")
                                    .arg(d->action + 1)
                                    .arg(Describe(actions), d->what))
                   : "");
}

void TestChartDiff::randomActions() {
    const quint64 run = RunNumber();
    const int count = ActionCount();
    qInfo("run %llu (CARRYWISE_CHARTDIFF_RUN=%llu repeats it), up to %d actions%s", run, run, count,
          TwoScreens() ? ", two screens" : "");
    ActionSource source(run);
    std::vector<Action> actions;
    std::optional<Difference> found;
    QElapsedTimer clock;
    clock.start();
    {
        Pair pair;
        // The variant's screen scaling has reached the charts.
        bool expected = false;
        const double ratio = qEnvironmentVariable("CARRYWISE_EXPECT_RATIO").toDouble(&expected);
        if (expected) {
            QCOMPARE(pair.batched.f->w->Picture2->Image().devicePixelRatio(), ratio);
        }
        while (static_cast<int>(actions.size()) < count && clock.elapsed() < kPlayBudgetMs) {
            actions.push_back(source.Next());
            if (std::optional<QString> d = pair.Step(actions.back())) {
                found = Difference{actions.size() - 1, *d};
                break;
            }
        }
    }
    qInfo("%d actions in %lld ms", static_cast<int>(actions.size()),
          static_cast<long long>(clock.elapsed()));
    if (!found) {
        return;
    }
    // A failure's message has a limited length: the actions are listed line by line first.
    auto list = [](const std::vector<Action>& shown) {
        for (const QString& line : Describe(shown).split('\n')) {
            qInfo("%s", qPrintable(line));
        }
    };
    if (found->what == "the action itself failed") {
        list(actions);
        QFAIL(qPrintable(QStringLiteral("run %1: action %2 failed (the actions are listed above)")
                             .arg(run)
                             .arg(found->action + 1)));
    }
    const size_t played = actions.size();
    const std::vector<Action> shortest = Shrink(actions, *found, kShrinkBudgetMs);
    qInfo("run %llu: the charts differ after action %d; the shortest sequence found that "
          "shows it:",
          run, static_cast<int>(played));
    list(shortest);
    QFAIL(
        qPrintable(QStringLiteral("run %1: %2\n%3").arg(run).arg(found->what, Describe(shortest))));
}

QTEST_MAIN(TestChartDiff)
#include "tst_chartdiff.moc"
