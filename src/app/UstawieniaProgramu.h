#pragma once
// The settings: reading and writing Rejestrator.ini and the settings command.

#include "app/Kontekst.h"

#include <string>
#include <string_view>
#include <vector>

namespace trasograf {

// Sections, keys and defaults of Rejestrator.ini.
namespace klucze {
inline constexpr const char* SekcjaPolaczenie = "Polaczenie";
inline constexpr const char* SekcjaRejestrator = "Rejestrator";
inline constexpr const char* SekcjaRaport = "Raport";
inline constexpr const char* Port = "Port";
inline constexpr const char* CzasInterwal = "CzasInterwal";
inline constexpr const char* OffsetUTC = "OffsetUTC";
inline constexpr const char* NormaZuzPaliwa = "NormaZuzPaliwa";
inline constexpr const char* CenaPaliwa = "CenaPaliwa";
inline constexpr const char* DomyslnyPort = "COM1";
inline constexpr int DomyslnyCzasInterwal = 1; // "co 20 sek."
inline constexpr int DomyslnyOffsetUTC = 7;    // "+1 godzina"
inline constexpr const char* DomyslnaNorma = "10";
inline constexpr const char* DomyslnaCena = "3.8";
// Trips: the longest stop, in minutes, that does not split a trip; the vehicle logged last.
inline constexpr const char* SekcjaPrzejazdy = "Przejazdy";
inline constexpr const char* Postoj = "Postoj";
inline constexpr int DomyslnyPostoj = 5;
inline constexpr const char* OstatniPojazd = "Pojazd";
// [Polaczenie] COM1 to COM4: the device each port stands for; empty or missing, the plain one.
inline std::string Urzadzenie(int numer) {
    return "COM" + std::to_string(numer);
}
} // namespace klucze

// A fuel value that failed the OK check of the settings dialog.
enum class PolePaliwa { Norma, Cena };
struct BladPaliwa {
    PolePaliwa Pole;
    const char* Komunikat;
};
inline constexpr const char* BlednaNorma = "Błędna wartość normy zużycia paliwa!";
inline constexpr const char* BlednaCena = "Błędna wartość ceny paliwa!";

// The checks of the OK button, norm first: a norm of at least 1 and a price above 0.
std::vector<BladPaliwa> SprawdzPaliwo(std::string_view norma, std::string_view cena);

// Status bar panel 2 while connected: "UTC: " and the selected offset's text.
std::string TekstPaneluUTC(const Ustawienia& u);

class UstawieniaProgramu {
public:
    UstawieniaProgramu(Kontekst& k) : k_(k) {}

    // Fills the in-memory copy from the file and sets the port number (when the port is
    // closed: an open link keeps its port until the next connection).
    void CzytajUstawienia();
    // Writes the in-memory copy; false after the file's error message.
    bool ZapiszUstawienia();
    void UstawieniaMnClick();

private:
    Kontekst& k_;
};

} // namespace trasograf
