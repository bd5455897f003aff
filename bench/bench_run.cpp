// One Run of the main window with 23 data sets already stored: compute the shot, redraw all
// 24 curves and insert its row.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/frmmain.h"
#include "bench/benchapp.h"
#include "platform/settingsstore.h"

namespace {

void BM_RunWith23DataSets(benchmark::State& state) {
    cw::bench::App();
    QTemporaryDir dir;
    cw::bench::QuietPrompts prompts;
    cw::bench::NoDialogs dialogs;
    cw::SettingsStore settings(dir.filePath("settings.json"));
    cw::frmMain w(prompts, dialogs, settings);
    w.Form_Load();
    w.show();
    for (auto _ : state) {
        state.PauseTiming();
        w.ClearResults();
        for (int i = 0; i < 23; ++i) {
            w.Command1_Click();
        }
        state.ResumeTiming();
        w.Command1_Click(); // the 24th data set
    }
}
BENCHMARK(BM_RunWith23DataSets)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
