#include "Wpclst.h"

#include "Longlived.h"
#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TWpnClassListDlg");
    look.Caption = QStringLiteral("Select Weapon Class");
    look.HelpTopic = 2095;
    look.Width = 320;
    look.Height = 380;
    look.Centred = false;
    look.CancelName = QStringLiteral("Cancelbtn");
    return look;
}
} // namespace

TWpnClassListDlg::TWpnClassListDlg(QWidget* parent) : TPickListDlg(Look(), parent)
{
    SetRows(WeaponClassRows());
    move(50, 50); // placed near the top left of the screen when made, not centred
}

TWpnClassListDlg& WpnClassListDlg() { return LongLived<TWpnClassListDlg>(); }

} // namespace vz
