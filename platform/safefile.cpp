#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace cw {

namespace {

using Stage = FileSaveError::Stage;

const char* const kNotRegular = "Not a regular file";

std::string SaveErrorText(const QString& fileName, const QString& reason) {
    return (fileName + QStringLiteral(": ") + reason).toStdString();
}

[[noreturn]] void Fail(Stage stage, const QString& fileName, int error) {
    throw FileSaveError(stage, fileName, SystemErrorText(error));
}

// A name that exists (its link followed) as anything but a regular file.
bool IsOtherThanRegularFile(const QFileInfo& info) {
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

// The file a save writes: the name itself, or the regular file its link leads to.
struct SaveTarget {
    QByteArray path;
    bool exists = false;
};

// Looks at the name without opening it, so that a pipe or a device is never opened.
SaveTarget FindTarget(const QString& fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    struct stat st {};
    if (lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT) {
            return {name, false};
        }
        Fail(Stage::Open, fileName, errno);
    }
    if (S_ISLNK(st.st_mode)) {
        if (stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            throw FileSaveError(Stage::Open, fileName, kNotRegular);
        }
        char* real = realpath(name.constData(), nullptr);
        if (!real) {
            Fail(Stage::Open, fileName, errno);
        }
        SaveTarget target{QByteArray(real), true};
        std::free(real);
        return target;
    }
    if (!S_ISREG(st.st_mode)) {
        throw FileSaveError(Stage::Open, fileName, kNotRegular);
    }
    return {name, true};
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return ".";
    }
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Writes `size` bytes at `offset`, through short writes and interruptions. Returns 0 or the
// system's error; `written` tells how many bytes went in either way.
int WriteAt(int fd, const char* data, size_t size, off_t offset, size_t& written) {
    written = 0;
    while (written < size) {
        const ssize_t n =
            pwrite(fd, data + written, size - written, offset + static_cast<off_t>(written));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        written += static_cast<size_t>(n);
    }
    return 0;
}

int WriteAt(int fd, const QByteArray& bytes, size_t& written) {
    return WriteAt(fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0, written);
}

// Reads the first `size` bytes of the file; 0 or the system's error.
int ReadStart(int fd, qint64 size, QByteArray& bytes) {
    bytes = QByteArray(static_cast<qsizetype>(size), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got),
                                static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            bytes.truncate(got); // the file shrank meanwhile
            break;
        }
        got += n;
    }
    return 0;
}

// Makes a renamed or created name last: a failure here leaves the saved bytes in place, so it
// does not fail the save.
void SyncFolder(const QByteArray& folder) {
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

// A new file with a short random name in the folder of the file it is to replace, removed when
// it goes unless it has taken that file's place.
class TwinFile {
public:
    explicit TwinFile(const QByteArray& folder) {
        static const char kChars[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            unsigned char random[6];
            if (getrandom(random, sizeof random, 0) != sizeof random) {
                return;
            }
            QByteArray name = folder + "/.cw";
            for (unsigned char r : random) {
                name += kChars[r % (sizeof kChars - 1)];
            }
            fd_ =
                open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                path_ = name;
                return;
            }
            if (errno != EEXIST) {
                return;
            }
        }
    }
    ~TwinFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (!path_.isEmpty()) {
            unlink(path_.constData());
        }
    }
    TwinFile(const TwinFile&) = delete;
    TwinFile& operator=(const TwinFile&) = delete;

    bool Made() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Closes the file; 0 or the system's error.
    int Close() {
        const int result = close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    // Puts the closed file in the place of `target`; false when the system refuses.
    bool TakePlaceOf(const QByteArray& target) {
        if (rename(path_.constData(), target.constData()) != 0) {
            return false;
        }
        path_.clear();
        return true;
    }

private:
    int fd_ = -1;
    QByteArray path_;
};

// The names of a file's extended attributes (ACLs included); false when they cannot be listed.
bool AttributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP; // a file system without attributes: there are none
        }
        list.resize(static_cast<size_t>(size));
        const ssize_t got = flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    for (size_t at = 0; at < list.size();) {
        const std::string name(list.data() + at);
        at += name.size() + 1;
        names.push_back(name);
    }
    return true;
}

