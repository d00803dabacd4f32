#pragma once
// The behaviour of the mileage log window: the vehicle and the period, the trips' purpose,
// driver and private mark kept in the database, the totals and odometer, and the export to
// PDF and CSV. Checks that fail tell the user and leave the log as it is.

#include "app/Ewidencja.h"
#include "app/IOknoPrzejazdow.h"
#include "app/Kontekst.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr const char* BrakNumeruRejestracyjnego = "Podaj numer rejestracyjny pojazdu!";
inline constexpr const char* BlednyStanLicznika = "Błędny stan licznika pojazdu!";
inline constexpr const char* BlednyOkres = "Błędny okres ewidencji: początek po końcu!";
inline constexpr const char* BrakPrzejazdowWOkresie = "Brak przejazdów w wybranym okresie.";

// The trips database refused a read or a write: the message with the database's own words.
void BladBazyPrzejazdow(IOkno& okno, const std::string& blad);

class EwidencjaPrzebiegu {
public:
    explicit EwidencjaPrzebiegu(Kontekst& k) : k_(k) {}

    void Podlacz(IOknoEwidencji* okno) { okno_ = okno; }
    void UstawDruk(IDrukEwidencji* druk) { druk_ = druk; }

    // Shows the log of these trips, for the vehicle used last and the month of the first trip.
    void Pokaz(const std::vector<Przejazd>& przejazdy, const std::vector<Miejsce>& miejsca,
               IBazaPrzejazdow& baza);

    // Events of the window. A form naming a stored vehicle by its number brings that
    // vehicle's data; a new number makes a new vehicle of the data typed.
    void ZmienionoFormularz(const FormularzEwidencji& formularz);
    void ZmienionoWpis(std::size_t pozycja, const std::string& cel, const std::string& kierowca,
                       bool prywatny);
    void EksportPdfClick();
    void EksportCsvClick();

private:
    FormularzEwidencji FormularzPojazdu(const Pojazd& p) const;
    void ZapiszPojazd();
    void Zapamietaj(const std::string& nr);
    void Przelicz();
    std::string TekstRazem() const;
    std::optional<TabelaEwidencji> DoEksportu();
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
