#pragma once
// For measurements: how long the event loop went without turning. A precise 2 ms
// timer runs from the loop's first turn for forMs; at the end the longest gap
// between two of its ticks is printed as "stall <ms> at <ms>" (the gap and when it
// ended, from the first tick) and the program quits. Used by the program and by the
// bare program the benchmarks measure it against, so both are measured alike.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace vz {

inline void StartStallProbe(int forMs = 3000)
{
    struct TProbe : QObject {
        QElapsedTimer Clock;
        qint64 Last = -1;
        qint64 Longest = 0;
        qint64 LongestAt = 0;
        using QObject::QObject;
    };
    auto* probe = new TProbe(qApp);
    auto* timer = new QTimer(probe);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, probe, [probe, forMs] {
        if (probe->Last < 0) {
            probe->Clock.start();
            probe->Last = 0;
            return;
        }
        const qint64 now = probe->Clock.nsecsElapsed() / 1000;
        if (now - probe->Last > probe->Longest) {
            probe->Longest = now - probe->Last;
            probe->LongestAt = now;
        }
        probe->Last = now;
        if (now >= qint64(forMs) * 1000) {
            std::printf("stall %.3f at %.1f\n", double(probe->Longest) / 1000, double(probe->LongestAt) / 1000);
            std::fflush(stdout);
            QCoreApplication::quit();
        }
    });
    timer->start();
}

} // namespace vz
