#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStandardPaths>
#include <optional>
#include <utility>

#include "platform/safefile.h"

namespace cw {

namespace {

// The file holds {appName: {section: {valueName: "text"}}}.

QString TrimBlanks(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) {
        ++b;
    }
    while (e > b && s[e - 1] == QLatin1Char(' ')) {
        --e;
    }
    return s.mid(b, e - b);
}

void CheckArguments(const QString& appName, const QString& section, const QString& key) {
    if (TrimBlanks(appName).isEmpty()) {
        throw SettingsError(kErrAppNameEmpty, "AppName may not be empty");
    }
    if (TrimBlanks(section).isEmpty()) {
        throw SettingsError(kErrSectionEmpty, "Section may not be empty");
    }
    if (TrimBlanks(key).isEmpty()) {
        throw SettingsError(kErrKeyEmpty, "Key may not be empty");
    }
}

// Entries are found by walking the object, never by QJsonObject::value() or insert() on an
// existing name: in Qt 6.4 those can miss a name with characters beyond ASCII in an object
// that came from parsing.

// The entry of `obj` named `name` regardless of case, if any.
std::optional<QJsonObject::const_iterator> FindEntry(const QJsonObject& obj, const QString& name) {
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it;
        }
    }
    return std::nullopt;
}

// The object named `name` below `parent`; empty when there is none (a value that is no
// object counts as none).
QJsonObject ChildObject(const QJsonObject& parent, const QString& name) {
    const auto it = FindEntry(parent, name);
    return it ? (*it)->toObject() : QJsonObject();
}

// A copy of `obj` in which the entry named `name` regardless of case holds `value`: the
// existing entry keeps its spelling, else a new entry is added.
QJsonObject WithEntry(const QJsonObject& obj, const QString& name, const QJsonValue& value) {
    QJsonObject out;
    bool placed = false;
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        if (!placed && it.key().compare(name, Qt::CaseInsensitive) == 0) {
            out.insert(it.key(), value);
            placed = true;
        } else {
            out.insert(it.key(), it.value());
        }
    }
    if (!placed) {
        out.insert(name, value);
    }
    return out;
}

enum class Load { Missing, Loaded, Unreadable };

// No settings file the program writes comes near this; a larger one is taken as damaged.
constexpr qint64 kMaxSettingsFileSize = qint64(1) << 20;

// Reads the whole file. A missing file and one that is not a JSON object both give an empty
// root, and so does anything at the path that is no regular file of at most kMaxSettingsFileSize
// bytes: a pipe or a device is never opened (a pipe would block the window, a device could be
// endless). Only a file that exists but cannot be read is a failure.
Load LoadRoot(const QString& path, QJsonObject& root) {
    root = QJsonObject();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return Load::Missing;
    }
    if (!info.isFile() || info.size() > kMaxSettingsFileSize) {
        return Load::Loaded;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Load::Unreadable;
    }
    const QByteArray bytes = file.read(kMaxSettingsFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        return Load::Unreadable;
    }
    if (bytes.size() > kMaxSettingsFileSize) {
        return Load::Loaded;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error == QJsonParseError::NoError && doc.isObject()) {
        root = doc.object();
    }
    return Load::Loaded;
}

// The file (the section) cannot be created or replaced.
[[noreturn]] void ThrowSectionFault() {
    throw SettingsError(kErrStoreBase + kStoreAccessDenied,
                        "Could not open/create registry section");
}

// The file could be created but its new content not written.
[[noreturn]] void ThrowValueFault() {
    throw SettingsError(kErrStoreBase + kStoreWriteFault, "Could not set key value");
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : path_(std::move(filePath)) {}

QString SettingsStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Carrywise/settings.json");
}

void SettingsStore::RegWriteString(const QString& appName, const QString& section,
                                   const QString& key, const QString& value) {
    CheckArguments(appName, section, key);

    QJsonObject root;
    if (LoadRoot(path_, root) == Load::Unreadable) {
        ThrowSectionFault();
    }
    const QString app = TrimBlanks(appName);
    const QString sec = TrimBlanks(section);
    const QJsonObject appObj = ChildObject(root, app);
    const QJsonObject secObj = WithEntry(ChildObject(appObj, sec), key, value);
    root = WithEntry(root, app, WithEntry(appObj, sec, secObj));

    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        ThrowSectionFault();
    }
    try {
        SaveWholeFile(path_, QJsonDocument(root).toJson(QJsonDocument::Indented));
    } catch (const FileSaveError& e) {
        if (e.WhereItFailed() == FileSaveError::Stage::Open) {
            ThrowSectionFault();
        }
        ThrowValueFault();
    }
}

QString SettingsStore::RegReadString(const QString& appName, const QString& section,
                                     const QString& key, const QString& def) {
    CheckArguments(appName, section, key);

    QJsonObject root;
    if (LoadRoot(path_, root) == Load::Unreadable) {
        throw SettingsError(kErrStoreBase + kStoreReadFault, "Could not open registry section");
    }
    const QJsonObject app = ChildObject(root, TrimBlanks(appName));
    const QJsonObject sec = ChildObject(app, TrimBlanks(section));
    const auto entry = FindEntry(sec, key);
    if (!entry) {
        return def;
    }
    const QJsonValue v = (*entry).value();
    if (v.isString()) {
        return v.toString();
    }
    const int32_t type = (v.isDouble() || v.isBool()) ? kTypeNumber : kTypeBinary;
    throw SettingsError(kErrStoreBase + type, "Registry data not a string");
}

} // namespace cw
