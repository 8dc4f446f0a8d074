#pragma once
// The questions about a mob's own file on disk: before the program writes over it,
// and when its window comes to the front after another program changed or removed it.
#include "Mobcodec.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vz {

class TMobDocument;
struct TFileIdentity;

// "MOB03 - Syria": how the questions name the document's mob.
QString DocumentName(const TMobDocument& doc);

// Before doc writes its own file: when the file changed or went away since doc last
// read or wrote it, asks whether to write anyway. True when writing may go ahead;
// seen, when given, receives the file as found, the one the write may replace.
bool MayWriteOwnFile(TMobDocument& doc, QWidget* owner, TFileIdentity* seen = nullptr);

// Writes doc's own file through write, which is given the file it may replace: asks
// first as MayWriteOwnFile does, and asks again each time another program changed
// the file right before write would have replaced it. write's result, or nothing
// when the answer was No.
std::optional<TFileResult> WriteOwnFile(TMobDocument& doc, QWidget* owner,
                                        const std::function<TFileResult(const TFileIdentity& expected)>& write);

// Writes doc to its own file after MayWriteOwnFile; a failed write is reported with
// path and reason and leaves doc changed. True when the file was written.
bool SaveDocument(TMobDocument& doc, QWidget* owner);

// At activation: tells of a change on disk not told before. A clean document offers
// the new version (Yes reads it); a changed one is told that saving will ask.
void TellDiskChange(TMobDocument& doc, QWidget* owner);

} // namespace vz
