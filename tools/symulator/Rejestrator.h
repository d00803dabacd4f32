// The simulated recorder's protocol: bytes from the PC in, bytes to the PC out, with the
// time handed in by the caller. Nothing here touches a device or a clock.
#pragma once

#include "link/KontraktRejestratora.h"
#include "symulator/Pamiec.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace symulator {

using Czas = std::chrono::nanoseconds; // on any monotonic clock

// The device side of the program's own link contract.
using trasograf::kontrakt::ACK;
using trasograf::kontrakt::NAK;
inline const std::string TekstOK(trasograf::kontrakt::OK);
inline const std::string TekstBledu(trasograf::kontrakt::Error);

// The replies a fault can be attached to; a bit each, so one fault can name several.
enum Odpowiedz : unsigned {
    PamiecPierwsza = 1u << 0, // "?M" opening a connection
    PamiecDruga = 1u << 1,    // a "?M" right after another "?M"
    OkresZapytanie = 1u << 2, // "?P"
    OkresUstaw = 1u << 3,     // "#P" code CR
    Kasowanie = 1u << 4,      // "#D"
    Odczyt = 1u << 5,         // "#M"
};

struct UsterkaOdpowiedzi {
    unsigned odpowiedzi = 0; // Odpowiedz bits
    bool blad = true;        // "ERROR" instead of the reply; false: no answer at all
    long ktora = 0;          // only the n-th matching command (1-based); 0: every one
};

// Stops sending inside block `blok` after `przesuniecie` bytes (0: before the block).
struct Cisza {
    long blok = 1;
    int przesuniecie = 0;
    bool naStale = false; // the download stays silent; otherwise the next NAK ends it
};

// Sends "ERROR" inside block `blok` after `przesuniecie` bytes and drops the download.
struct BladWOdczycie {
    long blok = 1;
    int przesuniecie = 0;
};

struct Ustawienia {
    std::string okres = "6";
    long pojemnosc = 16000;
    std::vector<UsterkaOdpowiedzi> usterki;
    bool tempo = false; // every byte takes its time on the line, both ways
    long bod = 57600;
    std::map<long, int> zleSumy; // block -> how many of its sendings carry a damaged check
    long zlaSumaCo = 0;          // first sending of every k-th block of each download
    int zlaSumaLosowo = 0;       // percent of all sendings
    std::uint32_t ziarnoBledow = 1;
    std::vector<Cisza> cisze;
    std::vector<BladWOdczycie> bledyWOdczycie;
    bool okNaKoncu = false;      // LF "OK" CR after the ACK of the last block
    bool mowiPoOdczycie = false; // after the ACK of the last block, status lines until the PC
                                 // closes the port
};

// A line clock: byte n after the line went idle at `kotwica` ends at kotwica + n byte times,
// computed from the count each time so that no rounding accumulates.
class Linia {
public:
    explicit Linia(long bod) : bod_(bod) {}
    Czas Bajt(Czas gotowy);
    Czas CzasBajtow(long long n) const { return Czas(n * 10'000'000'000LL / bod_); }

private:
    long bod_;
    Czas kotwica_{0};
    long long bajty_ = 0;
};

class Rejestrator {
public:
    Rejestrator(Ustawienia ustawienia, Pamiec pamiec);

    void Odbierz(std::span<const std::uint8_t> bajty, Czas teraz);
    // Bytes whose time on the line has come (all waiting bytes without pacing).
    std::vector<std::uint8_t> DoWyslania(Czas teraz);
    // When the next waiting byte is due; nothing when none waits.
    std::optional<Czas> Termin() const;
    // The PC closed the port: bytes not yet sent are lost, a download keeps its place.
    void Rozlaczono();

    long Pozycje() const { return static_cast<long>(pamiec_.size()); }
    long Pojemnosc() const { return ustawienia_.pojemnosc; }
    const std::string& Okres() const { return ustawienia_.okres; }
    bool TrwaOdczyt() const { return odczyt_; }
    long Blok() const { return blok_; }
    // Events for the optional log on stderr; taken and cleared.
    std::vector<std::string> Zdarzenia();

private:
    enum class Parser { Wolny, Pytajnik, Krzyzyk, KodOkresu };
    enum class Czekanie { NaOdpowiedz, Cisza, NaStale };

    void Bajt(std::uint8_t b, Czas gotowy);
    void Polecenie(char nazwa, Czas gotowy);
    bool Usterka(Odpowiedz odp, Czas gotowy);
    void WyslijBlok(Czas gotowy);
    void Kolejkuj(const std::vector<std::uint8_t>& bajty, std::size_t ile, Czas gotowy);
    void Kolejkuj(const std::string& tekst, Czas gotowy);
    void Porzuc();
    void Zdarzenie(std::string tekst);

    struct Wyjscie {
        std::uint8_t bajt;
        Czas termin;
    };

    Ustawienia ustawienia_;
    Pamiec pamiec_;
    std::vector<long> widziane_; // matching commands seen, per fault
    std::deque<Wyjscie> wyjscie_;
    Linia nadawanie_;
    Linia odbior_;
    Parser parser_ = Parser::Wolny;
    std::string kod_;
    int pamieciPoRzad_ = 0;
    bool odczyt_ = false;
    bool mowi_ = false; // mowiPoOdczycie after a download
    long blok_ = 0;
    int wyslaniaBloku_ = 0;
    Czekanie czekanie_ = Czekanie::NaOdpowiedz;
    std::uint64_t los_;
    std::vector<std::string> zdarzenia_;
};

// "00123, 16000" and CR LF.
std::string LiniaPamieci(long pozycje, long pojemnosc);

} // namespace symulator
