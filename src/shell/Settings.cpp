/*
 * Reads the settings out of an ini file, decides which file that is, and holds the values in
 * force. IniFilePath gathers the inputs and ChooseIniPath picks among them, so the choice can also
 * be run with other inputs. ReadSettings only returns its result; SetCurrentSettings must be
 * called for CurrentSettings to give it, and until then the defaults of TSettings hold.
 */
#include "Settings.h"

#include "Inifile.h"
#include "Mobpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace vz {

namespace {
constexpr int MaxTextLen = 255;
TSettings current;
QString givenStartDir;
} // namespace

TSettings ReadSettings(const TIniFile& ini)
{
    const QString sec = QString::fromLatin1(IniSection);
    TSettings s;
    const long long maxOpen = ini.ReadInteger(sec, QStringLiteral("MaxOpen"), 3);
    // Clamped before the cast: 4294967299 would become 3 as a 32-bit int, but gives 10 here.
    s.MaxOpen = static_cast<int>(std::clamp<long long>(maxOpen, 1, MaxOpenLimit));
    s.PixDir = ini.ReadString(sec, QStringLiteral("PixDir"), QString::fromLatin1(DefaultPixDir)).left(MaxTextLen);
    s.DefaultDir = ini.ReadString(sec, QStringLiteral("DefaultDir"), QString()).left(MaxTextLen);
    // The two tests treat odd numbers differently: a stored 2 turns hints off but leaves edit mode
    // on.
    s.HintsOn = ini.ReadInteger(sec, QStringLiteral("Hints"), 1) == 1;
    s.EditMode = ini.ReadInteger(sec, QStringLiteral("ReadOnly"), 0) != 1;
    return s;
}

QString ProgramDir()
{
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

QString ChooseIniPath(const QString& envValue, const QString& programDir, const QString& configDir)
{
    // Taken even if no such file exists; existence is asked only for the copy beside the program.
    if (!envValue.isEmpty())
        return QDir::toNativeSeparators(envValue);
    // Never a new file beside the program: an installed program's folder is the
    // system's, and only a copy that was put there on purpose is used.
    const QString beside = JoinPath(programDir, QString::fromLatin1(IniFileName));
    if (QFileInfo::exists(beside))
        return beside;
    return JoinPath(JoinPath(QDir::toNativeSeparators(configDir), QStringLiteral("Vizuzor")),
                    QString::fromLatin1(IniFileName));
}

QString IniFilePath()
{
    return ChooseIniPath(qEnvironmentVariable("VIZUZOR_INI"), ProgramDir(),
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

const QString& GivenStartDir() { return givenStartDir; }
void SetGivenStartDir(const QString& dir) { givenStartDir = dir; }

const TSettings& CurrentSettings() { return current; }
void SetCurrentSettings(const TSettings& s) { current = s; }

} // namespace vz
