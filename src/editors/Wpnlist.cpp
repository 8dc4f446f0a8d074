/*
 * Feeds the generic pick list with rows built from a mob's weapons.
 */
#include "Wpnlist.h"

#include "Pickrows.h"

namespace vz {

TWpnListDlg::TWpnListDlg(QWidget* parent) : TPickListDlg(TPickKind::Weapon, parent) {}

void TWpnListDlg::FillWeaponList(const TMobData& doc) { SetRows(WeaponRows(doc)); }

} // namespace vz
