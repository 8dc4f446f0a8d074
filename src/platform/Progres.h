#pragma once
// The progress window of mob file loads and saves, and the codec's window side:
// it shows the progress the codec reports and its messages as message boxes.
#include "Codecui.h"

#include <QDialog>

class QFrame;
class QProgressBar;

namespace vz {

class TProgressDlg : public QDialog, public ICodecUi {
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget* parent = nullptr);

    void ProgressStart(const QString& caption) override;
    void ProgressSet(int percent) override;
    void ProgressEnd() override;
    void Message(const QString& text, const QString& caption) override;
    void Warning(const QString& text) override;

    QProgressBar* Gauge() const { return Gauge1; }

private:
    QFrame* Panel1;
    QProgressBar* Gauge1;
};

// The one progress window of the run.
TProgressDlg& ProgressDlg();

} // namespace vz
