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

// The most bytes of an old file that a save written in place keeps in memory to put back on a
// failure; a larger file is not written over in place.
constexpr qint64 kMostBytesWrittenOverInPlace = qint64(16) << 20;

// Writes `bytes` as the whole new content of `fileName` and syncs them to the disk.
// An existing file stays what it was: when a new file beside it can be made its twin (same
// owner, group and mode, the same extended attributes and ACLs, and the old file has no other
// name) the new file takes its place by a rename; otherwise the old file is written over in
// place, its old bytes written back on a failure. A name that does not exist yet is created.
// On any failure the old file (if any) is left byte for byte, no new file is left behind, and
// FileSaveError is thrown. A name that exists but is not a regular file (a folder, a pipe, a
// device, a broken link) is never opened; a link to a regular file saves the file it leads to.
// A file the user may write but not read is written over in place all the same when no twin can
// be made; its old bytes cannot be kept, and a failure says so.
void SaveWholeFile(const QString& fileName, const QByteArray& bytes);

// Writes `bytes` over the start of `fileName` in place, creating it when missing and keeping any
// longer file's further bytes, and syncs them. Every failure (opening, writing, syncing,
// closing) throws FileSaveError after the old first bytes have been written back and the old
// length restored (for a file the user may not read, the failure says they could not be kept);
// a file this call created is removed again.
void WriteOverFileStart(const QString& fileName, const QByteArray& bytes);

// The bytes `fileName` holds now, for a save that keeps an old file's tail; empty when there is
// no such file. Throws FileSaveError (Open) when it exists but is no regular file or cannot be
// read.
QByteArray ReadOldFile(const QString& fileName);

// The system's reason for the error number `code`, as the program shows it ("No space left on
// device"), the same in every language setting.
QString SystemErrorText(int code);

} // namespace cw
