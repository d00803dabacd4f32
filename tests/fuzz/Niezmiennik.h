#pragma once
// The fuzz targets' check of an invariant.

#include <cstdio>
#include <cstdlib>

namespace trasograf::testy {

// A broken invariant names its line: the optimised harness keeps no line in its stack.
inline void Sprawdz(bool warunek, int linia = __builtin_LINE()) {
    if (warunek)
        return;
    std::fprintf(stderr, "invariant broken at line %d\n", linia);
    std::abort();
}

} // namespace trasograf::testy
