#include "Ftypsel.h"

#include "Longlived.h"
#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TSelFormTypedlg");
    look.Caption = QStringLiteral("Select Formation Type");
    look.HelpTopic = 20;
    look.Width = 280;
    look.Height = 150;
    look.OkHasFocus = true;
    return look;
}
} // namespace

TSelFormTypedlg::TSelFormTypedlg(QWidget* parent) : TPickListDlg(Look(), parent) { SetRows(FormationTypeRows()); }

int TSelFormTypedlg::ResultForRow(int row) const { return FormationTypeResult(row); }

TSelFormTypedlg& SelFormTypedlg() { return LongLived<TSelFormTypedlg>(); }

} // namespace vz
