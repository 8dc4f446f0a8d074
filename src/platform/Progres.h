#pragma once
// The progress window of mob file loads and saves: it shows the progress the codec
// reports through FileProgress().
#include "Fileresult.h"

#include <QDialog>

class QFrame;
class QProgressBar;

namespace vz {

class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget* parent = nullptr);

    // Sets the caption, sets the gauge to 0 and shows the window.
    void ProgressStart(const QString& caption);
    // Moves the gauge to percent (0..100) and repaints it.
    void ProgressSet(int percent);
    void ProgressEnd();

    QProgressBar* Gauge() const { return Gauge1; }

private:
    QFrame* Panel1;
    QProgressBar* Gauge1;
};

// The one progress window of the run.
TProgressDlg& ProgressDlg();

// Progress of a load or save shown in that window.
TProgress FileProgress();

} // namespace vz
