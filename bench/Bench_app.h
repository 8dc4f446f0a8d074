#pragma once
// Shared pieces of the program benchmarks: a directory of 51 full mobs, waiting for a
// window's first paint, resident memory, and the table of results and targets that
// the benchmark program prints at the end.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace vzbench {

// A directory holding mob00..mob50, every record named; made once per process and
// removed at exit.
const QString& MobDir();

// Shows nothing itself: processes events until w has received a paint event since
// the call, or timeoutMs passes. Returns false on timeout.
bool WaitForPaint(QWidget* w, const std::function<void()>& showIt, int timeoutMs = 10000);

// This process's resident set size in kilobytes (VmRSS).
long ResidentKb();

// A settings file for the program: DefaultDir = MobDir(), MaxOpen = 10. Its path.
QString BenchIniFile();

// The median of v (-1 when empty).
double Median(std::vector<double> v);

// Results by benchmark name (milliseconds per iteration) and counters.
double Millis(const std::string& name);
double Counter(const std::string& name, const std::string& counter);

} // namespace vzbench
