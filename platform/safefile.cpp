#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cw {

namespace {

const char* const kNotRegular = "Not a regular file";

std::string SaveErrorText(const QString& fileName, const QString& reason) {
    return (fileName + QStringLiteral(": ") + reason).toStdString();
}

// A name that exists (its link followed) as anything but a regular file.
bool IsOtherThanRegularFile(const QFileInfo& info) {
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

} // namespace

FileSaveError::FileSaveError(Stage stage, const QString& fileName, const QString& reason)
    : std::runtime_error(SaveErrorText(fileName, reason)), stage_(stage) {}

void SaveWholeFile(const QString& fileName, const QByteArray& bytes) {
    using Stage = FileSaveError::Stage;
    if (IsOtherThanRegularFile(QFileInfo(fileName))) {
        throw FileSaveError(Stage::Open, fileName, kNotRegular);
    }
    QSaveFile f(fileName);
    // Writing straight into the old file would cut it short on a failure.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        throw FileSaveError(Stage::Open, fileName, f.errorString());
    }
    // commit() may not notice that flushing its own buffer failed: flush and check first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString reason = f.errorString();
        f.cancelWriting(); // the new file goes, the old one stays
        throw FileSaveError(Stage::Write, fileName, reason);
    }
    if (!f.commit()) {
        throw FileSaveError(Stage::Write, fileName, f.errorString());
    }
}

void WriteOverFileStart(const QString& fileName, const QByteArray& bytes) {
    using Stage = FileSaveError::Stage;
    if (IsOtherThanRegularFile(QFileInfo(fileName))) {
        throw FileSaveError(Stage::Open, fileName, kNotRegular);
    }
    const bool existed = QFileInfo::exists(fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadWrite)) {
        throw FileSaveError(Stage::Open, fileName, f.errorString());
    }
    bool written = f.write(bytes) == bytes.size() && f.flush();
    QString reason = f.errorString();
    if (written) {
        f.close();
        written = f.error() == QFileDevice::NoError;
        reason = f.errorString();
    }
    if (!written) {
        f.close();
        if (!existed) {
            QFile::remove(fileName);
        }
        throw FileSaveError(Stage::Write, fileName, reason);
    }
}

QByteArray ReadOldFile(const QString& fileName) {
    using Stage = FileSaveError::Stage;
    const QFileInfo info(fileName);
    if (IsOtherThanRegularFile(info)) {
        throw FileSaveError(Stage::Open, fileName, kNotRegular);
    }
    if (!info.exists()) {
        return {};
    }
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        throw FileSaveError(Stage::Open, fileName, f.errorString());
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        throw FileSaveError(Stage::Open, fileName, f.errorString());
    }
    return bytes;
}

} // namespace cw
