#pragma once
// Test seam of the resource guard, for tests only: make window making fail.

namespace vz {

enum class TResourceFailure { None, Resources, Memory };

// The next `count` calls of CheckResources() throw `failure`.
void InjectResourceFailure(TResourceFailure failure, int count = 1);

} // namespace vz
