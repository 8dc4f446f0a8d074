/*
 * Turns the general pick list into one whose rows come from formations.
 */
#include "Formsel.h"

#include "Pickrows.h"

namespace vz {

TFormSelDlg::TFormSelDlg(QWidget* parent) : TPickListDlg(TPickKind::Formation, parent) {}

void TFormSelDlg::FillFormationList(const TMobData& doc) { SetRows(FormationRows(doc)); }

} // namespace vz
