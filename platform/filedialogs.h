// The open and save dialogs behind a small interface, and the remembered-folder steps that
// surround every dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cw {

class SettingsStore;

enum class FileDialogKind { Open, Save };

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Shows the dialog starting in `initialFolder`; returns the chosen file name, "" when
    // the user cancelled.
    virtual QString Show(FileDialogKind kind, const QString& initialFolder, const QString& title,
                         const QString& filter) = 0;
    // The folder of the last choice (after Cancel: the folder the dialog started in).
    virtual QString Folder() const = 0;
};

// QFileDialog, non-native so it behaves the same everywhere. The filter is given as
// description|pattern pairs ("Text File(*.txt)|*.txt").
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    QString Show(FileDialogKind kind, const QString& initialFolder, const QString& title,
                 const QString& filter) override;
    QString Folder() const override { return folder_; }

private:
    QWidget* parent_;
    QString folder_;
};

// Converts "desc|pattern|desc|pattern" to Qt's "desc (pattern);;desc (pattern)".
QString ToQtFilter(const QString& pipeFilter);

// The program's folder: where the dialogs start when no folder has been remembered.
QString ProgramFolder();

// Runs one dialog with the remembered folder: reads "LastPath" (the program's folder when it
// is empty), shows the dialog, hands a non-empty name to `work`, then stores the dialog's
// folder as "LastPath" (also after Cancel or a refused name). A SettingsError or any
// exception from `work` propagates to the caller and leaves "LastPath" unwritten.
void RunFileDialog(FileDialogs& dialogs, SettingsStore& settings, FileDialogKind kind,
                   const QString& title, const QString& filter,
                   const std::function<void(const QString& fileName)>& work);

// Whether the last three characters of `fileName`, lower-cased, are `ext` ("txt").
bool HasExtension(const QString& fileName, const QString& ext);

} // namespace cw
