// The platform stand-ins: resource figures, the general error box, the instance
// lock, the resource guard, and the progress window.
#include "Boxrecorder.h"
#include "Errorbox.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Oneinst.h"
#include "Progres.h"
#include "Resguard.h"
#include "Resguardseam.h"
#include "Sysres.h"
#include "Testdir.h"
#include "Titlefit.h"

#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

using BoxLog = vztest::TBoxRecorder;

// The result is MemAvailable as a share of MemTotal, so 4000000 of 16000000 kB gives 25. MemFree
// differs from it in the first row and must not influence the figure.
TEST(Sysres, MemAvailablePercentFromMeminfo)
{
    struct Case {
        const char* Text;
        std::optional<int> Expected;
    };
    // The second row has the two keys in reverse order, so the parser must not depend on which
    // line comes first. A missing MemAvailable is not replaced by MemFree, and a total of 0 gives
    // no figure instead of a division by zero.
    const Case cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    4000000 kB\n", 25},
        {"MemAvailable: 8 kB\nMemTotal: 8 kB\n", 100},
        {"MemTotal: 1000 kB\nMemFree: 500 kB\n", std::nullopt}, // no MemAvailable
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vz::MemAvailablePercent(QByteArray(c.Text)), c.Expected) << c.Text;
}

// The first argument is the amount in use and the second the limit: 256 of 1024 used leaves 75
// percent.
TEST(Sysres, HeadroomPercent)
{
    EXPECT_EQ(vz::HeadroomPercent(0, 1024), 100);
    EXPECT_EQ(vz::HeadroomPercent(256, 1024), 75);
    // Use beyond the limit stops at 0 and does not go negative; 2000 of 1024 would otherwise come
    // out near -95.
    EXPECT_EQ(vz::HeadroomPercent(2000, 1024), 0);
    // Without a limit there is nothing to take a percentage of, so the answer is empty and not 0,
    // which would read as exhausted.
    EXPECT_EQ(vz::HeadroomPercent(1, 0), std::nullopt);
}

// The real figures depend on the machine and its load, so just their presence and range can be
// checked.
TEST(Sysres, LiveFiguresArePercentages)
{
    for (const auto& v : {vz::FreeSystemResources(), vz::FreeUserResources()}) {
        // This has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(v.has_value());
        EXPECT_GE(*v, 0);
        EXPECT_LE(*v, 100);
    }
}

// Five reports are made and four boxes expected: the null exception pointer has nothing to tell
// and shows none. The recorder takes the boxes, so nothing waits for a click.
TEST(Errorbox, ReportsEachKindOfError)
{
    BoxLog log;
    vz::ReportUncaught(std::make_exception_ptr(std::runtime_error("Disk on fire")));
    vz::ReportUncaught(std::make_exception_ptr(std::bad_alloc()));
    vz::ReportUncaught(std::make_exception_ptr(vz::TResourceError()));
    // An int does not derive from std::exception and has no what(), which is the case that must
    // end as "Unknown error".
    vz::ReportUncaught(std::make_exception_ptr(42));
    vz::ReportUncaught(nullptr);
    ASSERT_EQ(log.Boxes.size(), 4u);
    EXPECT_EQ(log.Boxes[0].Text, "Disk on fire");
    EXPECT_EQ(log.Boxes[0].Caption, "Vizuzor");
    EXPECT_EQ(log.Boxes[1].Caption, "Insufficient Memory!");
    EXPECT_EQ(log.Boxes[2].Caption, "Insufficient resources!");
    EXPECT_EQ(log.Boxes[2].Text, "Close some windows");
    EXPECT_EQ(log.Boxes[3].Text, "Unknown error");
}

// The behaviour belongs to the application object and its event loop, so a separate probe program
// runs it and prints one line for each box and step. The last line, "carried on", shows that the
// loop outlived the exceptions.
TEST(Errorbox, TheApplicationObjectReportsWhatEscapesAHandlerAndCarriesOn)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the probe run on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(env);
    probe.start(ERRORPROBE_EXE, {});
    ASSERT_TRUE(probe.waitForFinished(60000));
    // Both checks are needed: a probe killed by a signal is not a NormalExit, and the code 3 tells
    // its planned end from an ordinary 0 or an early failure.
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 3);
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardOutput()),
              "box Handler failed | Vizuzor\n"
              "box Close some windows | Insufficient Memory!\n"
              "box Close some windows | Insufficient Memory!\n"
              "action done\n"
              "carried on\n");
    // Two memory boxes appear on standard output, yet the matching line is expected on standard
    // error exactly once.
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardError())
                  .count("vizuzor: Insufficient Memory! Close some windows\n"),
              1);
}

