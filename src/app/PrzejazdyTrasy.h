#pragma once
// The trips command and the behaviour of its window: the view split into trips, their table
// and totals, places added and edited, the trip's first record selected in the route table,
// and the mileage log opened over the same trips.

#include "analysis/Przejazdy.h"
#include "app/BazaWPamieci.h"
#include "app/EwidencjaPrzebiegu.h"
#include "app/UstawieniaProgramu.h"
#include "app/WidokTrasy.h"
#include "app/interfejsy/IOknoPrzejazdow.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

// The table of the trips window: a row per trip and the totals, which are the statistics of
// the whole view. norma, cena: empty when the settings text is not a number.
TabelaPrzejazdow OpiszPrzejazdy(const WynikPrzejazdow& w, const std::vector<Miejsce>& miejsca,
                                std::optional<double> norma, std::optional<double> cena);

// A cell as the window shows it: distances, fuel and money with the Polish decimal comma and
// spaces between thousands (LiczbaOkna); the copied lines and the CSV keep the plain form.
std::string TekstKomorki(const WierszPrzejazdu& w, int kolumna);

// The table as tab-separated lines: the header, the rows in the order given (the order the
// window shows them in), the totals.
std::string TekstTabeli(const TabelaPrzejazdow& t, const std::vector<std::size_t>& kolejnosc);
// The same lines in file order as CSV (app/obliczenia/Csv.h), without a byte order mark: a stream
// for scripts rather than a file for a spreadsheet.
std::string CsvTabeli(const TabelaPrzejazdow& t);

// A duration in days as h:mm:ss, the hours running past 24.
std::string GodzinyMinutySekundy(double dni);

class PrzejazdyTrasy {
public:
    // The window follows every change of `widok` while it is open.
    PrzejazdyTrasy(Kontekst& k, UstawieniaProgramu& ustawienia, WidokTrasy& widok);

    // The windows, handed over once they exist.
    void Podlacz(IOknoPrzejazdow* okno, IOknoEwidencji* ewidencja);
    // The database and the PDF writer. Without a database the places and annotations live
    // only while the window is shown.
    void UstawBaze(IBazaPrzejazdow* baza, IDrukEwidencji* druk);

    // The command: the window opens beside the main one without blocking it, or an open one
    // comes to the front. Its close box; the program closing.
    void PrzejazdyMnClick();
    void OknoZamkniete();
    void FormClose();
    bool Otwarte() const { return otwarte_; }

    // Events of the window; a trip is its index in file order, whatever the window's order.
    void Zaznaczono(std::size_t przejazd);
    void KopiujClick(const std::vector<std::size_t>& kolejnosc);
    void DodajMiejsceClick(std::size_t przejazd, bool naKoncu);
    void MiejscaClick();
    void EwidencjaClick();
    // The log of the trips shown for this vehicle and period (the archive's).
    void EwidencjaPojazdu(const std::string& nr, TDataCzas od, TDataCzas doDnia);

    // Shows the selected trip on the map, whose records are Poczatek.Rekord to Koniec.Rekord of
    // the view file; set by LogikaGlowna, which holds the map.
    std::function<void(const Przejazd&)> PokazNaMapie;
    // The window closed: the map shows no trip any more.
    std::function<void()> ZamknietoNaMapie;

    EwidencjaPrzebiegu& Ewidencja() { return ewidencja_; }
    // The trips shown (while the window is open).
    const WynikPrzejazdow& Wynik() const { return wynik_; }

private:
    TabelaPrzejazdow Tabela() const { return OpiszPrzejazdy(wynik_, miejsca_, norma_, cena_); }
    // The view split into trips; false when it could not be read whole.
    bool Podziel();
    void WidokZmieniony(ZmianaWidoku z);
    void OtworzBaze();
    void WczytajMiejsca();
    bool Zapisz(std::vector<Miejsce>& edytowane);

    Kontekst& k_;
    UstawieniaProgramu& ustawienia_;
    EwidencjaPrzebiegu ewidencja_;
    IOknoPrzejazdow* okno_ = nullptr;
    IBazaPrzejazdow* baza_ = nullptr;
    BazaWPamieci zapasowa_;
    IBazaPrzejazdow* aktywna_ = &zapasowa_;
    WynikPrzejazdow wynik_;
    std::vector<Miejsce> miejsca_;
    std::optional<double> norma_, cena_;
    bool otwarte_ = false;
};

} // namespace trasograf
