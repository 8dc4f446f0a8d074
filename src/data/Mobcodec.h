#pragma once
// The mob file: 44,500 bytes, column-wise, read and written by walking the field tables.
#include "Mobrecords.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace vz {

struct TFileIdentity;

// How a load or a save ended: success, success with a warning, or failure. A
// failure carries the path, the system's reason (for a write) and the box the
// windows show for it: its caption and text. The data layer shows nothing itself.
struct TFileResult {
    bool Ok = true;
    QString Path; // the file read, written or attempted
    QString Error; // the system's reason when !Ok
    // When Ok: what the save could not keep or promise (the old file's owner, its
    // other hard links, the folder's sync), or what is wrong with a file read (its
    // size); empty when there is nothing to say.
    QString Warning;
    QString Caption; // the failure's box: its caption, when there is something to tell
    QString Message; // and its text
    // The save failed because another program changed or removed the file right
    // before it would have been replaced: nothing was written, and the caller asks
    // as for any change on disk.
    bool ChangedOnDisk = false;
};

// The progress of a load or a save, for whoever shows it; any part may be empty.
struct TProgress {
    std::function<void(const QString& caption)> Start; // shown at 0
    std::function<void(int percent)> Set;
    std::function<void()> End;
};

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
// still that one (else ChangedOnDisk, nothing written).
TFileResult WriteMobFile(const TMobData& doc, int number, const QString& dir, const TProgress& progress = {},
                         const TFileIdentity* expected = nullptr);

// "mob05 is 100 bytes long, not 44,500: it may be damaged. ..." for a mob file of
// size bytes; empty for a whole one.
QString MobSizeWarning(const QString& fileName, qint64 size);

// The in-memory halves of the codec, without files or progress.
// DecodeMob reads at most MobFileSize bytes of image (missing bytes count as 0).
void DecodeMob(const QByteArray& image, TMobData& doc);
QByteArray EncodeMob(const TMobData& doc); // exactly MobFileSize bytes

} // namespace vz
