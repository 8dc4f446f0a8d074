#pragma once
// Shared by the window fault tests: recorded boxes, the program's progress window as the
// codec's display, a settings file naming the mob directory, and opening a mob by its
// line in the main window.
#include "Boxrecorder.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Mobcodec.h"
#include "Msgbox.h"
#include "Progres.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <ostream>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vztest {

// Boxes recorded instead of shown, the program's progress window as the codec's display,
// and the settings file pointed at a directory of mobs.
class TWindowsFixture {
public:
    explicit TWindowsFixture(const QString& mobDir)
    {
        ini_.Write("vizuzor.ini", "[Vizuzor]\r\nMaxOpen=3\r\nDefaultDir=" + mobDir.toLocal8Bit() + "\r\n");
        qputenv("VIZUZOR_INI", QFile::encodeName(ini_.File("vizuzor.ini")));
        cwd_ = QDir::currentPath();
    }
    ~TWindowsFixture()
    {
        qunsetenv("VIZUZOR_INI");
        QDir::setCurrent(cwd_);
    }
    TBoxRecorder Recorder;

private:
    TestDir ini_;
    QString cwd_;
};

inline vz::TMobData Mob(const char* name)
{
    vz::TMobData doc;
    doc.Units[1].Name = name;
    doc.Weapons[1].Name = name;
    doc.Formations[1].Name = name;
    return doc;
}

inline vz::TMultPageDlg* OpenRow(vz::TMainForm& f, int row)
{
    f.findChild<QListWidget*>("ListBox1")->setCurrentRow(row);
    f.SelectItem(true);
    for (int s = 1; s <= vz::TMobSlots::Count; ++s)
        if (auto* w = qobject_cast<vz::TMultPageDlg*>(f.MobSlots()[s].Window.data()); w && w->MobNumber() == row)
            return w;
    return nullptr;
}

} // namespace vztest
