/*
 * Gives the shared pick-list frame the purchase page kind, held through LongLived.
 */
#include "Selfpag.h"

#include "Longlived.h"

namespace vz {

TSelFormPageDlg::TSelFormPageDlg(QWidget* parent) : TPickListDlg(TPickKind::FormationPage, parent) {}

TSelFormPageDlg& SelFormPageDlg() { return LongLived<TSelFormPageDlg>(); }

} // namespace vz
