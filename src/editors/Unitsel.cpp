#include "Unitsel.h"

#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TUnitSeldlg");
    look.Caption = QStringLiteral("Select A Unit");
    look.HelpTopic = 2090;
    look.TwoColumns = true;
    look.HeldWidth = 400;
    look.Resizable = true;
    look.Height = 420;
    look.ButtonsRight = false;
    return look;
}
} // namespace

TUnitSeldlg::TUnitSeldlg(QWidget* parent) : TPickListDlg(Look(), parent) {}

void TUnitSeldlg::FillUnitList(const TMobData& doc) { SetRows(UnitRows(doc)); }

void TUnitSeldlg::RefreshUnitList(const TMobData& doc) { UpdateRows(UnitRows(doc)); }

} // namespace vz
