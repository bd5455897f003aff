// Parameter files come from anywhere. Decoding any bytes must work, and encoding the record
// again must give back the first 66 bytes (missing ones as zero). Then the main window opens
// the bytes as a file, the question answered Yes: a refused file changes nothing, an accepted
// one puts only numbers into the boxes and, outside the Default mode (which loads the club
// set's values), saves back what it held. The byte after the record, which the file format
// ignores, chooses the mode and the club type the window is in before the file is opened.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "app/frmmain.h"
#include "app/paramfile.h"
#include "platform/fonts.h"
#include "platform/settingsstore.h"
#include "support/fakefiledialogs.h"
#include "support/fakeprompts.h"

namespace {

const QString kReplaceQuestion =
    QStringLiteral("Do you want to replace the Club data, and Environment parameters?");
const QString kFileMismatch = QStringLiteral("File mismatch!");

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_paramfile: %s\n", what);
        std::abort();
    }
}

// One window for the whole run, offscreen, with scripted message boxes and file dialogs and a
// settings file in a temporary folder. Members end in reverse order: the window before the
// application.
struct Harness {
    int argc = 1;
    char arg0[16] = "fuzz_paramfile";
    char* argv[2] = {arg0, nullptr};
    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    cw::FakePrompts prompts;
    cw::FakeFileDialogs dialogs;
    std::unique_ptr<cw::SettingsStore> settings;
    std::unique_ptr<cw::frmMain> w;

    Harness() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        Check(dir.isValid(), "no temporary folder");
        settings = std::make_unique<cw::SettingsStore>(dir.filePath("settings.json"));
        cw::InstallFontSubstitutions();
        w = std::make_unique<cw::frmMain>(prompts, dialogs, *settings);
        w->Form_Load();
        prompts.SetDefaultAnswer(cw::PromptAnswer::Yes);
    }
};

Harness& TheHarness() {
    static Harness h;
    return h;
}

// What the user sees of the inputs.
QStringList Texts(const cw::frmMain& w) {
    QStringList t;
    for (int i = 0; i < cw::frmMain::kBoxCount; ++i) {
        t << w.BoxControl(static_cast<cw::frmMain::Box>(i))->text();
    }
    t << w.txtMode->text() << w.txtType->text() << w.cmbClubNo->currentText();
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        t << (b->isChecked() ? "on" : "off");
    }
    return t;
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The window's start-up inputs in the given mode (0 Launch, 1 Default, 2 Manual, 3 Actual)
// and club type.
void Prepare(cw::frmMain& w, unsigned mode, bool iron) {
    w.ResetSwingParams();
    w.ResetClubParams();
    w.ResetEnvironment();
    QRadioButton* modes[] = {w.optLaunch, w.optStandard, w.optManual, w.optActual};
    modes[mode]->setChecked(true);
    (iron ? w.optIron : w.optWood)->setChecked(true);
}

// The record a save of the window writes now.
cw::ParamFileRecord Saved(Harness& h) {
    const QString path = h.dir.filePath("saved.opt");
    QFile::remove(path);
    h.dialogs.Choose(path);
    h.w->mnuSave_Click();
    QFile f(path);
    Check(f.open(QIODevice::ReadOnly), "the save wrote no file");
    const QByteArray bytes = f.readAll();
    return cw::DecodeParamFile(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
}

void OpenInWindow(const uint8_t* data, size_t size, const cw::ParamFileRecord& rec) {
    Harness& h = TheHarness();
    cw::frmMain& w = *h.w;
    const uint8_t setup = size > cw::kParamFileSize ? data[cw::kParamFileSize] : 2;
    const unsigned mode = setup & 3u;
    Prepare(w, mode, (setup & 4u) != 0);

    const QString path = h.dir.filePath("shot.opt");
    {
        QFile f(path);
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the file");
        Check(f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                  static_cast<qint64>(size),
              "cannot write the file");
    }
    const QStringList before = Texts(w);
    h.prompts.Reset();
    h.dialogs.requests.clear();
    h.dialogs.Choose(path);
    w.mnuOpen_Click();

    Check(!h.prompts.texts.isEmpty() && h.prompts.texts.first() == kReplaceQuestion,
          "the question is not asked first");
    if (h.prompts.texts.last() == kFileMismatch) {
        Check(h.prompts.texts.size() == 2, "a refused file showed more messages");
        Check(Texts(w) == before, "a refused file changed the window");
        return;
    }
    for (const QString& t : Texts(w)) {
        Check(!t.contains(QStringLiteral("nan"), Qt::CaseInsensitive) &&
                  !t.contains(QStringLiteral("inf"), Qt::CaseInsensitive),
              "a box shows a value that is no number");
    }
    Check(w.txtType->text() == QString::number(rec.ClubType), "the club type is not kept");
    Check(w.vars.ClubNo == rec.ClubNo, "the club number is not the file's");
    if (mode == 1) {
        return;
    }
    const cw::ParamFileRecord again = Saved(h);
    Check(again.ClubType == rec.ClubType && again.ClubNo == rec.ClubNo,
          "the club is not saved again");
    const float cw::ParamFileRecord::*exact[] = {
        &cw::ParamFileRecord::LaunchAngle,    &cw::ParamFileRecord::RPM,
        &cw::ParamFileRecord::LaunchSpeed,    &cw::ParamFileRecord::HeadSpeed,
        &cw::ParamFileRecord::SpeedIncrement, &cw::ParamFileRecord::COR,
        &cw::ParamFileRecord::HeadWeight,     &cw::ParamFileRecord::AttackAngle,
        &cw::ParamFileRecord::Bending,        &cw::ParamFileRecord::LoftAngle};
    for (auto field : exact) {
        Check(SameBits(again.*field, rec.*field), "a swing or club value is not saved again");
    }
    // The environment is taken only when it differs as numbers: 0 stays for a file's -0.
    const float cw::ParamFileRecord::*environment[] = {
        &cw::ParamFileRecord::WindSpeed, &cw::ParamFileRecord::Temperature,
        &cw::ParamFileRecord::BaroPressure, &cw::ParamFileRecord::RH, &cw::ParamFileRecord::h};
    for (auto field : environment) {
        Check(again.*field == rec.*field, "an environment value is not saved again");
    }
    if (rec.BallOption >= 1 && rec.BallOption <= 4) {
        Check(again.BallOption == rec.BallOption, "the ball option is not saved again");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cw::ParamFileRecord rec = cw::DecodeParamFile(std::span<const uint8_t>(data, size));
    const auto bytes = cw::EncodeParamFile(rec);
    for (size_t i = 0; i < cw::kParamFileSize; ++i) {
        const uint8_t expected = i < size ? data[i] : 0;
        Check(bytes[i] == expected, "encoding does not give the bytes back");
    }
    OpenInWindow(data, size, rec);
    return 0;
}
