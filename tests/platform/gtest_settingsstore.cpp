/*
 * Tests SettingsStore, which keeps string values in a JSON file nested as app, then section, then
 * key objects, read and written through RegReadString and RegWriteString. Each test gets a fresh
 * temporary folder, and the store is built on a path beneath it before any folder or file there
 * exists. A failure comes as a SettingsError, and ErrorOf turns it into a number and text pair so
 * that one EXPECT_EQ checks both. The parameterized suites take their write faults and shared-file
 * cases from support helpers and name each instance through TestName.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

#include "platform/settingsstore.h"
#include "support/writefaults.h"

// Failures show texts, not bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace cw {
// Declared inside cw so that gtest finds these printers by argument-dependent lookup when it
// prints a failing parameter.
inline void PrintTo(WriteFault f, std::ostream* os) {
    *os << FaultName(f);
}
inline void PrintTo(SharedCase c, std::ostream* os) {
    *os << SharedCaseName(c);
}
} // namespace cw

using cw::SettingsError;
using cw::SettingsStore;

namespace {

// A case's description as a test name: letters and digits of ASCII, everything else "_".
std::string TestName(std::string name) {
    // Works on the copy it was given. Gtest allows only letters, digits and "_" in parameter
    // names, so "Full disk" becomes "Full_disk", and a two-byte UTF-8 character becomes "__".
    for (char& c : name) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = keep ? c : '_';
    }
    return name;
}

// Members are initialized in declaration order: tmp must exist before path is taken from it, and
// path must be set before store is built on it.
class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Two folders deep and not yet created, so every test starts with no settings file and no
    // folders.
    QString path = tmp.filePath("cfg/Carrywise/settings.json");
    SettingsStore store{path};

    // Writes exact bytes without going through the store. A failed ASSERT here returns only from
    // this helper, not from the test.
    void WriteRaw(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(tmp.filePath("cfg/Carrywise")));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function. A file that
    // does not parse as an object gives an empty object.
    QJsonObject FileObject() {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonParseError err{};
        QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        EXPECT_EQ(err.error, QJsonParseError::NoError);
        return doc.object();
    }
};

// Runs `call` and gives the number and text of the SettingsError it raises.
std::pair<int32_t, std::string> ErrorOf(const std::function<void()>& call) {
    // Any exception other than SettingsError propagates. The pair (0, "no error") marks a call
    // that returned normally.
    try {
        call();
    } catch (const SettingsError& e) {
        return {e.Number(), e.what()};
    }
    return {0, "no error"};
}

// The checks run in the order app, section, key. With all three empty, AppName is reported. Names
// of blanks only count as empty. The numbers run up by one from app to section to key. Read and
// write must raise the same error.
TEST_F(SettingsStoreTest, ArgumentChecksInOrder) {
    struct Case {
        QString app, section, key;
        int32_t number;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", "", "", -2147220504, "AppName may not be empty"},
        {"   ", "Startup", "LastPath", -2147220504, "AppName may not be empty"},
        {"Orvane", " ", "", -2147220503, "Section may not be empty"},
        {"Orvane", "Startup", "  ", -2147220502, "Key may not be empty"},
        {"Orvane", "Startup", "", -2147220502, "Key may not be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto w = ErrorOf([&] { store.RegWriteString(c.app, c.section, c.key, "v"); });
        EXPECT_EQ(w, std::make_pair(c.number, c.text));
        const auto r = ErrorOf([&] { store.RegReadString(c.app, c.section, c.key, "d"); });
        EXPECT_EQ(r, std::make_pair(c.number, c.text));
    }
    // Neither a refused write nor a refused read may create the file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsStoreTest, MissingPlacesGiveTheDefault) {
    // The first read finds no file. The later reads find a file that lacks the value, the section
    // or the app.
    EXPECT_EQ(store.RegReadString("Orvane", "startup", "LastPath", "def"), "def"); // no file
    store.RegWriteString("Orvane", "Startup", "Other", "x");
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"), "def"); // no value
    EXPECT_EQ(store.RegReadString("Orvane", "Elsewhere", "Other", "def"), "def");  // no section
    EXPECT_EQ(store.RegReadString("Nobody", "Startup", "Other", "def"), "def");    // no app
}

TEST_F(SettingsStoreTest, ValuesComeBackUnchanged) {
    const std::vector<QString> values = {
        "/home/user/My Golf/shots",
        "C:\\Program Files\\Orvane\\",
        QString::fromUtf8(" lead and trail \xC3\xA9\xC2\xB0 \"quoted\" "),
        "",
    };
    // The read uses "startup" against the written "Startup". The empty value must come back as "",
    // not as the default, so that an empty value stays distinct from a missing one.
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        store.RegWriteString("Orvane", "Startup", "LastPath", v);
        EXPECT_EQ(store.RegReadString("Orvane", "startup", "LastPath", "def"), v);
    }
}

TEST_F(SettingsStoreTest, NamesMatchWithoutCaseAndKeepTheirSpelling) {
    store.RegWriteString("Orvane", "Startup", "LastPath", "/a");
    // Differently cased and padded names reach the same entry. The value is replaced, but the file
    // keeps the first spelling.
    store.RegWriteString(" ORVANE ", "startup ", "lastpath", "/b"); // blanks trimmed
    store.RegWriteString("Orvane", "Startup", "Other", "o");
    store.RegWriteString("Second", "Startup", "LastPath", "s");

    EXPECT_EQ(store.RegReadString("orvane", "STARTUP", "LASTPATH", ""), "/b");
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "Other", ""), "o");
    EXPECT_EQ(store.RegReadString("Second", "Startup", "LastPath", ""), "s");

    const QJsonObject root = FileObject();
    // QJsonObject keeps its keys sorted, so these lists are compared in sorted order.
    EXPECT_EQ(root.keys(), QStringList({"Orvane", "Second"}));
    const QJsonObject section = root["Orvane"].toObject()["Startup"].toObject();
    EXPECT_EQ(section.keys(), QStringList({"LastPath", "Other"}));
    EXPECT_EQ(section["LastPath"].toString(), "/b");
}

TEST_F(SettingsStoreTest, ValueNameIsNotTrimmed) {
    // Only the app and section names are trimmed. A trailing blank in a key makes a different key.
    store.RegWriteString("Orvane", "Startup", "LastPath ", "/trailing");
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"), "def");
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath ", "def"), "/trailing");
}

TEST_F(SettingsStoreTest, NamesBeyondAscii) {
    // Long runs of such characters once defeated name lookup in parsed JSON objects.
    const QString section(20, QChar(0xC3));       // "ÃÃÃ..."
    // toLower turns U+00C3 into U+00E3, so the second write must find the first entry by a
    // case-insensitive match beyond ASCII. The size check proves that no second section was added.
    const QString key = QString(17, QChar(0xC3)); // "ÃÃÃ..."
    store.RegWriteString("Orvane", section, key, "/first");
    store.RegWriteString("Orvane", section.toLower(), key.toLower(), "/second");
    EXPECT_EQ(store.RegReadString("Orvane", section, key, "def"), "/second");
    EXPECT_EQ(FileObject()["Orvane"].toObject().size(), 1);
}

TEST_F(SettingsStoreTest, ValuesThatAreNotStrings) {
    // Raw JSON with numbers, booleans, an array, an object and null as values.
    WriteRaw(R"({"Orvane": {"Startup": {"Count": 5, "Flag": true, "List": [1], "Obj": {},
                 "Nothing": null}}})");
    struct Case {
        const char* key;
        int32_t number;
    };
    const int32_t base = cw::kErrorBase + 2000;
    // Numbers and booleans give base + 4. Arrays, objects and null give base + 3. All carry the
    // same text, and "flag" still matches "Flag".
    for (const Case& c : {Case{"Count", base + 4}, Case{"flag", base + 4}, Case{"List", base + 3},
                          Case{"Obj", base + 3}, Case{"Nothing", base + 3}}) {
        SCOPED_TRACE(c.key);
        const auto e = ErrorOf([&] { store.RegReadString("Orvane", "startup", c.key, "d"); });
        EXPECT_EQ(e, std::make_pair(c.number, std::string("Registry data not a string")));
    }
    // Pins the absolute number: -2147219500 - 4 - 2000 gives kErrorBase = -2147221504.
    EXPECT_EQ(base + 4, -2147219500);

    // Writing replaces a value of any type.
    store.RegWriteString("Orvane", "Startup", "count", "5");
    // The write under "count" replaced the number 5 and reads back under "Count".
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "Count", "d"), "5");
}

TEST_F(SettingsStoreTest, DamagedFileReadsEmptyAndIsReplaced) {
    // Cases: truncated JSON, an empty file, a top-level array, bytes that are not JSON, and an app
    // whose value is a string. The explicit length 10 keeps the seven bytes after the embedded
    // zero. Each case reads the default, and the write rebuilds the file with only Orvane at top
    // level.
    for (const QByteArray& damaged :
         {QByteArray("{\"Orvane\": {\"Startup\": "), QByteArray(""), QByteArray("[1, 2]"),
          QByteArray("\xff\xfe\x00garbage", 10), QByteArray(R"({"Orvane": "Startup"})")}) {
        SCOPED_TRACE(damaged.toStdString());
        WriteRaw(damaged);
        EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"), "def");
        store.RegWriteString("Orvane", "Startup", "LastPath", "/new");
        EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"), "/new");
        EXPECT_EQ(FileObject().keys(), QStringList({"Orvane"}));
    }
}

TEST_F(SettingsStoreTest, FileThatCannotBeReadOrWritten) {
    WriteRaw(R"({"Orvane": {"Startup": {"LastPath": "/old"}}})");
    // An empty Permissions() clears every permission bit. asUser is held for the rest of the test
    // while both calls run.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const int32_t base = cw::kErrorBase + 2000;
    cw::NoPermissionOverride asUser;
    // A blocked read raises base + 30 instead of giving the default. A blocked write raises base +
    // 5.
    EXPECT_EQ(ErrorOf([&] { store.RegReadString("Orvane", "Startup", "LastPath", ""); }),
              std::make_pair(base + 30, std::string("Could not open registry section")));
    EXPECT_EQ(ErrorOf([&] { store.RegWriteString("Orvane", "Startup", "LastPath", "x"); }),
              std::make_pair(base + 5, std::string("Could not open/create registry section")));
}

// A failed write leaves the old file whole and nothing beside it, and the value could not be
// set.
class SettingsStoreFaults : public ::testing::TestWithParam<cw::WriteFault> {};

TEST_P(SettingsStoreFaults, WriteFaultKeepsTheOldFile) {
    const QByteArray old = R"({"Orvane": {"Startup": {"LastPath": "/old"}}})";
    cw::FaultyFolder folder(GetParam(), "settings.json", old);
    // A fault the system cannot set up skips the test with the reason that FaultyFolder gives.
    if (!folder.Ready()) {
        GTEST_SKIP() << folder.WhyNotReady();
    }
    SettingsStore store(folder.FilePath());
    // The lambda packs the error number and text into a QStringList, so the outcome of the write
    // is compared as raised.
    const QStringList raised = folder.Run([&] {
        const auto [number, text] =
            ErrorOf([&] { store.RegWriteString("Orvane", "Startup", "LastPath", "/new"); });
        return QStringList{QString::number(number), QString::fromStdString(text)};
    });
    // Every fault must surface as base + 29. The old bytes must stay exact, no stray entries may
    // remain, and the old value must still read back.
    EXPECT_EQ(raised, QStringList({QString::number(cw::kErrorBase + 2000 + 29),
                                   "Could not set key value"}));
    QFile f(folder.FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(folder.Strays(), QStringList());
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", ""), "/old");
}

// Four faults, each named through FaultName and TestName.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsStoreFaults,
                         ::testing::Values(cw::WriteFault::SizeLimit,
                                           cw::WriteFault::ReadOnlyFolderSizeLimit,
                                           cw::WriteFault::FullDisk, cw::WriteFault::RefusedSync),
                         [](const auto& info) { return TestName(cw::FaultName(info.param)); });

// A write keeps the settings file what it was: its owner, group, mode, links and attributes.
class SettingsStoreShared : public ::testing::TestWithParam<cw::SharedCase> {};

TEST_P(SettingsStoreShared, WriteKeepsTheFileWhatItWas) {
    cw::SharedFile file(GetParam(), "settings.json",
                        R"({"Orvane": {"Startup": {"LastPath": "/old"}}})");
    if (!file.SkipReason().isEmpty()) {
        GTEST_SKIP() << file.SkipReason().toStdString();
    }
    SettingsStore store(file.FilePath());
    const QStringList raised = file.Run([&] {
        const auto [number, text] =
            ErrorOf([&] { store.RegWriteString("Orvane", "Startup", "LastPath", "/new"); });
        return QStringList{QString::number(number), QString::fromStdString(text)};
    });
    // Here the write must succeed, read back "/new", and leave Changes and Strays empty.
    EXPECT_EQ(raised, QStringList({"0", "no error"}));
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", ""), "/new");
    EXPECT_EQ(file.Changes(), QStringList());
    EXPECT_EQ(file.Strays(), QStringList());
}

// One instance for each entry of kSharedCases.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreShared, ::testing::ValuesIn(cw::kSharedCases),
                         [](const auto& info) { return TestName(cw::SharedCaseName(info.param)); });

// Only a regular file of at most 1 MiB is read; anything else at the settings path reads as a
// damaged file and is never opened, so a pipe cannot block. A write never goes through such an
// entry.
TEST_F(SettingsStoreTest, EntriesThatAreNoSettingsFile) {
    // Smaller than 1 MiB. The size cases pad it with spaces.
    const QByteArray json = R"({"Orvane": {"Startup": {"LastPath": "/kept"}}})";
    const QString fifo = tmp.filePath("pipe");
    // The pipe is made outside cfg, so removing cfg for each case leaves it for the link case and
    // the final checks.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // An endless device of our own where that is allowed, so that a write going through the
    // link could not touch the system's.
    QString device = tmp.filePath("zero");
    // Making a character device needs privileges. When that fails, the link points at /dev/zero,
    // and that case skips its write.
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0) {
        device = "/dev/zero";
    }
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* readBack; // what a read gives; nullptr: the default
        bool replaced;        // a write replaces the entry with a settings file
    };
    // The padding makes exactly 1048577 bytes and exactly 1048576 bytes. Only the second reads
    // "/kept", but a write replaces both.
    const std::vector<Case> cases = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, nullptr,
         false},
        {"link to a pipe", [&] { ASSERT_TRUE(QFile::link(fifo, path)); }, nullptr, false},
        {"link to an endless device", [&] { ASSERT_TRUE(QFile::link(device, path)); }, nullptr,
         false},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, nullptr, false},
        {"file over 1 MiB", [&] { WriteRaw(json + QByteArray((1 << 20) + 1 - json.size(), ' ')); },
         nullptr, true},
        {"file of 1 MiB", [&] { WriteRaw(json + QByteArray((1 << 20) - json.size(), ' ')); },
         "/kept", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh cfg folder, so no entry from an earlier case, such as a
        // folder at path, is left.
        QDir(tmp.filePath("cfg")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(tmp.filePath("cfg/Carrywise")));
        c.make();
        // Taken before any store call, so the checks after the write can see whether the entry
        // changed kind.
        const QFileInfo before(path);
        EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"),
                  c.readBack ? c.readBack : "def");
        // The link target is "/dev/zero" only when mknod failed above.
        if (before.symLinkTarget() == "/dev/zero") {
            continue; // the system's device: read only
        }
        const auto raised =
            ErrorOf([&] { store.RegWriteString("Orvane", "Startup", "LastPath", "/new"); });
        const QFileInfo after(path);
        if (c.replaced) {
            EXPECT_EQ(raised, std::make_pair(0, std::string("no error")));
            EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"), "/new");
        } else {
            // A write onto a pipe, link or folder fails with base + 5 and leaves the entry as the
            // same kind, not a regular file.
            EXPECT_EQ(raised,
                      std::make_pair(cw::kErrorBase + 2000 + 5,
                                     std::string("Could not open/create registry section")));
            EXPECT_EQ(after.isSymLink(), before.isSymLink());
            EXPECT_EQ(after.isDir(), before.isDir());
            EXPECT_FALSE(after.isFile());
        }
        // OtherEntries, with settings.json excluded, must find nothing left in the folder after
        // either outcome.
        EXPECT_EQ(cw::OtherEntries(tmp.filePath("cfg/Carrywise"), {"settings.json"}),
                  QStringList());
    }
    // The pipe and the device outside cfg must survive every case without becoming files.
    EXPECT_TRUE(QFileInfo::exists(device) && !QFileInfo(device).isFile());
    EXPECT_TRUE(QFileInfo::exists(fifo) && !QFileInfo(fifo).isFile());
    // The skip comes last, so every other check has already run.
    if (device == "/dev/zero") {
        GTEST_SKIP() << "no write through a link to a device was tried: a device of our own "
                        "needs root";
    }
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreated) {
    QFile blocker(tmp.filePath("cfg"));
    // mkpath cannot make cfg/Carrywise through a plain file. The write fails with base + 5, while
    // the read still gives the default rather than an error.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a plain file where the folder should go
    blocker.close();
    EXPECT_EQ(ErrorOf([&] { store.RegWriteString("Orvane", "Startup", "LastPath", "x"); }),
              std::make_pair(cw::kErrorBase + 2000 + 5,
                             std::string("Could not open/create registry section")));
    EXPECT_EQ(store.RegReadString("Orvane", "Startup", "LastPath", "def"), "def");
}

} // namespace
