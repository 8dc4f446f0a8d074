/*
 * Fills or renews the unit pick list, with both routes building their rows through UnitRows.
 */
#include "Unitsel.h"

#include "Pickrows.h"

namespace vz {

TUnitSeldlg::TUnitSeldlg(QWidget* parent) : TPickListDlg(TPickKind::Unit, parent) {}

void TUnitSeldlg::FillUnitList(const TMobData& doc) { SetRows(UnitRows(doc)); }

void TUnitSeldlg::RefreshUnitList(const TMobData& doc) { UpdateRows(UnitRows(doc)); }

} // namespace vz
