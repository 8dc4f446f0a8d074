#pragma once
// Test seam of SaveFileBytes, for tests only: watch each step of a save and stand in
// for its sync calls.
#include <functional>

namespace vz::saveseam {

enum class TStep { Created, Wrote, DataSynced, Renamed, FolderSynced };

// Called after each step of every save with the descriptor the step acted on: the
// temporary file's for Created, Wrote and DataSynced, the folder's for Renamed and
// FolderSynced. An empty function removes the hook.
void SetStepHook(std::function<void(TStep step, int fd)> hook);

// Called instead of fsync() for the file's and the folder's sync; returns what fsync
// would (0, or -1 with errno set). An empty function restores fsync.
void SetSyncCall(std::function<int(int fd)> call);

} // namespace vz::saveseam
