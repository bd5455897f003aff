// Named string settings under an application key, a section and a value name, kept per user
// in a JSON file in the user's configuration folder. Names match without regard to case.
#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace cw {

// The platform's application error base; the store's errors are offsets from it.
inline constexpr int32_t kErrorBase = -2147221504; // 0x80040000
inline constexpr int32_t kErrAppNameEmpty = kErrorBase + 1000;
inline constexpr int32_t kErrSectionEmpty = kErrorBase + 1001;
inline constexpr int32_t kErrKeyEmpty = kErrorBase + 1002;
inline constexpr int32_t kErrStoreBase = kErrorBase + 2000;

// Result codes of the backing file that can follow kErrStoreBase.
inline constexpr int32_t kStoreAccessDenied = 5; // the file or its folder cannot be written
inline constexpr int32_t kStoreReadFault = 30;   // the file exists but cannot be read
inline constexpr int32_t kStoreWriteFault = 29;  // the file's new content cannot be written
inline constexpr int32_t kTypeNumber = 4;        // a value that is a number, not a string
inline constexpr int32_t kTypeBinary = 3;        // any other value that is not a string

class SettingsError : public std::runtime_error {
public:
    SettingsError(int32_t number, const std::string& text)
        : std::runtime_error(text), number_(number) {}
    int32_t Number() const { return number_; }

private:
    int32_t number_;
};

class SettingsStore {
public:
    // Keeps its values in `filePath` (created with its folder on the first write).
    explicit SettingsStore(QString filePath);

    // The per-user settings file: <configuration folder>/Carrywise/settings.json.
    static QString DefaultPath();

    // Stores `value` under AppName\Section, value name `key`, replacing an older value of
    // any type. Throws SettingsError.
    void RegWriteString(const QString& appName, const QString& section, const QString& key,
                        const QString& value);
    // The stored string; `def` when the section or the value does not exist. Throws
    // SettingsError (empty names, an unreadable file, a value that is not a string).
    QString RegReadString(const QString& appName, const QString& section, const QString& key,
                          const QString& def);

    const QString& FilePath() const { return path_; }

private:
    QString path_;
};

// The one setting the program keeps: the folder of the last file dialog.
inline constexpr const char* kSettingsApp = "Orvane";
inline constexpr const char* kLastPathReadSection = "startup";
inline constexpr const char* kLastPathWriteSection = "Startup";
inline constexpr const char* kLastPathName = "LastPath";

} // namespace cw
