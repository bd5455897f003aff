// Saving a whole file so that a failed save leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace cw {

// A save that did not happen. The text names the file and gives the system's reason
// ("<file>: No space left on device"); the stage tells whether the file could not be opened
// at all or its bytes could not be written.
class FileSaveError : public std::runtime_error {
public:
    enum class Stage { Open, Write };
    FileSaveError(Stage stage, const QString& fileName, const QString& reason);
    Stage WhereItFailed() const { return stage_; }

private:
    Stage stage_;
};

// Writes `bytes` as the whole new content of `fileName`: into a new file beside it that takes
// its place only when every byte has been written and flushed. On any failure the new file is
// removed, the old file (if any) is left byte for byte, and FileSaveError is thrown. A name that
// exists but is not a regular file (a folder, a pipe, a device) is never written through.
void SaveWholeFile(const QString& fileName, const QByteArray& bytes);

// Writes `bytes` over the start of `fileName` in place, creating it when missing and keeping any
// longer file's further bytes. Every failure (opening, writing, flushing, closing) throws
// FileSaveError; a file this call created is then removed again.
void WriteOverFileStart(const QString& fileName, const QByteArray& bytes);

// The bytes `fileName` holds now, for a save that keeps an old file's tail; empty when there is
// no such file. Throws FileSaveError (Open) when it exists but is no regular file or cannot be
// read.
QByteArray ReadOldFile(const QString& fileName);

} // namespace cw
