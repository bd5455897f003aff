#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>
#include <utility>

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

// Reads the whole file. A missing file and one that is not a JSON object both give an empty
// root; only a file that exists but cannot be read is a failure.
Load LoadRoot(const QString& path, QJsonObject& root) {
    root = QJsonObject();
    if (!QFileInfo::exists(path)) {
        return Load::Missing;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Load::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Load::Unreadable;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error == QJsonParseError::NoError && doc.isObject()) {
        root = doc.object();
    }
    return Load::Loaded;
}

[[noreturn]] void ThrowWriteFault() {
    throw SettingsError(kErrStoreBase + kStoreAccessDenied,
                        "Could not open/create registry section");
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
        ThrowWriteFault();
    }
    const QString app = TrimBlanks(appName);
    const QString sec = TrimBlanks(section);
    const QJsonObject appObj = ChildObject(root, app);
    const QJsonObject secObj = WithEntry(ChildObject(appObj, sec), key, value);
    root = WithEntry(root, app, WithEntry(appObj, sec, secObj));

    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        ThrowWriteFault();
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        ThrowWriteFault();
    }
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        ThrowWriteFault();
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
