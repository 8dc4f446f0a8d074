#include "Startup.h"

#include "About.h"
#include "Claslist.h"
#include "Cntrylst.h"
#include "Codecui.h"
#include "Ftypsel.h"
#include "Mcsel.h"
#include "Mover.h"
#include "Options.h"
#include "Pastedlg.h"
#include "Paster.h"
#include "Progres.h"
#include "Selfpag.h"
#include "Wpclst.h"

#include <QApplication>
#include <QIcon>

namespace vz {

void MakeLongLivedWindows()
{
    AboutBox();
    SetCodecUi(&ProgressDlg());
    ClassLstDlg();
    SelNationDlg();
    MCSelDlg();
    WpnClassListDlg();
    SelFormPageDlg();
    SelFormTypedlg();
    OptionsDlg();
    PasteBufferShowDlg();
    PasterDlg();
    MoveDlg();
}

void FinishStartup()
{
    // Reading the icon's image costs milliseconds of image plug-in lookup;
    // every window takes it up when it is set here.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vizuzor/vizuzor.png")));
    MakeLongLivedWindows();
}

} // namespace vz
