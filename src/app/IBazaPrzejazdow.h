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
    // The stored places become exactly these, at once: the others are removed.
    virtual bool ZapiszMiejsca(std::vector<Miejsce>& miejsca, std::string& blad) = 0;

    // A trip is known by its vehicle and its start moment ("yyyy-mm-dd hh:mm:ss"), so that it
    // finds its annotation again however often it is downloaded or opened.
    // The annotations of the vehicle's trips that start from `od` to `doKlucza`, inclusive.
    virtual bool Adnotacje(std::int64_t pojazd, const std::string& od, const std::string& doKlucza,
                           std::map<std::string, Adnotacja>& wynik, std::string& blad) = 0;
    virtual bool ZapiszAdnotacje(std::int64_t pojazd, const std::string& klucz,
                                 const Adnotacja& adnotacja, std::string& blad) = 0;
};

} // namespace trasograf
