// The program's help: the compiled help file "Wenlorax.chm" in the program's folder, shown
// at its default topic by a help window of our own.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cw {

// The help file's path: the program's folder followed by "/Wenlorax.chm".
QString HelpFilePath();

// Shows the help file's default topic in the help window (one window, created on first use,
// raised on later calls). A missing or unreadable file is reported in the help window itself.
void ShowHelpFile(QWidget* caller, const QString& chmPath);

// Tests replace the opener to see what would open; pass an empty function to restore.
void SetHelpOpenerForTesting(std::function<void(QWidget*, const QString&)> opener);

} // namespace cw
