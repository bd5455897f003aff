// The trajectory chart drawn on image-backed surfaces the size of the window's chart, checked
// pixel by pixel: axes, ticks, labels, grid, curves, landing marks and legend, on the screen
// and on the print copy.
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/plots.h"
#include "flight/air.h"
#include "flight/clubset.h"
#include "flight/launch.h"
#include "flight/trajectory.h"
#include "platform/designcolors.h"
#include "platform/fonts.h"
#include "platform/surface.h"

using namespace cw;

Q_DECLARE_METATYPE(cw::ChartKind)

namespace {

constexpr int32_t kBlack = Rgb(0, 0, 0);
constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kGrey = Rgb(80, 80, 80);
constexpr int32_t kSystemWindow = SystemColorValue(kSysWindow);
constexpr int32_t kSystemWindowText = SystemColorValue(kSysWindowText);
// The plot area of the window at its design size (frame 11040 x 3555 twips).
constexpr double kW = 10240;
constexpr double kH = 2755;

// The frame and the plot area as the window creates them, on images of their pixel size.
struct Chart {
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;
    Chart(ChartKind kind, double w, double h)
        : kind(kind), W(w), H(h),
          frameImg(TwipsToPixels(w + 800), TwipsToPixels(h + 800), QImage::Format_RGB32),
          plotImg(TwipsToPixels(w), TwipsToPixels(h), QImage::Format_RGB32), frame(&frameImg),
          plot(&plotImg) {
        const bool screen = kind == ChartKind::Screen;
        frameBack = screen ? kBlack : kWhite;
        frameInk = screen ? kWhite : kBlack;
        // The print copy of the plot area: the system's window background and window text.
        plotBack = screen ? kBlack : FromQColor(ToQColor(kSystemWindow));
        frame.SetBackColor(frameBack);
        frame.SetForeColor(frameInk);
        frame.SetFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
        plot.SetBackColor(plotBack);
        plot.SetForeColor(screen ? kWhite : kSystemWindowText);
        frameImg.fill(ToQColor(Rgb(9, 9, 9)));
        plotImg.fill(ToQColor(Rgb(9, 9, 9)));
    }
    void Axes(float sRange = 300) { DrawPlotAxes(frame, plot, W, H, sRange, kind); }
    // The failure's description, empty when everything was drawn.
    QString Trajectories(const std::vector<DataSetRecord>& sets, int counter = -1) {
        const auto fault = DrawTrajectories(frame, plot, W, sets,
                                            counter < 0 ? int(sets.size()) - 1 : counter, kind);
        return fault ? QString::fromStdString(*fault) : QString();
    }
    // Pixel of a frame position in twips, of a plot position in yards.
    QPoint FramePx(double x, double y) const {
        return {int(std::floor(x / 15 + 1e-7)), int(std::floor(y / 15 + 1e-7))};
    }
    QPoint PlotPx(double x, double y) const {
        const QPointF p = plot.ToDevice(x, y);
        return {int(std::floor(p.x() + 1e-7)), int(std::floor(p.y() + 1e-7))};
    }

    ChartKind kind;
    double W, H;
    int32_t frameBack, frameInk, plotBack;
    QImage frameImg, plotImg;
    DrawingSurface frame, plot;
};

int32_t At(const QImage& img, QPoint p) {
    if (!img.rect().contains(p)) {
        return -1;
    }
    return FromQColor(img.pixelColor(p));
}

// Whether the colour is at p or one of its 8 neighbours.
bool Near(const QImage& img, QPoint p, int32_t color, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (At(img, p + QPoint(dx, dy)) == color) {
                return true;
            }
        }
    }
    return false;
}

int Count(const QImage& img, const QRect& r, int32_t color) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            n += At(img, QPoint(x, y)) == color;
        }
    }
    return n;
}

// Runs of the colour down one column between two rows (inclusive).
int RunsInColumn(const QImage& img, int x, int top, int bottom, int32_t color) {
    int runs = 0;
    bool in = false;
    for (int y = top; y <= bottom; ++y) {
        const bool hit = At(img, QPoint(x, y)) == color;
        runs += hit && !in;
        in = hit;
    }
    return runs;
}

// A flight computed by the program's own physics, in Launch mode at start-up air.
DataSetRecord Flight(float launchSpeed, float launchAngle, int32_t color, int16_t clubNo) {
    ShotVariables v;
    v.LaunchSpeed = launchSpeed;
    v.LaunchAngle = launchAngle;
    v.RPM = 3200;
    ComputeAirProperties(v);
    LaunchControls c;
    c.modeDigit = 0;
    ComputeLaunchConditions(v, c, GlobalClubSet());
    DataSetRecord rec;
    rec.Color = color;
    rec.ClubNo = clubNo;
    ComputeTrajectory(v, rec, 0, -1);
    return rec;
}

