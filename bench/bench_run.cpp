// A Run of the main window as the user waits for it: the click handler, the paint of the window
// and the flush of its backing store to the screen. Measured at 100 % in the window's design
// size and at 200 % maximized on a 3840 x 2160 screen, with 0 and with 23 data sets stored
// before the Run, and each once more with every drawing operation set up on its own (a painter
// state, a pen and a repaint of the picture box per line segment), as the chart was drawn
// before a Run's curves were drawn in one pass. The counters split the time into the handler
// and the paint with the flush.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

#include "app/frmmain.h"
#include "bench/benchapp.h"
#include "platform/settingsstore.h"

namespace {

struct Window {
    QTemporaryDir dir;
    cw::bench::QuietPrompts prompts;
    cw::bench::NoDialogs dialogs;
    cw::SettingsStore settings{dir.filePath("settings.json")};
    cw::frmMain w{prompts, dialogs, settings};
};

// Everything pending painted and flushed.
void PaintNow() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The main window at design size on the plain screen, or maximized on the 200 % screen.
cw::frmMain& WindowAt(bool scaled) {
    cw::bench::App();
    // They live as long as the application.
    static std::array<Window*, 2> windows{};
    Window*& slot = windows[scaled ? 1 : 0];
    if (slot == nullptr) {
        slot = new Window;
        cw::frmMain& w = slot->w;
        w.Form_Load();
        QScreen* screen = cw::bench::Screen(scaled);
        w.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
        if (scaled) {
            w.showMaximized();
        } else {
            w.show();
        }
        cw::bench::Settle();
    }
    return slot->w;
}

// Arguments: the screen (0 plain, 1 scaled), data sets stored before the Run, and whether
// every operation draws on its own.
void BM_Run(benchmark::State& state) {
    const bool scaled = state.range(0) != 0;
    const int stored = static_cast<int>(state.range(1));
    cw::frmMain& w = WindowAt(scaled);
    w.SetEachOperationAlone(state.range(2) != 0);
    if (scaled && w.devicePixelRatioF() != 2.0) {
        state.SkipWithError("the window is not on the 200 % screen");
        return;
    }
    double handlerMs = 0, paintMs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        w.ClearResults();
        for (int i = 0; i < stored; ++i) {
            w.Command1_Click();
        }
        PaintNow();
        state.ResumeTiming();
        timer.start();
        w.Command1_Click();
        const qint64 handled = timer.nsecsElapsed();
        PaintNow();
        const qint64 shown = timer.nsecsElapsed();
        handlerMs += handled / 1e6;
        paintMs += (shown - handled) / 1e6;
    }
    w.SetEachOperationAlone(false);
    state.counters["handler_ms"] = benchmark::Counter(handlerMs / state.iterations());
    state.counters["paint_flush_ms"] = benchmark::Counter(paintMs / state.iterations());
    state.SetLabel(std::string(scaled ? "200% maximized 3840x2160" : "100% design size") +
                   (state.range(2) != 0 ? ", each operation alone" : ", one pass"));
}
BENCHMARK(BM_Run)
    ->ArgNames({"scaled", "stored", "alone"})
    ->ArgsProduct({{0, 1}, {0, 23}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
