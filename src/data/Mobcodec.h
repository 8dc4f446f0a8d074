#pragma once
// The mob file: 44,500 bytes, column-wise, read and written by walking the field tables.
#include "Fileresult.h"
#include "Mobrecords.h"

#include <QByteArray>
#include <QString>

namespace vz {

struct TFileIdentity;

// Reads mob number from dir into doc. When the file cannot be opened or read, the
// result is "Unable to find mobNN" / "File Load Error" (doc is then untouched and
// no progress is shown). Reports "Loading mobNN - Nation" progress. A short file is
// zero-filled past its end; a long one is read to 44,500 bytes. When read is
// given, it receives the identity of the bytes actually read. A file of another
// size than 44,500 bytes is read so too, with MobSizeWarning as the result's warning.
TFileResult ReadMobFile(TMobData& doc, int number, const QString& dir, const TProgress& progress = {},
                        TFileIdentity* read = nullptr);

// Writes doc as mob number into dir through a safe save (the old file stays whole
// until the new one is complete). Reports "Saving mobNN - Nation" progress. A
// failure is "Unable to save <path>\n<reason>" / "File Save Error"; a success may
// carry the save's warning. With expected, the file is replaced only while it is
// still that one (else ChangedOnDisk, nothing written). When written is given, a
// success puts the identity of the bytes written there.
TFileResult WriteMobFile(const TMobData& doc, int number, const QString& dir, const TProgress& progress = {},
                         const TFileIdentity* expected = nullptr, TFileIdentity* written = nullptr);

// "mob05 is 100 bytes long, not 44,500: it may be damaged. ..." for a mob file of
// size bytes; empty for a whole one.
QString MobSizeWarning(const QString& fileName, qint64 size);

// The in-memory halves of the codec, without files or progress.
// DecodeMob reads at most MobFileSize bytes of image (missing bytes count as 0).
void DecodeMob(const QByteArray& image, TMobData& doc);
QByteArray EncodeMob(const TMobData& doc); // exactly MobFileSize bytes

} // namespace vz
