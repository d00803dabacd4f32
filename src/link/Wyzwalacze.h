#pragma once
// Data triggers on the received byte stream: byte strings matched without regard to case,
// across reads. Bytes and trigger events come out in the order the reply handlers rely on:
// the bytes before a trigger's first byte, then the trigger, then the trigger's own bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trasograf {

struct ZdarzenieOdbioru {
    enum class Rodzaj : std::uint8_t { Dane, Wyzwalacz };
    Rodzaj Typ = Rodzaj::Dane;
    std::string Bajty;        // Dane: received bytes, in order
    std::uint16_t Uchwyt = 0; // Wyzwalacz: the handle of the recognised string

    bool operator==(const ZdarzenieOdbioru&) const = default;
};

class Wyzwalacze {
public:
    // Registers a byte string (not empty); returns its handle, never 0.
    std::uint16_t Dodaj(std::string_view wzor);
    // Releases a handle; a handle that is not registered is ignored.
    void Usun(std::uint16_t uchwyt);
    // Forgets the bytes seen so far (held ones included), as a freshly opened port.
    void Wyczysc();

    // Takes received bytes and appends the resulting events to `wynik`. Bytes that may start
    // a trigger are held until the following bytes decide; the rest are handed on at once.
    void Podaj(std::string_view bajty, std::vector<ZdarzenieOdbioru>& wynik);

    // Bytes received but held back as a possible start of a trigger.
    const std::string& Wstrzymane() const { return wstrzymane_; }
    std::size_t Liczba() const { return wzory_.size(); }

private:
    struct Wzor {
        std::uint16_t Uchwyt;
        std::string Tekst; // lower case
    };
    void Bajt(char b, std::vector<ZdarzenieOdbioru>& wynik);
    void Wydaj(std::size_t ile, std::vector<ZdarzenieOdbioru>& wynik);
    bool PoczatekWzoru(std::string_view koncowka) const;

    struct Trafienie {
        std::size_t Dlugosc;
        std::size_t Kolejnosc;
        std::uint16_t Uchwyt;
    };

    std::vector<Wzor> wzory_;
    std::vector<Trafienie> trafienia_; // reused for every byte
    std::string historia_;             // the last bytes seen, lower case, for matching
    std::string wstrzymane_;           // received, not yet handed on
    std::uint16_t nastepny_ = 1;
    std::size_t najdluzszy_ = 0;
};

} // namespace trasograf
