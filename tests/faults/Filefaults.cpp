// Every writer and reader of the data and settings files against a file system that
// fails: the target folder missing, the path a folder, a parent that is a file, a full
// disk. A write that fails must say so with the path and the system's reason, leave
// the old file whole and leave no stray file behind; a read that fails must say so and
// leave the document as it was.
#include "Tinydisk.h"

#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Testdir.h"

#if __has_include("Inifile.h")
#include "Inifile.h"
#include "Settings.h"
#define VZ_FAULTS_INI 1
#endif

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using vztest::TestDir;
using vztest::TinyDisk;

// Counts the progress displays a load or save leaves shown.
class TUiRecorder {
public:
    vz::TProgress Progress()
    {
        return {[this](const QString&) { ++Open; }, {}, [this] { --Open; }};
    }
    int Open = 0; // progress displays still shown
};

// Where a file cannot be written or read. A full disk is swept on its own below.
enum class TPlace { MissingFolder, PathIsFolder, ParentIsFile };

const char* PlaceName(TPlace p)
{
    switch (p) {
    case TPlace::MissingFolder: return "MissingFolder";
    case TPlace::PathIsFolder: return "PathIsFolder";
    case TPlace::ParentIsFile: return "ParentIsFile";
    }
    return "?";
}

void PrintTo(TPlace p, std::ostream* os) { *os << PlaceName(p); }

// Every file below root with its bytes (folders as "<dir>").
QMap<QString, QByteArray> Snapshot(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        out[p] = QFileInfo(p).isDir() ? QByteArray("<dir>")
                                      : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return out;
}

std::unique_ptr<vz::TMobData> SomeMob()
{
    auto doc = std::make_unique<vz::TMobData>();
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        doc->Units[i].Name = "Unit " + std::to_string(i);
        doc->Units[i].Cost = uint8_t(i);
        doc->Units[i].Wpn[1] = uint8_t(i);
    }
    for (int i = 1; i <= vz::MaxWeapons; ++i)
        doc->Weapons[i].Name = "Gun " + std::to_string(i);
    for (int i = 1; i <= vz::MaxFormations; ++i) {
        doc->Formations[i].Name = "Coy " + std::to_string(i);
        doc->Formations[i].Slots[1] = uint16_t(i);
    }
    return doc;
}

// A place where writing the file `name` must fail, with an old file of that name
// where the place can hold one. Dir() is the directory the program is given.
class TBadPlace {
public:
    TBadPlace(TPlace place, const QString& name, const QByteArray& oldBytes) : name_(name)
    {
        switch (place) {
        case TPlace::MissingFolder: dir_ = tmp_.File("gone"); break;
        case TPlace::PathIsFolder:
            dir_ = tmp_.Path();
            QDir().mkpath(tmp_.File(name));
            tmp_.Write(name + "/keep.txt", oldBytes);
            break;
        case TPlace::ParentIsFile:
            tmp_.Write("plain", oldBytes);
            dir_ = tmp_.File("plain");
            break;
        }
        before_ = Snapshot(tmp_.Path());
    }

    const QString& Dir() const { return dir_; }
    QString Target() const { return vz::JoinPath(dir_, name_); }
    // Nothing under the test directory changed: the old file is whole, nothing new.
    bool Untouched() const { return Snapshot(tmp_.Path()) == before_; }

private:
    TestDir tmp_;
    QString name_;
    QString dir_;
    QMap<QString, QByteArray> before_;
};

// A reason is the system's: not empty and not Qt's "Unknown error".
void ExpectReason(const QString& reason)
{
    EXPECT_FALSE(reason.trimmed().isEmpty());
    EXPECT_NE(reason, "Unknown error");
}

class WriterFaults : public ::testing::TestWithParam<TPlace> {};

TEST_P(WriterFaults, MobFileWriteFailsWithPathAndReasonAndKeepsOldFile)
{
    const QByteArray old(vz::MobFileSize, '\x07');
    TBadPlace place(GetParam(), "mob05", old);
    TUiRecorder ui;
    const vz::TFileResult r = vz::WriteMobFile(*SomeMob(), 5, place.Dir(), ui.Progress());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Path, place.Target());
    ExpectReason(r.Error);
    EXPECT_TRUE(place.Untouched());
    EXPECT_EQ(ui.Open, 0) << "progress left on screen";
}

