// The preferences dialog: combo boxes as indices, directories written only when
// the user changed them, Cancel writes nothing.
#include "Inifile.h"
#include "Options.h"
#include "Shellfix.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Finds a child by type and object name. A function that returns a value cannot use ASSERT, so a
// wrong name is reported by EXPECT before null goes back to the caller.
template<typename T>
T* Child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(Options, StoredValuesAreIndicesWithoutClamping)
{
    struct Case {
        const char* Ini;
        int Hint, RO, Max;
    };
    // Hints and ReadOnly are used as the index itself, MaxOpen as its value minus one, so 10
    // selects index 9. A value past the end leaves the box without a selection, index -1, and so
    // does MaxOpen=0. The empty file shows the defaults 1, 0 and 2, the last standing for three
    // mobs.
    const Case cases[] = {
        {"", 1, 0, 2},
        {"[Vizuzor]\nHints=2\nReadOnly=5\nMaxOpen=25\n", -1, -1, -1},
        {"[Vizuzor]\nHints=0\nReadOnly=1\nMaxOpen=10\n", 0, 1, 9},
        {"[Vizuzor]\nMaxOpen=0\n", 1, 0, -1},
    };
    for (const Case& c : cases) {
        vztest::TestDir dir;
        dir.Write("v.ini", c.Ini);
        vz::TOptionsDlg dlg;
        dlg.LoadFromIni(dir.File("v.ini"));
        EXPECT_EQ(Child<QComboBox>(dlg, "ComboBoxHint")->currentIndex(), c.Hint) << c.Ini;
        EXPECT_EQ(Child<QComboBox>(dlg, "ComboBoxRO")->currentIndex(), c.RO) << c.Ini;
        EXPECT_EQ(Child<QComboBox>(dlg, "ComboBoxMobMax")->currentIndex(), c.Max) << c.Ini;
        // No case sets PixDir, so the default directory is shown in all of them.
        EXPECT_EQ(Child<QLineEdit>(dlg, "EditPixDir")->text(), "c:\\steel2\\pic");
    }
}

TEST(Options, OkWithoutSelectionsWritesOnesAndLeavesTheRest)
{
    vztest::TestDir dir;
    // All three values are out of range, so no box has a selection when OK is pressed. The comment
    // line is there to show that the rest of the file survives the write.
    dir.Write("v.ini", "; keep me\n[Vizuzor]\nHints=2\nReadOnly=5\nMaxOpen=25\n");
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("v.ini"));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Unselected boxes write 1; MaxOpen stays; untouched directories are not added.
    EXPECT_EQ(dir.Read("v.ini"), QByteArray("; keep me\n[Vizuzor]\nHints=1\nReadOnly=1\nMaxOpen=25\n"));
}

TEST(Options, TypedDirectoriesAreWrittenAndSelectionsFollowTheBoxes)
{
    vztest::TestDir dir;
    dir.Write("v.ini", "[Vizuzor]\nPixDir=c:\\old\\pic\n");
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("v.ini"));
    Child<QComboBox>(dlg, "ComboBoxHint")->setCurrentIndex(0);
    Child<QComboBox>(dlg, "ComboBoxRO")->setCurrentIndex(1);
    // Index 6 is written as 7, the reverse of the step taken on loading.
    Child<QComboBox>(dlg, "ComboBoxMobMax")->setCurrentIndex(6);
    QLineEdit* start = Child<QLineEdit>(dlg, "EditStartDir");
    EXPECT_EQ(start->maxLength(), 80);
    QTest::keyClicks(start, "/data/mobs");
    QTest::mouseClick(Child<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
    const vz::TIniFile ini(dir.File("v.ini"));
    EXPECT_EQ(ini.ReadString("Vizuzor", "Hints", ""), "0");
    EXPECT_EQ(ini.ReadString("Vizuzor", "ReadOnly", ""), "1");
    EXPECT_EQ(ini.ReadString("Vizuzor", "MaxOpen", ""), "7");
    EXPECT_EQ(ini.ReadString("Vizuzor", "DefaultDir", ""), "/data/mobs");
    // This field was loaded but not edited, so the stored path must come through unchanged.
    EXPECT_EQ(ini.ReadString("Vizuzor", "PixDir", ""), "c:\\old\\pic");
}

