#pragma once
// The 10,000,000-record route the benchmarks read, built once and kept in /tmp (450 MB).

#include "route/PozycjeTestowe.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace trasograf::testy {

inline constexpr std::int64_t RekordowDuzejTrasy = 10'000'000;

inline const std::string& PlikDuzejTrasy() {
    static const std::string sciezka = [] {
        const std::string p = "/tmp/trasograf-bench-10M.trs";
        std::error_code e;
        if (std::filesystem::file_size(p, e) != RekordowDuzejTrasy * RozmiarPozycji &&
            UtworzPlikPozycji(p, RekordowDuzejTrasy) != IO_OK)
            std::abort();
        return p;
    }();
    return sciezka;
}

} // namespace trasograf::testy
