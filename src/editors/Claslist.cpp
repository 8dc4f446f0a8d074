/*
 * Binds the shared pick-list dialog to the unit-class kind.
 */
#include "Claslist.h"

#include "Longlived.h"

namespace vz {

TClassLstDlg::TClassLstDlg(QWidget* parent) : TPickListDlg(TPickKind::UnitClass, parent) {}

TClassLstDlg& ClassLstDlg() { return LongLived<TClassLstDlg>(); }

} // namespace vz
