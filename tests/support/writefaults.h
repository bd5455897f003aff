// Ways to make a file write fail on purpose: a file-size limit, a small full disk, a folder
// the process may not write into, syncs the system refuses. Each is set up by a guard and undone
// when it goes. And files shared the ways a save must keep: another owner, a second name,
// extended attributes, a read-only folder, a long name, a link.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <initializer_list>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/safefile.h"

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

// Runs `body` in a child process once `setup` has succeeded there, and gives back the lines
// `body` returned. A child that could not be set up, or that did not end normally, gives one
// line saying so. The child ends with _exit, so nothing of this process is torn down twice.
inline QStringList RunInChild(const std::function<bool()>& setup,
                              const std::function<QStringList()>& body) {
    int out[2];
    if (pipe(out) != 0) {
        return {"no pipe to a child"};
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return {"no child process"};
    }
    if (pid == 0) {
        close(out[0]);
        const QByteArray text =
            setup() ? body().join('\n').toUtf8()
                    : QByteArray("the child could not be set up: ") + std::strerror(errno);
        for (qsizetype at = 0; at < text.size();) {
            const ssize_t n =
                write(out[1], text.constData() + at, static_cast<size_t>(text.size() - at));
            if (n <= 0) {
                _exit(3);
            }
            at += n;
        }
        _exit(0);
    }
    close(out[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            text.append(buffer, n);
        } else if (errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {"the child did not end normally"};
    }
    return text.isEmpty() ? QStringList() : QString::fromUtf8(text).split('\n');
}

// From now on in this process the system refuses the calls numbered `calls` with EIO. For a
// child process only.
inline bool RefuseCalls(std::initializer_list<int> calls) {
#if defined(__x86_64__)
    const __u32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const __u32 arch = AUDIT_ARCH_AARCH64;
#else
    const __u32 arch = 0;
    errno = ENOSYS;
    return false;
#endif
    // Another architecture's calls pass; each refused number jumps to the last statement.
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    auto jump = static_cast<__u8>(calls.size());
    for (int call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), jump--, 0));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The system refuses every sync of a file's data, as a network file system does when the disk
// or the quota is full.
inline bool RefuseSyncs() {
    return RefuseCalls({__NR_fsync, __NR_fdatasync, __NR_syncfs, __NR_sync_file_range});
}

// Whether system calls can be refused here (tried once in a child process).
inline bool CanRefuseCalls() {
    static const bool can =
        RunInChild(RefuseSyncs, [] { return QStringList{"refused"}; }) == QStringList{"refused"};
    return can;
}

// The names in `folder` other than `expected`: what a failed write must not leave behind.
inline QStringList OtherEntries(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    for (const QString& e : expected) {
        names.removeAll(e);
    }
    return names;
}

// Whether a new name can still be made in `folder` (the probe is removed again): a row that
// means a read-only folder must not pass by writing into it.
inline bool FolderTakesNewNames(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + "/.probe");
    const int fd = open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        return false;
    }
    close(fd);
    unlink(probe.constData());
    return true;
}

// The faults a save is tried against.
enum class WriteFault {
    SizeLimit,               // any file written is limited to 0 bytes
    ReadOnlyFolderSizeLimit, // the file may be written, its folder not; a write stops part way
    FullDisk,                // the disk holding the folder is full
    RefusedSync,             // the system refuses to sync the written data
};

