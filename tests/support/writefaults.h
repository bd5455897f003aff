// Ways to make a file write fail on purpose: a file-size limit, a small full disk, a folder
// the process may not write into. Each is set up by a guard and undone when it goes.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <linux/capability.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace cw {

// Limits the size of any file this process writes to `bytes` while it lives: a write beyond
// the limit fails with EFBIG (SIGXFSZ is ignored meanwhile, else it would end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &oldAction_);
        getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &oldLimit_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_{};
    bool active_ = false;
};

// A 16 KiB tmpfs mounted on a temporary folder, for a disk that runs full. Needs root; when the
// mount fails, Mounted() is false and the caller skips.
class SmallDisk {
public:
    SmallDisk() {
        if (geteuid() == 0 && dir_.isValid()) {
            mounted_ = mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                             "size=16k") == 0;
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            umount(QFile::encodeName(dir_.path()).constData());
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return dir_.path(); }
    // Fills what is left of the disk with a file of its own.
    void Fill() const {
        QFile filler(Path(".filler"));
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(512, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// While it lives, this thread cannot write where the file permissions forbid it, even as
// root: the capabilities that override them are dropped from its effective set and given
// back afterwards. Without root they are not held anyway.
class NoPermissionOverride {
public:
    NoPermissionOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        changed_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~NoPermissionOverride() {
        if (changed_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// The names in `folder` other than `expected`: what a failed write must not leave behind.
inline QStringList OtherEntries(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    for (const QString& e : expected) {
        names.removeAll(e);
    }
    return names;
}

// The three faults a save is tried against.
enum class WriteFault {
    SizeLimit,      // any file written is limited to 0 bytes
    ReadOnlyFolder, // the file may be written, its folder not
    FullDisk,       // the disk holding the folder is full
};

// A folder holding an old file `name` with `old` bytes (none when `old` is null), in which a
// save meets `fault`.
class FaultyFolder {
public:
    FaultyFolder(WriteFault fault, const QString& name, const QByteArray& old)
        : fault_(fault), name_(name) {
        if (fault_ == WriteFault::FullDisk) {
            disk_.emplace();
            ready_ = disk_->Mounted();
        } else {
            ready_ = tmp_.isValid();
        }
        if (ready_ && !old.isNull()) {
            QFile f(FilePath());
            ready_ = f.open(QIODevice::WriteOnly) && f.write(old) == old.size() && f.flush();
        }
        if (ready_ && disk_) {
            disk_->Fill();
        }
    }
    // False when the fault cannot be made here (a full disk needs root).
    bool Ready() const { return ready_; }
    QString Folder() const { return disk_ ? disk_->Folder() : tmp_.path(); }
    QString FilePath() const { return Folder() + "/" + name_; }
    // Runs `save` with the fault in force.
    template <class Save> void Run(Save&& save) {
        if (fault_ == WriteFault::SizeLimit) {
            FileSizeLimit limit(0);
            std::forward<Save>(save)();
        } else if (fault_ == WriteFault::ReadOnlyFolder) {
            QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner);
            {
                NoPermissionOverride asUser;
                std::forward<Save>(save)();
            }
            QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            std::forward<Save>(save)();
        }
    }
    // What else the folder holds besides the file: a failed save leaves nothing behind.
    QStringList Strays() const { return OtherEntries(Folder(), {name_, ".filler"}); }

private:
    WriteFault fault_;
    QString name_;
    QTemporaryDir tmp_;
    std::optional<SmallDisk> disk_;
    bool ready_ = false;
};

inline const char* FaultName(WriteFault f) {
    switch (f) {
    case WriteFault::SizeLimit:
        return "file-size limit";
    case WriteFault::ReadOnlyFolder:
        return "read-only folder";
    case WriteFault::FullDisk:
        return "full disk";
    }
    return "";
}

// The system's reason the save meets under `f`.
inline QString FaultReason(WriteFault f) {
    const int code = f == WriteFault::SizeLimit        ? EFBIG
                     : f == WriteFault::ReadOnlyFolder ? EACCES
                                                       : ENOSPC;
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace cw

Q_DECLARE_METATYPE(cw::WriteFault)
