#pragma once
// The --kind KINDS list of the verbs over several record kinds: record kinds
// separated by commas ("units,formations"), the singular too.
#include "Toolargs.h"

#include <QTextStream>
#include <optional>
#include <vector>

namespace vz::mobtool {

// The kinds in record-kind order, each once; every kind when kinds is unset. On a
// word that names no record kind prints it on err and returns nothing.
std::optional<std::vector<TRecordKind>> KindListArg(const std::optional<QString>& kinds, QTextStream& err);

// "Units", "Weapons", "Formations": a kind's heading and JSON key.
const char* KindTitle(TRecordKind kind);

// "001 - Name": a record's line as the mob window's lists show it.
QString RecordLine(int number, const TMobName& name);

// The name of record number of kind in doc.
const TMobName& RecordName(const TMobData& doc, TRecordKind kind, int number);

} // namespace vz::mobtool
