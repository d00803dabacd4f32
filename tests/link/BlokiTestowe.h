#pragma once
// Recorder bytes for tests: plausible records and the blocks that carry them.

#include "link/DekoderRekordu.h"
#include "route/PlikRekordow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace trasograf::testy {

// Record i of a drive through Poland: one position every 10 s from 12:00:00 UTC, 1 May 2003,
// 20 to 59 knots; the first one marks a switch-on.
inline RekordSurowy RekordJazdy(std::uint32_t i) {
    const std::uint32_t s = 12 * 3600 + i * 10;
    const std::uint32_t dzien = s / 86400;
    const std::uint32_t t = s % 86400;
    RekordSurowy r{};
    r[0] = static_cast<std::uint8_t>(t / 3600);
    r[1] = static_cast<std::uint8_t>(t / 60 % 60);
    r[2] = static_cast<std::uint8_t>(t % 60);
    r[3] = 52;
    r[4] = static_cast<std::uint8_t>(i / 100 % 60);
    r[5] = static_cast<std::uint8_t>(i % 100);
    r[6] = static_cast<std::uint8_t>(i * 7 % 100);
    r[7] = 0;
    r[8] = 19;
    r[9] = static_cast<std::uint8_t>(i / 100 % 60);
    r[10] = static_cast<std::uint8_t>(i * 3 % 100);
    r[11] = static_cast<std::uint8_t>(i % 100);
    r[12] = static_cast<std::uint8_t>(20 + i % 40);
    // Days run on through any month length: 1 May plus the day count, kept within May to July.
    const std::uint32_t d = dzien % 90;
    r[13] = static_cast<std::uint8_t>(d < 31 ? d + 1 : d < 61 ? d - 30 : d - 60);
    r[14] = static_cast<std::uint8_t>(d < 31 ? 5 : d < 61 ? 6 : 7);
    r[15] = static_cast<std::uint8_t>(3 + (i == 0 ? 128 : 0));
    return r;
}

inline std::uint16_t SumaBajtow(const std::string& bajty) {
    std::uint16_t s = 0;
    for (const char c : bajty)
        s = static_cast<std::uint16_t>(s + static_cast<std::uint8_t>(c));
    return s;
}

// Record bytes followed by their 16-bit sum, low byte first.
inline std::string Blok(const std::vector<RekordSurowy>& rekordy, int odchylenieSumy = 0) {
    std::string b;
    for (const auto& r : rekordy)
        b.append(reinterpret_cast<const char*>(r.data()), r.size());
    const auto suma = static_cast<std::uint16_t>(SumaBajtow(b) + odchylenieSumy);
    b.push_back(static_cast<char>(suma & 0xFF));
    b.push_back(static_cast<char>(suma >> 8));
    return b;
}

// The blocks of a download of `ilosc` records made by `rekord`.
template <typename F> std::vector<std::string> Bloki(std::uint32_t ilosc, F rekord) {
    std::vector<std::string> bloki;
    for (std::uint32_t i = 0; i < ilosc; i += RekordowBloku) {
        std::vector<RekordSurowy> r;
        for (std::uint32_t j = i; j < ilosc && j < i + RekordowBloku; ++j)
            r.push_back(rekord(j));
        bloki.push_back(Blok(r));
    }
    return bloki;
}

inline std::vector<std::string> BlokiJazdy(std::uint32_t ilosc) {
    return Bloki(ilosc, RekordJazdy);
}

} // namespace trasograf::testy

namespace trasograf::testy {

// Writes `napis` into a full block at `przes`, the check bytes included: where the string
// reaches them, record bytes before it are tuned so that the block sum spells its end.
// False when no such block exists.
inline bool WpiszNapis(std::string& blok, std::size_t przes, const std::string& napis) {
    const std::size_t rekordy = blok.size() - 2;
    for (std::size_t i = 0; i < napis.size(); ++i)
        blok[przes + i] = napis[i];
    const auto bajt = [&](std::size_t i) { return static_cast<std::uint8_t>(blok[i]); };
    const std::size_t koniec = przes + napis.size();
    if (koniec <= rekordy) {
        const auto s = SumaBajtow(blok.substr(0, rekordy));
        blok[rekordy] = static_cast<char>(s & 0xFF);
        blok[rekordy + 1] = static_cast<char>(s >> 8);
        return true;
    }
    long suma = SumaBajtow(blok.substr(0, rekordy));
    long cel = 0;
    if (koniec == rekordy + 1) { // the low check byte is part of the string
        cel = (suma & 0xFF00) | bajt(rekordy);
        if (cel < suma)
            cel += 256;
    } else {
        cel = bajt(rekordy) | (bajt(rekordy + 1) << 8);
    }
    for (std::size_t i = 0; i < przes && suma != cel; ++i) {
        const long v = bajt(i);
        const long nowa = std::clamp(v + (cel - suma), 0L, 255L);
        blok[i] = static_cast<char>(nowa);
        suma += nowa - v;
    }
    if (suma != cel)
        return false;
    blok[rekordy] = static_cast<char>(cel & 0xFF);
    blok[rekordy + 1] = static_cast<char>(cel >> 8);
    return blok.substr(przes, napis.size()) == napis;
}

inline std::vector<RekordSurowy> RekordyZBlokow(const std::vector<std::string>& bloki) {
    std::vector<RekordSurowy> r;
    for (const auto& b : bloki)
        for (std::size_t i = 0; i + 16 <= b.size() - 2; i += 16) {
            RekordSurowy x{};
            std::memcpy(x.data(), b.data() + i, 16);
            r.push_back(x);
        }
    return r;
}

// What the download file must hold for these confirmed records: their accepted decoding.
inline std::vector<TPozycja> Akceptowane(const std::vector<RekordSurowy>& rekordy,
                                         std::optional<StrefaCzasu> strefa) {
    DekoderRekordu d;
    d.Start(strefa);
    std::vector<TPozycja> wynik;
    for (std::size_t i = 0; i < rekordy.size(); i += RekordowBloku) {
        int k = 0;
        for (std::size_t j = i; j < rekordy.size() && j < i + RekordowBloku; ++j)
            d.Rekord(rekordy[j], ++k, static_cast<std::uint32_t>(j + 1));
        bool blad = false;
        d.Akceptuj(
            k,
            [&](const TPozycja& p) {
                wynik.push_back(p);
                return true;
            },
            blad);
    }
    return wynik;
}

inline std::vector<TPozycja> CzytajPlik(const std::string& sciezka) {
    std::vector<TPozycja> w;
    PlikRekordow p;
    if (p.Otworz(sciezka) != IO_OK)
        return w;
    TPozycja x;
    while (p.Czytaj(x) == IO_OK)
        w.push_back(x);
    (void)p.Zamknij();
    return w;
}

inline bool TeSameRekordy(const std::vector<TPozycja>& a, const std::vector<TPozycja>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TPozycja)) == 0);
}

} // namespace trasograf::testy
