#pragma once
// Rows and results of the pick-list dialogs, without any window.
//
// A pick list answers with 1000 + the chosen value; anything below 1000 means that
// nothing was chosen. The row builders here give the exact row texts, the result
// functions turn a row into that answer. A row index of -1 (no row) always gives
// PickNoChoice.
#include "Mobrecords.h"

#include <QString>
#include <QStringList>

namespace vz {

constexpr int PickResultBase = 1000;
constexpr int PickNoChoice = 0; // the cancel result

// Code rows: code, two blanks, its name. Two-digit codes get a leading zero.
QString CodeRow(int code, int digits, const QString& name);
QStringList UnitClassRows(); // "00  ..." to "59  ..."
QStringList NationRows(); // "00  ..." to "50  ..."
QStringList MoveClassRows(); // "0  ..." to "4  ..." (not padded)
QStringList WeaponClassRows(); // "01  ..." to "18  ..."

// Record rows: the number with three digits, two blanks, the record's name.
QString RecordRow(int number, const TMobName& name);
QStringList WeaponRows(const TMobData& doc); // "000 - NO WEAPON", then weapons 1..249
QStringList UnitRows(const TMobData& doc); // "000 - NO UNIT", then units 1..249
QStringList FormationRows(const TMobData& doc); // "000 - NO FORMATION", then FormType 1 or 4 only

// Fixed rows.
QStringList FormationTypeRows(); // " 1 - Platoon", " 2 - Company", " 4 - Naval", " 5 - Bn HQ"
QStringList FormationPageRows(); // " 0 - Default" ... " 4 - Misc.", "10 - Bn HQ"

// Results. rowCount bounds the index; a row outside 0..rowCount-1 is no choice.
int CodeListResult(int row, int rowCount); // 1000 + row
int FormationTypeResult(int row); // 1001, 1002, 1004, 1005
int FormationPageResult(int row); // 1000..1004, 1010
// 1000 + the number in the row's first three characters; a row that does not
// start with three digits is no choice.
int FormationRowResult(const QString& rowText);

} // namespace vz
