/*
 * Stores string settings in a JSON file nested as app name, section and value name, matching the
 * name at each level regardless of case. Each call reads the whole file again, so the store holds
 * nothing but its path. A write changes the objects in memory and then replaces the file through
 * QSaveFile. Failures are thrown as SettingsError with the codes the caller sees.
 */
#include "app/settingsstore.h"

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
    // Only the ASCII space is trimmed; tabs and other blanks stay part of the name.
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

// The checks run in this order, so when all three names are blank the app-name error is the one
// thrown. The key is only checked after trimming: lookups use it as given, blanks included, while
// app and section names are trimmed.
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

// The name under which `obj` holds `name` regardless of case, if any.
std::optional<QString> FindName(const QJsonObject& obj, const QString& name) {
    // The first key in the object's iteration order that matches wins.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.key();
        }
    }
    return std::nullopt;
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
    // A file that fails to parse, or holds an array, leaves the root empty. A later write then
    // replaces the file with only the new value.
    if (err.error == QJsonParseError::NoError && doc.isObject()) {
        root = doc.object();
    }
    return Load::Loaded;
}

// The object below `parent` named `name` regardless of case, and the spelling under which
// it is kept (the existing one, else `name`).
QJsonObject ChildObject(const QJsonObject& parent, const QString& name, QString* keptName) {
    const std::optional<QString> found = FindName(parent, name);
    // The existing spelling is kept, so writing under "options" into a file holding "Options"
    // updates that object instead of adding a second key that differs only in case.
    if (keptName) {
        *keptName = found.value_or(name);
    }
    if (!found) {
        return QJsonObject();
    }
    return parent.value(*found).toObject(); // a value that is no object counts as none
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
    // An unreadable file aborts the write before anything is saved, so its contents are never
    // replaced by a near-empty root.
    if (LoadRoot(path_, root) == Load::Unreadable) {
        ThrowWriteFault();
    }
    QString appKey;
    QString sectionKey;
    QJsonObject app = ChildObject(root, TrimBlanks(appName), &appKey);
    QJsonObject sec = ChildObject(app, TrimBlanks(section), &sectionKey);
    // Any existing value of any JSON type under this name is replaced by the string.
    sec.insert(FindName(sec, key).value_or(key), value);
    // QJsonObject values are held by value, so each changed object must be put back into its
    // parent from the inside out; otherwise the root would not see the change.
    app.insert(sectionKey, sec);
    root.insert(appKey, app);

    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        ThrowWriteFault();
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        ThrowWriteFault();
    }
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // A short write or a failed commit is reported as the same access fault as failing to open the
    // file.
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
    const QJsonObject app = ChildObject(root, TrimBlanks(appName), nullptr);
    const QJsonObject sec = ChildObject(app, TrimBlanks(section), nullptr);
    const std::optional<QString> valueKey = FindName(sec, key);
    // A missing app, section or value, or a file that does not exist or does not parse, returns
    // `def`.
    if (!valueKey) {
        return def;
    }
    const QJsonValue v = sec.value(*valueKey);
    if (v.isString()) {
        return v.toString();
    }
    // Numbers and booleans are reported as kTypeNumber; null, arrays and objects are reported as
    // kTypeBinary.
    const int32_t type = (v.isDouble() || v.isBool()) ? kTypeNumber : kTypeBinary;
    throw SettingsError(kErrStoreBase + type, "Registry data not a string");
}

} // namespace cw
