#pragma once
// The recorder status panel "Rejestrator:": what the recorder reported and what follows from
// it for a vehicle driving at 60 km/h.

#include "app/interfejsy/IOkno.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trasograf {

struct TekstyPanelu {
    std::string SrZas;        // range until the memory is full
    std::string CzasIntr;     // logging interval
    std::string SrOkresRej;   // distance between two logged positions
    std::string PojPam;       // capacity
    std::string ZajPam;       // positions stored
    int Wskaznik = 0;         // free memory, percent
    bool PamiecPusta = false; // the recorder holds no position

    // The numbers behind the texts, for output that carries numbers.
    double Zajete = 0, Pojemnosc = 0; // the recorder's texts read as numbers (0 if none)
    std::int64_t OkresSekund = 0;     // logging interval
    double OdcinekKm = 0;             // km between two positions at 60 km/h
    std::int64_t ZasiegKm = 0;        // km until the memory is full at 60 km/h
    // Logging time left until the memory is full; empty when the interval is unknown (0).
    std::optional<std::int64_t> SekundyDoZapelnienia;
    // The gauge's hint: free positions and the forecast.
    std::string PodpowiedzWskaznika;
};

// The captions of the panel's value labels, top to bottom, and of the free-memory gauge.
inline constexpr std::array<std::pair<Etykieta, const char*>, 5> PodpisyPanelu = {{
    {Etykieta::SrZasLbl, "Średni zasięg (dla V=60km/h):"},
    {Etykieta::CzasIntrLbl, "Okres rejestracji:"},
    {Etykieta::SrOkresRejLbl, "Średni odcinek rejestracji:"},
    {Etykieta::PojPamLbl, "Pojemność pamięci:"},
    {Etykieta::ZajPamLbl, "Zajętość pamięci:"},
}};
inline constexpr const char* PodpisWskaznika = "Wolna pamięć:";

// The panel for the recorder's texts. A text that is not a number counts as 0; a capacity
// of 0 gives the gauge 0 and the range "0 km".
TekstyPanelu ObliczPanel(std::string_view kodOkresu, std::string_view pojemnosc,
                         std::string_view zajeta);

// When the memory will be full, in the words of the status: "Pamięć zapełni się po ok. 37 godz.
// jazdy", in minutes below an hour; "Pamięć jest pełna" when no position is free.
std::string ZapelnienieTekst(std::optional<std::int64_t> sekundy);
// How long the recorder can still log at its interval before its memory is full:
// "Pamięć zapełni się po ok. 37 godz. jazdy" (minutes below an hour), "Pamięć rejestratora
// jest pełna." when nothing is free; empty when the texts give no interval or capacity.
std::string PrognozaPamieci(std::string_view kodOkresu, std::string_view pojemnosc,
                            std::string_view zajeta);

// Shows the computed panel.
void PokazPanel(IOkno& okno, const TekstyPanelu& t);

// Empties the five value labels and sets the gauge to 0.
void WyczyscPanelRejestratora(IOkno& okno);

} // namespace trasograf
