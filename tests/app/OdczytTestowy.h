#pragma once
// A download driven over the fakes: the recorder's side played by the test.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "app/stan/Polecenia.h"
#include "link/BlokiTestowe.h"
#include "route/Konwersje.h"
#include "route/PlikRekordow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace trasograf::testy {

inline constexpr char ZnakACK = '\x06';
inline constexpr char ZnakNAK = '\x15';

class OdczytTestowy : public testing::Test {
protected:
    // Connected to a recorder that reports `ilosc` positions; offset "+2 godziny".
    void Polaczony(std::uint32_t ilosc) {
        std::string t = std::to_string(ilosc);
        DopelnijZerami(5, t);
        auto& r = s.K().Rejestrator;
        r.PamiecZajeta = t;
        r.Stan.Przejdz(StanLacza::Bezczynny);
        r.Polaczony = true;
        s.K().Ustaw.Offset = OffsetUTC::ZGodzin(2);
        s.Port.Otworz();
        WlaczPolecenia(s.K());
        s.K().UstawPolecenie(Polecenie::Polacz, true);
    }
    void Start(std::uint32_t ilosc) {
        Polaczony(ilosc);
        s.Logika.WczytajDaneMnClick();
    }
    bool Trwa() { return s.K().Rejestrator.Stan == StanLacza::Odczyt; }
    void Podaj(const std::string& b) { s.Logika.ComPortDane(b); }
    char Odpowiedz() const { return s.Port.Wyslane.empty() ? '\0' : s.Port.Wyslane.back(); }
    std::string Odpowiedzi() const {
        std::string w;
        for (char c : s.Port.Wyslane)
            if (c == ZnakACK || c == ZnakNAK)
                w += c == ZnakACK ? 'A' : 'N';
        return w;
    }
    // Plays the recorder: the next block after ACK, the same one after NAK. `zmien` may
    // replace the bytes of a block's first sending.
    void Nadawaj(const std::vector<std::string>& bloki,
                 const std::function<std::string(std::size_t, const std::string&)>& zmien = {}) {
        std::set<std::size_t> zmienione;
        std::size_t proby = 0;
        for (std::size_t i = 0; i < bloki.size() && Trwa() && proby++ < 4 * bloki.size() + 16;) {
            std::string b = bloki[i];
            if (zmien && zmienione.insert(i).second)
                b = zmien(i, b);
            Podaj(b);
            if (Odpowiedz() == ZnakACK)
                ++i;
        }
    }
    std::vector<TPozycja> Plik() { return CzytajPlik(katalog.Plik("dane.tmp")); }

    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
};

} // namespace trasograf::testy
