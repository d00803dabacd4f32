/*
 * Gathers the figures of one recorder download and turns them into a report. LicznikOdczytu
 * depends on the order of calls: Start clears the previous figures, the counting calls add to them
 * while data flows, and Zakoncz takes the rest from the framer, the decoder and the end step,
 * appends to the log and enables the menu command. The report rows and the log text both come from
 * WierszeRaportu, so a row added there appears in both.
 */
#include "app/RaportOdczytu.h"

#include "app/PanelRejestratora.h"
#include "app/obliczenia/BladPortu.h"
#include "route/DataCzas.h"
#include "route/PlikSystemowy.h"

#include <cstdio>

namespace trasograf {

namespace {
constexpr double PredkoscLacza = 57600.0; // baud
constexpr double BityBajtu = 10.0;        // start, 8 data bits, stop

std::string Sekundy(double s) {
    char bufor[32];
    // The time can turn negative when the clock is set back during a download; it then reads 0.0
    // s.
    std::snprintf(bufor, sizeof bufor, "%.1f s", s < 0 ? 0.0 : s);
    return bufor;
}

std::string Zakonczenie(KoniecOdczytu k) {
    switch (k) {
    case KoniecOdczytu::Kompletny:
        return "kompletny";
    case KoniecOdczytu::PrzedCzasem:
        return "niekompletny: rejestrator zakończył przesyłanie przed czasem";
    case KoniecOdczytu::BrakOdpowiedzi:
        return "niekompletny: rejestrator przestał odpowiadać";
    case KoniecOdczytu::DaneUszkodzone:
        return "niekompletny: dane wciąż docierały uszkodzone";
    case KoniecOdczytu::BladRejestratora:
        return "niekompletny: rejestrator zgłosił błąd (ERROR)";
    case KoniecOdczytu::BladZapisu:
        return "niekompletny: błąd zapisu pliku danych";
    // Leaves the switch for the shared text below, which also serves a value outside the
    // enumeration.
    case KoniecOdczytu::Przerwany:
        break;
    }
    return "niekompletny: odczyt przerwany";
}

// Seconds from the start to the end step, without the time its message boxes were open.
double CzasOdczytu(const RaportOdczytu& r) {
    // Date-time values count days, hence the factor: 10:00:00 to 10:02:00 with a message box open
    // for 30 s gives 90 s.
    return (r.Koniec - r.Poczatek - r.Komunikaty) * 86400.0;
}

KoniecOdczytu SposobZakonczenia(const KoniecPobierania& k, KoniecOdczytu przerwania) {
    // The order sets the priority: a write error hides an early end, and the reason noted during
    // the download counts only when data is missing and neither of the two applies.
    if (k.BladZapisu)
        return KoniecOdczytu::BladZapisu;
    if (k.PrzedCzasem)
        return KoniecOdczytu::PrzedCzasem;
    return k.Niekompletne ? przerwania : KoniecOdczytu::Kompletny;
}
} // namespace

double CzasLacza(std::uint64_t bajty) {
    // For example, 5760 bytes are 57600 bits on the line and take 1 s.
    return static_cast<double>(bajty) * BityBajtu / PredkoscLacza;
}

std::vector<WierszRaportu> WierszeRaportu(const RaportOdczytu& r) {
    const auto n = [](auto v) { return std::to_string(v); };
    const double czas = CzasOdczytu(r);
    // The retries left stop at zero: with a limit of 5, two silences give "3 z 5" and six give "0
    // z 5".
    return {
        {"Data odczytu:", DataTekst(r.Poczatek) + " " + CzasTekst(r.Poczatek)},
        {"Port:", OpisPortu(r.Port, r.Urzadzenie)},
        {"Zakończenie:", Zakonczenie(r.Zakonczenie)},
        {"Pozycje zapowiedziane:", n(r.Zapowiedziane)},
        {"Pozycje odebrane:", n(r.Odebrane)},
        {"Pozycje zapisane:", n(r.Zapisane)},
        {"Odrzucone, prędkość poza zakresem:", n(r.OdrzuconePredkosc)},
        {"Odrzucone, rekord nieczytelny:", n(r.OdrzuconeNieczytelne)},
        {"Bloki przyjęte:", n(r.BlokiPrzyjete)},
        {"Bloki odrzucone (błędna suma):", n(r.BlokiOdrzucone)},
        {"Cisze na łączu:", n(r.Cisze)},
        {"Ponowne otwarcia portu:", n(r.PonowneOtwarcia)},
        {"Pozostałe ponowienia:",
         n(r.Cisze >= r.LimitCiszy ? 0 : r.LimitCiszy - r.Cisze) + " z " + n(r.LimitCiszy)},
        {"Bajty odebrane / wysłane:", n(r.BajtyOdebrane) + " / " + n(r.BajtyWyslane)},
        {"Czas odczytu:", Sekundy(czas) + " (czas łącza " +
                              Sekundy(CzasLacza(r.BajtyOdebrane + r.BajtyWyslane)) + ")"},
        {"Prognoza pamięci:", r.Prognoza.empty() ? "brak danych" : r.Prognoza},
    };
}

std::string TekstRaportu(const RaportOdczytu& r) {
    std::string t = "Odczyt danych " + DataTekst(r.Poczatek) + " " + CzasTekst(r.Poczatek) + "\n";
    // The heading already holds the date, so that row is left out. It is found by its caption,
    // which must stay the same here and in WierszeRaportu.
    for (const WierszRaportu& w : WierszeRaportu(r))
        if (w.Opis != "Data odczytu:")
            t += "  " + w.Opis + " " + w.Wartosc + "\n";
    return t + "\n";
}

bool DopiszDoDziennika(const std::string& plik, const std::string& tekst) {
    const int fd = dysk::Otworz(plik, dysk::Dostep::Dopisywanie);
    if (fd < 0)
        return false;
    const bool caly = dysk::PiszWszystko(fd, tekst.data(), tekst.size()) == tekst.size();
    // Zamknij stands first so that the file is closed even after a short write; a failed close
    // also counts as failure.
    return dysk::Zamknij(fd) && caly;
}

void LicznikOdczytu::Start(Kontekst& k, std::uint32_t zapowiedziane) {
    r_ = RaportOdczytu{};
    // Raport() returns null from here until Zakoncz, so the previous report is gone once a new
    // download starts.
    gotowy_ = false;
    przyczyna_ = KoniecOdczytu::Przerwany;
    r_.Poczatek = k.Zegar.Teraz();
    r_.Port = k.Port.Numer();
    // Ports count from 1 and the array from 0, so COM3 reads entry 2. Any other port keeps an
    // empty device name.
    if (r_.Port >= 1 && r_.Port <= 4)
        r_.Urzadzenie = k.Ustaw.Urzadzenia[static_cast<std::size_t>(r_.Port - 1)];
    r_.Zapowiedziane = zapowiedziane;
    const StanRejestratora& s = k.Rejestrator;
    r_.Prognoza = PrognozaPamieci(s.KodOkresu, s.PamiecPojemnosc, s.PamiecZajeta);
    k.UstawPolecenie(Polecenie::RaportOdczytu, false);
}

void LicznikOdczytu::Blok(bool dobry) {
    ++(dobry ? r_.BlokiPrzyjete : r_.BlokiOdrzucone);
}

void LicznikOdczytu::Cisza(bool ponownieOtwarty) {
    // Only reopenings are counted here; the number of silences arrives with the end step in
    // Zakoncz.
    if (ponownieOtwarty)
        ++r_.PonowneOtwarcia;
}

void LicznikOdczytu::Zakoncz(Kontekst& k, const RamkaBloku& ramka, const DekoderRekordu& dekoder,
                             const KoniecPobierania& koniec) {
    r_.Koniec = k.Zegar.Teraz();
    r_.Odebrane = ramka.Potwierdzone();
    r_.Zapisane = koniec.Zapisane;
    r_.OdrzuconePredkosc = dekoder.OdrzuconePredkosc();
    r_.OdrzuconeNieczytelne = dekoder.OdrzuconeNieczytelne();
    r_.Cisze = koniec.Cisze;
    r_.LimitCiszy = koniec.LimitCiszy;
    r_.Zakonczenie = SposobZakonczenia(koniec, przyczyna_);
    gotowy_ = true;
    // The log serves support; a folder that refuses it must not disturb the download.
    DopiszDoDziennika(k.Trasa.KatalogRoboczy + PlikDziennikaOdczytow, TekstRaportu(r_));
    k.UstawPolecenie(Polecenie::RaportOdczytu, true);
}

} // namespace trasograf
