#pragma once
// Connecting to the recorder, status polling and the routing of its replies.

#include "app/KasowaniePamieci.h"
#include "app/OdczytPamieci.h"
#include "app/UstawieniaProgramu.h"
#include "app/WidokTrasy.h"
#include <string_view>

namespace trasograf {

class Polaczenie {
public:
    Polaczenie(Kontekst& k, WidokTrasy& widok, UstawieniaProgramu& ustawienia, OdczytPamieci& odczyt, KasowaniePamieci& kasowanie) : k_(k), widok_(widok), ustawienia_(ustawienia), odczyt_(odczyt), kasowanie_(kasowanie) {}

    void PolaczMnClick();
    void TimerPytanieTimer();
    void TimerPolaczTimer();
    void TimerWyswietlTimer();
    void Odbierz(std::string_view bajty);
    void PortUtracony();
    // The recorder answered "ERROR": drop the link.
    void ZerwijLacze();

private:
    Kontekst& k_;
    WidokTrasy& widok_;
    UstawieniaProgramu& ustawienia_;
    OdczytPamieci& odczyt_;
    KasowaniePamieci& kasowanie_;
};

} // namespace trasograf
