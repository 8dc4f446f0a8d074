#pragma once
// Test seam of SaveFileBytes, for tests only: watch each step of a save and stand in
// for its sync calls.
#include <functional>

namespace vz::saveseam {

enum class TStep { Created, Wrote, DataSynced, Checked, Renamed, FolderSynced };

// Called after each step of every save with the descriptor the step acted on: the
// temporary file's for Created, Wrote and DataSynced, the folder's for Checked (the
// file compared with the one expected, right before the rename; only in saves that
// check), Renamed and FolderSynced. An empty function removes the hook.
void SetStepHook(std::function<void(TStep step, int fd)> hook);

// Called instead of fsync() for the file's and the folder's sync; returns what fsync
// would (0, or -1 with errno set). An empty function restores fsync.
void SetSyncCall(std::function<int(int fd)> call);

// Called instead of the rename of from to to in the folder dirFd, with renameat2's
// flags (0, RENAME_EXCHANGE or RENAME_NOREPLACE); returns what the system call would.
// An empty function restores the system's.
void SetRenameCall(std::function<int(int dirFd, const char* from, const char* to, unsigned flags)> call);

} // namespace vz::saveseam
