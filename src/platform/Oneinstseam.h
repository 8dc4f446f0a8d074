#pragma once
// Test seam of TInstanceServer, for tests only: shorter times for silent and slow
// connections, so a test need not wait the real ones out.
namespace vz::oneinstseam {

// Sets how long a connection may say nothing and how long its whole message may take
// (for servers made afterwards); 0 and 0 restore the real times.
void SetTimes(int idleMs, int wholeMs);

} // namespace vz::oneinstseam
