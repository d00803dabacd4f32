#pragma once
// The database of vehicles, places and trip annotations as the program's behaviour sees it.
// Today a SQLite file in the working folder; a fleet's shared server would be another
// implementation of the same calls. Every call fails with a reason the user is shown.

#include "analysis/Miejsca.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace trasograf {

// The longest texts the database keeps, in characters: the editors of the mileage log stop
// there and the database refuses longer ones (a place's name: NajdluzszaNazwaMiejsca).
inline constexpr int NajdluzszyNumerRejestracyjny = 20;
inline constexpr int NajdluzszaMarkaModel = 100;
inline constexpr int NajdluzszyKierowca = 100;
inline constexpr int NajdluzszyCel = 200;

struct Pojazd {
    std::int64_t Id = 0; // 0 until stored
    std::string NrRejestracyjny, MarkaModel;
    std::string Kierowca;          // the driver of every trip that names none
    std::int64_t StanLicznika = 0; // km, at the start of the period last logged
};

// What the user adds to a trip; an empty driver is the vehicle's.
struct Adnotacja {
    std::string Cel, Kierowca;
    bool Prywatny = false;
};

class IBazaPrzejazdow {
public:
    virtual ~IBazaPrzejazdow() = default;

    // Opens the database, creating its tables or bringing them up to this program's version.
    virtual bool Otworz(std::string& blad) = 0;

    // By registration number.
    virtual bool Pojazdy(std::vector<Pojazd>& wynik, std::string& blad) = 0;
    // A vehicle without an Id is added and gets one; another is updated.
    virtual bool ZapiszPojazd(Pojazd& pojazd, std::string& blad) = 0;

    virtual bool Miejsca(std::vector<Miejsce>& wynik, std::string& blad) = 0;
    // A place without an Id is added and gets one; another is updated.
    virtual bool ZapiszMiejsce(Miejsce& miejsce, std::string& blad) = 0;
    // These changes at once, or none of them; the other places stay as they are. A changed
    // place that is no longer stored stays removed.
    virtual bool ZmienMiejsca(const ZmianyMiejsc& zmiany, std::string& blad) = 0;

    // A trip is known by its vehicle and its start moment ("yyyy-mm-dd hh:mm:ss"), so that it
    // finds its annotation again however often it is downloaded or opened.
    // The annotations of the vehicle's trips that start from `od` to `doKlucza`, inclusive.
    virtual bool Adnotacje(std::int64_t pojazd, const std::string& od, const std::string& doKlucza,
                           std::map<std::string, Adnotacja>& wynik, std::string& blad) = 0;
    virtual bool ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz,
                                 const Adnotacja& adnotacja, std::string& blad) = 0;

    // Whether the last call that failed found the database held by another program or copy:
    // the user may then close that one and try again.
    virtual bool Zajeta() const { return false; }
};

} // namespace trasograf
