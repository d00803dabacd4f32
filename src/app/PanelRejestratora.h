#pragma once
// The recorder status panel "Rejestrator:": what the recorder reported and what follows from
// it for a vehicle driving at 60 km/h.

#include "app/IOkno.h"

#include <string>
#include <string_view>

namespace trasograf {

struct TekstyPanelu {
    std::string SrZas;        // range until the memory is full
    std::string CzasIntr;     // logging interval
    std::string SrOkresRej;   // distance between two logged positions
    std::string PojPam;       // capacity
    std::string ZajPam;       // positions stored
    int Wskaznik = 0;         // free memory, percent
    bool PamiecPusta = false; // the recorder holds no position
    // The gauge's hint: free positions and the forecast.
    std::string PodpowiedzWskaznika;
};

// The panel for the recorder's texts. A text that is not a number counts as 0; a capacity
// of 0 gives the gauge 0 and the range "0 km".
TekstyPanelu ObliczPanel(std::string_view kodOkresu, std::string_view pojemnosc,
                         std::string_view zajeta);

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
