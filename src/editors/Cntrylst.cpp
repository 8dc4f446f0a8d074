/*
 * Binds the shared pick-list dialog to the nation kind.
 */
#include "Cntrylst.h"

#include "Longlived.h"

namespace vz {

TSelNationDlg::TSelNationDlg(QWidget* parent) : TPickListDlg(TPickKind::Nation, parent) {}

TSelNationDlg& SelNationDlg() { return LongLived<TSelNationDlg>(); }

} // namespace vz
