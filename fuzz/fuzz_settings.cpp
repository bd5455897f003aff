// The settings file is the user's to edit: whatever it holds, reading must give a string or a
// SettingsError, and a write must leave a file from which the value reads back.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/settingsstore.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    Check(dir.isValid());
    const QString path = dir.filePath("settings.json");
    {
        QFile f(path);
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
              static_cast<qint64>(size));
    }

    cw::SettingsStore store(path);
    // The names the program uses, and a value name and value taken from the input.
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString fromInput = QString::fromLatin1(raw.left(24));
    const QString names[] = {QStringLiteral("LastPath"), QStringLiteral("lastpath"), fromInput};
    for (const QString& name : names) {
        try {
            (void)store.RegReadString("Orvane", "startup", name, "default");
        } catch (const cw::SettingsError& e) {
            Check(e.what()[0] != '\0');
        }
    }

    const QString key = fromInput.trimmed().isEmpty() ? QStringLiteral("LastPath") : fromInput;
    const QString value = QString::fromUtf8(raw.mid(3, 40));
    store.RegWriteString("Orvane", "Startup", key, value);
    Check(store.RegReadString("ORVANE", "STARTUP", key, "default") == value);
    return 0;
}
