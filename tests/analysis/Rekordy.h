/*
 * Makes TPozycja records from short texts, writes them to files as raw bytes and reads them back.
 * Writer and reader share one layout, the records' memory images end to end with no header, so a
 * file's size is a multiple of sizeof(TPozycja). The remaining helpers turn records into texts for
 * comparison.
 */
#pragma once
// Building route records and record files for tests.

#include "route/PlikRekordow.h"
#include "route/PozycjeTestowe.h"
#include "route/TPozycja.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trasograf::testy {

inline TPozycja Poz(const std::string& data, const std::string& godzina,
                    const std::string& predkosc = "50", bool wlaczenie = false,
                    const std::string& szer = "5213.4567N",
                    const std::string& dlug = "1902.0000E") {
    return Pozycja(data.c_str(), godzina.c_str(), szer.c_str(), dlug.c_str(), predkosc.c_str(),
                   wlaczenie);
}

// The string may hold zero bytes, so it has to be used by its length, not as a C string.
inline std::string Bajty(const TPozycja& p) {
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

inline void ZapiszBajty(const std::string& sciezka, const std::string& bajty) {
    // The temporary stream is destroyed at the end of the statement, which closes the file, so a
    // test can read it straight away.
    std::ofstream(sciezka, std::ios::binary | std::ios::trunc) << bajty;
}

inline void ZapiszRekordy(const std::string& sciezka, const std::vector<TPozycja>& rekordy) {
    std::string b;
    for (const auto& p : rekordy)
        b += Bajty(p);
    ZapiszBajty(sciezka, b);
}

inline std::string CzytajBajty(const std::string& sciezka) {
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream f(sciezka, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The records of a file, in order.
inline std::vector<TPozycja> CzytajRekordy(const std::string& sciezka) {
    const std::string b = CzytajBajty(sciezka);
    // The division drops an incomplete record at the end: two and a half records give two.
    std::vector<TPozycja> w(b.size() / sizeof(TPozycja));
    for (std::size_t i = 0; i < w.size(); ++i)
        std::memcpy(&w[i], b.data() + i * sizeof(TPozycja), sizeof(TPozycja));
    return w;
}

// Names records by their time text, to compare results in a readable form.
inline std::vector<std::string> Godziny(const std::vector<TPozycja>& rekordy) {
    std::vector<std::string> w;
    for (const auto& p : rekordy)
        w.push_back(p.Godzina.Tekst());
    return w;
}

// Texts and mark of a record, to compare routes in a readable form.
inline std::string Opis(const TPozycja& p) {
    return p.Data.Tekst() + " " + p.Godzina.Tekst() + " " + p.Szerokosc.Tekst() + " " +
           p.Dlugosc.Tekst() + " " + p.Predkosc.Tekst() + (p.Wlaczenie ? " Wł." : "");
}

inline std::vector<std::string> Opisy(const std::vector<TPozycja>& t) {
    std::vector<std::string> w;
    for (const auto& p : t)
        w.push_back(Opis(p));
    return w;
}

} // namespace trasograf::testy
