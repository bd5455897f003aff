#include "app/plots.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "common/numtext.h"

namespace cw {

namespace {

constexpr int32_t kGridGrey = Rgb(80, 80, 80);
constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kBlack = 0;

// Frame layout in twips: the plot area sits 390 right and 420 down inside the frame; the
// axes meet at (380, H + 420).
constexpr double kAxisX = 380;
constexpr double kAxisTopY = 400;
constexpr double kTickOriginX = 400;

float Single(double v) {
    return static_cast<float>(v);
}

// A number as a picture box prints it: a blank where the sign would stand, then the number.
QString PrintedNumber(float value) {
    const QString digits = QString::fromStdString(NumText(value));
    return value < 0 ? digits : QStringLiteral(" ") + digits;
}

// The value of tick i: (sRange / 10) * i, held in single precision.
float TickValue(float sRange, int i) {
    return Single(static_cast<double>(sRange) / 10.0 * i);
}

// Legend slot of data set k: 12 slots in a row, data set 13 reusing slot 1.
double LegendSlotX(int k) {
    int slot = k % 12;
    if (slot == 0) {
        slot = 12;
    }
    return 100.0 + 1020.0 * (slot - 1);
}

} // namespace

int32_t DataSetPalette(int index) {
    static constexpr int32_t kPalette[12] = {
        Rgb(160, 82, 45),  Rgb(255, 0, 0),    Rgb(0, 255, 0),     Rgb(0, 0, 255),
        Rgb(255, 127, 80), Rgb(0, 255, 255),  Rgb(218, 112, 147), Rgb(255, 0, 255),
        Rgb(255, 20, 147), Rgb(218, 165, 32), Rgb(0, 191, 255),   Rgb(175, 175, 175),
    };
    return kPalette[((index % 12) + 12) % 12];
}

int LandingMarkWidth(double plotW) {
    const double rounded = std::nearbyint(static_cast<double>(Single(plotW)) / 1750.0);
    // A plot narrower than 875 twips would round to 0, which is no pen width.
    if (!(rounded >= 1.0)) {
        return 1;
    }
    return rounded > 100000.0 ? 100000 : static_cast<int>(rounded);
}

void DrawPlotAxes(DrawingSurface& frame, DrawingSurface& plot, double plotW, double plotH,
                  float sRange, ChartKind kind) {
    const bool screen = kind == ChartKind::Screen;
    const float W = Single(plotW);
    const float H = Single(plotH);
    const double h = H;

    frame.ResetScale();
    frame.Cls();
    plot.Cls();
    const float t = Single(static_cast<double>(W) / 10.0);
    if (screen) {
        plot.SetForeColor(kGridGrey);
    }

    // Plot scale: sRange yards across, the same yard up (y growing upward), x = 0 lying
    // 10 twips left of the plot area, on the frame's y axis.
    float scaleWidth = sRange;
    float scaleTop = 0;
    if (W > 0) {
        scaleWidth = sRange;
        const float scaleHeight = Single(-(h / static_cast<double>(W) * scaleWidth));
        const float scaleLeft = Single(static_cast<double>(scaleWidth) / W * 10.0);
        scaleTop = std::fabs(scaleHeight);
        plot.SetScale(scaleWidth, scaleHeight, scaleLeft, scaleTop);
    } else if (screen) {
        // No scale exists for an area without width: the screen chart stops here, the
        // print copy goes on without it.
        return;
    }
    const bool grid = screen;

    frame.Line(kAxisX, h + 420, static_cast<double>(W) + 400, h + 420);
    frame.Line(kAxisX, h + 420, kAxisX, kAxisTopY);

    for (int i = 1; i <= 10; ++i) {
        const double x = Single(kTickOriginX + i * static_cast<double>(t));
        if (i % 2 == 1) {
            frame.Line(x, h + 420, x, h + 520);
            continue;
        }
        frame.Line(x, h + 420, x, h + 620);
        const float value = TickValue(sRange, i);
        frame.SetCurrent(x, h + 470);
        frame.Print(PrintedNumber(value));
        if (grid) {
            plot.Line(value, 0, value, scaleTop);
        }
    }

    if (!(t > 0)) {
        return;
    }
    float p = Single(h + (screen ? 420.0 : 410.0) - t);
    for (int j = 1; p >= kAxisTopY; ++j) {
        frame.Line(kAxisX, p, 280, p);
        const float value = TickValue(sRange, j);
        frame.SetCurrent(20, static_cast<double>(p) + 50);
        frame.Print(PrintedNumber(value));
        if (grid) {
            plot.Line(0, value, scaleWidth, value);
        }
        const float next = Single(static_cast<double>(p) - t);
        if (!(next < p)) {
            break; // a spacing too small to move p any more
        }
        p = next;
    }
}

std::optional<std::string> DrawTrajectories(DrawingSurface& frame, DrawingSurface& plot,
                                            double plotW, const std::vector<DataSetRecord>& sets,
                                            int dataSetNumber, ChartKind kind, size_t firstSet) {
    if (dataSetNumber < 1) {
        return std::nullopt;
    }
    const bool screen = kind == ChartKind::Screen;
    frame.ResetScale();
    if (!screen) {
        plot.Cls(); // the scale set with the axes stays
    }
    const int markWidth = LandingMarkWidth(plotW);

    for (size_t n = std::max<size_t>(firstSet, 1); n < sets.size(); ++n) {
        const DataSetRecord& rec = sets[n];
        const int k = static_cast<int>(n);

        plot.SetCurrent(0, 0);
        plot.SetForeColor(rec.Color);
        // A flight that failed before its first step has no trajectory: it gets no curve and
        // no landing mark, but keeps its legend entry, and the later data sets are drawn.
        if (!rec.Pts.empty()) {
            for (size_t i = 1; i < rec.Pts.size(); ++i) {
                plot.LineTo(rec.Pts[i].X, rec.Pts[i].Y);
            }

            // The landing mark: a circle of one yard resting on the last point.
            const TrajectoryPoint& last = rec.Pts.back();
            plot.SetDrawWidth(markWidth);
            plot.Circle(last.X, static_cast<double>(last.Y) + 1.0, 1.0);
            plot.SetDrawWidth(1);
        }

        const double x = LegendSlotX(k);
        frame.FillBox(x, 100, x + 150, 250, rec.Color);
        frame.FillBox(x + 150, 100, x + 1000, 250, screen ? kBlack : kWhite);
        frame.SetCurrent(x + 200, 100);
        frame.Print(QStringLiteral("Club %1/%2").arg(rec.ClubNo).arg(k));
    }

    plot.SetForeColor(screen ? kWhite : kBlack);
    return std::nullopt;
}

} // namespace cw
