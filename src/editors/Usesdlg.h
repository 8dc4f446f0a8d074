#pragma once
// TUsesDlg: the small modal list of the records that use the record an editor
// shows. Double click, Return or Show picks a line; Close or Esc picks none.
#include "Useslines.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace vz {

class TUsesDlg : public QDialog {
    Q_OBJECT
public:
    TUsesDlg(QWidget* parent, const TUsesList& uses);

    // The record of the line picked, 0 when none was.
    int Chosen() const { return chosen_; }

    void ShowBtnClick();

private:
    std::vector<int> records_;
    int chosen_ = 0;

    QLabel* UsesHeading;
    QListWidget* UsesListBox;
    QPushButton* ShowBtn;
    QPushButton* CloseBtn;
};

} // namespace vz
