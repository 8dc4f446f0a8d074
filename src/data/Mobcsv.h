#pragma once
// The three CSV exports of a mob: mobNNw.csv, mobNNu.csv, mobNNf.csv.
#include "Fileresult.h"
#include "Mobrecords.h"

#include <QByteArray>

namespace vz {

// Writes weapons, units and formations of doc into dir, in that order. A file that
// cannot be written ends the export there (files already written stay); the
// result is then the warning "Unable to open csv output file <path>".
TFileResult WriteMobCsv(const TMobData& doc, int number, const QString& dir);

// The file contents, CR LF line ends, as the export writes them. filePath is the
// mob file's path shown on the "File," line (dir joined with mobNN).
QByteArray WeaponsCsv(const TMobData& doc, int number, const QString& mobPath);
QByteArray UnitsCsv(const TMobData& doc, int number, const QString& mobPath);
QByteArray FormationsCsv(const TMobData& doc, int number, const QString& mobPath);

} // namespace vz