// The text a frame shows at a twips position, rendered alone on a clean frame.
QImage ReferenceText(const Chart& chart, double x, double y, const QString& text) {
    QImage img(chart.frameImg.size(), QImage::Format_RGB32);
    DrawingSurface s(&img);
    s.SetBackColor(chart.frameBack);
    s.SetForeColor(chart.frameInk);
    s.SetFont(chart.frame.Font());
    s.Cls();
    s.SetCurrent(x, y);
    s.Print(text);
    return img;
}

// The box, in pixels, that the text occupies at a twips position (its first column left out:
// a tick may pass there).
QRect TextBox(const Chart& chart, double x, double y, const QString& text) {
    const QPoint tl = chart.FramePx(x, y);
    const int w = int(std::ceil(chart.frame.TextWidth(text) / 15)) + 2;
    const int h = int(std::ceil(chart.frame.TextHeight(text) / 15));
    return {tl.x() + 1, tl.y(), w, h};
}

bool SameText(const Chart& chart, double x, double y, const QString& text, int rightLimit = -1) {
    QRect box = TextBox(chart, x, y, text);
    if (rightLimit >= 0) {
        box.setRight(std::min(box.right(), rightLimit));
    }
    const QImage ref = ReferenceText(chart, x, y, text);
    return chart.frameImg.copy(box) == ref.copy(box) &&
           Count(ref, box, chart.frameInk) > 0; // the text really shows there
}

} // namespace

class TestPlots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void palette();
    void landingMarkWidth_data();
    void landingMarkWidth();
    void axesTicksAndGrid_data();
    void axesTicksAndGrid();
    void yTicksFitTheHeight_data();
    void yTicksFitTheHeight();
    void tickLabels_data();
    void tickLabels();
    void curvesMarksAndLegend_data();
    void curvesMarksAndLegend();
    void thirteenthDataSetReusesSlotOne();
    void originOnlyDrawsTheMarkAtOne();
    void nothingWithoutDataSets();
    void missingTrajectoryIsPassedOver();
};

void TestPlots::initTestCase() {
    InstallFontSubstitutions();
    LoadDefaultClubTables(GlobalClubSet());
    // The physics is a colleague's; the chart only needs a believable flight from it.
    const DataSetRecord rec = Flight(144, 9.5f, 0, 1);
    QVERIFY2(rec.Pts.size() > 100 && rec.Pts.back().X > 150,
             "the flight computation gives no usable trajectory");
}

void TestPlots::palette() {
    const int32_t table[12] = {Rgb(160, 82, 45),   Rgb(255, 0, 0),    Rgb(0, 255, 0),
                               Rgb(0, 0, 255),     Rgb(255, 127, 80), Rgb(0, 255, 255),
                               Rgb(218, 112, 147), Rgb(255, 0, 255),  Rgb(255, 20, 147),
                               Rgb(218, 165, 32),  Rgb(0, 191, 255),  Rgb(175, 175, 175)};
    for (int i = 0; i < 12; ++i) {
        QVERIFY2(DataSetPalette(i) == table[i], qPrintable(QString::number(i)));
    }
    QCOMPARE(DataSetPalette(13), DataSetPalette(1));
    QCOMPARE(DataSetPalette(24), DataSetPalette(0));
}

void TestPlots::landingMarkWidth_data() {
    QTest::addColumn<double>("plotW");
    QTest::addColumn<int>("width");
    QTest::newRow("4375: 2.5 rounds to even") << 4375.0 << 2;
    QTest::newRow("2625: 1.5 rounds to even") << 2625.0 << 2;
    QTest::newRow("2624") << 2624.0 << 1;
    QTest::newRow("875 would round to 0") << 875.0 << 1;
    QTest::newRow("100") << 100.0 << 1;
    QTest::newRow("0") << 0.0 << 1;
    QTest::newRow("design width") << kW << 6;
}

void TestPlots::landingMarkWidth() {
    QFETCH(double, plotW);
    QFETCH(int, width);
    QCOMPARE(LandingMarkWidth(plotW), width);
}

void TestPlots::axesTicksAndGrid_data() {
    QTest::addColumn<ChartKind>("kind");
    QTest::newRow("screen") << ChartKind::Screen;
    QTest::newRow("print") << ChartKind::Print;
}

