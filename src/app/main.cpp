// The program entry: one instance per user, the long-lived windows made in their
// fixed order, then the message loop until the main window closes.
#include "About.h"
#include "Errorbox.h"
#include "Hints.h"
#include "Maindlg.h"
#include "Mover.h"
#include "Oneinst.h"
#include "Options.h"
#include "Progres.h"

#if defined(VZ_HAVE_PICKLISTS) && __has_include("Claslist.h")
#include "Claslist.h"
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Cntrylst.h")
#include "Cntrylst.h"
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Mcsel.h")
#include "Mcsel.h"
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Wpclst.h")
#include "Wpclst.h"
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Selfpag.h")
#include "Selfpag.h"
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Ftypsel.h")
#include "Ftypsel.h"
#endif
#if defined(VZ_HAVE_PASTEBUF) && __has_include("Paster.h")
#include "Paster.h"
#endif
#if defined(VZ_HAVE_PASTEBUF) && __has_include("Pastedlg.h")
#include "Pastedlg.h"
#endif

#include <QTimer>

int main(int argc, char** argv)
{
    // A second start ends at once, silently, before it even opens the display.
    vz::TInstanceLock instance;
    if (!instance.Acquire())
        return 0;

    vz::TVizuzorApp app(argc, argv);

    QApplication::setApplicationName(QStringLiteral("Vizuzor"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), font.family()});
    QApplication::setFont(font);
    vz::InstallHintSettings(app);

    vz::TMainForm mainForm;
    QObject::connect(&mainForm, &vz::TMainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    vz::AboutBox();
    vz::SetCodecUi(&vz::ProgressDlg());
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Claslist.h")
    vz::ClassLstDlg();
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Cntrylst.h")
    vz::SelNationDlg();
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Mcsel.h")
    vz::MCSelDlg();
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Wpclst.h")
    vz::WpnClassListDlg();
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Selfpag.h")
    vz::SelFormPageDlg();
#endif
#if defined(VZ_HAVE_PICKLISTS) && __has_include("Ftypsel.h")
    vz::SelFormTypedlg();
#endif
    vz::OptionsDlg();
#if defined(VZ_HAVE_PASTEBUF) && __has_include("Paster.h")
    vz::PasteBufferShowDlg();
#endif
#if defined(VZ_HAVE_PASTEBUF) && __has_include("Pastedlg.h")
    vz::PasterDlg();
#endif
    vz::MoveDlg();

    mainForm.show();

    // For measurements: VIZUZOR_QUIT_AFTER_PAINT=1 ends the run once the main
    // window has been painted for the first time.
    if (qEnvironmentVariableIntValue("VIZUZOR_QUIT_AFTER_PAINT") == 1) {
        struct TFirstPaint : QObject {
            using QObject::QObject;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                return false;
            }
        };
        mainForm.installEventFilter(new TFirstPaint(&mainForm));
    }

    const int rc = app.exec();
    vz::SetCodecUi(nullptr);
    return rc;
}
