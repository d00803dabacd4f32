#pragma once
// Connecting to the recorder, status polling and the routing of its replies.

#include "app/KasowaniePamieci.h"
#include "app/OdczytPamieci.h"
#include "app/UstawieniaProgramu.h"
#include "app/WidokTrasy.h"
#include "link/Wyzwalacze.h"

#include <cstdint>
#include <deque>
#include <string_view>

namespace trasograf {

// The recorder's reply endings as the routing tells them apart.
enum class Wyzwalacz : std::uint8_t { KoniecLinii, OK, Error };

// What a recognised reply does in a link state.
enum class Reakcja : std::uint8_t {
    Nic,
    PierwszaOdpowiedz, // CR LF in 0: continue the connection
    LiniaPamieci,      // CR LF in 12: used count and capacity
    LiniaOkresu,       // CR LF in 13: the interval code
    OkresPrzyjety,     // "OK" in 6
    PamiecSkasowana,   // "OK" in 10
    KoniecOdczytu,     // "OK" in 11
    ZerwanieLacza,     // "ERROR" in any state
};
Reakcja TrasaOdpowiedzi(Wyzwalacz w, StanLacza stan);

class Polaczenie {
public:
    Polaczenie(Kontekst& k, WidokTrasy& widok, UstawieniaProgramu& ustawienia,
               OdczytPamieci& odczyt, KasowaniePamieci& kasowanie)
        : k_(k), widok_(widok), ustawienia_(ustawienia), odczyt_(odczyt), kasowanie_(kasowanie) {}

    void PolaczMnClick();
    void TimerPytanieTimer();
    void TimerPolaczTimer();
    void TimerWyswietlTimer();
    // Received bytes outside the download: the reply buffer and the triggers.
    void Odbierz(std::string_view bajty);
    // The device went away (the port layer has closed the port).
    void PortUtracony();
    // The recorder answered "ERROR": drop the link.
    void ZerwijLacze();

    // The link operations.
    bool OtworzLacze();
    void SprawdzPorty();
    bool PortDostepny(int numer);
    void DodajWyzwalacze();
    void UsunWyzwalacze();

private:
    void BrakPortu();
    void Obsluz(const ZdarzenieOdbioru& z);
    void PierwszaOdpowiedz();
    void LiniaPamieci();
    void LiniaOkresu();
    void OkresPrzyjety();

    Kontekst& k_;
    WidokTrasy& widok_;
    UstawieniaProgramu& ustawienia_;
    OdczytPamieci& odczyt_;
    KasowaniePamieci& kasowanie_;

    Wyzwalacze wyzwalacze_;
    std::uint16_t TrigKoniecLinii = 0;
    std::uint16_t TrigOK = 0;
    std::uint16_t TrigError = 0;
    // Events not yet handled: a handler that lets further port events in (a message box)
    // must not see later bytes before earlier ones.
    std::deque<ZdarzenieOdbioru> kolejka_;
    bool obslugiwanie_ = false;
};

} // namespace trasograf
