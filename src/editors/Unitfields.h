#pragma once
// The numeric fields of the unit editor and the unit rules that need no window:
// which record field each edit field shows, its mask, hint, exit and commit limits,
// the extra step on leaving it, the aircraft notes, the year floor and the picture
// file name.
#include "Fieldrules.h"
#include "Mobfields.h"

#include <QString>
#include <vector>

namespace vz {

// What leaving a numeric field does after the common clamp.
enum class TUnitExtra {
    None,
    ClassLabel, // class label and aircraft notes follow the class
    NationLabel, // nation label follows the digits; text left as typed
    MoveClassLabel, // move-class label follows the digits; text left as typed
    YearFloor, // a year below 50 becomes 50
    WeaponLabel, // the weapon label of the row follows the weapon number
    Picture, // the picture is shown again for the number typed
};

constexpr int NoExitMax = -1;

constexpr unsigned StorageLimit = 0; // a commit limit of the field's storage range

// One edit field: the record field and element it shows (from the unit field
// table), and what is the editor's own.
struct TUnitFieldDef {
    const char* Name; // objectName of the edit field
    const char* Field; // the record field's name in the unit field table ("Wpn")
    int Element; // its element, 1-based: the weapon slot of a WeaponLabel field
    TMaskKind Kind;
    const char* Hint; // pop-up hint, "" for none
    const char* Caption; // accessible name (the label's text, with the row where needed)
    int ExitMax; // maximum of the exit rule, NoExitMax for none
    TUnitExtra Extra;
    unsigned Limit = StorageLimit; // limit when Commit, Cut or Copy read the field
    bool DirtyOnExit = true;
    const TUnitField* Def = nullptr; // the table entry of Field

    unsigned CommitMax() const { return Limit != StorageLimit ? Limit : Def->Max; }
    unsigned Get(const TUnitRec& r) const { return Def->Get(r, Element); }
    void Set(TUnitRec& r, unsigned v) const { Def->Set(r, Element, v); }
};

// Every numeric field of the unit editor, in the order of the record's description.
const std::vector<TUnitFieldDef>& UnitFieldDefs();
const TUnitFieldDef* FindUnitField(const QString& name);

// The text a field shows for a record: decimal, the picture number with five digits.
QString UnitFieldText(const TUnitFieldDef& def, const TUnitRec& rec);
// Stores a field's text into a record: the value of its digits, limited to CommitMax.
void StoreUnitField(const TUnitFieldDef& def, const QString& text, TUnitRec& rec);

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
