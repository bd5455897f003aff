#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <grp.h>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/safefile.h"
#include "support/localescope.h"
#include "support/writefaults.h"

// Failures show texts, not bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What SaveWholeFile reported: its message, or nothing.
QStringList Save(const QString& path, const QByteArray& bytes) {
    try {
        cw::SaveWholeFile(path, bytes);
    } catch (const cw::FileSaveError& e) {
        return {QString::fromUtf8(e.what())};
    }
    return {};
}

// A refused sync or close of the new bytes, whether they go into a new file that would take
// the old one's place or over the old file in place (it has a second name), keeps the old
// bytes and length. The new content is shorter, so the file written in place was already cut.
TEST(SaveWholeFile, RefusedSyncOrCloseKeepsTheOldFile) {
    if (!cw::CanRefuseCalls()) {
        GTEST_SKIP() << "no system call can be refused on this machine";
    }
    struct Case {
        const char* what;
        bool secondName;
        int refused;
    };
    for (const Case& c :
         {Case{"replaced, sync", false, __NR_fsync}, Case{"replaced, close", false, __NR_close},
          Case{"in place, sync", true, __NR_fsync}, Case{"in place, close", true, __NR_close}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("result.txt");
        const QByteArray old(300, 'o');
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size() && f.flush());
        f.close();
        if (c.secondName) {
            ASSERT_EQ(link(QFile::encodeName(path).constData(),
                           QFile::encodeName(tmp.filePath("second-name")).constData()),
                      0);
        }
        const QStringList reported =
            cw::RunInChild([&] { return cw::RefuseCalls({c.refused}); },
                           [&] { return Save(path, QByteArray(100, 'n')); });
        EXPECT_EQ(reported, QStringList{path + ": Input/output error"});
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(cw::OtherEntries(tmp.path(), {"result.txt", "second-name"}), QStringList());
    }
}

// A file written over in place is kept in memory first: up to 16 MiB it is saved, a larger one
// is refused untouched.
TEST(SaveWholeFile, LargestFileWrittenOverInPlace) {
    for (const qint64 size :
         {cw::kMostBytesWrittenOverInPlace, cw::kMostBytesWrittenOverInPlace + 1}) {
        SCOPED_TRACE(size);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("result.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));
        f.close();
        ASSERT_EQ(link(QFile::encodeName(path).constData(),
                       QFile::encodeName(tmp.filePath("second-name")).constData()),
                  0);
        const bool tooLarge = size > cw::kMostBytesWrittenOverInPlace;
        EXPECT_EQ(Save(path, "new"),
                  tooLarge ? QStringList{path + ": The file is larger than 16 MiB and cannot be "
                                                "written over safely; it is left as it was"}
                           : QStringList());
        EXPECT_EQ(QFileInfo(path).size(), tooLarge ? size : 3);
    }
}

// A file its owner may write but not read, in a folder the owner may not write into, is saved
// in place as it always was, by both writers; a failure part way says that its old content
// could not be kept. The save runs in a child process as that unprivileged owner.
TEST(SaveWholeFile, AFileTheUserMayWriteButNotReadIsSaved) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give the file to an unprivileged owner";
    }
    constexpr uid_t kUser = 65534;
    const auto becomeUser = [] {
        return setgroups(0, nullptr) == 0 && setgid(kUser) == 0 && setuid(kUser) == 0;
    };
    struct Case {
        const char* what;
        bool whole;
        rlim_t limit; // 0: none
        QByteArray expected;
        bool failed;
    };
    const QByteArray old = "old bytes of the file";
    const QByteArray fresh = "new";
    for (const Case& c : {Case{"whole file", true, 0, fresh, false},
                          Case{"over the start", false, 0, "new bytes of the file", false},
                          Case{"whole file, size limit", true, 2, "ned bytes of the file", true}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("result.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size() && f.flush());
        f.close();
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(chown(name.constData(), kUser, kUser), 0);
        ASSERT_EQ(chmod(name.constData(), 0200), 0);
        ASSERT_EQ(chmod(QFile::encodeName(tmp.path()).constData(), 0555), 0);
        const QByteArray bytes = c.whole ? fresh : QByteArray("new bytes");
        const QStringList reported = cw::RunInChild(becomeUser, [&] {
            cw::FileSizeLimit limit(c.limit ? c.limit : RLIM_INFINITY);
            try {
                if (c.whole) {
                    cw::SaveWholeFile(path, bytes);
                } else {
                    cw::WriteOverFileStart(path, bytes);
                }
            } catch (const cw::FileSaveError& e) {
                return QStringList{QString::fromUtf8(e.what())};
            }
            return QStringList();
        });
        EXPECT_EQ(reported, c.failed ? QStringList{path + ": File too large; the file cannot be "
                                                          "read, so what it held before could "
                                                          "not be kept"}
                                     : QStringList());
        EXPECT_EQ(Read(path), c.expected);
        struct stat st {};
        ASSERT_EQ(stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, kUser);
        EXPECT_EQ(st.st_mode & 07777, 0200u);
        chmod(QFile::encodeName(tmp.path()).constData(), 0700);
    }
}

// The system's reason in a save's message is the program's own text, also on a desktop whose
// language settings translate the C library's messages.
TEST(SaveWholeFile, ReasonIsTheSameInEveryLanguage) {
    QTemporaryDir tmp;
    const QString inMissingFolder = tmp.filePath("missing/result.txt");
    for (const char* language : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(language);
        cw::LocaleScope scope(language);
        if (std::string(language) != "C.UTF-8" && !scope.DecimalComma()) {
            GTEST_SKIP() << scope.SkipReason();
        }
        EXPECT_EQ(Save(inMissingFolder, "x"),
                  QStringList{inMissingFolder + ": No such file or directory"});
        EXPECT_EQ(cw::SystemErrorText(ENOSPC), "No space left on device");
        EXPECT_EQ(cw::SystemErrorText(EIO), "Input/output error");
    }
}

} // namespace
