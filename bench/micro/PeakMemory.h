// The benchmarks' reading of the process's peak memory, in KiB.
#pragma once

#include <sys/resource.h>

inline long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