// InjectResourceFailure arms a failure, CheckResources raises it inside the work, and RunGuarded
// turns it into a box and a false result. The flag stays false because the work is left at the
// check, before the line that sets it.
TEST(Resguard, InjectedFailuresShowTheirBoxAndStopTheWork)
{
    BoxLog log;
    for (auto [failure, caption] : {std::pair {vz::TResourceFailure::Resources, "Insufficient resources!"},
                                    std::pair {vz::TResourceFailure::Memory, "Insufficient Memory!"}}) {
        // One recorder serves both passes, so it is emptied here for the count of 1 below to mean
        // this failure alone.
        log.Boxes.clear();
        vz::InjectResourceFailure(failure);
        bool ran = false;
        EXPECT_FALSE(vz::RunGuarded([&] {
            vz::CheckResources();
            ran = true;
        }));
        EXPECT_FALSE(ran);
        ASSERT_EQ(log.Boxes.size(), 1u);
        EXPECT_EQ(log.Boxes[0].Text, "Close some windows");
        EXPECT_EQ(log.Boxes[0].Caption, caption);
        EXPECT_FALSE(log.Boxes[0].HasOwner);
        // One failure only: the next call goes through.
        EXPECT_TRUE(vz::RunGuarded([] { vz::CheckResources(); }));
    }
}

// The captions here are compared with short texts, so a box sized by its text alone could cut the
// title off. CaptionFitWidth gives the least width at which the title fits.
TEST(Msgbox, ShortTextsStillShowTheWholeCaption)
{
    struct Case {
        const char* Text;
        const char* Caption;
    };
    const Case cases[] = {
        {"Maximum Files Open", "Limit Exceeded"},
        {"Close some windows", "Insufficient resources!"},
        {"Try changing your current directory !", "File Not Found"},
    };
    for (const Case& c : cases) {
        int width = 0;
        QString title;
        // The answer must be arranged before the box is shown, since ShowMessageBox does not
        // return until the box is closed. Width and title are read inside the callback, while the
        // box still exists.
        auto seen = vztest::AnswerNextModal([&](QWidget* w) {
            width = w->width();
            title = w->windowTitle();
            static_cast<QDialog*>(w)->done(QMessageBox::Ok);
        });
        vz::ShowMessageBox(c.Text, c.Caption);
        // If no box came up, width and title would still hold their initial values and the checks
        // below would tell nothing.
        ASSERT_TRUE(seen->Seen) << c.Caption;
        EXPECT_EQ(title, c.Caption);
        EXPECT_GE(width, vz::CaptionFitWidth(c.Caption)) << c.Caption;
    }
}

TEST(Oneinst, SecondHolderIsRefusedUntilTheFirstEnds)
{
    vztest::TestDir dir;
    const QString path = dir.File("run/vizuzor.lock");
    // The first lock is held by pointer so that reset() can end it in mid-test while the second
    // one lives on.
    auto first = std::make_unique<vz::TInstanceLock>(path);
    ASSERT_TRUE(first->Acquire());
    vz::TInstanceLock second(path);
    EXPECT_FALSE(second.Acquire());
    first.reset();
    // The same object that was refused may try again; a failed Acquire does not spoil it for
    // later.
    EXPECT_TRUE(second.Acquire());
}

// Acquire returns false for a lock held by another instance. A lock that cannot be created is a
// different case and returns true, so an unwritable folder does not keep the program from
// starting.
TEST(Oneinst, ALockFileThatCannotBeMadeDoesNotStopTheStart)
{
    vztest::TestDir dir;
    dir.Write("plain", "x"); // a file where the lock's folder belongs
    vz::TInstanceLock lock(dir.File("plain/vizuzor.lock"));
    EXPECT_TRUE(lock.Acquire());
}

