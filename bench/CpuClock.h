#pragma once
// The process's CPU time, which the headless whole-scene benchmarks time themselves by (set-up left
// out): it counts this process's work only, whatever else the machine is doing.
#include <ctime>

namespace bench {

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace bench
