#include "Startup.h"

#include "About.h"
#include "Claslist.h"
#include "Cntrylst.h"
#include "Drawnicons.h"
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

namespace vz {

void MakeLongLivedWindows()
{
    AboutBox();
    ProgressDlg();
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
    // Drawn, not read: the first image read of a run looks up the image plug-ins.
    QApplication::setWindowIcon(DrawnAppIcon());
}

} // namespace vz
