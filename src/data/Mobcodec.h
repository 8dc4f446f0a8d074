#pragma once
// The mob file: 44,500 bytes, column-wise, read and written by walking the field tables.
#include "Mobrecords.h"

#include <QByteArray>
#include <QString>

namespace vz {

// Reads mob number from dir into doc. Returns 0 on success; 1 when the file cannot
// be opened, after the message "Unable to find mobNN" / "File Load Error" (doc is
// then untouched and no progress is shown). Shows "Loading mobNN - Nation" progress.
// A short file is zero-filled past its end; a long one is read to 44,500 bytes.
int ReadMobFile(TMobData& doc, int number, const QString& dir);

struct TFileResult {
    bool Ok = true;
    QString Path; // the file written or attempted
    QString Error; // the system's reason when !Ok
    // When Ok: what the save could not keep or promise (the old file's owner, its
    // other hard links, the folder's sync); empty when it kept everything.
    QString Warning;
};

// Writes doc as mob number into dir through a safe save (the old file stays whole
// until the new one is complete). Shows "Saving mobNN - Nation" progress. Reports
// nothing itself on failure: the result carries the path and the reason.
TFileResult WriteMobFile(const TMobData& doc, int number, const QString& dir);

// The in-memory halves of the codec, without files or progress.
// DecodeMob reads at most MobFileSize bytes of image (missing bytes count as 0).
void DecodeMob(const QByteArray& image, TMobData& doc);
QByteArray EncodeMob(const TMobData& doc); // exactly MobFileSize bytes

} // namespace vz
