#pragma once
// A settings dialog that answers as the test tells it and remembers what it was shown.

#include "app/interfejsy/IOknoUstawien.h"

#include <functional>

namespace trasograf::testy {

class FakeOknoUstawien : public IOknoUstawien {
public:
    // Changes the copy as the user would; returns whether the dialog closes with OK.
    std::function<bool(Ustawienia&)> Uzytkownik = [](Ustawienia&) { return true; };
    int Pokazania = 0;
    Ustawienia Pokazane;

    bool Pokaz(Ustawienia& u) override {
        ++Pokazania;
        Pokazane = u;
        Ustawienia kopia = u;
        if (!Uzytkownik(kopia))
            return false;
        u = kopia;
        return true;
    }
};

} // namespace trasograf::testy