TEST(Options, ANonLatin1PathTurnsALatin1FileIntoUtf8AndReadsBack)
{
    vztest::TestDir dir;
    // The single bytes e9, e0 and ff do not form valid UTF-8 here, so the file has to be read as
    // Latin-1. One of them stands in another section, which the dialog does not edit.
    dir.Write("v.ini", "; D\xe9j\xe0 vu\r\n[Vizuzor]\r\nPixDir=c:\\pic\xe9\r\nMaxOpen=4\r\n[Other]\r\nx=\xff\r\n");
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("v.ini"));
    QLineEdit* start = Child<QLineEdit>(dlg, "EditStartDir");
    // The Cyrillic letters have no Latin-1 code, so this path cannot be stored without changing
    // the encoding of the whole file.
    const QString documents =
        QString::fromUtf8("/home/jos\u00e9/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b");
    QInputMethodEvent typed; // how an input method types what a key map cannot
    typed.setCommitString(documents);
    QApplication::sendEvent(start, &typed);
    QTest::mouseClick(Child<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
    // Each Latin-1 byte becomes its two-byte form, e9 turning into c3 a9 and ff into c3 bf, even
    // in lines nobody edited. The line ends stay CR LF, and the new keys go to the end of their
    // own section, ahead of [Other]. MaxOpen=4 passes through index 3 and comes back as 4.
    EXPECT_EQ(dir.Read("v.ini"),
              "; D\xc3\xa9j\xc3\xa0 vu\r\n[Vizuzor]\r\nPixDir=c:\\pic\xc3\xa9\r\nMaxOpen=4\r\nHints=1\r\n"
              "ReadOnly=0\r\nDefaultDir=" +
                  documents.toUtf8() + "\r\n[Other]\r\nx=\xc3\xbf\r\n");
    // A second dialog must recognise the file as UTF-8 now; read as Latin-1, each accented letter
    // would show as two characters.
    vz::TOptionsDlg again;
    again.LoadFromIni(dir.File("v.ini"));
    EXPECT_EQ(Child<QLineEdit>(again, "EditStartDir")->text(), documents);
    EXPECT_EQ(Child<QLineEdit>(again, "EditPixDir")->text(), QString::fromUtf8("c:\\pic\u00e9"));
}

TEST(Options, OkOnAFileTooLargeToReadWritesNothingAndSaysWhy)
{
    vztest::Recorded rec;
    vztest::TestDir dir;
    // The two lines in front take 18 bytes, so the file is 18 bytes over the limit, while its
    // content is otherwise plain and valid.
    const QByteArray big = "[Vizuzor]\nHints=0\n" + QByteArray(vz::MaxIniBytes, '\n');
    dir.Write("v.ini", big);
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("v.ini"));
    dlg.show();
    QTest::mouseClick(Child<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
    // Had the unread file been taken for an empty one, OK would have replaced it with a few new
    // keys.
    EXPECT_EQ(dir.Read("v.ini"), big);
    ASSERT_EQ(rec.Boxes.size(), 1u);
    EXPECT_EQ(rec.Boxes[0].BoxKind, vz::TBoxRecord::Warning);
    EXPECT_TRUE(rec.Boxes[0].Text.contains(dir.File("v.ini")));
    EXPECT_TRUE(rec.Boxes[0].Text.endsWith("Nothing was written.")) << rec.Boxes[0].Text.toStdString();
}

