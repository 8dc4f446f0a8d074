#include "Wpnlist.h"

#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TWpnListDlg");
    look.Caption = QStringLiteral("Select Weapon");
    look.HelpTopic = 2096;
    look.TwoColumns = true;
    look.HeldWidth = 400;
    look.Resizable = true;
    look.Height = 420;
    look.ButtonsRight = false;
    return look;
}
} // namespace

TWpnListDlg::TWpnListDlg(QWidget* parent) : TPickListDlg(Look(), parent) {}

void TWpnListDlg::FillWeaponList(const TMobData& doc) { SetRows(WeaponRows(doc)); }

} // namespace vz
