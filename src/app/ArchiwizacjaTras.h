#pragma once
// Routes into the archive of their vehicle: every complete download under the vehicle its
// recorder's port is in (asked once per port and remembered in Rejestrator.ini), and the route
// shown, whatever brought it, by the "Dodaj do archiwum" command. A failing archive never
// touches the route: the user is told, and the command tries again.

#include "app/interfejsy/IArchiwumTras.h"
#include "app/interfejsy/IBazaPrzejazdow.h"
#include "app/interfejsy/IOknoPojazdu.h"
#include "app/stan/Kontekst.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

inline constexpr const char* TytulPojazduRejestratora = "Pojazd rejestratora";
inline constexpr const char* TytulDodajDoArchiwum = "Dodaj do archiwum";
// After the download's own line in the status bar.
inline constexpr const char* OdczytBezArchiwum = "; bez archiwum: nie wybrano pojazdu";
inline constexpr const char* OdczytNieArchiwizowany = "; nie dodano do archiwum";
// "Dodaj do archiwum" over a span the archive window opened.
inline constexpr const char* TrasaZArchiwum =
    "Pokazana trasa pochodzi z archiwum: jej pozycje już w nim są.";
// After the reason an archiving of a download failed.
inline constexpr const char* TrasaNietknieta =
    "\n\nWczytana trasa jest nietknięta i wciąż niezapisana. Dodasz ją do archiwum później "
    "poleceniem „Dodaj do archiwum” z menu „Plik”.";

// The vehicle of the mileage log by its registration number; nothing when none has it.
std::optional<std::int64_t> IdPojazdu(const std::vector<Pojazd>& pojazdy, const std::string& nr);
// "Dodano 5 nowych pozycji do archiwum pojazdu WA 1234 (12 już było)."
std::string OpisArchiwizacji(const std::string& nr, const WynikArchiwizacji& w);
// The same for the status bar's narrow line after a download:
// "Odczyt zakończony; archiwum WA 1234: 5 nowych (12 już było)".
std::string LiniaArchiwizacji(const std::string& nr, const WynikArchiwizacji& w);
// Where Rejestrator.ini keeps the vehicle of a port: its device, or COMn for the plain one.
std::string KluczPortu(const Ustawienia& u, int numer);

class ArchiwizacjaTras {
public:
    explicit ArchiwizacjaTras(Kontekst& k) : k_(k) {}

    void Podlacz(IOknoPojazdu* okno) { okno_ = okno; }
    // Told whenever an archiving added records.
    std::function<void()> ArchiwumZmienione;
    // The database of the vehicles and the archive, one object in the program. Without them
    // nothing is archived and nothing asked.
    void UstawBaze(IBazaPrzejazdow* baza, IArchiwumTras* archiwum) {
        baza_ = baza;
        archiwum_ = archiwum;
    }

    // A download starts: the vehicle remembered for the port in use, else the question.
    // Cancelled, the download is not archived.
    void PrzedOdczytem();
    // The download ended complete in `plik`: its records go into the vehicle's archive.
    void PoOdczycie(const std::string& plik);
    // "Pojazd rejestratora...": the question again, the remembered vehicle preselected;
    // unticking "remember" forgets it, so that the next download asks.
    void PojazdRejestratoraMnClick();
    // "Dodaj do archiwum": the whole route shown (not a search result) under a chosen vehicle.
    void DodajDoArchiwumMnClick();

    // The vehicle the running download goes under; empty when it is not archived.
    const std::string& PojazdOdczytu() const { return pojazdOdczytu_; }

private:
    bool Gotowe() const { return okno_ && baza_ && archiwum_; }
    std::string Port() const;
    std::string PojazdPortu() const;
    void ZapamietajPojazdPortu(const std::string& nr);
    // The question; nothing when cancelled, or when the vehicles could not be read (told with
    // `dopisek` after the reason; `odczytane` false then).
    std::optional<WyborPojazdu> Zapytaj(PytanieOPojazd p, const std::string& dopisek,
                                        bool& odczytane);
    std::optional<std::string> DodajPojazd(const std::string& wpisany);
    bool Archiwizuj(const std::string& nr, const std::string& plik, const std::string& dopisek,
                    WynikArchiwizacji& w);

    Kontekst& k_;
    IOknoPojazdu* okno_ = nullptr;
    IBazaPrzejazdow* baza_ = nullptr;
    IArchiwumTras* archiwum_ = nullptr;
    std::vector<Pojazd> pojazdy_; // as read for the question shown
    std::string pojazdOdczytu_;
    // Why this download goes into no archive: its question cancelled, or the vehicles unread.
    const char* bezArchiwum_ = nullptr;
};

} // namespace trasograf
