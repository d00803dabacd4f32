#pragma once
// How a long pass over a record file reports its progress and its file errors, so that the
// pass itself stays free of the window and can be run from tests and benchmarks.

#include "route/PlikRekordow.h"

#include <cstdint>

namespace trasograf {

class IPostep {
public:
    virtual ~IPostep() = default;
    // The progress bar is shown with this operation text.
    virtual void Start(const char* tekst) = 0;
    // Record i of n (from 1) is being handled; called for every record.
    virtual void Krok(std::int64_t i, std::int64_t n) = 0;
    // The progress bar is hidden.
    virtual void Koniec() = 0;
    // A file operation failed; the user is told at once, in this order.
    virtual void Blad(KodIO kod) = 0;
    // The user has stopped the pass. A pass that can be stopped asks after each piece of its
    // work, and ends as though it had not begun.
    virtual bool Przerwany() const { return false; }
};

// A sink that shows nothing, for callers that only want the outcome.
class BezPostepu : public IPostep {
public:
    void Start(const char*) override {}
    void Krok(std::int64_t, std::int64_t) override {}
    void Koniec() override {}
    void Blad(KodIO kod) override { OstatniBlad = kod; }
    KodIO OstatniBlad = IO_OK;
};

// i / n x 100, rounded to the nearest integer with halves to the even neighbour.
int ProcentPostepu(std::int64_t i, std::int64_t n);

// ProcentPostepu(i, n) == p, told with products only: a pass asks it for every record and the
// answer changes about a hundred times.
inline bool ProcentTenSam(std::int64_t i, std::int64_t n, int p) {
    if (p < 0 || n <= 0)
        return false;
    // 100 i / n lies between p - 1/2 and p + 1/2; a half on either side goes to the even one.
    const std::int64_t x = 200 * i, dol = (2 * std::int64_t{p} - 1) * n,
                       gora = (2 * std::int64_t{p} + 1) * n;
    const bool parzysty = p % 2 == 0;
    return (dol < x || (x == dol && parzysty)) && (x < gora || (x == gora && parzysty));
}

} // namespace trasograf
