#pragma once
// Test seam of ListFolders, for tests only.
#include <QString>

#include <functional>

namespace vz::folderlistseam {

// Called with the full path of every entry ListFolders looks up one by one (stat),
// on the thread that lists. An empty function removes the hook.
void SetLookUpHook(std::function<void(const QString& path)> hook);

} // namespace vz::folderlistseam
