#pragma once
// Weapon pick list: "Select Weapon", "000 - NO WEAPON" and weapons 1..249 of a mob,
// result 1000 + weapon. Made, filled and destroyed for one pick.
#include "Mobrecords.h"
#include "Picklist.h"

namespace vz {

class TWpnListDlg : public TPickListDlg {
    Q_OBJECT
public:
    explicit TWpnListDlg(QWidget* parent = nullptr);

    // Fills the rows from the weapons of doc (replacing any rows) and selects the first.
    void FillWeaponList(const TMobData& doc);
};

} // namespace vz
