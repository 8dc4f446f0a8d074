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
} // namespace

TSettings ReadSettings(const TIniFile& ini)
{
    const QString sec = QString::fromLatin1(IniSection);
    TSettings s;
    const long long maxOpen = ini.ReadInteger(sec, QStringLiteral("MaxOpen"), 3);
    s.MaxOpen = static_cast<int>(std::clamp<long long>(maxOpen, 1, MaxOpenLimit));
    s.PixDir = ini.ReadString(sec, QStringLiteral("PixDir"), QString::fromLatin1(DefaultPixDir)).left(MaxTextLen);
    s.DefaultDir = ini.ReadString(sec, QStringLiteral("DefaultDir"), QString()).left(MaxTextLen);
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

QString IniFilePath()
{
    const QString env = qEnvironmentVariable("VIZUZOR_INI");
    if (!env.isEmpty())
        return QDir::toNativeSeparators(env);
    const QString beside = ProgramDir() + QString::fromLatin1(IniFileName);
    const QFileInfo file(beside);
    const QFileInfo dir(ProgramDir());
    if (file.exists() ? file.isWritable() : dir.isWritable())
        return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return JoinPath(QDir::toNativeSeparators(config), QString::fromLatin1(IniFileName));
}

const TSettings& CurrentSettings() { return current; }
void SetCurrentSettings(const TSettings& s) { current = s; }

} // namespace vz
