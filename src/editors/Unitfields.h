#pragma once
// The numeric fields of the unit editor and the unit rules that need no window:
// which record field each edit field shows, its mask, hint, exit and commit limits,
// the extra step on leaving it, the aircraft notes, the year floor and the picture
// file name.
#include "Editorrows.h"

#include <QString>
#include <vector>

namespace vz {

// What leaving a numeric field does after the common clamp and the code label.
enum class TUnitExtra {
    None,
    AirNotes, // the aircraft notes follow the class
    YearFloor, // a year below 50 becomes 50
    WeaponLabel, // the weapon label of the row follows the weapon number
    Picture, // the picture is shown again for the number typed
};

// One edit field of the unit editor.
using TUnitFieldDef = TEditorRow<TUnitRec, TUnitExtra>;

// Every numeric field of the unit editor, in the order of the record's description.
const std::vector<TUnitFieldDef>& UnitFieldDefs();
const TUnitFieldDef* FindUnitField(const QString& name);

// Picture numbers hold 16 bits; a larger typed number becomes 65535.
constexpr unsigned MaxPicture = 65535;
QString PictureDigits(unsigned n); // "%5.5d": 12 -> "00012"
QString PictureFileName(unsigned n); // "pm00012.bmp"

constexpr int YearFloorValue = 50;
// A year text below 50 becomes "50"; other texts stay as they are.
QString ApplyYearFloor(const QString& text);

// The aircraft notes shown beside weapons 3 and 4 for classes 44, 47 and 50.
bool IsAircraftClass(unsigned classId);
QString AirNote1(unsigned classId);
QString AirNote2(unsigned classId);

} // namespace vz
