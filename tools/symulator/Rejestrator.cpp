/*
 * Turns the command bytes coming from the PC into timed reply bytes. Odbierz feeds a small state
 * machine, Bajt, which hands complete commands to Polecenie and, during a download, lets ACK and
 * NAK drive WyslijBlok. Replies pass through Kolejkuj into the queue wyjscie_, each byte with its
 * due time, and the caller collects them with DoWyslania, using Termin to know how long to sleep.
 * Times must come from one monotonic clock, since the queue is only examined from its front.
 */
#include "symulator/Rejestrator.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <utility>

namespace symulator {

// Returns when the byte has fully crossed the line. A byte ready while the line is still busy
// joins the current run; a later one starts a new run. At 57600, three bytes ready at time 0 end
// at 173611, 347222 and 520833 ns.
Czas Linia::Bajt(Czas gotowy) {
    if (bajty_ == 0 || gotowy > kotwica_ + CzasBajtow(bajty_)) {
        // The line was idle: this byte starts when it is ready.
        kotwica_ = gotowy;
        bajty_ = 0;
    }
    ++bajty_;
    return kotwica_ + CzasBajtow(bajty_);
}

// The width of five is a minimum: 123 becomes 00123, while a longer number is not cut to five
// digits.
std::string LiniaPamieci(long pozycje, long pojemnosc) {
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%05ld, %05ld\r\n", pozycje, pojemnosc);
    return tekst;
}

// The initialisers read ustawienia_, not the parameter, which has already been moved from; this
// needs ustawienia_ to stay declared before the members built from it. A rate below 1 becomes 1
// because Linia divides by it. The 32-bit seed alters only the low half of los_, so the state
// cannot start at zero, where the xorshift would stay forever.
Rejestrator::Rejestrator(Ustawienia ustawienia, Pamiec pamiec)
    : ustawienia_(std::move(ustawienia)), pamiec_(std::move(pamiec)),
      widziane_(ustawienia_.usterki.size(), 0), nadawanie_(std::max(ustawienia_.bod, 1L)),
      odbior_(std::max(ustawienia_.bod, 1L)),
      los_(0x2545F4914F6CDD1Dull ^ ustawienia_.ziarnoBledow) {
    // The memory line must not report more records than the capacity.
    ustawienia_.pojemnosc = std::max(ustawienia_.pojemnosc, Pozycje());
}

void Rejestrator::Odbierz(std::span<const std::uint8_t> bajty, Czas teraz) {
    for (std::uint8_t b : bajty) {
        // A reply can only start once the PC's byte has crossed the line.
        Bajt(b, ustawienia_.tempo ? odbior_.Bajt(teraz) : teraz);
    }
}

std::vector<std::uint8_t> Rejestrator::DoWyslania(Czas teraz) {
    std::vector<std::uint8_t> wynik;
    if (mowi_ && wyjscie_.empty()) {
        // A line at a time, so that what waits for the line stays small however long it goes.
        Kolejkuj(LiniaPamieci(Pozycje(), ustawienia_.pojemnosc), teraz);
    }
    while (!wyjscie_.empty() && wyjscie_.front().termin <= teraz) {
        wynik.push_back(wyjscie_.front().bajt);
        wyjscie_.pop_front();
    }
    return wynik;
}

// While status lines are being sent, an empty queue gives time zero, which is already past, so the
// caller comes straight back to DoWyslania and the next line gets queued.
std::optional<Czas> Rejestrator::Termin() const {
    if (wyjscie_.empty()) {
        return mowi_ ? std::optional<Czas>(Czas{0}) : std::nullopt;
    }
    return wyjscie_.front().termin;
}

// odczyt_, blok_ and czekanie_ are left alone, so an ACK or NAK after reopening continues the same
// download. Clearing pamieciPoRzad_ makes the next "?M" count as PamiecPierwsza again.
void Rejestrator::Rozlaczono() {
    if (!wyjscie_.empty()) {
        Zdarzenie("port zamknięty, utracono " + std::to_string(wyjscie_.size()) + " bajtów");
    }
    Porzuc();
    parser_ = Parser::Wolny;
    pamieciPoRzad_ = 0;
    mowi_ = false;
}

std::vector<std::string> Rejestrator::Zdarzenia() {
    return std::exchange(zdarzenia_, {});
}

void Rejestrator::Porzuc() {
    // Dropped bytes never reach the line, so it is free for whatever comes next.
    wyjscie_.clear();
    nadawanie_ = Linia(std::max(ustawienia_.bod, 1L));
}

void Rejestrator::Zdarzenie(std::string tekst) {
    zdarzenia_.push_back(std::move(tekst));
}

void Rejestrator::Bajt(std::uint8_t b, Czas gotowy) {
    if (b == '?' || b == '#') {
        // A new command always starts over, whatever was half received.
        parser_ = b == '?' ? Parser::Pytajnik : Parser::Krzyzyk;
        return;
    }
    switch (parser_) {
    case Parser::Wolny:
        if (odczyt_ && (b == ACK || b == NAK)) {
            // NAK also ends a temporary silence, but ACK counts only after a block that was queued
            // whole: a block cut short cannot be acknowledged.
            if (b == NAK && czekanie_ != Czekanie::NaStale) {
                Zdarzenie("NAK, blok " + std::to_string(blok_) + " od nowa");
                Porzuc(); // what is still waiting belongs to the block being repeated
                WyslijBlok(gotowy);
            } else if (b == ACK && czekanie_ == Czekanie::NaOdpowiedz) {
                ++blok_;
                wyslaniaBloku_ = 0;
                if (blok_ > LiczbaBlokow(Pozycje())) {
                    odczyt_ = false;
                    Zdarzenie("odczyt zakończony");
                    if (ustawienia_.okNaKoncu) {
                        Kolejkuj(TekstOK, gotowy);
                    }
                    if (ustawienia_.mowiPoOdczycie) {
                        mowi_ = true;
                        Zdarzenie("nadaje bez końca");
                    }
                } else {
                    WyslijBlok(gotowy);
                }
            }
        }
        return;
    case Parser::Pytajnik:
        parser_ = Parser::Wolny;
        if (b == 'M' || b == 'P') {
            // Lower case marks the "?" form, so that one character tells "?M" (m) from "#M" (M) in
            // Polecenie.
            Polecenie(b == 'M' ? 'm' : 'p', gotowy);
        }
        return;
    case Parser::Krzyzyk:
        parser_ = Parser::Wolny;
        if (b == 'P') {
            parser_ = Parser::KodOkresu;
            kod_.clear();
        } else if (b == 'M' || b == 'D') {
            Polecenie(static_cast<char>(b), gotowy);
        }
        return;
    case Parser::KodOkresu:
        // Digits are gathered without a limit here; Polecenie checks the length once CR arrives.
        if (b >= '0' && b <= '9') {
            kod_ += static_cast<char>(b);
        } else if (b == '\r') {
            parser_ = Parser::Wolny;
            Polecenie('P', gotowy);
        } else {
            parser_ = Parser::Wolny; // not a code: the command is dropped
        }
        return;
    }
}

// Returns true when a fault has replaced the reply. Faults are tried in order and the first to
// fire ends the search, so those after it do not count this command. With ktora = 2 the first
// matching command passes, the second fails and the third passes again.
bool Rejestrator::Usterka(Odpowiedz odp, Czas gotowy) {
    for (std::size_t i = 0; i < ustawienia_.usterki.size(); ++i) {
        const UsterkaOdpowiedzi& u = ustawienia_.usterki[i];
        if ((u.odpowiedzi & odp) == 0) {
            continue;
        }
        ++widziane_[i];
        if (u.ktora == 0 || u.ktora == widziane_[i]) {
            if (u.blad) {
                Kolejkuj(TekstBledu, gotowy);
            }
            Zdarzenie(u.blad ? "usterka: ERROR" : "usterka: bez odpowiedzi");
            return true;
        }
    }
    return false;
}

void Rejestrator::Polecenie(char nazwa, Czas gotowy) {
    // Any command ends a download in progress.
    if (odczyt_) {
        Zdarzenie("odczyt przerwany poleceniem");
    }
    // Only the state ends here: block bytes already queued still go out ahead of the reply.
    odczyt_ = false;
    const bool pamiec = nazwa == 'm';
    const Odpowiedz odp = pamiec         ? (pamieciPoRzad_ == 0 ? PamiecPierwsza : PamiecDruga)
                          : nazwa == 'p' ? OkresZapytanie
                          : nazwa == 'P' ? OkresUstaw
                          : nazwa == 'D' ? Kasowanie
                                         : Odczyt;
    // Updated after odp is chosen, because the choice depends on the count before this command.
    pamieciPoRzad_ = pamiec ? pamieciPoRzad_ + 1 : 0;
    namespace k = trasograf::kontrakt;
    // Indexed by the bit number of odp, so the order must follow the enum: Kasowanie is 1 << 4 and
    // picks entry 4. Both "?M" cases share one text.
    static constexpr std::string_view nazwy[] = {k::ZapytaniePamieci, k::ZapytaniePamieci,
                                                 k::ZapytanieOkresu,  k::UstawienieOkresu,
                                                 k::KasowaniePamieci, k::OdczytPamieci};
    Zdarzenie("polecenie " + std::string(nazwy[std::countr_zero(static_cast<unsigned>(odp))]));
    // Checked before the switch, so a faulted command has no effect: nothing is erased, no code is
    // stored and no download starts.
    if (Usterka(odp, gotowy)) {
        return;
    }
    switch (odp) {
    case PamiecPierwsza:
    case PamiecDruga:
        Kolejkuj(LiniaPamieci(Pozycje(), ustawienia_.pojemnosc), gotowy);
        break;
    case OkresZapytanie:
        Kolejkuj(ustawienia_.okres + "\r\n", gotowy);
        break;
    case OkresUstaw:
        if (kod_.empty() || kod_.size() > 5) {
            Kolejkuj(TekstBledu, gotowy);
        } else {
            ustawienia_.okres = kod_;
            Kolejkuj(TekstOK, gotowy);
        }
        break;
    case Kasowanie:
        pamiec_.clear();
        Kolejkuj(TekstOK, gotowy);
        break;
    case Odczyt:
        if (pamiec_.empty()) {
            Kolejkuj(TekstOK, gotowy); // nothing to send: the stream ends at once
            break;
        }
        odczyt_ = true;
        blok_ = 1;
        wyslaniaBloku_ = 0;
        WyslijBlok(gotowy);
        break;
    }
}

// Queues one sending of block blok_. An ERROR takes precedence over a silence, and both return
// before the damaged-sum rules, which therefore neither use up a count nor draw a random number.
void Rejestrator::WyslijBlok(Czas gotowy) {
    std::vector<std::uint8_t> bajty = BajtyBloku(pamiec_, blok_);
    ++wyslaniaBloku_;
    czekanie_ = Czekanie::NaOdpowiedz;
    const std::string nr = std::to_string(blok_);

    auto blad = std::find_if(ustawienia_.bledyWOdczycie.begin(), ustawienia_.bledyWOdczycie.end(),
                             [&](const BladWOdczycie& b) { return b.blok == blok_; });
    if (blad != ustawienia_.bledyWOdczycie.end()) {
        const auto ile =
            std::min<std::size_t>(static_cast<std::size_t>(blad->przesuniecie), bajty.size());
        // Used once, so a new download gets past this block. The length had to be read first, as
        // erasing invalidates the iterator.
        ustawienia_.bledyWOdczycie.erase(blad);
        Kolejkuj(bajty, ile, gotowy);
        Kolejkuj(TekstBledu, gotowy);
        odczyt_ = false;
        Zdarzenie("blok " + nr + ": ERROR po " + std::to_string(ile) + " bajtach");
        return;
    }

    auto cisza = std::find_if(ustawienia_.cisze.begin(), ustawienia_.cisze.end(),
                              [&](const Cisza& c) { return c.blok == blok_; });
    if (cisza != ustawienia_.cisze.end()) {
        // Whole block sent means no silence inside it: keep at least the last check byte back.
        const auto ile =
            std::min<std::size_t>(static_cast<std::size_t>(cisza->przesuniecie), bajty.size() - 1);
        czekanie_ = cisza->naStale ? Czekanie::NaStale : Czekanie::Cisza;
        // A temporary silence is removed so that the repeat after NAK can go out whole; a
        // permanent one stays and strikes again in later downloads.
        if (!cisza->naStale) {
            ustawienia_.cisze.erase(cisza);
        }
        Kolejkuj(bajty, ile, gotowy);
        Zdarzenie("blok " + nr + ": cisza po " + std::to_string(ile) + " bajtach");
        return;
    }

    bool zla = false;
    // A count of 2 damages the first two sendings; the third is no longer affected by this rule.
    // The count carries over between downloads.
    if (auto z = ustawienia_.zleSumy.find(blok_); z != ustawienia_.zleSumy.end() && z->second > 0) {
        --z->second;
        zla = true;
    }
    // With zlaSumaCo = 3 this hits blocks 3, 6, 9 and so on, but not their repeats after NAK.
    if (ustawienia_.zlaSumaCo > 0 && blok_ % ustawienia_.zlaSumaCo == 0 && wyslaniaBloku_ == 1) {
        zla = true;
    }
    if (ustawienia_.zlaSumaLosowo > 0) {
        // Drawn even if the sum is already to be damaged, so the other rules do not shift the
        // random sequence. A setting of 25 accepts remainders 0 to 24.
        los_ ^= los_ << 13;
        los_ ^= los_ >> 7;
        los_ ^= los_ << 17;
        if (static_cast<int>(los_ % 100) < ustawienia_.zlaSumaLosowo) {
            zla = true;
        }
    }
    if (zla) {
        // The sum off by one, as a single flipped bit on the line would rarely give less.
        const auto n = bajty.size();
        // The low byte comes first: FF 12 is 0x12FF and goes out as 00 13. A sum of 0xFFFF wraps
        // to 0.
        const unsigned suma = (bajty[n - 2] | (bajty[n - 1] << 8)) + 1u;
        bajty[n - 2] = static_cast<std::uint8_t>(suma & 0xFF);
        bajty[n - 1] = static_cast<std::uint8_t>((suma >> 8) & 0xFF);
        Zdarzenie("blok " + nr + ": zła suma");
    }
    Kolejkuj(bajty, bajty.size(), gotowy);
}

// Sends the first ile bytes, which must not exceed the size of bajty. With pacing each byte gets
// its own finishing time; without it they all share gotowy and are due together.
void Rejestrator::Kolejkuj(const std::vector<std::uint8_t>& bajty, std::size_t ile, Czas gotowy) {
    for (std::size_t i = 0; i < ile; ++i) {
        wyjscie_.push_back({bajty[i], ustawienia_.tempo ? nadawanie_.Bajt(gotowy) : gotowy});
    }
}

void Rejestrator::Kolejkuj(const std::string& tekst, Czas gotowy) {
    const std::vector<std::uint8_t> bajty(tekst.begin(), tekst.end());
    Kolejkuj(bajty, bajty.size(), gotowy);
}

} // namespace symulator
