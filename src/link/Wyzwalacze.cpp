/*
 * Finds registered strings in a byte stream and turns the stream into data and trigger events.
 * Each byte enters two buffers: historia_, in lower case and used for matching, and wstrzymane_,
 * the bytes as received that are still to be handed on. Bajt first reports the triggers the byte
 * completes, then releases whatever can no longer begin one.
 */
#include "link/Wyzwalacze.h"

#include <algorithm>

namespace trasograf {

namespace {
// Changes ASCII letters only, whatever the locale, so binary bytes above 127 match as they are.
char Mala(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Male(std::string_view s) {
    std::string w(s);
    std::transform(w.begin(), w.end(), w.begin(), Mala);
    return w;
}
} // namespace

std::uint16_t Wyzwalacze::Dodaj(std::string_view wzor) {
    // Handles wrap after 65535 registrations; skip 0 and those still in use.
    const auto zajety = [this](std::uint16_t u) {
        return u == 0 || std::any_of(wzory_.begin(), wzory_.end(),
                                     [u](const Wzor& w) { return w.Uchwyt == u; });
    };
    // The 16-bit counter wraps from 65535 to 0, which zajety refuses, so numbering resumes at 1 or
    // the next free handle.
    while (zajety(nastepny_))
        ++nastepny_;
    const std::uint16_t uchwyt = nastepny_++;
    if (wzor.empty())
        return uchwyt; // nothing to watch for; the handle is simply never reported
    wzory_.push_back({uchwyt, Male(wzor)});
    najdluzszy_ = std::max(najdluzszy_, wzor.size());
    return uchwyt;
}

// The longest length must be found again, since it bounds the history. Held bytes stay held until
// the next byte arrives, even if only the removed string kept them.
void Wyzwalacze::Usun(std::uint16_t uchwyt) {
    std::erase_if(wzory_, [uchwyt](const Wzor& w) { return w.Uchwyt == uchwyt; });
    najdluzszy_ = 0;
    for (const Wzor& w : wzory_)
        najdluzszy_ = std::max(najdluzszy_, w.Tekst.size());
}

void Wyzwalacze::Wyczysc() {
    historia_.clear();
    wstrzymane_.clear();
}

void Wyzwalacze::Podaj(std::string_view bajty, std::vector<ZdarzenieOdbioru>& wynik) {
    for (char b : bajty)
        Bajt(b, wynik);
}

void Wyzwalacze::Wydaj(std::size_t ile, std::vector<ZdarzenieOdbioru>& wynik) {
    ile = std::min(ile, wstrzymane_.size());
    if (ile == 0)
        return;
    // Joins neighbouring data, so a run without triggers stays one event although it is handled
    // byte by byte.
    if (!wynik.empty() && wynik.back().Typ == ZdarzenieOdbioru::Rodzaj::Dane)
        wynik.back().Bajty.append(wstrzymane_, 0, ile);
    else
        wynik.push_back({ZdarzenieOdbioru::Rodzaj::Dane, wstrzymane_.substr(0, ile), 0});
    wstrzymane_.erase(0, ile);
}

bool Wyzwalacze::PoczatekWzoru(std::string_view koncowka) const {
    return std::any_of(wzory_.begin(), wzory_.end(), [koncowka](const Wzor& w) {
        // Strictly shorter: a completed trigger no longer counts as a beginning, so its own bytes
        // can go out after its event.
        return koncowka.size() < w.Tekst.size() &&
               std::string_view(w.Tekst).substr(0, koncowka.size()) == koncowka;
    });
}

void Wyzwalacze::Bajt(char b, std::vector<ZdarzenieOdbioru>& wynik) {
    wstrzymane_.push_back(b);
    historia_.push_back(Mala(b));
    if (historia_.size() > najdluzszy_)
        historia_.erase(0, historia_.size() - najdluzszy_);

    // Every trigger that ends with this byte, the one starting first reported first.
    std::vector<Trafienie>& trafienia = trafienia_;
    trafienia.clear();
    for (std::size_t i = 0; i < wzory_.size(); ++i) {
        const std::string& t = wzory_[i].Tekst;
        if (historia_.size() >= t.size() &&
            std::string_view(historia_).substr(historia_.size() - t.size()) == t)
            trafienia.push_back({t.size(), i, wzory_[i].Uchwyt});
    }
    // All matches end at the same byte, so the longest began first. With "ROK" and "OK"
    // registered, the input "ROK" gives the event of "ROK", the byte R, the event of "OK", then
    // the bytes OK.
    std::sort(trafienia.begin(), trafienia.end(), [](const Trafienie& a, const Trafienie& c) {
        return a.Dlugosc != c.Dlugosc ? a.Dlugosc > c.Dlugosc : a.Kolejnosc < c.Kolejnosc;
    });
    for (const Trafienie& t : trafienia) {
        // What precedes the trigger's first byte goes out before the event.
        if (wstrzymane_.size() > t.Dlugosc)
            Wydaj(wstrzymane_.size() - t.Dlugosc, wynik);
        wynik.push_back({ZdarzenieOdbioru::Rodzaj::Wyzwalacz, {}, t.Uchwyt});
    }

    // Hold back the longest tail that could still grow into a trigger; hand on the rest.
    std::size_t od = 0;
    const std::string_view h(historia_);
    // With only "ERROR" registered, "ER" is held; a following "1" fits no beginning at any offset,
    // so all three bytes go out. A tail longer than the history cannot be compared and is released
    // from its front.
    while (od < wstrzymane_.size()) {
        const std::size_t dlugosc = wstrzymane_.size() - od;
        if (dlugosc <= h.size() && PoczatekWzoru(h.substr(h.size() - dlugosc)))
            break;
        ++od;
    }
    Wydaj(od, wynik);
}

} // namespace trasograf