TEST_P(WriterFaults, CsvExportWarnsWithPathAndStops)
{
    TBadPlace place(GetParam(), "mob05w.csv", "old weapons,\r\n");
    const vz::TFileResult r = vz::WriteMobCsv(*SomeMob(), 5, place.Dir());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Path, place.Target());
    ExpectReason(r.Error);
    EXPECT_EQ(r.Caption + "|" + r.Message, "Warning|Unable to open csv output file " + place.Target());
    EXPECT_TRUE(place.Untouched()) << "the units and formations files must not follow a failed weapons file";
}

#ifdef VZ_FAULTS_INI
TEST_P(WriterFaults, IniWriteFailsWithPathAndReasonAndKeepsOldFile)
{
    const QByteArray old = "; mine\r\n[Vizuzor]\r\nMaxOpen=4\r\n";
    TBadPlace place(GetParam(), "vizuzor.ini", old);
    const QString path = place.Target();
    vz::TIniFile ini(path);
    if (GetParam() == TPlace::MissingFolder) {
        // The settings folder is made when it is missing (a first start).
        ini.WriteString("Vizuzor", "Hints", "0");
        EXPECT_EQ(vz::TIniFile(path).ReadString("Vizuzor", "Hints", "?"), "0");
        return;
    }
    if (const vz::TFileResult r = ini.WriteString("Vizuzor", "PixDir", QString(3000, 'p')); r.Ok) {
        ADD_FAILURE() << "a failed write was taken as done";
    } else {
        const QString text = r.Message;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
        EXPECT_FALSE(text.endsWith(": ")) << text.toStdString();
        EXPECT_FALSE(text.endsWith("Unknown error")) << text.toStdString();
    }
    EXPECT_TRUE(place.Untouched());
}
#endif

INSTANTIATE_TEST_SUITE_P(Places, WriterFaults,
                         ::testing::Values(TPlace::MissingFolder, TPlace::PathIsFolder, TPlace::ParentIsFile),
                         [](const auto& info) { return std::string(PlaceName(info.param)); });

class ReaderFaults : public ::testing::TestWithParam<TPlace> {};

TEST_P(ReaderFaults, MobReadFailsWithMessageAndLeavesDocument)
{
    TBadPlace place(GetParam(), "mob12", QByteArray(100, 'x'));
    TUiRecorder ui;
    auto doc = SomeMob();
    const auto before = std::make_unique<vz::TMobData>(*doc);
    const vz::TFileResult r = vz::ReadMobFile(*doc, 12, place.Dir(), ui.Progress());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Caption + "|" + r.Message, "File Load Error|Unable to find mob12");
    EXPECT_TRUE(*doc == *before);
    EXPECT_EQ(ui.Open, 0);
    EXPECT_TRUE(place.Untouched());
}

#ifdef VZ_FAULTS_INI
TEST_P(ReaderFaults, UnreadableIniGivesDefaults)
{
    TBadPlace place(GetParam(), "vizuzor.ini", "[Vizuzor]\r\nMaxOpen=7\r\n");
    const vz::TIniFile ini(place.Target());
    const vz::TSettings s = vz::ReadSettings(ini);
    const vz::TSettings defaults;
    EXPECT_EQ(s.MaxOpen, defaults.MaxOpen);
    EXPECT_EQ(s.PixDir, defaults.PixDir);
    EXPECT_EQ(s.HintsOn, defaults.HintsOn);
    EXPECT_EQ(s.EditMode, defaults.EditMode);
    EXPECT_TRUE(place.Untouched());
}
#endif

INSTANTIATE_TEST_SUITE_P(Places, ReaderFaults,
                         ::testing::Values(TPlace::MissingFolder, TPlace::PathIsFolder, TPlace::ParentIsFile),
                         [](const auto& info) { return std::string(PlaceName(info.param)); });

