#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/safefile.h"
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

} // namespace
