#pragma once
// The weapon editor: one weapon record of an open mob at a time, weapons 1..249.
//
// Built on the editor frame. Where it departs from the frame: the record is shown
// again from the document after Commit; the name field has no exit step (a new name
// reaches Dirty only through Commit); a click or double click in a numeric field
// selects its text; HEATLabel follows the AP penetration whenever a record is shown,
// not on field exit; the weapon class list's first row is class 1 (r - 999).
#include "Editorframe.h"
#include "Pastebuf.h"

#include <array>

class QLabel;
class QPushButton;

namespace vz {

constexpr int WeaponHelpTopic = 3050;
constexpr int WpnFieldCount = 12;

// The weapon editor's numeric fields, in the order of the weapon record.
const std::vector<TEditorRow<TWeaponRec>>& WpnFieldRows();

class TWpnViewerDlg : public TEditorFrame {
    Q_OBJECT
public:
    explicit TWpnViewerDlg(QWidget* parent = nullptr);

    // Transfer record for Cut, Copy and Paste; all zero until the first of them.
    TWeaponPaste Xfer;

    QLabel* WpnNoStr = nullptr;
    TNameField* WeaponName = nullptr;
    TMaskField* WpnTypeNo = nullptr;
    TMaskField* WeaponAccuracy = nullptr;
    TMaskField* WpnSize = nullptr;
    TMaskField* WpnProjSize = nullptr;
    TMaskField* WpnHEPen = nullptr;
    TMaskField* WpnHEKill = nullptr;
    TMaskField* WpnAPPen = nullptr;
    TMaskField* WpnAPKill = nullptr;
    TMaskField* WpnSabotPen = nullptr;
    TMaskField* WpnSabotRange = nullptr;
    TMaskField* WpnHEATPen = nullptr;
    TMaskField* WpnRange = nullptr;
    QLabel* WpnTypeStr = nullptr;
    QLabel* HEATLabel = nullptr;
    QPushButton* WpnClassListBtn = nullptr;

    void FormShow() { OnShow(); }
    void RestorebtnClick() { RestoreBtnClick(); }
    void WpnClassListBtnClick();

    void WpnTypeNoExit();
    void WeaponAccuracyExit();
    void WpnSizeExit();
    void WpnProjSizeExit();
    void WpnHEPenExit();
    void WpnHEKillExit();
    void WpnAPPenExit();
    void WpnAPKillExit();
    void WpnSabotPenExit();
    void WpnSabotRangeExit();
    void WpnHEATPenExit();
    void WpnRangeExit();

protected:
    QString CaptionPrefix() const override { return QStringLiteral("Weapons: "); }
    void ShowFields() override;
    void CommitFields() override;
    void GatherFields() override;
    void ClearFields() override;
    void ShowXfer() override;
    TUsesKind UsesKind() const override { return TUsesKind::UnitsOfWeapon; }
    bool RunPaster(int op) override;
    void AfterCommit() override;

private:
    std::array<QLabel*, WpnFieldCount> MakeFields();
    void MakeClassControls();
    void BuildLayout(const std::array<QLabel*, WpnFieldCount>& captions);
    void ShowWeapon(const TWeaponRec& rec);
    void ReadFields(TWeaponRec& rec) const;
    void NumericExit(TMaskField* field);

    std::array<TMaskField*, WpnFieldCount> fields_ {};
};

} // namespace vz
