#pragma once
// The state of the current route and of the recorder link, shared by the handlers.

#include "analysis/Kryteria.h"
#include "app/stan/Teksty.h"

#include <cstdint>
#include <string>

namespace trasograf {

// What the link waits for, one line a state.
enum class StanLacza : std::uint8_t {
    PierwszeZapytanie, // first memory query sent; waiting for any reply line
    NowyOkres,         // new logging interval due or sent; waiting for "OK"
    Kasowanie,         // erase sent; waiting for "OK"
    Odczyt,            // download running
    ZapytaniePamieci,  // first reply received; waiting for the memory line
    ZapytanieOkresu,   // memory line received; waiting for the interval line
    Bezczynny,         // idle
    ZadaniePolaczenia, // connect requested; the query timer will open the link
};

// The link state of the recorder: read as a StanLacza anywhere, changed only through Przejdz,
// so that every transition of the link is one call to look for.
class Lacze {
public:
    operator StanLacza() const { return stan_; }
    void Przejdz(StanLacza nowy) { stan_ = nowy; }

private:
    StanLacza stan_ = StanLacza::Bezczynny;
};

// The search dialog's three modes.
enum class TrybWyszukiwania {
    Wszystko,  // "Pokaż wszystkie dane"
    Przedzial, // "Pokaż położenie pojazdu z przedziału:"
    Momenty,   // "Pokaż momenty rozpoczęcia oraz zakończenia rejestracji:"
};

struct StanTrasy {
    std::string KatalogRoboczy;    // ends with the path separator
    std::string PlikDanych;        // record file of the whole current route
    std::string PlikFiltr;         // danefiltr.tmp, the result of the last filter pass
    std::string NazwaTrasy;        // route file shown in the caption; empty for an unsaved download
    std::int32_t IloscPozycji = 0; // records in the view file
    std::int32_t IloscPozycjiTrasy = 0; // records in the source of the last pass; 0 = rejected
    bool DaneFiltrowane = false;        // the view is danefiltr.tmp
    bool TrasaNiezapisana = false;      // a downloaded or imported route has not been saved
    std::string ImportZPliku;           // the file the unsaved route was imported from; empty
                                        // for a download
    bool BrakTrasy = true;              // no route to search or report on
    bool BrakWyniku = false;            // the last view found nothing matching
    bool Wczytywanie = false;           // a route file is being opened
    bool Wyszukiwanie = false;          // a search is running
    bool Doczytywanie = false;          // scrolling may read rows from the view file
    bool RaportWidoku = false;          // the view can be summarised: statistics, kept across
                                        // the recorder operations that switch every command off
    std::string NazwaZapisu = "Trasa pojazdu.trs"; // the save dialog's proposed name
    std::string NazwaNiezapisanej =
        teksty::NazwaPoOdczycie; // its proposal for a route not saved yet
    TKryteria Kryteria;
    TrybWyszukiwania Tryb = TrybWyszukiwania::Wszystko; // the search dialog's selected mode

    // The file the table, statistics, export and save as read.
    const std::string& PlikWidoku() const { return DaneFiltrowane ? PlikFiltr : PlikDanych; }
};

struct StanRejestratora {
    Lacze Stan;
    std::string BuforOdpowiedzi;           // the reply line received so far, without CR and LF
    std::string PamiecZajeta = "0";        // positions stored, as received
    std::string PamiecPojemnosc = "00000"; // capacity, as received
    std::string KodOkresu;                 // logging interval in tens of seconds, as received
    bool Polaczony = false;                // connected and status read
};

} // namespace trasograf
