#pragma once
// TAboutBox ("About Vizuzor"): the program's picture, its version and an Exit button.
#include <QDialog>
#include <QPixmap>

namespace vz {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The program's picture: a tank on a hex-gridded map, drawn in code.
QPixmap ProgramPicture(int width = 160, int height = 120);

// The one about box of the run.
TAboutBox& AboutBox();

} // namespace vz
