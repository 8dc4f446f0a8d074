/*
 * Sets the shared pick list up for weapon classes and keeps one instance.
 */
#include "Wpclst.h"

#include "Longlived.h"

namespace vz {

TWpnClassListDlg::TWpnClassListDlg(QWidget* parent) : TPickListDlg(TPickKind::WeaponClass, parent) {}

TWpnClassListDlg& WpnClassListDlg() { return LongLived<TWpnClassListDlg>(); }

} // namespace vz
