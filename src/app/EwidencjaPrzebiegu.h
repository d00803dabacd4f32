#pragma once
// The behaviour of the mileage log window: the vehicle and the period, the trips' purpose,
// driver and private mark kept in the database, the totals and odometer, and the export to
// PDF and CSV. Checks that fail tell the user and leave the log as it is.

#include "app/interfejsy/IOknoPrzejazdow.h"
#include "app/obliczenia/Ewidencja.h"
#include "app/stan/Kontekst.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr const char* BrakNumeruRejestracyjnego = "Podaj numer rejestracyjny pojazdu!";
inline constexpr const char* BlednyStanLicznika = "Błędny stan licznika pojazdu!";
// Why the odometer field refuses a character: it holds whole km.
inline constexpr const char* StanLicznikaTylkoCyfry =
    "Stan licznika to liczba pełnych kilometrów: wpisz same cyfry.";
inline constexpr const char* BlednyOkres = "Błędny okres ewidencji: początek po końcu!";
inline constexpr const char* BrakPrzejazdowWOkresie = "Brak przejazdów w wybranym okresie.";
inline constexpr const char* PojazduNieMaWBazie =
    "Tego pojazdu nie ma jeszcze w bazie: dodaj go przyciskiem „Dodaj pojazd”.";
// Before a log with entries lacking a purpose is written: the list of them, then the question.
inline constexpr const char* WpisyBezCeluNaglowek = "Przejazdy bez celu wyjazdu: ";
inline constexpr const char* WpisyBezCeluPytanie =
    ".\n\nEwidencja powinna podawać cel każdego wyjazdu. Zapisać ją mimo to?";
inline constexpr std::size_t NajwiecejWpisowBezCelu = 20; // listed by number, the rest counted
inline constexpr const char* BladBazyDanych = "Błąd bazy danych przejazdów.\n\n";
// After the reason of a call held off by another program or copy of the database.
inline constexpr const char* CoZrobicGdyBazaZajeta =
    "\n\nZamknij tamten program lub zaczekaj, aż skończy pracę z bazą.\n\n"
    "Spróbować ponownie?";

// The trips database refused a read or a write: the message with the database's own words.
void BladBazyPrzejazdow(IOkno& okno, const std::string& blad);

// Runs a call of the trips database under the busy cursor. A call held off by another program
// or copy is offered again for as long as the user asks; another failure, or giving up where
// `dopisek` tells what follows, is told with `naglowek` before its reason and `dopisek` after
// it. False when the call did not succeed.
bool ZBazy(IOkno& okno, const IBazaPrzejazdow& baza,
           const std::function<bool(std::string& blad)>& wywolanie,
           const std::string& naglowek = BladBazyDanych, const std::string& dopisek = {});

// A log asked for a stated vehicle and period rather than the last vehicle and the first
// trip's month: the archive's.
struct WyborEwidencji {
    std::string NrRejestracyjny;
    TDataCzas Od = 0, Do = 0; // dates, inclusive
};

class EwidencjaPrzebiegu {
public:
    explicit EwidencjaPrzebiegu(Kontekst& k) : k_(k) {}

    void Podlacz(IOknoEwidencji* okno) { okno_ = okno; }
    void UstawDruk(IDrukEwidencji* druk) { druk_ = druk; }

    // Shows the log of these trips, for the vehicle used last and the month of the first trip,
    // or for the vehicle and period chosen (a number not stored: the one used last).
    void Pokaz(const std::vector<Przejazd>& przejazdy, const std::vector<Miejsce>& miejsca,
               IBazaPrzejazdow& baza, const std::optional<WyborEwidencji>& wybor = std::nullopt);

    // Events of the window. A form naming a stored vehicle by its number brings that
    // vehicle's data, and what is typed for it then is stored. A new number is stored only by
    // DodajPojazdClick, so that a typo never becomes a vehicle.
    void ZmienionoFormularz(const FormularzEwidencji& formularz);
    // Stores the vehicle of the form; a number already stored selects that vehicle.
    void DodajPojazdClick(const FormularzEwidencji& formularz);
    void ZmienionoWpis(std::size_t pozycja, const std::string& cel, const std::string& kierowca,
                       bool prywatny);
    void EksportPdfClick();
    void EksportCsvClick();
    // The trips or places shown changed (another view, a place added): an open log follows.
    void PrzejazdyZmienione();
    // The trips window closed: the log of its trips closes with it.
    void Zamknij();

private:
    FormularzEwidencji FormularzPojazdu(const Pojazd& p) const;
    Pojazd PojazdZFormularza() const;
    void ZapiszZmianyPojazdu();
    std::vector<std::string> Numery() const;
    void Zapamietaj(const std::string& nr);
    void Przelicz();
    std::string TekstRazem() const;
    std::optional<TabelaEwidencji> DoEksportu();
    bool ZapisacBezCelu(const std::vector<std::string>& wpisy);
    std::string NazwaEksportu(const char* rozszerzenie) const;
    void Uwaga(const char* tekst, Ikona ikona = Ikona::Ostrzezenie);
    void Zapisano(const std::string& plik);

    Kontekst& k_;
    IOknoEwidencji* okno_ = nullptr;
    IDrukEwidencji* druk_ = nullptr;
    const std::vector<Przejazd>* przejazdy_ = nullptr;
    const std::vector<Miejsce>* miejsca_ = nullptr;
    IBazaPrzejazdow* baza_ = nullptr;
    std::vector<Pojazd> pojazdy_;
    Pojazd pojazd_;
    FormularzEwidencji f_;
    std::map<std::string, Adnotacja> adnotacje_;
    Ewidencja e_;
};

} // namespace trasograf
