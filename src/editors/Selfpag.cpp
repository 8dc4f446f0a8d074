#include "Selfpag.h"

#include "Longlived.h"
#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TSelFormPageDlg");
    look.Caption = QStringLiteral("Select Purchase Screen Page");
    look.HelpTopic = 2065;
    look.Width = 280;
    look.Height = 190;
    look.OkHasFocus = true;
    return look;
}
} // namespace

TSelFormPageDlg::TSelFormPageDlg(QWidget* parent) : TPickListDlg(Look(), parent) { SetRows(FormationPageRows()); }

int TSelFormPageDlg::ResultForRow(int row) const { return FormationPageResult(row); }

TSelFormPageDlg& SelFormPageDlg() { return LongLived<TSelFormPageDlg>(); }

} // namespace vz
