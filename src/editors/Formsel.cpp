#include "Formsel.h"

#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TFormSelDlg");
    look.Caption = QStringLiteral("Select a Formation");
    look.HelpTopic = 2070;
    look.TwoColumns = true;
    look.HeldWidth = 400;
    look.Height = 380;
    look.ButtonsRight = false;
    return look;
}
} // namespace

TFormSelDlg::TFormSelDlg(QWidget* parent) : TPickListDlg(Look(), parent) {}

void TFormSelDlg::FillFormationList(const TMobData& doc) { SetRows(FormationRows(doc)); }

int TFormSelDlg::ResultForRow(int row) const
{
    return row >= 0 && row < RowCount() ? FormationRowResult(RowText(row)) : PickNoChoice;
}

} // namespace vz
