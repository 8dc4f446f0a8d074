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

#include "Claslist.h"
#include "Cntrylst.h"
#include "Mcsel.h"
#include "Wpclst.h"
#include "Selfpag.h"
#include "Ftypsel.h"
#include "Paster.h"
#include "Pastedlg.h"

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
    vz::ClassLstDlg();
    vz::SelNationDlg();
    vz::MCSelDlg();
    vz::WpnClassListDlg();
    vz::SelFormPageDlg();
    vz::SelFormTypedlg();
    vz::OptionsDlg();
    vz::PasteBufferShowDlg();
    vz::PasterDlg();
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
