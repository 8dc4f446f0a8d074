#pragma once
// The buffer chooser: lists the 24 entries of one record kind and carries out CUT,
// COPY or PASTE on the chosen entry with the caller's transfer record.
//
// Set up with SetupUnit / SetupWeapon / SetupFormation, then exec(): Accepted after
// OK or a double click (whatever the operation did), Rejected on Cancel or Esc.
#include "Pastebuf.h"

#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;
class QPushButton;

namespace vz {

constexpr int PasterHelpTopic = 4;

class TPasterDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasterDlg(QWidget* parent = nullptr);

    // Keep the operation (TPasteOp) and the transfer record, set the heading, fill
    // the list with the kind's 24 entry lines and select the first.
    void SetupUnit(int op, TUnitPaste& xfer);
    void SetupWeapon(int op, TWeaponPaste& xfer);
    void SetupFormation(int op, TFormationPaste& xfer);

    // Checks window resources, then runs the dialog.
    int exec() override;

    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void ListBox1DblClick();

    QLabel* LabelStatus = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    // Closing in any way forgets the transfer record.
    void done(int r) override;

private:
    void Fill();

    int op_ = PasteCut;
    TRecordKind kind_ = TRecordKind::Unit;
    TUnitPaste* unitXfer_ = nullptr;
    TWeaponPaste* weaponXfer_ = nullptr;
    TFormationPaste* formationXfer_ = nullptr;
};

// The bold fixed-pitch font of the entry lists ("Courier New" or the system's
// fixed-pitch fallback), so the columns of the entry lines line up.
QFont PasteListFont();

// The one instance for the whole run.
TPasterDlg& PasterDlg();

} // namespace vz
