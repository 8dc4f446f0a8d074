#include "Mcsel.h"

#include "Longlived.h"
#include "Pickrows.h"

namespace vz {

namespace {
TPickLook Look()
{
    TPickLook look;
    look.ClassName = QStringLiteral("TMCSelDlg");
    look.Caption = QStringLiteral("Selecting Move Class");
    look.HelpTopic = 2055;
    look.Width = 300;
    look.Height = 170;
    look.OkHasFocus = true;
    return look;
}
} // namespace

TMCSelDlg::TMCSelDlg(QWidget* parent) : TPickListDlg(Look(), parent) { SetRows(MoveClassRows()); }

TMCSelDlg& MCSelDlg() { return LongLived<TMCSelDlg>(); }

} // namespace vz
