#include "analysis/Postep.h"

namespace trasograf {

int ProcentPostepu(std::int64_t i, std::int64_t n) {
    if (n <= 0)
        return 0;
    // Whole numbers only: round(100 i / n), an exact half going to the even neighbour.
    const std::int64_t licznik = 100 * i, iloraz = licznik / n, reszta = licznik % n;
    const bool wGore = 2 * reszta > n || (2 * reszta == n && iloraz % 2 != 0);
    return static_cast<int>(iloraz + (wGore ? 1 : 0));
}

} // namespace trasograf
