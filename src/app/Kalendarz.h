#pragma once
// The calendar dialog's behaviour: the date it holds, its month view and title, month steps.

#include "app/interfejsy/IOknoKalendarza.h"

#include <string>

namespace trasograf {

struct Kontekst;

// The month of the date in weeks from Monday.
SiatkaMiesiaca SiatkaDlaDaty(double data);
// "Maj 2002": the month's name and the four-digit year, the first letter upper-cased.
std::string TytulKalendarza(double data);
// Upper-cases the first character when it is a letter a to z; the rest stays as it is.
std::string PierwszaWielka(std::string tekst);
// The date a number of months away, keeping the day (or taking the month's last day) and the
// time of day.
double PrzesunOMiesiace(double data, int miesiace);

class Kalendarz {
public:
    explicit Kalendarz(Kontekst& k) : k_(k) {}

    // The window has been handed over: it starts on today.
    void FormCreate();

    double DataKalendarza() const { return data_; }
    void UstawDateKalendarza(double data);
    // Shows the dialog modally; true when it was closed with OK.
    bool Pokaz();

    void PorzedMiesBtnClick() { UstawDateKalendarza(PrzesunOMiesiace(data_, -1)); }
    void NastMiesBtnClick() { UstawDateKalendarza(PrzesunOMiesiace(data_, 1)); }
    void DzisBtnClick();
    // A click on a day of the month shown; a cell outside the month (0) picks nothing.
    void Calendar1Click(int dzien);

private:
    void Calendar1Change();

    Kontekst& k_;
    double data_ = 0;
};

} // namespace trasograf