bool AttributeValue(int fd, const std::string& name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.resize(static_cast<size_t>(size));
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

// Gives `twin` exactly the extended attributes of `old`: those it got on its own (say, from
// the folder's default ACL) and the old file has not are removed.
bool CopyAttributes(int old, int twin) {
    std::vector<std::string> oldNames, twinNames;
    if (!AttributeNames(old, oldNames) || !AttributeNames(twin, twinNames)) {
        return false;
    }
    for (const std::string& name : twinNames) {
        if (std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end() &&
            fremovexattr(twin, name.c_str()) != 0) {
            return false;
        }
    }
    std::vector<char> value, twinValue;
    for (const std::string& name : oldNames) {
        if (!AttributeValue(old, name, value)) {
            return false;
        }
        if (AttributeValue(twin, name, twinValue) && twinValue == value) {
            continue;
        }
        if (fsetxattr(twin, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Gives the twin the old file's owner, group, attributes and mode (set last: a change of owner
// or of the ACL may clear the set-group-ID bit), then checks that they all took.
bool MakeTwin(int old, const struct stat& oldStat, int twin) {
    if (fchown(twin, oldStat.st_uid, oldStat.st_gid) != 0 || !CopyAttributes(old, twin) ||
        fchmod(twin, oldStat.st_mode & 07777) != 0) {
        return false;
    }
    struct stat now {};
    return fstat(twin, &now) == 0 && now.st_uid == oldStat.st_uid && now.st_gid == oldStat.st_gid &&
           (now.st_mode & 07777) == (oldStat.st_mode & 07777);
}

// Replaces the file at `target` by a twin holding `bytes`. False, with nothing changed, when no
// twin can be made; a failure to write or sync the twin throws.
bool ReplaceByTwin(const QString& fileName, const QByteArray& target, int old,
                   const struct stat& oldStat, const QByteArray& bytes) {
    if (oldStat.st_nlink != 1) {
        return false; // a rename would leave the other names with the old bytes
    }
    const QByteArray folder = FolderOf(target);
    TwinFile twin(folder);
    if (!twin.Made()) {
        return false; // say, a folder the user may not write into
    }
    size_t written = 0;
    int error = WriteAt(twin.Fd(), bytes, written);
    if (error != 0) {
        Fail(Stage::Write, fileName, error);
    }
    if (!MakeTwin(old, oldStat, twin.Fd())) {
        return false;
    }
    if (fsync(twin.Fd()) != 0) {
        Fail(Stage::Write, fileName, errno);
    }
    if ((error = twin.Close()) != 0) {
        Fail(Stage::Write, fileName, error);
    }
    if (!twin.TakePlaceOf(target)) {
        return false;
    }
    SyncFolder(folder);
    return true;
}

// Writes the kept old bytes back after a failed write in place: those the new bytes covered
// (all of them when the file was cut shorter), then the old length.
void PutBack(int fd, const QByteArray& old, qint64 oldSize, size_t overwritten, bool cut) {
    const size_t count = cut ? static_cast<size_t>(old.size())
                             : std::min(overwritten, static_cast<size_t>(old.size()));
    size_t written = 0;
    (void)WriteAt(fd, old.constData(), count, 0, written);
    (void)ftruncate(fd, static_cast<off_t>(oldSize));
    (void)fsync(fd);
}

// Writes `bytes` over the start of the open file `fd` at `target` (and sets the new length when
// `setLength`), syncs and closes it. On a failure the old bytes go back and FileSaveError is
// thrown with the first failure's reason. A file the user may write but not read (`readable`
// false) is written all the same, as saving it always did; its old bytes cannot be kept, and a
// failure says so. Takes `fd` over.
void WriteInPlace(const QString& fileName, const QByteArray& target, int fd, qint64 oldSize,
                  const QByteArray& bytes, bool setLength, bool readable) {
    if (!readable) {
        size_t written = 0;
        int error = WriteAt(fd, bytes, written);
        if (error == 0 && setLength && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
            error = errno;
        }
        if (error == 0 && fsync(fd) != 0) {
            error = errno;
        }
        if (close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            throw FileSaveError(Stage::Write, fileName,
                                SystemErrorText(error) +
                                    QStringLiteral("; the file cannot be read, so what it held "
                                                   "before could not be kept"));
        }
        return;
    }
    if (setLength && oldSize > kMostBytesWrittenOverInPlace) {
        close(fd);
        throw FileSaveError(Stage::Open, fileName,
                            QStringLiteral("The file is larger than 16 MiB and cannot be written "
                                           "over safely; it is left as it was"));
    }
    QByteArray old;
    int error = ReadStart(
        fd, setLength ? oldSize : std::min(oldSize, static_cast<qint64>(bytes.size())), old);
    if (error != 0) {
        close(fd);
        Fail(Stage::Open, fileName, error);
    }
    const qint64 newSize = bytes.size();
    size_t written = 0;
    bool cut = false;
    error = WriteAt(fd, bytes, written);
    if (error == 0 && setLength && newSize != oldSize) {
        if (ftruncate(fd, static_cast<off_t>(newSize)) != 0) {
            error = errno;
        } else {
            cut = newSize < oldSize;
        }
    }
    if (error == 0 && fsync(fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        PutBack(fd, old, oldSize, written, cut);
        close(fd);
        Fail(Stage::Write, fileName, error);
    }
    if (close(fd) != 0) {
        error = errno;
        const int again = open(target.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (again >= 0) {
            PutBack(again, old, oldSize, written, cut);
            close(again);
        }
        Fail(Stage::Write, fileName, error);
    }
}

// Creates the file that did not exist and writes `bytes` into it; removes it on a failure.
void WriteNewFile(const QString& fileName, const QByteArray& target, const QByteArray& bytes) {
    const int fd =
        open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(Stage::Open, fileName, errno);
    }
    size_t written = 0;
    int error = WriteAt(fd, bytes, written);
    if (error == 0 && fsync(fd) != 0) {
        error = errno;
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(target.constData());
        Fail(Stage::Write, fileName, error);
    }
    SyncFolder(FolderOf(target));
}

// Opens the existing regular file `target` for writing (and reading, where allowed).
int OpenExisting(const QString& fileName, const QByteArray& target, bool& readable,
                 struct stat& st) {
    readable = true;
    int fd = open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        readable = false; // a file the user may write but not read
        fd = open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        Fail(Stage::Open, fileName, errno);
    }
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        close(fd);
        Fail(Stage::Open, fileName, error);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        throw FileSaveError(Stage::Open, fileName, kNotRegular);
    }
    return fd;
}

} // namespace

FileSaveError::FileSaveError(Stage stage, const QString& fileName, const QString& reason)
    : std::runtime_error(SaveErrorText(fileName, reason)), stage_(stage) {}

namespace {

// Saves `bytes` over the existing file or as a new one. `whole`: the bytes are the file's whole
// new content, saved through a twin where one can be made, else in place with the new length;
// otherwise they go over the file's start in place, its length kept where it is longer.
void Save(const QString& fileName, const QByteArray& bytes, bool whole) {
    const SaveTarget target = FindTarget(fileName);
    if (!target.exists) {
        WriteNewFile(fileName, target.path, bytes);
        return;
    }
    bool readable = true;
    struct stat st {};
    const int fd = OpenExisting(fileName, target.path, readable, st);
    if (whole) {
        try {
            if (ReplaceByTwin(fileName, target.path, fd, st, bytes)) {
                close(fd);
                return;
            }
        } catch (...) {
            close(fd);
            throw;
        }
    }
    WriteInPlace(fileName, target.path, fd, st.st_size, bytes, whole, readable);
}

} // namespace

void SaveWholeFile(const QString& fileName, const QByteArray& bytes) {
    Save(fileName, bytes, true);
}

void WriteOverFileStart(const QString& fileName, const QByteArray& bytes) {
    Save(fileName, bytes, false);
}

QByteArray ReadOldFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (IsOtherThanRegularFile(info)) {
        throw FileSaveError(Stage::Open, fileName, kNotRegular);
    }
    if (!info.exists()) {
        return {};
    }
    const int fd = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(Stage::Open, fileName, errno);
    }
    struct stat st {};
    int error = fstat(fd, &st) != 0 ? errno : 0;
    QByteArray bytes;
    if (error == 0) {
        error = ReadStart(fd, st.st_size, bytes);
    }
    close(fd);
    if (error != 0) {
        Fail(Stage::Open, fileName, error);
    }
    return bytes;
}

QString SystemErrorText(int code) {
    // strerror follows the C library's message locale, which the window system sets from the
    // user's language settings; the program's messages stay in its own language.
    if (const char* text = strerrordesc_np(code)) {
        return QString::fromUtf8(text);
    }
    return QStringLiteral("Unknown error %1").arg(code);
}

} // namespace cw
