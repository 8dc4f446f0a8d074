// The help file as built, against the topic numbers the windows open, and the help window.
#include "Boxrecorder.h"
#include "Helpfile.h"
#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Testdir.h"
#include "Usedtopics.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSet>
#include <QTextBrowser>
#include <gtest/gtest.h>

using vz::THelpFile;

namespace {

// Checks the built help file against the topic numbers in UsedHelpTopics, then drives the help
// window on a small file written for each test. The built file is loaded afresh by each test that
// needs it, and a failed load is recorded without ending the test, so the caller still gets a
// THelpFile. Window tests reach the window through HelpWindowIfMade and choose its file through
// VIZUZOR_HELP_FILE, which has to be set before ShowHelpTopic is called. The window and the help
// hook are shared by the tests, so the fixture resets both.
THelpFile BuiltHelp()
{
    THelpFile f;
    const vz::TFileResult r = f.Load(VZ_TEST_HELP_FILE);
    EXPECT_TRUE(r.Ok) << r.Message.toStdString();
    return f;
}

TEST(BuiltHelpFile, EveryTopicTheWindowsOpenHasItsOwnTitledTopic)
{
    const THelpFile f = BuiltHelp();
    ASSERT_TRUE(f.Problems().isEmpty()) << f.Problems().join("; ").toStdString();
    int used = 0;
    for (const auto& u : UsedHelpTopics) {
        // A null Where ends the table. A table holding just that entry leaves used at 0, which the
        // check after the loop turns into a failure.
        if (!u.Where)
            break;
        ++used;
        const vz::THelpTopic* t = f.Find(u.Number);
        ASSERT_NE(t, nullptr) << "topic " << u.Number << " opened in " << u.Where << " is missing";
        EXPECT_FALSE(t->Title.isEmpty()) << u.Number;
        // Whitespace is collapsed before counting, so blank lines and indentation can't carry a
        // thin topic past 200 characters.
        EXPECT_GT(t->Lines.join(" ").simplified().size(), 200) << "topic " << u.Number << " has hardly any text";
    }
    EXPECT_GT(used, 0) << "the scan found no help topic numbers in the sources";

    QSet<QString> titles;
    for (int n : f.Numbers()) {
        const QString title = f.Find(n)->Title;
        EXPECT_FALSE(titles.contains(title)) << "title used twice: " << title.toStdString();
        titles << title;
    }
}

TEST(BuiltHelpFile, ContentsReachesEveryTopicAndNoLinkIsBroken)
{
    const THelpFile f = BuiltHelp();
    ASSERT_TRUE(f.Has(vz::HelpContentsTopic));
    // Direct links only: a topic reached through another topic still fails here.
    const QList<int> fromContents = f.LinksOf(vz::HelpContentsTopic);
    for (int n : f.Numbers()) {
        if (n != vz::HelpContentsTopic) {
            EXPECT_TRUE(fromContents.contains(n)) << "contents does not link topic " << n;
        }
        for (int target : f.LinksOf(n))
            EXPECT_TRUE(f.Has(target)) << "topic " << n << " links missing topic " << target;
    }
}

// Window tests run on a small help file of their own.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("VIZUZOR.HLP",
                  "@topic 1 Contents\n[[2000|Mob window]] [[3100|Unit editor]]\n"
                  "@topic 2000 Mob window\nSee [[3100|the unit editor]].\n"
                  "@topic 3100 Unit editor\nFields.\n");
        qputenv("VIZUZOR_HELP_FILE", dir.File("VIZUZOR.HLP").toUtf8());
        // A hook left set would take the topic, and no window would open.
        vz::SetHelpHook(nullptr);
    }
    void TearDown() override
    {
        // The window can outlive the test, so it is closed here; it may also never have been made.
        qunsetenv("VIZUZOR_HELP_FILE");
        if (QWidget* w = vz::HelpWindowIfMade())
            w->close();
    }
    // Neither lookup checks for a missing window, so a test must have opened one before calling
    // Text or Button.
    static QTextBrowser* Text() { return vz::HelpWindowIfMade()->findChild<QTextBrowser*>("HelpText"); }
    static QPushButton* Button(const char* name) { return vz::HelpWindowIfMade()->findChild<QPushButton*>(name); }
    vztest::TestDir dir;
};

