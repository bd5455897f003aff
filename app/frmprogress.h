// The small progress window shown while a study sweeps its input.
#pragma once

#include <QWidget>

class QProgressBar;

namespace cw {

class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);
    QProgressBar* ProgressBar1;
};

} // namespace cw
