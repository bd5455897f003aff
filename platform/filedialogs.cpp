/*
 * Shows a non-native Qt open or save dialog and wraps it in the remembered-folder steps.
 * RunFileDialog reads the last folder from the settings store, calls Show, hands a chosen name to
 * the work function, and then stores the folder that Show left in folder_, so Folder is read only
 * after Show returns.
 */
#include "platform/filedialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/settingsstore.h"

namespace cw {

QString QtFileDialogs::Show(FileDialogKind kind, const QString& initialFolder, const QString& title,
                            const QString& filter) {
    // The pipe-separated filter is converted here; an empty filter gives Qt no filter.
    QFileDialog dlg(parent_, title, initialFolder, ToQtFilter(filter));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    // The descriptions carry their patterns already: Qt's copy of the pattern is not shown.
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    if (kind == FileDialogKind::Open) {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
    }
    QString name;
    // An accepted dialog with no selected file returns "", as Cancel does.
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        name = dlg.selectedFiles().constFirst();
    }
    // With no name, the stored folder is the one the dialog shows as it closes.
    folder_ = name.isEmpty() ? dlg.directory().absolutePath() : QFileInfo(name).absolutePath();
    return name;
}

QString ToQtFilter(const QString& pipeFilter) {
    if (pipeFilter.isEmpty()) {
        return QString();
    }
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in description, pattern pairs: "Text|*.txt|All|*.*" gives "Text (*.txt);;All
    // (*.*)", and an odd last part is kept as a bare description.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (i + 1 < parts.size()) {
            filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        } else {
            filters << parts[i]; // a description without a pattern
        }
    }
    return filters.join(QStringLiteral(";;"));
}

QString ProgramFolder() {
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QDir::currentPath();
}

void RunFileDialog(FileDialogs& dialogs, SettingsStore& settings, FileDialogKind kind,
                   const QString& title, const QString& filter,
                   const std::function<void(const QString& fileName)>& work) {
    const QString last =
        settings.RegReadString(kSettingsApp, kLastPathReadSection, kLastPathName, QString());
    const QString initial = last.isEmpty() ? ProgramFolder() : last;
    const QString name = dialogs.Show(kind, initial, title, filter);
    if (!name.isEmpty() && work) {
        work(name);
    }
    // Reached only when work returns normally; it is written after Cancel too.
    settings.RegWriteString(kSettingsApp, kLastPathWriteSection, kLastPathName, dialogs.Folder());
}

bool HasExtension(const QString& fileName, const QString& ext) {
    // Compares only the last three characters, so "Notes.TXT" matches "txt" and a longer ext never
    // matches.
    return fileName.right(3).toLower() == ext;
}

} // namespace cw
