#include "Startup.h"

#include "About.h"
#include "Claslist.h"
#include "Cntrylst.h"
#include "Ftypsel.h"
#include "Mcsel.h"
#include "Mover.h"
#include "Options.h"
#include "Pastedlg.h"
#include "Paster.h"
#include "Progres.h"
#include "Selfpag.h"
#include "Wpclst.h"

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

} // namespace vz
