#pragma once
// What a download did: the positions announced, received, written and refused, the blocks,
// silences and reopenings, the bytes and the time against the line's, how it ended and how
// long the recorder's memory lasts. Shown by "Raport odczytu" and appended to odczyty.log in
// the working folder, so that a user can show support what happened.

#include "app/stan/Kontekst.h"
#include "link/DekoderRekordu.h"
#include "link/RamkaBloku.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trasograf {

enum class KoniecOdczytu : std::uint8_t {
    Kompletny,        // every announced position confirmed
    PrzedCzasem,      // the recorder's "OK" before the announced count
    BrakOdpowiedzi,   // silent after the last retry
    DaneUszkodzone,   // one block refused by its check sum again and again
    BladRejestratora, // the recorder answered "ERROR"
    BladZapisu,       // the download file refused a record
    Przerwany,        // ended early for another reason
};

struct RaportOdczytu {
    double Poczatek = 0, Koniec = 0; // date-time values of the start and the end step
    double Komunikaty = 0;           // days its message boxes stayed open: not its own time
    int Port = 0;                    // COMn
    std::string Urzadzenie;          // its device when mapped; empty for the plain one
    KoniecOdczytu Zakonczenie = KoniecOdczytu::Kompletny;
    std::uint32_t Zapowiedziane = 0; // positions the recorder reported
    std::uint32_t Odebrane = 0;      // positions in confirmed blocks
    std::uint32_t Zapisane = 0;      // positions written to the download file
    std::uint32_t OdrzuconePredkosc = 0, OdrzuconeNieczytelne = 0;
    std::uint32_t BlokiPrzyjete = 0, BlokiOdrzucone = 0; // ACK and NAK after a check sum
    int Cisze = 0, PonowneOtwarcia = 0, LimitCiszy = 0;
    std::uint64_t BajtyOdebrane = 0, BajtyWyslane = 0;
    std::string Prognoza; // the memory forecast; empty when the recorder's figures give none
};

struct WierszRaportu {
    std::string Opis, Wartosc;
};

// The report as caption and value rows, in the window's order.
std::vector<WierszRaportu> WierszeRaportu(const RaportOdczytu& r);
// One block of text: a heading with the date, then "caption value" lines and an empty line.
std::string TekstRaportu(const RaportOdczytu& r);
// Seconds the bytes take on the line: 10 bits a byte (8N1) at 57600 baud.
double CzasLacza(std::uint64_t bajty);

inline constexpr const char* PlikDziennikaOdczytow = "odczyty.log";
// Appends to the log; false when it cannot, and nothing else happens then.
bool DopiszDoDziennika(const std::string& plik, const std::string& tekst);

// How the download ended, as the end step knows it.
struct KoniecPobierania {
    std::uint32_t Zapisane = 0;
    int Cisze = 0, LimitCiszy = 0;
    bool Niekompletne = false, PrzedCzasem = false, BladZapisu = false;
};

// Filled by the download as it goes; a few calls from OdczytPamieci.
class LicznikOdczytu {
public:
    // A download starts: its time, port, announced count and forecast.
    void Start(Kontekst& k, std::uint32_t zapowiedziane);
    void Odebrano(std::size_t bajty) { r_.BajtyOdebrane += bajty; }
    // Bytes the download put on the line: "#M", an ACK or a NAK.
    void Wyslano(std::size_t bajty) { r_.BajtyWyslane += bajty; }
    // A block checked: accepted or refused by its check sum.
    void Blok(bool dobry);
    // A silence retried, after the port was opened again (or not).
    void Cisza(bool ponownieOtwarty);
    // Why a download that ends before its last block ends, told by what ends it: a user's
    // stop unless told otherwise.
    void Przyczyna(KoniecOdczytu przyczyna) { przyczyna_ = przyczyna; }
    // Days a message box shown during the download stayed open.
    void PominCzas(double dni) { r_.Komunikaty += dni; }
    // The end step: the counts of the framer and the decoder, the log appended and the menu
    // item enabled.
    void Zakoncz(Kontekst& k, const RamkaBloku& ramka, const DekoderRekordu& dekoder,
                 const KoniecPobierania& koniec);
    // The last download's report; null before the first one has ended.
    const RaportOdczytu* Raport() const { return gotowy_ ? &r_ : nullptr; }

private:
    RaportOdczytu r_;
    KoniecOdczytu przyczyna_ = KoniecOdczytu::Przerwany;
    bool gotowy_ = false;
};

} // namespace trasograf
