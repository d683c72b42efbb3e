// Timing for the benchmark: the best of several runs, in milliseconds.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

// Runs `prepare` untimed and `work` timed, `runs` times; the fastest run's time.
template <typename Prepare, typename Work> double bestOf(int runs, Prepare prepare, Work work) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

template <typename Work> double bestOf(int runs, Work work) {
    return bestOf(
        runs, [] {}, work);
}
