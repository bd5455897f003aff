#include "app/startup.h"

#include <QApplication>
#include <QMessageBox>

#include "common/numtext.h"

namespace cw {

void Main() {
    QApplication::setApplicationName(kAppTitle);
    QMessageBox::information(nullptr, kAppTitle, "The main window is not built yet.");
}

} // namespace cw
