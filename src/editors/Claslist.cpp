#include "Claslist.h"

#include "Longlived.h"
#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TClassLstDlg");
    look.Caption = QStringLiteral("Selecting Unit Class");
    look.HelpTopic = 2050;
    look.HeldWidth = 395;
    look.Resizable = true;
    look.Height = 420;
    return look;
}
} // namespace

TClassLstDlg::TClassLstDlg(QWidget* parent) : TPickListDlg(Look(), parent) { SetRows(UnitClassRows()); }

TClassLstDlg& ClassLstDlg() { return LongLived<TClassLstDlg>(); }

} // namespace vz