// The export stops at the file that cannot be written: the ones before it are written
// whole, the ones after it are not started.
TEST(CsvStops, AtTheFileThatCannotBeWritten)
{
    const char* names[3] = {"mob05w.csv", "mob05u.csv", "mob05f.csv"};
    auto doc = SomeMob();
    for (int bad = 0; bad < 3; ++bad) {
        SCOPED_TRACE(names[bad]);
        TestDir tmp;
        QDir().mkpath(tmp.File(names[bad]));
        const vz::TFileResult r = vz::WriteMobCsv(*doc, 5, tmp.Path());
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Caption + "|" + r.Message, "Warning|Unable to open csv output file " + tmp.File(names[bad]));
        const QString mobPath = vz::JoinPath(tmp.Path(), "mob05");
        const QByteArray whole[3] = {vz::WeaponsCsv(*doc, 5, mobPath), vz::UnitsCsv(*doc, 5, mobPath),
                                     vz::FormationsCsv(*doc, 5, mobPath)};
        for (int i = 0; i < bad; ++i)
            EXPECT_EQ(tmp.Read(names[i]), whole[i]) << names[i];
        for (int i = bad + 1; i < 3; ++i)
            EXPECT_FALSE(QFile::exists(tmp.File(names[i]))) << names[i];
    }
}

// The file seen by the listing goes away, or becomes a folder, before it is opened.
TEST(ReaderRace, MobFileGoneOrFolderAfterListing)
{
    for (bool asFolder : {false, true}) {
        TestDir tmp;
        tmp.Write("MOB03", vz::EncodeMob(*SomeMob()));
        ASSERT_TRUE(vz::MobFileExists(tmp.Path(), 3));
        QFile::remove(tmp.File("MOB03"));
        if (asFolder)
            QDir().mkpath(tmp.File("MOB03"));
        TUiRecorder ui;
        vz::TMobData doc;
        const vz::TFileResult r = vz::ReadMobFile(doc, 3, tmp.Path(), ui.Progress());
        EXPECT_FALSE(r.Ok) << asFolder;
        EXPECT_EQ(r.Caption + "|" + r.Message, "File Load Error|Unable to find mob03");
        EXPECT_EQ(ui.Open, 0);
    }
}

// A disk that fills up part-way through a write, at every point: the file is then
// either written whole and reported saved, or reported failed with the old file whole.
// (A write that fits in the file's buffer fails only when the buffer is flushed at the
// end; that failure must not be taken for success.)
struct TSweepFile {
    QString Name;
    QByteArray Old;
    QByteArray New;
};

void SweepFullDisk(const char* what, const std::vector<TSweepFile>& files,
                   const std::function<vz::TFileResult(const QString& dir)>& write)
{
    for (int leaveKb = 0; leaveKb <= 100; leaveKb += 4) {
        TestDir tmp;
        TinyDisk disk(tmp.File("disk"), 128);
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Why().toStdString();
        for (const TSweepFile& f : files) {
            QFile out(QDir(disk.Path()).filePath(f.Name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(f.Old) == f.Old.size());
        }
        disk.Fill("filler", leaveKb);
        const vz::TFileResult r = write(disk.Path());
        SCOPED_TRACE(std::string(what) + ", " + std::to_string(leaveKb) + " KB left");
        bool failedYet = false;
        for (const TSweepFile& f : files) {
            QFile in(QDir(disk.Path()).filePath(f.Name));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray now = in.readAll();
            const bool isFailed = !r.Ok && r.Path == QDir(disk.Path()).filePath(f.Name);
            failedYet = failedYet || isFailed;
            if (!failedYet)
                EXPECT_EQ(now == f.New, true) << f.Name.toStdString() << " reported written but holds " << now.size()
                                              << " of " << f.New.size() << " bytes";
            else
                EXPECT_EQ(now == f.Old, true)
                    << f.Name.toStdString() << " not kept whole after a failed write (" << now.size() << " bytes)";
        }
        if (!r.Ok)
            ExpectReason(r.Error);
        const QStringList left = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.size(), int(files.size()) + 1) << left.join(' ').toStdString();
    }
}

