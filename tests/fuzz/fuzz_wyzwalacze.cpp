// Fuzzes the reply triggers and the reply routing. Invariants: every received byte comes out
// exactly once and in order, however the stream is cut into reads; each trigger event stands
// right after the bytes before its string; the behaviour survives any bytes and timer order.

#include "Niezmiennik.h"
#include "app/FakeOkno.h"
#include "app/FakeOknoUstawien.h"
#include "link/KontraktRejestratora.h"
#include "link/LiniePamieci.h"
#include "link/Wyzwalacze.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using trasograf::Wyzwalacze;
using trasograf::ZdarzenieOdbioru;

using trasograf::testy::Sprawdz;

char Mala(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool RowneBezWielkosci(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Mala(a[i]) != Mala(b[i]))
            return false;
    return true;
}

// One pass; returns the data bytes and, for each trigger, "<handle@position>" marks.
std::string Przebieg(std::string_view wejscie, std::size_t kawalek, bool sprawdzajPozycje) {
    Wyzwalacze w;
    const std::string_view wzory[] = {trasograf::kontrakt::KoniecLinii, trasograf::kontrakt::OK,
                                      trasograf::kontrakt::Error};
    std::vector<std::uint16_t> uchwyty;
    for (std::string_view wzor : wzory)
        uchwyty.push_back(w.Dodaj(wzor));
    std::string wynik;
    std::size_t wydane = 0;
    std::size_t podane = 0;
    for (std::size_t i = 0; i < wejscie.size(); i += kawalek) {
        const std::string_view czesc = wejscie.substr(i, kawalek);
        podane += czesc.size();
        std::vector<ZdarzenieOdbioru> z;
        w.Podaj(czesc, z);
        for (const ZdarzenieOdbioru& e : z) {
            if (e.Typ == ZdarzenieOdbioru::Rodzaj::Dane) {
                Sprawdz(!e.Bajty.empty());
                Sprawdz(wejscie.substr(wydane, e.Bajty.size()) == e.Bajty);
                wydane += e.Bajty.size();
                wynik += e.Bajty;
                continue;
            }
            std::size_t k = 0;
            while (k < uchwyty.size() && uchwyty[k] != e.Uchwyt)
                ++k;
            Sprawdz(k < uchwyty.size());
            const std::size_t dlugosc = wzory[k].size();
            if (sprawdzajPozycje) {
                // Fed byte by byte: the string ends at the last byte and starts where the
                // delivered bytes end.
                Sprawdz(podane >= dlugosc);
                Sprawdz(RowneBezWielkosci(wejscie.substr(podane - dlugosc, dlugosc), wzory[k]));
                Sprawdz(wydane == podane - dlugosc);
            }
            wynik += "<" + std::to_string(k) + "@" + std::to_string(wydane) + ">";
        }
        Sprawdz(wydane + w.Wstrzymane().size() == podane);
        Sprawdz(w.Wstrzymane().size() < 5);
    }
    return wynik + "|" + w.Wstrzymane();
}

// The reply routing inside the whole behaviour: bytes 0xF0 to 0xF6 are actions, the rest
// are received bytes handed on in the runs between them.
void Zachowanie(std::string_view wejscie) {
    using namespace trasograf;
    using namespace trasograf::testy;
    Srodowisko s("/nonexistent-trasograf-fuzz/");
    FakeOknoUstawien dialog;
    s.K().Okna.Ustawienia = &dialog;
    const auto odpal = [&](FakeTimer& t, void (LogikaGlowna::*obsluga)()) {
        if (t.Dziala)
            (s.Logika.*obsluga)();
    };
    std::size_t i = 0;
    while (i < wejscie.size()) {
        const auto b = static_cast<unsigned char>(wejscie[i]);
        if (b >= 0xF0 && b <= 0xF6) {
            switch (b - 0xF0) {
            case 0:
                s.Logika.PolaczMnClick();
                break;
            case 1:
                odpal(s.TimerPytanie(), &LogikaGlowna::TimerPytanieTimer);
                break;
            case 2:
                odpal(s.TimerPolacz(), &LogikaGlowna::TimerPolaczTimer);
                break;
            case 3:
                odpal(s.TimerWyswietl(), &LogikaGlowna::TimerWyswietlTimer);
                break;
            case 4:
                s.Logika.UstawieniaMnClick();
                break;
            case 5:
                s.Logika.ComPortUtracony();
                break;
            case 6:
                s.Port.Dostepny[1] = !s.Port.Dostepny[1];
                break;
            }
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < wejscie.size() && !(static_cast<unsigned char>(wejscie[j]) >= 0xF0 &&
                                       static_cast<unsigned char>(wejscie[j]) <= 0xF6))
            ++j;
        if (s.Port.Otwarty()) // a closed port receives nothing
            s.Logika.ComPortDane(wejscie.substr(i, j - i));
        i = j;
        // Neither a download nor an erase starts from received bytes alone.
        const StanLacza stan = s.K().Rejestrator.Stan;
        Sprawdz(stan != StanLacza::Odczyt && stan != StanLacza::Kasowanie);
        Sprawdz(s.K().Rejestrator.KodOkresu.size() <= 20);
        Sprawdz(s.K().Rejestrator.PamiecZajeta.size() <= 5);
        Sprawdz(s.K().Rejestrator.PamiecPojemnosc.size() <= 5);
        Sprawdz(s.K().Rejestrator.BuforOdpowiedzi.size() <= trasograf::NajdluzszaLinia);
        // Connected means the recorder's status has been read and the link is open.
        Sprawdz(!s.K().Rejestrator.Polaczony || s.Port.Otwarty());
    }
    Sprawdz(s.Okno.Wskaznik >= 0 && s.Okno.Wskaznik <= 100);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    if (rozmiar == 0)
        return 0;
    const std::size_t kawalek = 1 + dane[0] % 17;
    const std::string_view wejscie(reinterpret_cast<const char*>(dane) + 1, rozmiar - 1);
    const std::string poBajcie = Przebieg(wejscie, 1, true);
    Sprawdz(Przebieg(wejscie, kawalek, false) == poBajcie);
    Sprawdz(Przebieg(wejscie, wejscie.size() + 1, false) == poBajcie);
    Zachowanie(wejscie);
    return 0;
}