// Where a save into a read-only folder stops: past the first bytes of any file the tables
// write, short of its end.
constexpr rlim_t kPartWayLimit = 32;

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
    bool Ready() const { return ready_ && (fault_ != WriteFault::RefusedSync || CanRefuseCalls()); }
    const char* WhyNotReady() const {
        return fault_ == WriteFault::FullDisk ? "a full disk needs root and a tmpfs mount"
                                              : "no sync can be refused on this machine";
    }
    QString Folder() const { return disk_ ? disk_->Folder() : tmp_.path(); }
    QString FilePath() const { return Folder() + "/" + name_; }
    // Runs `save` with the fault in force and gives back the lines it returns (what the save
    // reported).
    QStringList Run(const std::function<QStringList()>& save) {
        QStringList reported;
        if (fault_ == WriteFault::SizeLimit) {
            FileSizeLimit limit(0);
            reported = save();
        } else if (fault_ == WriteFault::ReadOnlyFolderSizeLimit) {
            QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner);
            {
                NoPermissionOverride asUser;
                FileSizeLimit limit(kPartWayLimit);
                reported =
                    FolderTakesNewNames(Folder()) ? QStringList{"the folder is writable"} : save();
            }
            QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (fault_ == WriteFault::RefusedSync) {
            reported = RunInChild(RefuseSyncs, save);
        } else {
            reported = save();
        }
        return reported;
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

// The ways a file may be shared or placed that a save over it must keep as they were.
enum class SharedCase {
    OtherOwner,     // another user's file (1234:4321, mode 0664), saved by root
    GroupMember,    // such a file in a set-group-ID team folder, saved by a member of its group
    HardLink,       // the file has a second name
    Attributes,     // the file has an ACL entry and a user attribute
    ReadOnlyFolder, // the file may be written, its folder not
    LongName,       // the file's name is 255 bytes long
    Link,           // the name chosen is a link to the file
};

inline const char* SharedCaseName(SharedCase c) {
    switch (c) {
    case SharedCase::OtherOwner:
        return "another owner";
    case SharedCase::GroupMember:
        return "group member";
    case SharedCase::HardLink:
        return "hard link";
    case SharedCase::Attributes:
        return "ACL and attribute";
    case SharedCase::ReadOnlyFolder:
        return "read-only folder";
    case SharedCase::LongName:
        return "255-byte name";
    case SharedCase::Link:
        return "link to the file";
    }
    return "";
}

inline const SharedCase kSharedCases[] = {
    SharedCase::OtherOwner, SharedCase::GroupMember,    SharedCase::HardLink,
    SharedCase::Attributes, SharedCase::ReadOnlyFolder, SharedCase::LongName,
    SharedCase::Link};

// A file holding `old` bytes, shared or placed as `c` says, to be saved over. Its owner, group,
// mode, links and extended attributes are noted first, so that the test can tell what a save
// changed besides the content.
class SharedFile {
public:
    static constexpr uid_t kOwner = 1234;
    static constexpr gid_t kGroup = 4321;
    static constexpr uid_t kMember = 65534; // the unprivileged user who saves in the group case

    SharedFile(SharedCase c, const QString& name, const QByteArray& old) : case_(c) {
        name_ = name;
        if (c == SharedCase::LongName) {
            const QString suffix = name.mid(name.lastIndexOf('.'));
            name_ = QString(255 - suffix.size(), 'n') + suffix;
        }
        const bool needsRoot = c == SharedCase::OtherOwner || c == SharedCase::GroupMember;
        if (needsRoot && geteuid() != 0) {
            skip_ = "needs root to give the file another owner";
            return;
        }
        if (!tmp_.isValid()) {
            skip_ = "no temporary folder";
            return;
        }
        const QString file = c == SharedCase::Link ? Folder() + "/the-file" : FilePath();
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size() || !f.flush()) {
            skip_ = "the old file cannot be written";
            return;
        }
        f.close();
        const QByteArray path = QFile::encodeName(file);
        bool made = true;
        if (needsRoot) {
            made =
                chown(path.constData(), kOwner, kGroup) == 0 && chmod(path.constData(), 0664) == 0;
        }
        if (c == SharedCase::GroupMember) {
            if (RunInChild(DropToMember, [] { return QStringList{"dropped"}; }) !=
                QStringList{"dropped"}) {
                skip_ = "cannot become an unprivileged member of the group here";
                return;
            }
            // The team folder: the group may write into it, and new files take its group.
            const QByteArray folder = QFile::encodeName(Folder());
            made = made && chown(folder.constData(), 0, kGroup) == 0 &&
                   chmod(folder.constData(), 02775) == 0;
        } else if (c == SharedCase::HardLink) {
            made = link(path.constData(), QFile::encodeName(Folder() + "/second-name")) == 0;
        } else if (c == SharedCase::Link) {
            made = symlink("the-file", QFile::encodeName(FilePath()).constData()) == 0;
        } else if (c == SharedCase::Attributes) {
            if (setxattr(path.constData(), "user.carrywise", "kept", 4, 0) != 0 ||
                setxattr(path.constData(), "system.posix_acl_access", kAcl, sizeof kAcl, 0) != 0) {
                skip_ = "the file system holds no extended attributes or ACLs here";
                return;
            }
        }
        if (!made) {
            skip_ = QString("the case cannot be set up: ") + std::strerror(errno);
            return;
        }
        before_ = Facts();
    }

    // Why the case cannot be made here; empty when it is ready.
    QString SkipReason() const { return skip_; }
    QString Folder() const { return tmp_.path(); }
    // The name the user chooses.
    QString FilePath() const { return Folder() + "/" + name_; }

    // Lets the user who saves in the group case also write `folder` and what it holds (the
    // settings of the window under test).
    void ShareFolder(const QString& folder) const {
        if (case_ != SharedCase::GroupMember) {
            return;
        }
        (void)chown(QFile::encodeName(folder).constData(), kMember, kMember);
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            (void)chown(QFile::encodeName(folder + "/" + entry).constData(), kMember, kMember);
        }
    }

    // Runs `save` as the case's user would and gives back the lines it returns (what the save
    // reported).
    QStringList Run(const std::function<QStringList()>& save) {
        if (case_ == SharedCase::GroupMember) {
            return RunInChild(DropToMember, save);
        }
        if (case_ == SharedCase::ReadOnlyFolder) {
            QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner);
            QStringList reported;
            {
                NoPermissionOverride asUser;
                reported =
                    FolderTakesNewNames(Folder()) ? QStringList{"the folder is writable"} : save();
            }
            QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return reported;
        }
        return save();
    }

    QByteArray Content() const {
        QFile f(FilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What the save changed besides the content: "lost: <fact>" and "got: <fact>" lines.
    QStringList Changes() const {
        const QStringList now = Facts();
        QStringList changes;
        for (const QString& fact : before_) {
            if (!now.contains(fact)) {
                changes << "lost: " + fact;
            }
        }
        for (const QString& fact : now) {
            if (!before_.contains(fact)) {
                changes << "got: " + fact;
            }
        }
        return changes;
    }

    // What else the folder holds: a save leaves nothing behind.
    QStringList Strays() const {
        return OtherEntries(Folder(), {name_, "second-name", "the-file"});
    }

private:
    // Makes this (child) process the unprivileged user, a member of the file's group.
    static bool DropToMember() {
        const gid_t groups[] = {kGroup};
        return setgroups(1, groups) == 0 && setgid(kMember) == 0 && setuid(kMember) == 0;
    }

    // u::rw-, u:1234:rw-, g::r--, m::rw-, o::r-- as the system stores an access ACL.
    static constexpr unsigned char kAcl[] = {
        2,    0, 0, 0,                                          // version
        0x01, 0, 6, 0, 0xff,          0xff,        0xff, 0xff,  // owner
        0x02, 0, 6, 0, kOwner & 0xff, kOwner >> 8, 0,    0,     // user 1234
        0x04, 0, 4, 0, 0xff,          0xff,        0xff, 0xff,  // owning group
        0x10, 0, 6, 0, 0xff,          0xff,        0xff, 0xff,  // mask
        0x20, 0, 4, 0, 0xff,          0xff,        0xff, 0xff}; // others

    // The file's owner, group, mode, links and attributes, whether the chosen name is a link,
    // and whether the second name still names the same file.
    QStringList Facts() const {
        const QByteArray path = QFile::encodeName(FilePath());
        QStringList facts;
        struct stat st {};
        if (lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            facts << "the name is a link";
        }
        if (stat(path.constData(), &st) != 0) {
            return facts << "no file";
        }
        facts << QString("owner %1").arg(st.st_uid) << QString("group %1").arg(st.st_gid)
              << QString("mode %1").arg(st.st_mode, 0, 8) << QString("links %1").arg(st.st_nlink);
        struct stat second {};
        if (stat(QFile::encodeName(Folder() + "/second-name").constData(), &second) == 0) {
            facts << (second.st_ino == st.st_ino ? "second name: the same file"
                                                 : "second name: another file");
        }
        char names[4096];
        const ssize_t size = listxattr(path.constData(), names, sizeof names);
        for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
            char value[4096];
            const ssize_t n = getxattr(path.constData(), names + at, value, sizeof value);
            facts << QString("attribute %1 = %2")
                         .arg(names + at, QByteArray(value, std::max<ssize_t>(n, 0)).toHex());
        }
        return facts;
    }

    SharedCase case_;
    QString name_;
    QTemporaryDir tmp_;
    QString skip_;
    QStringList before_;
};

inline const char* FaultName(WriteFault f) {
    switch (f) {
    case WriteFault::SizeLimit:
        return "file-size limit";
    case WriteFault::ReadOnlyFolderSizeLimit:
        return "read-only folder, write stopped part way";
    case WriteFault::FullDisk:
        return "full disk";
    case WriteFault::RefusedSync:
        return "refused sync";
    }
    return "";
}

// The system's reason the save meets under `f`.
inline QString FaultReason(WriteFault f) {
    const int code = f == WriteFault::FullDisk      ? ENOSPC
                     : f == WriteFault::RefusedSync ? EIO
                                                    : EFBIG;
    return SystemErrorText(code);
}

} // namespace cw

Q_DECLARE_METATYPE(cw::WriteFault)
Q_DECLARE_METATYPE(cw::SharedCase)