void TestPlots::axesTicksAndGrid() {
    QFETCH(ChartKind, kind);
    const bool screen = kind == ChartKind::Screen;
    Chart c(kind, kW, kH);
    const int32_t plotInk = c.plot.ForeColor();
    c.plot.SetCurrent(5, 5);
    c.Axes();

    // Both boxes were cleared; the plot scale puts x = 0 on the frame's y axis, y upward.
    QCOMPARE(Count(c.frameImg, c.frameImg.rect(), Rgb(9, 9, 9)), 0);
    QCOMPARE(Count(c.plotImg, c.plotImg.rect(), Rgb(9, 9, 9)), 0);
    QCOMPARE(c.plot.ScaleWidth(), 300.0);
    QCOMPARE(float(c.plot.ScaleHeight()), float(-(kH / kW * 300)));
    QCOMPARE(float(c.plot.ScaleLeft()), float(300 / kW * 10));
    QCOMPARE(c.plot.ScaleTop(), -c.plot.ScaleHeight());

    // Axes in the frame's ink.
    QCOMPARE(At(c.frameImg, c.FramePx(5000, kH + 420)), c.frameInk);
    QCOMPARE(At(c.frameImg, c.FramePx(380, 1500)), c.frameInk);
    QCOMPARE(At(c.frameImg, c.FramePx(5000, kH + 400)), c.frameBack);
    // Odd x ticks are 100 twips long, even ones 200.
    const double t = kW / 10;
    QCOMPARE(At(c.frameImg, c.FramePx(400 + t, kH + 500)), c.frameInk);
    QCOMPARE(At(c.frameImg, c.FramePx(400 + t, kH + 600)), c.frameBack);
    QCOMPARE(At(c.frameImg, c.FramePx(400 + 2 * t, kH + 600)), c.frameInk);
    // The first y tick: H + 420 - t on the screen, 10 twips higher on the print copy.
    const QPoint screenTick = c.FramePx(330, kH + 420 - t);
    const QPoint printTick = c.FramePx(330, kH + 410 - t);
    QVERIFY(screenTick != printTick);
    QCOMPARE(At(c.frameImg, screenTick), screen ? c.frameInk : c.frameBack);
    QCOMPARE(At(c.frameImg, printTick), screen ? c.frameBack : c.frameInk);

    // The grid: grey lines at 60-yard and 30-yard steps on the screen, none on the print copy.
    const int grey = Count(c.plotImg, c.plotImg.rect(), kGrey);
    if (screen) {
        QCOMPARE(At(c.plotImg, c.PlotPx(60, 45)), kGrey);
        QCOMPARE(At(c.plotImg, c.PlotPx(300, 45)), kGrey);
        QCOMPARE(At(c.plotImg, c.PlotPx(150, 30)), kGrey);
        QCOMPARE(At(c.plotImg, c.PlotPx(150, 60)), kGrey);
        QCOMPARE(At(c.plotImg, c.PlotPx(150, 45)), c.plotBack);
        QCOMPARE(At(c.plotImg, c.PlotPx(90, 45)), c.plotBack);
        QCOMPARE(c.plot.ForeColor(), kGrey);
    } else {
        QCOMPARE(grey, 0);
        QCOMPARE(Count(c.plotImg, c.plotImg.rect(), c.plotBack),
                 c.plotImg.width() * c.plotImg.height());
        QCOMPARE(c.plot.ForeColor(), plotInk); // the print copy's ink is left alone
    }
}

void TestPlots::yTicksFitTheHeight_data() {
    QTest::addColumn<double>("H");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("gridLines");
    // t = 1024 twips; j ticks fit while j * t <= H + 20. A tick above the plot area's top
    // has its grid line outside the area.
    QTest::newRow("lower than one spacing") << 1000.0 << 0 << 0;
    QTest::newRow("exactly one spacing") << 1004.0 << 1 << 0;
    QTest::newRow("design height") << kH << 2 << 2;
    QTest::newRow("tall") << 5000.0 << 4 << 4;
}

void TestPlots::yTicksFitTheHeight() {
    QFETCH(double, H);
    QFETCH(int, ticks);
    QFETCH(int, gridLines);
    Chart c(ChartKind::Screen, kW, H);
    c.Axes();
    const QPoint axisCorner = c.FramePx(380, H + 420);
    const int column = c.FramePx(365, 0).x(); // inside the ticks, right of the labels
    QCOMPARE(RunsInColumn(c.frameImg, column, 0, axisCorner.y() - 1, c.frameInk), ticks);
    // One horizontal grid line per tick, seen between the first two vertical ones.
    const int gridColumn = c.PlotPx(45, 0).x();
    QCOMPARE(RunsInColumn(c.plotImg, gridColumn, 0, c.plotImg.height() - 1, kGrey), gridLines);
}

