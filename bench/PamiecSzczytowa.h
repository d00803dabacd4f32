#pragma once
// The process's peak resident memory, which every benchmark reports beside its time as
// maxrss_kB: run one size per process to compare the peaks of two sizes.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace trasograf {

inline long PamiecSzczytowaKB() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

inline void ZglosPamiec(benchmark::State& stan) {
    stan.counters["maxrss_kB"] = static_cast<double>(PamiecSzczytowaKB());
}

} // namespace trasograf
