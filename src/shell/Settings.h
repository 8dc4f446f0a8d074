#pragma once
// The settings in force for the run, read once from "vizuzor.ini" (section
// "Vizuzor"), and where that file lives.
#include <QString>

namespace vz {

class TIniFile;

inline const char* const IniSection = "Vizuzor";
inline const char* const IniFileName = "vizuzor.ini";
inline const char* const DefaultPixDir = "c:\\steel2\\pic";
constexpr int MaxOpenLimit = 10;

struct TSettings {
    int MaxOpen = 3; // 1..10 open mob windows
    QString PixDir = QString::fromLatin1(DefaultPixDir);
    QString DefaultDir; // empty: the process's current directory
    bool HintsOn = true; // stored "Hints" is 1
    bool EditMode = true; // stored "ReadOnly" is not 1
};

// The settings of an ini file, normalised: a missing key or a value that is not a
// number gives the default; MaxOpen clamped to 1..10 (on the whole number, so a
// huge value gives 10); texts cut to 255 characters. DefaultDir is taken as stored
// (whether it can be entered is checked by the caller).
TSettings ReadSettings(const TIniFile& ini);

// The directory of the program file, with a trailing separator, as it is (never
// upper-cased where letter case matters).
QString ProgramDir();

// The settings file: $VIZUZOR_INI when set; else a "vizuzor.ini" that already
// exists beside the program (a portable copy); else "Vizuzor/vizuzor.ini" in the
// user's configuration directory ($XDG_CONFIG_HOME, by default ~/.config).
QString IniFilePath();
// The same choice from its three inputs (envValue empty when not set).
QString ChooseIniPath(const QString& envValue, const QString& programDir, const QString& configDir);

// A folder named on the command line, which replaces DefaultDir as the working
// directory at start (and its warning); empty when none was named.
const QString& GivenStartDir();
void SetGivenStartDir(const QString& dir);

// The settings in force (program-wide, set once by the main window at start).
const TSettings& CurrentSettings();
void SetCurrentSettings(const TSettings& s);

} // namespace vz
