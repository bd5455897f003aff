// One Run of the main window with 23 data sets already stored: compute the shot, redraw all
// 24 curves and insert its row, offscreen.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "app/frmmain.h"
#include "platform/filedialogs.h"
#include "platform/fonts.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

namespace {

class QuietPrompts : public cw::Prompts {
public:
    cw::PromptAnswer Show(const QString&, cw::PromptButtons) override {
        return cw::PromptAnswer::No;
    }
};

class NoDialogs : public cw::FileDialogs {
public:
    QString Show(cw::FileDialogKind, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString Folder() const override { return {}; }
};

QApplication& App() {
    static int argc = 1;
    static char name[] = "carrywise_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

void BM_RunWith23DataSets(benchmark::State& state) {
    App();
    cw::InstallFontSubstitutions();
    QTemporaryDir dir;
    QuietPrompts prompts;
    NoDialogs dialogs;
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
