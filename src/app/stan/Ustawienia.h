#pragma once
// The program's in-memory copy of the settings, as the settings dialog shows them.

#include "app/stan/OffsetUTC.h"

#include <array>
#include <string>

namespace trasograf {

// Sections, keys and defaults of Rejestrator.ini.
namespace klucze {
// The settings file's name in the working folder, the window's and the command line's.
inline constexpr const char* PlikUstawien = "Rejestrator.ini";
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
inline constexpr trasograf::OffsetUTC DomyslnyOffsetUTC = trasograf::OffsetUTC::ZGodzin(1);
inline constexpr const char* DomyslnaNorma = "10";
inline constexpr const char* DomyslnaCena = "3.8";
// Trips: the longest stop, in minutes, that does not split a trip; the vehicle logged last.
inline constexpr const char* SekcjaPrzejazdy = "Przejazdy";
inline constexpr const char* Postoj = "Postoj";
inline constexpr int DomyslnyPostoj = 5;
inline constexpr const char* OstatniPojazd = "Pojazd";
// The vehicle each recorder's downloads are archived under: the key is the port's device
// (COMn for the plain one), the value the vehicle's registration number; empty: ask.
inline constexpr const char* SekcjaPojazdyPortow = "PojazdyPortow";
// [Polaczenie] COM1 to COM4: the device each port stands for; empty or missing, the plain one.
inline std::string Urzadzenie(int numer) {
    return "COM" + std::to_string(numer);
}
// The desktop's habits.
inline constexpr const char* SekcjaOstatnie = "Ostatnie"; // Plik1 (newest) to Plik5
inline constexpr const char* PlikOstatni = "Plik";        // + 1 to 5
inline constexpr const char* SekcjaKatalogi = "Katalogi";
inline constexpr const char* KatalogTras = "Trasy";       // open and save as
inline constexpr const char* KatalogEksportu = "Eksport"; // the export commands
inline constexpr const char* KatalogImportu = "Import";   // the import commands
// The map window: base map tiles, their attribution, the track's gap and the window's place.
inline constexpr const char* SekcjaMapa = "Mapa";
inline constexpr const char* Kafelki = "Kafelki";
inline constexpr const char* DomyslneKafelki = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr const char* Atrybucja = "Atrybucja";
inline constexpr const char* DomyslnaAtrybucja = "© autorzy OpenStreetMap";
inline constexpr const char* Przerwa = "Przerwa"; // minutes between records that break the track
inline constexpr int DomyslnaPrzerwa = 30;
inline constexpr const char* MapaLewo = "Lewo";
inline constexpr const char* MapaGora = "Gora";
inline constexpr const char* MapaSzerokosc = "Szerokosc";
inline constexpr const char* MapaWysokosc = "Wysokosc";
// The main window's place and size when last closed, and whether it was maximised.
inline constexpr const char* SekcjaOknoGlowne = "OknoGlowne";
inline constexpr const char* GlowneLewo = "Lewo";
inline constexpr const char* GlowneGora = "Gora";
inline constexpr const char* GlowneSzerokosc = "Szerokosc";
inline constexpr const char* GlowneWysokosc = "Wysokosc";
inline constexpr const char* GlowneZmaksymalizowane = "Zmaksymalizowane"; // 1 or 0

// The database of vehicles, places and the route archive: the SQLite file of the working
// folder, or a PostgreSQL server shared by an office. Its password is never kept here.
inline constexpr const char* SekcjaBaza = "Baza";
inline constexpr const char* RodzajBazy = "Rodzaj"; // "sqlite" or "postgresql"
inline constexpr const char* RodzajSqlite = "sqlite";
inline constexpr const char* RodzajPostgresql = "postgresql";
inline constexpr const char* SerwerBazy = "Serwer"; // a host, or a socket folder ("/...")
inline constexpr const char* PortBazy = "Port";
inline constexpr int DomyslnyPortBazy = 5432;
inline constexpr const char* NazwaBazy = "Nazwa";
inline constexpr const char* DomyslnaNazwaBazy = "trasograf";
inline constexpr const char* UzytkownikBazy = "Uzytkownik";
} // namespace klucze

// [Baza] as the settings dialog edits it; the port as typed, checked at OK.
struct UstawieniaBazy {
    bool NaSerwerze = false; // a PostgreSQL server, else the working folder's SQLite file
    std::string Serwer;
    std::string Port = std::to_string(klucze::DomyslnyPortBazy);
    std::string Nazwa = klucze::DomyslnaNazwaBazy;
    std::string Uzytkownik;
    bool operator==(const UstawieniaBazy&) const = default;
};

struct Ustawienia {
    int Port = 2;         // checked COMn radio button, 1 to 4; 0 when none is checked
    int CzasInterwal = 1; // position in the interval list; -1 without a selection
    OffsetUTC Offset = OffsetUTC::ZPozycji(0); // OffsetUTC() without a selection
    std::string NormaZuzPaliwa = klucze::DomyslnaNorma;
    std::string CenaPaliwa = klucze::DomyslnaCena;
    std::array<bool, 4> PortDostepny = {true, true, true, true}; // enabled COMn choices
    std::array<std::string, 4> Urzadzenia{}; // the device of COMn; empty: the plain mapping
    UstawieniaBazy Baza;
};

struct PozycjaOkresu {
    const char* Tekst;
    const char* Kod; // sent to the recorder, tens of seconds
};

inline constexpr std::array<PozycjaOkresu, 18> ListaOkresow = {{
    {"co 10 sek.", "1"},
    {"co 20 sek.", "2"},
    {"co 30 sek.", "3"},
    {"co 40 sek.", "4"},
    {"co 50 sek.", "5"},
    {"co 1 min.", "6"},
    {"co 2 min.", "12"},
    {"co 3 min.", "18"},
    {"co 4 min.", "24"},
    {"co 5 min.", "30"},
    {"co 6 min.", "36"},
    {"co 7 min.", "42"},
    {"co 8 min.", "48"},
    {"co 9 min.", "54"},
    {"co 10 min.", "60"},
    {"co 15 min.", "90"},
    {"co 20 min.", "120"},
    {"co 30 min.", "180"},
}};

} // namespace trasograf
