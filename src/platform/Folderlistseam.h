#pragma once
// Test seam of ListFolders, for tests only.

namespace vz::folderlistseam {

// How many entries ListFolders has looked up one by one (stat) in this process, on
// any thread.
int LookUps();

} // namespace vz::folderlistseam