TEST_F(HelpWindow, OpensAskedTopicUnknownGoesToContentsBackReturns)
{
    vz::ShowHelpTopic(2000);
    QWidget* w = vz::HelpWindowIfMade();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->objectName(), "THelpWindow");
    EXPECT_EQ(vz::HelpWindowTopic(), 2000);
    EXPECT_TRUE(Text()->toPlainText().startsWith("Mob window"));
    EXPECT_TRUE(w->windowTitle().startsWith("Vizuzor Help"));

    // A link, then an unknown number, then Back twice.
    emit Text()->anchorClicked(QUrl("topic:3100"));
    EXPECT_EQ(vz::HelpWindowTopic(), 3100);
    vz::ShowHelpTopic(4711);
    EXPECT_EQ(vz::HelpWindowTopic(), 1);
    EXPECT_EQ(vz::HelpWindowIfMade(), w) << "one help window for the run";
    // The fallback to contents counts as a step of its own. The topics shown were 2000, 3100, 1,
    // so Back gives 3100, then 2000, and then has nowhere left to go.
    Button("BackBtn")->click();
    EXPECT_EQ(vz::HelpWindowTopic(), 3100);
    Button("BackBtn")->click();
    EXPECT_EQ(vz::HelpWindowTopic(), 2000);
    EXPECT_FALSE(Button("BackBtn")->isEnabled());
    Button("ContentsBtn")->click();
    EXPECT_EQ(vz::HelpWindowTopic(), 1);
}

TEST_F(HelpWindow, HookTakesTheTopicInsteadOfOpening)
{
    QList<int> asked;
    vz::SetHelpHook([&](int t) { asked << t; });
    vz::ShowHelpTopic(3100);
    // The hook holds a reference to the local list, so it must be gone before the test returns.
    vz::SetHelpHook(nullptr);
    EXPECT_EQ(asked, QList<int> {3100});
}

TEST_F(HelpWindow, UnreadableFileIsReportedWithItsPath)
{
    qputenv("VIZUZOR_HELP_FILE", dir.File("missing.hlp").toUtf8());
    // A window still open from before would spoil the visibility check at the end.
    if (QWidget* w = vz::HelpWindowIfMade())
        w->close();
    vztest::TBoxRecorder recorder;
    // A reference to the recorder's own list, so a box recorded by the call below shows up in it.
    const std::vector<vz::TBoxRecord>& boxes = recorder.Boxes;
    vz::ShowHelpTopic(2000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.contains(dir.File("missing.hlp"))) << boxes[0].Text.toStdString();
    EXPECT_TRUE(!vz::HelpWindowIfMade() || !vz::HelpWindowIfMade()->isVisible());
}

TEST_F(HelpWindow, UsableWhileAModalDialogRunsAndFreedAfterIt)
{
    QDialog dlg;
    dlg.setWindowTitle("modal");
    bool attached = false;
    // Set up before exec, which blocks until the dialog ends; the callback runs inside it and ends
    // it with done.
    vztest::AnswerNextModal([&](QWidget* modal) {
        vz::ShowHelpTopic(3100, modal);
        QWidget* w = vz::HelpWindowIfMade();
        // The window has the dialog as parent yet stays a top-level window, not a widget embedded
        // in it.
        attached = w && w->isVisible() && w->parentWidget() == modal && w->isWindow();
        static_cast<QDialog*>(modal)->done(QDialog::Accepted);
    });
    dlg.exec();
    EXPECT_TRUE(attached) << "the help window must belong to the running modal dialog";
    QWidget* w = vz::HelpWindowIfMade();
    ASSERT_NE(w, nullptr);
    // The dialog lives on the stack and Qt deletes children with their parent, so the window must
    // be detached to survive with its topic.
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(vz::HelpWindowTopic(), 3100);
}

TEST(HelpFilePath, EnvironmentOverridesElseTheFileBesideTheProgram)
{
    const QByteArray was = qgetenv("VIZUZOR_HELP_FILE");
    qputenv("VIZUZOR_HELP_FILE", "/some/where/VIZUZOR.HLP");
    EXPECT_EQ(vz::HelpFilePath(), "/some/where/VIZUZOR.HLP");
    qunsetenv("VIZUZOR_HELP_FILE");
    // cleanPath folds the "..": a program in /opt/bin gives /opt/share/vizuzor/VIZUZOR.HLP.
    EXPECT_EQ(vz::HelpFilePath(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/vizuzor/VIZUZOR.HLP"));
    qputenv("VIZUZOR_HELP_FILE", was);
}

} // namespace
