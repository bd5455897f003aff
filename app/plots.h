// The trajectory chart: the frame with axes, ticks, labels and legend, and the plot area in
// yards with the grid and every data set's curve. The same code draws the screen chart and
// its hidden print copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flight/trajectory.h"
#include "platform/surface.h"

namespace cw {

// The 12 plot colours; data set n takes DataSetPalette(n mod 12).
int32_t DataSetPalette(int index);

// Which chart is drawn: the screen (black, grey grid) or the print copy (white, no grid,
// y ticks 10 twips higher).
enum class ChartKind { Screen, Print };

// Clears both surfaces, sets the plot area's scale for `sRange` yards across and draws the
// axes, ticks, labels (and on the screen the grid). `plotW`, `plotH` are the plot area's
// width and height in twips.
void DrawPlotAxes(DrawingSurface& frame, DrawingSurface& plot, double plotW, double plotH,
                  float sRange, ChartKind kind);

// Draws every data set 1..sets.size()-1 (entry 0 is never drawn) with its landing mark and
// legend entry, when `dataSetNumber` (the counter) is at least 1. Returns the description of
// a drawing failure, after which drawing stops. The data sets before `firstSet` are left as
// they stand: a caller whose chart already shows them, drawn in this order, passes the first
// one it lacks, as drawing them again over themselves would change no pixel.
std::optional<std::string> DrawTrajectories(DrawingSurface& frame, DrawingSurface& plot,
                                            double plotW, const std::vector<DataSetRecord>& sets,
                                            int dataSetNumber, ChartKind kind, size_t firstSet = 1);

// The landing mark's pen width for a plot area `plotW` twips wide: W / 1750 rounded halves
// to even, never below 1.
int LandingMarkWidth(double plotW);

} // namespace cw