TEST(Options, LongStoredDirectoriesAreShownAndEditedWhole)
{
    vztest::TestDir dir;
    // This makes 106 characters, well over the field's usual 80; cutting the text on loading would
    // damage the path at the next OK.
    const QString longDir = "/data/" + QString(100, 'd');
    dir.Write("v.ini", "[Vizuzor]\nDefaultDir=" + longDir.toLatin1() + "\n");
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("v.ini"));
    QLineEdit* start = Child<QLineEdit>(dlg, "EditStartDir");
    EXPECT_EQ(start->text(), longDir);
    start->setFocus();
    start->end(false);
    // Backspace takes the text from 106 to 105 characters. The x fills the last place and the y is
    // refused, so the saved path is the old one with its last letter replaced.
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClicks(start, "xy"); // only one fits: the field holds no more than it did
    dlg.OKBtnClick();
    EXPECT_EQ(vz::TIniFile(dir.File("v.ini")).ReadString("Vizuzor", "DefaultDir", ""), longDir.chopped(1) + "x");
    // A short text next time: the field takes 80 characters again.
    dir.Write("v.ini", "[Vizuzor]\nDefaultDir=/d\n");
    // The same dialog is loaded a second time, which shows that the larger limit belongs to the
    // loaded text and does not stick to the field.
    dlg.LoadFromIni(dir.File("v.ini"));
    EXPECT_EQ(start->maxLength(), 80);
}

TEST(Options, CancelWritesNothing)
{
    vztest::Recorded rec;
    vztest::TestDir dir;
    const QByteArray before = "[Vizuzor]\r\nHints=1\r\n";
    dir.Write("v.ini", before);
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("v.ini"));
    // A box and a field are both changed, so Cancel really has something to throw away.
    Child<QComboBox>(dlg, "ComboBoxHint")->setCurrentIndex(0);
    QTest::keyClicks(Child<QLineEdit>(dlg, "EditPixDir"), "x");
    // This must be set up before exec(), which does not return until the dialog is closed; the
    // click happens inside its event loop.
    vztest::AnswerNextModal(
        [&](QWidget* w) { QTest::mouseClick(Child<QPushButton>(*w, "CancelBtn"), Qt::LeftButton); });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(dir.Read("v.ini"), before);
    EXPECT_EQ(dlg.windowTitle(), "Setting Preferences");
    QTest::mouseClick(Child<QPushButton>(dlg, "HelpBtn"), Qt::LeftButton);
    EXPECT_EQ(rec.Topics, std::vector<int> {21});
}

TEST(Options, FailedWriteIsToldAndKeepsTheDialogOpen)
{
    vztest::TestDir dir;
    // A plain file stands where the ini's folder would have to be, so the write fails whatever
    // rights the user has.
    dir.Write("afile", "x");
    vz::TOptionsDlg dlg;
    dlg.LoadFromIni(dir.File("afile/v.ini"));
    dlg.show();
    // The recorder starts only after loading and showing, so the single box counted below comes
    // from OK.
    vztest::Recorded rec;
    dlg.OKBtnClick();
    ASSERT_EQ(rec.Boxes.size(), 1u);
    EXPECT_EQ(rec.Boxes[0].Caption, "Vizuzor");
    EXPECT_TRUE(rec.Boxes[0].Text.contains(dir.File("afile"))) << rec.Boxes[0].Text.toStdString();
    // The dialog stays open, so the user's choices are not lost with the failed write.
    EXPECT_TRUE(dlg.isVisible());
}

} // namespace

#include "About.h"

#include "Titlefit.h"

#include <QLabel>

namespace {

TEST(About, PictureVersionExitAndItsHelpTopic)
{
    // Declared before the box, so the help topic asked for by F1 is recorded.
    vztest::Recorded rec;
    vz::TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About Vizuzor");
    auto* picture = box.findChild<QLabel*>("ProgramIcon");
    // ASSERT ends the test here, as the next line would otherwise use a null pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(box.findChild<QLabel*>("Version")->text(), "Version 1.00");
    EXPECT_GE(box.width(), vz::CaptionFitWidth(box.windowTitle())); // the caption is not cut
    box.show();
    QTest::keyClick(&box, Qt::Key_F1);
    EXPECT_EQ(rec.Topics, std::vector<int> {3080});
    // Help must have left the box open, as the same box is now closed through its button and has
    // to report Accepted.
    QTest::mouseClick(box.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

} // namespace
