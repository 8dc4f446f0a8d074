#pragma once
// Fixtures shared by the window tests: recorded boxes and help topics, mob files
// written from documents built in code, and a settings file for the main window.
#include "Boxrecorder.h"
#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Progres.h"
#include "Testdir.h"

#include <QDir>
#include <vector>

namespace vztest {

// Boxes recorded (Boxrecorder.h) and the help topics asked for.
struct Recorded : TBoxRecorder {
    std::vector<int> Topics;
    Recorded()
    {
        vz::SetHelpHook([this](int t) { Topics.push_back(t); });
    }
    ~Recorded() { vz::SetHelpHook(nullptr); }
};

// A document whose first unit, weapon and formation carry the given name.
inline vz::TMobData NamedMob(const char* name)
{
    vz::TMobData doc;
    doc.Units[1].Name = name;
    doc.Weapons[1].Name = name;
    doc.Formations[1].Name = name;
    return doc;
}

inline void WriteMob(const TestDir& dir, int number, const vz::TMobData& doc = NamedMob("Tiger"))
{
    dir.Write(vz::MobFileName(number), vz::EncodeMob(doc));
}

// Points VIZUZOR_INI at an ini file in its own directory for the object's life and
// puts the process's current directory back afterwards.
class IniEnv {
public:
    explicit IniEnv(const QByteArray& contents)
    {
        oldCwd_ = QDir::currentPath();
        dir_.Write("vizuzor.ini", contents);
        qputenv("VIZUZOR_INI", dir_.File("vizuzor.ini").toLocal8Bit());
    }
    ~IniEnv()
    {
        qunsetenv("VIZUZOR_INI");
        QDir::setCurrent(oldCwd_);
    }
    QString Path() const { return dir_.File("vizuzor.ini"); }
    QByteArray Read() const { return dir_.Read("vizuzor.ini"); }
    const TestDir& Dir() const { return dir_; }

private:
    QString oldCwd_;
    TestDir dir_;
};

inline QByteArray IniFor(const QString& defaultDir, const QByteArray& extra = {})
{
    return "[Vizuzor]\nDefaultDir=" + defaultDir.toLocal8Bit() + "\n" + extra;
}

} // namespace vztest
