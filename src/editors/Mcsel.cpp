/*
 * Binds the shared pick-list frame to the move class kind.
 */
#include "Mcsel.h"

#include "Longlived.h"

namespace vz {

TMCSelDlg::TMCSelDlg(QWidget* parent) : TPickListDlg(TPickKind::MoveClass, parent) {}

TMCSelDlg& MCSelDlg() { return LongLived<TMCSelDlg>(); }

} // namespace vz
