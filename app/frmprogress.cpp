#include "app/frmprogress.h"

#include <QProgressBar>

#include "platform/accessibility.h"
#include "platform/screenfit.h"
#include "platform/surface.h"

namespace cw {

frmProgress::frmProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    // Screen readers see the window as the dialog it looks like, named by its caption.
    SetAccessibleRole(this, QAccessible::Dialog);
    setObjectName("frmProgress");
    setWindowTitle("Calculating");
    setFixedSize(TwipsToPixels(5070), TwipsToPixels(540));
    FitToScreenWhenShown(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // It counts the steps of the sweep, ten to a full bar.
    ProgressBar1->setAccessibleName("Sweep steps");
    ProgressBar1->setGeometry(TwipsToPixels(240), TwipsToPixels(180), TwipsToPixels(4515),
                              TwipsToPixels(195));
}

} // namespace cw
