#pragma once
// What every reader and writer returns, and the progress they report.
#include <QString>
#include <functional>

namespace vz {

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

} // namespace vz