TEST(Oneinst, ALockLeftByAProgramThatEndedIsTakenOver)
{
    vztest::TestDir dir;
    // What a crashed instance leaves behind: its (now unused) process id.
    dir.Write("vizuzor.lock", "2147483646\nvizuzor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // The host name in the file is this machine's, because a process id can be judged dead just on
    // the machine that gave it out.
    vz::TInstanceLock lock(dir.File("vizuzor.lock"));
    EXPECT_TRUE(lock.Acquire());
}

TEST(Progres, ShowsProgressAndRoutesMessagesToOwnerlessBoxes)
{
    BoxLog log;
    vz::TProgressDlg dlg;
    EXPECT_EQ(dlg.objectName(), "TProgressDlg");
    EXPECT_EQ(dlg.size(), QSize(296, 43));
    QProgressBar* gauge = dlg.Gauge();
    EXPECT_EQ(gauge->objectName(), "Gauge1");
    EXPECT_EQ(gauge->size(), QSize(289, 35));
    EXPECT_EQ(gauge->minimum(), 0);
    EXPECT_EQ(gauge->maximum(), 100);

    // ProgressStart does three things at once: it shows the window, sets its title and puts the
    // gauge at 0.
    dlg.ProgressStart("Loading mob05 - Japan");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), "Loading mob05 - Japan");
    EXPECT_EQ(gauge->value(), 0);
    dlg.ProgressSet(40);
    EXPECT_EQ(gauge->value(), 40);
    EXPECT_EQ(gauge->text(), "40%");
    dlg.ProgressEnd();
    EXPECT_FALSE(dlg.isVisible());
    // A second run starts from 0 again.
    dlg.ProgressStart("Saving mob05 - Japan");
    EXPECT_EQ(gauge->value(), 0);
    dlg.ProgressEnd();

    // Three results are shown and two boxes expected. A failure carries its own caption, the
    // second result leaves Ok at its default and comes out as a warning, and the empty one is
    // silent.
    vz::TFileResult load;
    load.Ok = false;
    load.Caption = "File Load Error";
    load.Message = "Unable to find mob12";
    vz::ShowFileResult(load);
    vz::TFileResult csv;
    csv.Caption = "Warning";
    csv.Message = "Unable to open csv output file x";
    vz::ShowFileResult(csv);
    vz::ShowFileResult(vz::TFileResult {}); // nothing to tell
    ASSERT_EQ(log.Boxes.size(), 2u);
    EXPECT_EQ(log.Boxes[0].Caption, "File Load Error");
    EXPECT_FALSE(log.Boxes[0].HasOwner);
    EXPECT_EQ(log.Boxes[1].BoxKind, vz::TBoxRecord::Warning);
}

} // namespace

#include "Hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

namespace {

// The hint settings are application-wide, while the switch is kept for each window: one button is
// tried in a window with hints on and one with hints off.
TEST(Hints, YellowAfterTwoSecondsAndSwitchedPerWindow)
{
    vz::InstallHintSettings(*qApp);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
    EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);

    for (bool on : {true, false}) {
        QWidget window;
        auto* button = new QPushButton("Help", &window);
        button->setToolTip("Calls for Help");
        window.show();
        vz::SetWindowHints(&window, on);
        EXPECT_EQ(vz::WindowHintsOn(&window), on);
        QToolTip::hideText();
        // The tooltip event is sent straight to the button, so the test need not wait out the two
        // second delay checked above.
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &tip);
        EXPECT_EQ(QToolTip::isVisible(), on) << on;
        // Switching hints off must suppress the display and leave the text alone, or switching
        // them on again would have nothing to show.
        EXPECT_EQ(button->toolTip(), "Calls for Help"); // the text stays set
        QToolTip::hideText();
    }
}

// The hint settings are laid over the current style as a proxy. The style underneath has to remain
// the one chosen before, here "Windows".
TEST(Hints, SitOnTheStyleThePlatformOrTheUserChose)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    vz::InstallHintSettings(*qApp);
    const QStyle* base = qApp->style();
    // A proxy may rest on another proxy, so the loop goes down until it reaches a style that is
    // none.
    while (auto* proxy = qobject_cast<const QProxyStyle*>(base))
        base = proxy->baseStyle();
    EXPECT_EQ(base->name().toLower(), "windows");
    EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
    // The style belongs to the application, which outlives this test, so another one is set in
    // place of "Windows" before leaving.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

} // namespace
