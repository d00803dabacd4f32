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

} // namespace trasograf
