#pragma once
// Records whose fields tell their own index, and record files built from them.

#include "route/PlikRekordow.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace trasograf::testy {

inline TPozycja Pozycja(const char* data, const char* godzina, const char* szerokosc,
                        const char* dlugosc, const char* predkosc, bool wlaczenie = false) {
    TPozycja p;
    p.Data.Ustaw(data);
    p.Godzina.Ustaw(godzina);
    p.Szerokosc.Ustaw(szerokosc);
    p.Dlugosc.Ustaw(dlugosc);
    p.Predkosc.Ustaw(predkosc);
    p.Wlaczenie = wlaczenie ? 1 : 0;
    return p;
}

// Record i carries i in its time field (8 digits), so any read can be checked against its index.
inline TPozycja PozycjaNr(std::int64_t i) {
    char godzina[16];
    std::snprintf(godzina, sizeof godzina, "%08lld", static_cast<long long>(i % 100000000));
    TPozycja p = Pozycja("13/05/02", godzina, "5213.4567N", "2101.2345E",
                         std::to_string(i % 200).c_str(), i % 100 == 0);
    return p;
}

inline std::int64_t NumerPozycji(const TPozycja& p) {
    return std::stoll(p.Godzina.Tekst());
}

// Writes records 0 .. ilosc-1 through PlikRekordow; the code of the first failure, or IO_OK.
inline KodIO UtworzPlikPozycji(const std::string& sciezka, std::int64_t ilosc) {
    PlikRekordow plik;
    if (const KodIO kod = plik.Utworz(sciezka); kod != IO_OK)
        return kod;
    for (std::int64_t i = 0; i < ilosc; ++i)
        if (const KodIO kod = plik.Zapisz(PozycjaNr(i)); kod != IO_OK)
            return kod;
    return plik.Zamknij();
}

} // namespace trasograf::testy
