/*
 * Sets up the shared pick list base for formation types; the kind alone sets it apart.
 */
#include "Ftypsel.h"

#include "Longlived.h"

namespace vz {

TSelFormTypedlg::TSelFormTypedlg(QWidget* parent) : TPickListDlg(TPickKind::FormationType, parent) {}

TSelFormTypedlg& SelFormTypedlg() { return LongLived<TSelFormTypedlg>(); }

} // namespace vz