void TestPlots::tickLabels_data() {
    QTest::addColumn<float>("sRange");
    QTest::addColumn<QStringList>("xLabels");
    QTest::addColumn<QString>("firstYLabel");
    QTest::newRow("100") << 100.0f << QStringList{" 20", " 40", " 60", " 80", " 100"} << " 10";
    QTest::newRow("500") << 500.0f << QStringList{" 100", " 200", " 300", " 400", " 500"} << " 50";
    QTest::newRow("fraction") << 125.5f
                              << QStringList{" 25.1", " 50.2", " 75.3", " 100.4", " 125.5"}
                              << " 12.55";
}

void TestPlots::tickLabels() {
    QFETCH(float, sRange);
    QFETCH(QStringList, xLabels);
    QFETCH(QString, firstYLabel);
    for (ChartKind kind : {ChartKind::Screen, ChartKind::Print}) {
        Chart c(kind, kW, kH);
        c.Axes(sRange);
        const double t = float(kW / 10);
        for (int n = 0; n < xLabels.size(); ++n) {
            const double x = 400 + 2 * (n + 1) * t;
            QVERIFY2(SameText(c, x, kH + 470, xLabels[n]), qPrintable(xLabels[n]));
        }
        const double p = kH + (kind == ChartKind::Screen ? 420 : 410) - t;
        // A long y label runs into the y axis; compare it up to there.
        const int beforeAxis = c.FramePx(380, 0).x() - 1;
        QVERIFY2(SameText(c, 20, p + 50, firstYLabel, beforeAxis), qPrintable(firstYLabel));
    }
}

void TestPlots::curvesMarksAndLegend_data() {
    axesTicksAndGrid_data();
}

void TestPlots::curvesMarksAndLegend() {
    QFETCH(ChartKind, kind);
    const bool screen = kind == ChartKind::Screen;
    Chart c(kind, kW, kH);
    c.Axes();
    const int32_t red = DataSetPalette(1), green = DataSetPalette(2);
    std::vector<DataSetRecord> sets(3);
    sets[1] = Flight(144, 9.5f, red, 1);
    sets[2] = Flight(100, 9.5f, green, 3); // shorter and lower throughout
    if (!screen) {
        c.plotImg.fill(ToQColor(Rgb(9, 9, 9))); // the print copy clears its plot first
    }
    QCOMPARE(c.Trajectories(sets), QString());
    if (!screen) {
        QCOMPARE(Count(c.plotImg, c.plotImg.rect(), Rgb(9, 9, 9)), 0);
    }

    // Each curve follows its points, from launch to landing.
    for (int k = 1; k <= 2; ++k) {
        const auto& pts = sets[k].Pts;
        int checked = 0;
        for (size_t i = 10; i < pts.size(); i += 10) {
            const QPoint at = c.PlotPx(pts[i].X, pts[i].Y);
            if (pts[i].Y < 1 || (k == 1 && Near(c.plotImg, at, green, 2))) {
                continue; // the bottom edge of the area, or under the later curve
            }
            QVERIFY2(Near(c.plotImg, c.PlotPx(pts[i].X, pts[i].Y), sets[k].Color),
                     qPrintable(QStringLiteral("set %1 point %2").arg(k).arg(i)));
            ++checked;
        }
        QVERIFY(checked > 20);

        // The landing mark rests on the last point, drawn 6 pixels wide at this width: its
        // ring reaches about 5 pixels right of its centre, far more than a 1-pixel ring would.
        const TrajectoryPoint last = pts.back();
        const QPoint centre = c.PlotPx(last.X, last.Y + 1);
        const QPoint right = c.PlotPx(last.X + 1, last.Y + 1);
        QCOMPARE(At(c.plotImg, right), sets[k].Color);
        QCOMPARE(At(c.plotImg, centre + QPoint(4, 0)), sets[k].Color);
        QCOMPARE(At(c.plotImg, centre + QPoint(8, 0)), c.plotBack);

        // Legend slot k: the colour swatch, the wiped field and the text in the frame's ink.
        const double x = 100 + 1020 * (k - 1);
        QCOMPARE(At(c.frameImg, c.FramePx(x + 75, 175)), sets[k].Color);
        QCOMPARE(At(c.frameImg, c.FramePx(x + 900, 240)), c.frameBack);
        QVERIFY(SameText(c, x + 200, 100, QStringLiteral("Club %1/%2").arg(sets[k].ClubNo).arg(k)));
    }
    QCOMPARE(c.plot.ForeColor(), screen ? kWhite : kBlack);
    QCOMPARE(c.plot.DrawWidth(), 1);
    if (screen) {
        QVERIFY(Count(c.plotImg, c.plotImg.rect(), kGrey) > 0); // drawn over the grid
    }
}

