#pragma once
// What the benchmarks of whole programs share: running a program with its output
// thrown away (its wall time, exit status and peak resident size) and the median of
// repeated figures. Header-only, without Qt, for every bench program.
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace vzbench {

struct TRunResult {
    double Ms = -1; // wall time, -1 when the program could not be started
    double MaxRssMb = -1; // the child's peak resident size
    int Status = -1; // its exit status, -1 when it did not exit
};

inline TRunResult RunProgram(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    TRunResult r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ) == 0) {
        int status = 0;
        rusage use {};
        if (wait4(pid, &status, 0, &use) == pid) {
            r.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            r.MaxRssMb = double(use.ru_maxrss) / 1024.0;
            r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    return r;
}

// The wall time of a run that ended with status 0, else -1.
inline double RunMs(const std::vector<std::string>& argv)
{
    const TRunResult r = RunProgram(argv);
    return r.Status == 0 ? r.Ms : -1;
}

inline double MedianOf(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace vzbench
