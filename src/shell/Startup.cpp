#include "Startup.h"

#include "About.h"
#include "Claslist.h"
#include "Cntrylst.h"
#include "Codecui.h"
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

namespace {

// The data layer's display, making the progress window when a load, a save or a
// message first needs it.
class TProgressOnUse final : public ICodecUi {
public:
    void ProgressStart(const QString& caption) override { ProgressDlg().ProgressStart(caption); }
    void ProgressSet(int percent) override { ProgressDlg().ProgressSet(percent); }
    void ProgressEnd() override { ProgressDlg().ProgressEnd(); }
    void Message(const QString& text, const QString& caption) override { ProgressDlg().Message(text, caption); }
    void Warning(const QString& text) override { ProgressDlg().Warning(text); }
};

} // namespace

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
    // Drawn, not read: the first image read of a run looks up the image plug-ins.
    QApplication::setWindowIcon(DrawnAppIcon());
    static TProgressOnUse progress;
    SetCodecUi(&progress);
}

} // namespace vz
