#pragma once
// TMoveDlg: writes an open mob's document under another mob number, into the same
// or another directory. Lists the 51 numbers of the target directory, marking the
// ones without a file in angle brackets.
#include "Mobrecords.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QTreeView;

namespace vz {

class TDirBrowser;

class TMoveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMoveDlg(QWidget* parent = nullptr);

    // Sets the dialog up for the document of a mob window; the caller then shows it.
    // saveWarned is the mob window's flag of a save warning already shown.
    void PrepareFor(const TMobData& doc, int number, bool hintsOn, const QString& dir, const QString& shortName,
                    bool* saveWarned = nullptr);
    void FillTargetList();
    // Writes the document as the selected number into the target directory; the
    // "Save As" button then closes the dialog, a double click leaves it open.
    // False when nothing was written.
    bool SaveBtnClick(bool closeAfter = true);
    // The target directory changed: list it (a directory that cannot be entered is
    // reported and the list stays as it was).
    void DirectoryListBox1Change(const QString& dir);

    QString TargetDir() const;
    int Target() const { return target_; }
    const std::array<bool, 51>& TargetExists() const { return targetExists_; }

    // Closing lets go of the document (it belongs to the mob window).
    void done(int r) override;

private:
    QLayout* MakeBrowserAndButtons();
    void ConnectControls();

    int target_ = 0;
    const TMobData* source_ = nullptr;
    bool* saveWarned_ = nullptr;
    int sourceNumber_ = 0;
    std::array<bool, 51> targetExists_ {};

    QLabel* Label1;
    QLabel* WorkLabel;
    QListWidget* ListBox1;
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QPushButton* SaveBtn;
    QPushButton* Cancelbtn;
    QPushButton* Helpbtn;
    TDirBrowser* browser_;
};

// The one save-as dialog of the run.
TMoveDlg& MoveDlg();

} // namespace vz
