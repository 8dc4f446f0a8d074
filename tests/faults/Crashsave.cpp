// crashsave DIR NN SEED [checked]: saves mob NN into DIR with the content of SEED and
// exits 0 when the save is done: as mobtool's copy does, or with "checked" as the
// program's Save does (the file read first, and checked right before the rename).
// With VIZUZOR_CRASH_STEP=n it kills itself (SIGKILL) right after the n-th step of
// the save: the temporary file made, each write, the data sync, the check (when
// checked), the rename, the folder sync.
#include "Crashcontent.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobscan.h"
#include "Safesaveseam.h"

#include <QFile>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: crashsave DIR NN SEED [checked]\n");
        return 2;
    }
    const QString dir = QFile::decodeName(argv[1]);
    const int number = std::atoi(argv[2]);
    const int seed = std::atoi(argv[3]);
    int killAt = 0;
    if (const char* step = std::getenv("VIZUZOR_CRASH_STEP"))
        killAt = std::atoi(step);
    int steps = 0;
    if (killAt > 0)
        vz::saveseam::SetStepHook([&](vz::saveseam::TStep, int) {
            if (++steps == killAt)
                std::raise(SIGKILL);
        });
    const bool checked = argc == 5;
    const vz::TFileIdentity read = checked ? vz::ReadFileIdentity(vz::MobFilePath(dir, number)) : vz::TFileIdentity {};
    const vz::TFileResult r = vz::WriteMobFile(vztest::CrashContent(seed), number, dir, {}, checked ? &read : nullptr);
    if (!r.Ok) {
        std::fprintf(stderr, "crashsave: %s: %s\n", qPrintable(r.Path), qPrintable(r.Error));
        return 1;
    }
    return 0;
}