void TestPlots::thirteenthDataSetReusesSlotOne() {
    // A wider area than the window's, so that the frame shows all 12 slots.
    Chart c(ChartKind::Screen, 12000, kH);
    c.Axes();
    std::vector<DataSetRecord> sets(14);
    for (int k = 1; k <= 13; ++k) {
        sets[k] = Flight(100 + 3 * k, 9.5f, DataSetPalette(k % 12), int16_t(k == 1 ? 3 : 1));
    }
    QCOMPARE(c.Trajectories(sets), QString());
    // Slot 1 now shows data set 13 in red, its text over the wiped text of data set 1.
    QCOMPARE(At(c.frameImg, c.FramePx(175, 175)), Rgb(255, 0, 0));
    QVERIFY(SameText(c, 300, 100, QStringLiteral("Club 1/13")));
    // Slot 12 shows data set 12 in palette colour 0.
    const double x12 = 100 + 1020 * 11;
    QCOMPARE(At(c.frameImg, c.FramePx(x12 + 75, 175)), Rgb(160, 82, 45));
    QVERIFY(SameText(c, x12 + 200, 100, QStringLiteral("Club 1/12")));
}

void TestPlots::originOnlyDrawsTheMarkAtOne() {
    Chart c(ChartKind::Screen, kW, kH);
    c.Axes();
    std::vector<DataSetRecord> sets(2);
    sets[1].Pts = {TrajectoryPoint{}};
    sets[1].Color = DataSetPalette(5);
    QCOMPARE(c.Trajectories(sets), QString());
    // Only the mark around (0, 1): no colour beyond a few pixels of it.
    const QPoint centre = c.PlotPx(0, 1);
    QVERIFY(Near(c.plotImg, c.PlotPx(1, 1), sets[1].Color));
    const QRect markArea(centre - QPoint(8, 8), QSize(17, 17));
    QCOMPARE(Count(c.plotImg, c.plotImg.rect(), sets[1].Color),
             Count(c.plotImg, markArea, sets[1].Color));
}

void TestPlots::nothingWithoutDataSets() {
    Chart c(ChartKind::Screen, kW, kH);
    c.Axes();
    const QImage frameBefore = c.frameImg, plotBefore = c.plotImg;
    std::vector<DataSetRecord> sets(2);
    sets[1] = Flight(144, 9.5f, DataSetPalette(1), 1);
    QCOMPARE(c.Trajectories(sets, 0), QString());
    QCOMPARE(c.frameImg, frameBefore);
    QCOMPARE(c.plotImg, plotBefore);
    QCOMPARE(c.plot.ForeColor(), kGrey);
}

void TestPlots::missingTrajectoryIsPassedOver() {
    for (ChartKind kind : {ChartKind::Screen, ChartKind::Print}) {
        Chart c(kind, kW, kH);
        c.Axes();
        std::vector<DataSetRecord> sets(4);
        sets[1] = Flight(144, 9.5f, DataSetPalette(1), 1);
        sets[2].Color = DataSetPalette(2); // its flight failed before the first step
        sets[3] = Flight(120, 9.5f, DataSetPalette(3), 1);
        QCOMPARE(c.Trajectories(sets), QString());
        // The set without points keeps its legend entry; the sets around it are drawn.
        QCOMPARE(At(c.frameImg, c.FramePx(175, 175)), DataSetPalette(1));
        QCOMPARE(At(c.frameImg, c.FramePx(1020 + 175, 175)), DataSetPalette(2));
        QCOMPARE(At(c.frameImg, c.FramePx(2040 + 175, 175)), DataSetPalette(3));
        QVERIFY(Count(c.plotImg, c.plotImg.rect(), DataSetPalette(1)) > 100);
        QCOMPARE(Count(c.plotImg, c.plotImg.rect(), DataSetPalette(2)), 0);
        QVERIFY(Count(c.plotImg, c.plotImg.rect(), DataSetPalette(3)) > 100);
    }
}

QTEST_MAIN(TestPlots)
#include "tst_plots.moc"
