// The windows themselves, made and asked for help: every Help button (and the main
// window's Help > Contents, the about box's F1) opens a topic of the built help file,
// and no two windows share one.
#include "About.h"
#include "Claslist.h"
#include "Cntrylst.h"
#include "Formsel.h"
#include "Ftypsel.h"
#include "Helpfile.h"
#include "Helpwin.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Mcsel.h"
#include "Mover.h"
#include "Options.h"
#include "Pastedlg.h"
#include "Paster.h"
#include "Selfpag.h"
#include "Testdir.h"
#include "Unitsel.h"
#include "Wpclst.h"
#include "Wpnlist.h"

#include "Helpwinseam.h"
#include "Startup.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMap>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(HelpButtons, EveryWindowOpensATopicOfItsOwn)
{
    vztest::TestDir dir;
    qputenv("VIZUZOR_INI", dir.File("vizuzor.ini").toUtf8());
    QList<int> asked;
    vz::SetHelpHook([&](int topic) { asked << topic; });

    // The windows of a run: the main window, the long-lived dialogs, a mob window
    // with its three editors (the formation editor holds its unit list), and the
    // lists made for one pick.
    vz::TMainForm main;
    vz::MakeLongLivedWindows();
    auto* mob = new vz::TMultPageDlg(&main);
    ASSERT_TRUE(mob->FormCreate());
    // Its editors are made on first use.
    ASSERT_TRUE(mob->UnitEditor() && mob->WpnEditor() && mob->FormEditor());
    vz::TWpnListDlg weaponList;
    vz::TFormSelDlg formationList;
    vz::TUnitSeldlg unitList; // the formation editor makes its own in InitViewer

    QMap<QString, int> topicOf; // window class -> topic its help opened
    for (QWidget* w : QApplication::allWidgets()) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || b->objectName().compare("HelpBtn", Qt::CaseInsensitive) != 0)
            continue;
        const QString window = b->window()->objectName();
        asked.clear();
        b->setEnabled(true);
        b->click();
        ASSERT_EQ(asked.size(), 1) << "Help of " << window.toStdString();
        topicOf[window] = asked[0];
    }
    if (QAction* contents = main.findChild<QAction*>("Contents1")) {
        asked.clear();
        contents->trigger();
        ASSERT_EQ(asked.size(), 1);
        topicOf["Help > Contents"] = asked[0];
    }
    asked.clear();
    QTest::keyClick(&vz::AboutBox(), Qt::Key_F1);
    if (asked.size() == 1)
        topicOf["TAboutBox"] = asked[0];
    vz::SetHelpHook(nullptr);
    delete mob;
    qunsetenv("VIZUZOR_INI");

    for (const char* window :
         {"TMainForm",           "TMultPageDlg",  "TUnitViewerDlg", "TWpnViewerDlg",    "TFormViewDlg",
          "TClassLstDlg",        "TSelNationDlg", "TMCSelDlg",      "TWpnClassListDlg", "TSelFormPageDlg",
          "TSelFormTypedlg",     "TUnitSeldlg",   "TWpnListDlg",    "TFormSelDlg",      "TPasterDlg",
          "TPasteBufferShowDlg", "TMoveDlg",      "TOptionsDlg",    "TAboutBox",        "Help > Contents"})
        EXPECT_TRUE(topicOf.contains(window)) << "no help asked from " << window;

    vz::THelpFile help;
    const vz::TFileResult loaded = help.Load(VZ_TEST_HELP_FILE);
    ASSERT_TRUE(loaded.Ok) << loaded.Message.toStdString();
    QMap<int, QString> windowOf;
    for (auto it = topicOf.cbegin(); it != topicOf.cend(); ++it) {
        const vz::THelpTopic* t = help.Find(it.value());
        EXPECT_NE(t, nullptr) << it.key().toStdString() << " opens topic " << it.value() << ", which is missing";
        EXPECT_FALSE(windowOf.contains(it.value()))
            << it.key().toStdString() << " and " << windowOf.value(it.value()).toStdString() << " share topic "
            << it.value();
        windowOf[it.value()] = it.key();
    }
}

} // namespace
