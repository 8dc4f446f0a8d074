#include "Cntrylst.h"

#include "Longlived.h"
#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TSelNationDlg");
    look.Caption = QStringLiteral("Selecting Nationality");
    look.HelpTopic = 2060;
    look.HeldWidth = 396;
    look.Resizable = true;
    look.Height = 420;
    return look;
}
} // namespace

TSelNationDlg::TSelNationDlg(QWidget* parent) : TPickListDlg(Look(), parent) { SetRows(NationRows()); }

TSelNationDlg& SelNationDlg() { return LongLived<TSelNationDlg>(); }

} // namespace vz