TEST(FullDiskSweep, MobFile)
{
    auto doc = SomeMob();
    SweepFullDisk("mob05", {{"mob05", QByteArray(vz::MobFileSize, '\x07'), vz::EncodeMob(*doc)}},
                  [&](const QString& dir) { return vz::WriteMobFile(*doc, 5, dir); });
}

TEST(FullDiskSweep, CsvExport)
{
    auto doc = SomeMob();
    const QString mobPath = "X"; // replaced below: the "File," line names the real directory
    (void)mobPath;
    // The contents depend on the directory, so they are made per run.
    for (int leaveKb = 0; leaveKb <= 100; leaveKb += 4) {
        TestDir tmp;
        TinyDisk disk(tmp.File("disk"), 128);
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Why().toStdString();
        const QString dir = disk.Path();
        const QString mp = vz::JoinPath(dir, "mob05");
        const QByteArray news[3] = {vz::WeaponsCsv(*doc, 5, mp), vz::UnitsCsv(*doc, 5, mp),
                                    vz::FormationsCsv(*doc, 5, mp)};
        const char* names[3] = {"mob05w.csv", "mob05u.csv", "mob05f.csv"};
        for (const char* n : names) {
            QFile out(QDir(dir).filePath(n));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("old,\r\n") == 6);
        }
        disk.Fill("filler", leaveKb);
        const vz::TFileResult r = vz::WriteMobCsv(*doc, 5, dir);
        SCOPED_TRACE(std::to_string(leaveKb) + " KB left");
        bool failedYet = false;
        for (int i = 0; i < 3; ++i) {
            QFile in(QDir(dir).filePath(names[i]));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray now = in.readAll();
            failedYet = failedYet || (!r.Ok && r.Path == QDir(dir).filePath(names[i]));
            if (!failedYet)
                EXPECT_TRUE(now == news[i])
                    << names[i] << " reported written but holds " << now.size() << " of " << news[i].size() << " bytes";
            else
                EXPECT_TRUE(now == "old,\r\n")
                    << names[i] << " not kept whole after a failed write (" << now.size() << " bytes)";
        }
        EXPECT_EQ(r.Message.isEmpty(), r.Ok);
        if (!r.Ok)
            ExpectReason(r.Error);
    }
}

#ifdef VZ_FAULTS_INI
TEST(FullDiskSweep, IniFile)
{
    const QByteArray old = "; mine\r\n[Vizuzor]\r\nMaxOpen=4\r\n";
    const QString value(3000, 'p');
    for (int leaveKb = 0; leaveKb <= 8; leaveKb += 4) {
        TestDir tmp;
        TinyDisk disk(tmp.File("disk"), 64);
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Why().toStdString();
        const QString path = QDir(disk.Path()).filePath("vizuzor.ini");
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(old) == old.size());
        }
        disk.Fill("filler", leaveKb);
        SCOPED_TRACE(std::to_string(leaveKb) + " KB left");
        bool thrown = false; // the write failed
        {
            vz::TIniFile ini(path);
            thrown = !ini.WriteString("Vizuzor", "PixDir", value).Ok;
        }
        const vz::TIniFile back(path);
        if (thrown)
            EXPECT_EQ(back.Bytes(), old) << "old settings not kept whole";
        else
            EXPECT_EQ(back.ReadString("Vizuzor", "PixDir", "?"), value) << "reported written but not on disk";
        EXPECT_EQ(back.ReadString("Vizuzor", "MaxOpen", "?"), "4");
    }
}
#endif

// A failed save is no damage: the next save to a sound place works, and a full disk
// made room again takes the save.
TEST(WriterRecovery, SaveWorksAgainOnceThereIsRoom)
{
    TestDir tmp;
    TinyDisk disk(tmp.File("disk"), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Why().toStdString();
    disk.Fill("filler");
    auto doc = SomeMob();
    EXPECT_FALSE(vz::WriteMobFile(*doc, 9, disk.Path()).Ok);
    QFile::remove(QDir(disk.Path()).filePath("filler"));
    ASSERT_TRUE(vz::WriteMobFile(*doc, 9, disk.Path()).Ok);
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 9, disk.Path()).Ok);
    EXPECT_TRUE(back == *doc);
}

} // namespace
