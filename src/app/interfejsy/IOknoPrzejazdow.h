#pragma once
// The trips window TPrzejazdyFrm, the mileage log window TEwidencjaFrm and the log's PDF as
// the program's behaviour sees them. The windows hand their events to PrzejazdyTrasy and
// EwidencjaPrzebiegu; message boxes and file dialogs go through IOkno.

#include "analysis/Kryteria.h"
#include "analysis/Miejsca.h"
#include "app/obliczenia/Ewidencja.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr int KolumnyPrzejazdow = 12;
inline constexpr std::array<const char*, KolumnyPrzejazdow> NaglowkiPrzejazdow = {
    "Nr",    "Początek", "Koniec",   "Skąd",       "Dokąd",      "Km",
    "Jazda", "Postój",   "Śr. km/h", "Maks. km/h", "Paliwo (l)", "Koszt (zł)"};
// The columns of a trip's end: the moment, and the places it is named by.
inline constexpr int KolumnaKonca = 2;
inline constexpr int KolumnaSkad = 3;
inline constexpr int KolumnaDokad = 4;

struct WierszPrzejazdu {
    std::array<std::string, KolumnyPrzejazdow> Teksty;
    // What each column sorts by; NaN sorts a column by its text.
    std::array<double, KolumnyPrzejazdow> Klucze{};
};

struct TabelaPrzejazdow {
    std::vector<WierszPrzejazdu> Wiersze; // one per trip, in file order
    WierszPrzejazdu Razem;
    std::string Uwagi; // a line under the table: skipped records, no trips
};

// Where a new place goes: the texts of a trip's two ends, and the end the user pointed at.
struct PropozycjaMiejsca {
    std::string Poczatek, Koniec;
    bool NaKoncu = false;
};
struct NoweMiejsce {
    std::string Nazwa;
    int Promien = DomyslnyPromien;
    bool NaKoncu = false;
};

class IOknoPrzejazdow {
public:
    virtual ~IOknoPrzejazdow() = default;
    // Shows the window beside the main one without blocking it, with these trips and no
    // selection; a window already open comes to the front. Its closing reaches
    // PrzejazdyTrasy::OknoZamkniete.
    virtual void Pokaz(const TabelaPrzejazdow& tabela) = 0;
    // New texts while it is shown; the selection and the order stay.
    virtual void Odswiez(const TabelaPrzejazdow& tabela) = 0;
    // The trips of another view while it is shown: the selection goes, the order stays.
    virtual void ZmienPrzejazdy(const TabelaPrzejazdow& tabela) = 0;
    // Closes the window as its close box does.
    virtual void Zamknij() = 0;
    virtual void DoSchowka(const std::string& tekst) = 0;
    // Asks for the name, radius and end of a new place; empty when cancelled.
    virtual std::optional<NoweMiejsce> PytajOMiejsce(const PropozycjaMiejsca& propozycja) = 0;
    // The list of places to edit; the list as edited when it is closed with OK. `sprawdz`
    // gives the message for a list that cannot be kept (the dialog then stays open), or an
    // empty text.
    virtual std::optional<std::vector<Miejsce>>
    EdytujMiejsca(const std::vector<Miejsce>& miejsca,
                  const std::function<std::string(const std::vector<Miejsce>&)>& sprawdz) = 0;
};

// The fields of the log window, as the user typed them.
struct FormularzEwidencji {
    std::string NrRejestracyjny, MarkaModel, Kierowca, StanLicznika;
    TDataCzas Od = 0, Do = 0; // dates, inclusive
};

class IOknoEwidencji {
public:
    virtual ~IOknoEwidencji() = default;
    // Shows the window beside the trips window without blocking it, with the stored vehicles'
    // registration numbers and the form; a window already open comes to the front.
    virtual void Pokaz(const std::vector<std::string>& pojazdy,
                       const FormularzEwidencji& formularz) = 0;
    virtual bool Otwarte() const = 0;
    virtual void Zamknij() = 0;
    virtual void UstawPojazdy(const std::vector<std::string>& pojazdy) = 0;
    virtual void UstawFormularz(const FormularzEwidencji& formularz) = 0;
    // The trips of the period and the totals line.
    virtual void UstawPozycje(const std::vector<PozycjaEwidencji>& pozycje,
                              const std::string& razem) = 0;
};

// Writes the log to a PDF file: A4, a header with the vehicle and the period, the table, the
// totals and a line for the signature.
class IDrukEwidencji {
public:
    virtual ~IDrukEwidencji() = default;
    virtual bool ZapiszPdf(const TabelaEwidencji& tabela, const std::string& plik,
                           std::string& blad) = 0;
};

} // namespace trasograf
