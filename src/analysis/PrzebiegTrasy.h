#pragma once
// The frame of every pass over a record file: the file opened and its records counted, the
// progress bar shown, each record read in order and handed to the pass, a file error told
// (or kept for the caller) and ending it, the bar hidden and the file closed. A pass says
// only what it does with a record.

#include "analysis/Postep.h"
#include "route/PlikRekordow.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace trasograf {

// Postep: any IPostep; the window's own final type is called for every record without a
// virtual call.
template <std::derived_from<IPostep> Postep = IPostep> class PrzebiegTrasy {
public:
    // Whether a file error goes to IPostep::Blad at once, or is only kept (Blad()) for a
    // pass whose caller tells it.
    enum class Bledy : unsigned char { Zglaszaj, Zachowaj };

    // tekstPostepu: the operation text of the bar; null for a pass that shows no progress
    // (then the frame calls neither Start, Krok nor Koniec).
    PrzebiegTrasy(Postep& postep, const char* tekstPostepu, Bledy bledy = Bledy::Zglaszaj)
        : postep_(postep), tekst_(tekstPostepu), zglaszaj_(bledy == Bledy::Zglaszaj) {}
    PrzebiegTrasy(const PrzebiegTrasy&) = delete;
    PrzebiegTrasy& operator=(const PrzebiegTrasy&) = delete;

    // Opens the file and counts its records; false after a failure.
    [[nodiscard]] bool Otworz(const std::string& plik) {
        KodIO kod = plik_.Otworz(plik);
        if (kod == IO_OK)
            kod = plik_.Ilosc(ilosc_);
        if (kod != IO_OK) {
            Blad(kod);
            return false;
        }
        doPrzejscia_ = ilosc_;
        return true;
    }
    // Whole records in the file.
    std::int64_t Ilosc() const { return ilosc_; }
    // Only the first `n` records are handed on.
    void Ogranicz(std::int64_t n) {
        if (n < doPrzejscia_)
            doPrzejscia_ = n < 0 ? 0 : n;
    }

    // Shows the bar (at the first call), then reads the records in order: Krok for each, then
    // naRekord(nr, p), nr from 1. A naRekord that returns false ends the pass there. Krok is
    // told krokiPrzed + nr of `krokow` (0: of the records), for a pass that reads the file
    // more than once. True when every record was handed on; false after a read failure or a
    // naRekord that ended it.
    template <class NaRekord>
    bool Przejdz(NaRekord&& naRekord, std::int64_t krokiPrzed = 0, std::int64_t krokow = 0) {
        if (tekst_ != nullptr && !pokazany_) {
            postep_.Start(tekst_);
            pokazany_ = true;
        }
        // Locals: the calls in the loop may see the members, which would be read for every
        // record. One loop, with the step called from one place: it is inlined there.
        const std::int64_t n = doPrzejscia_;
        const std::int64_t wszystkie = krokow > 0 ? krokow : n;
        const bool zPostepem = tekst_ != nullptr;
        Postep& postep = postep_;
        for (std::int64_t nr = 1; nr <= n; ++nr) {
            if (zPostepem)
                postep.Krok(krokiPrzed + nr, wszystkie);
            if (const KodIO kod = plik_.CzytajRekord(nr - 1, rekord_); kod != IO_OK) {
                Blad(kod);
                bladOdczytu_ = true;
                return false;
            }
            if constexpr (std::is_void_v<decltype(naRekord(nr, rekord_))>)
                naRekord(nr, rekord_);
            else if (!naRekord(nr, rekord_))
                return false;
        }
        return true;
    }

    // Reads record `indeks` (from 0) back, for a pass that looks at records again; false
    // after a read failure, kept once: every later call is false too.
    [[nodiscard]] bool Czytaj(std::int64_t indeks, TPozycja& p) {
        if (bladOdczytu_)
            return false;
        if (const KodIO kod = plik_.CzytajRekord(indeks, p); kod != IO_OK) {
            Blad(kod);
            bladOdczytu_ = true;
        }
        return !bladOdczytu_;
    }

    // The record read last by Przejdz.
    const TPozycja& Rekord() const { return rekord_; }
    // The first file error, IO_OK without one.
    KodIO Blad() const { return blad_; }
    bool BladOdczytu() const { return bladOdczytu_; }

    // Hides the bar if it was shown and closes the file; false after any file error of the
    // pass.
    bool Zamknij() {
        if (pokazany_) {
            postep_.Koniec();
            pokazany_ = false;
        }
        if (plik_.Otwarty())
            if (const KodIO kod = plik_.Zamknij(); kod != IO_OK)
                Blad(kod);
        return blad_ == IO_OK;
    }

private:
    void Blad(KodIO kod) {
        if (zglaszaj_)
            postep_.Blad(kod);
        if (blad_ == IO_OK)
            blad_ = kod;
    }

    Postep& postep_;
    const char* tekst_;
    bool zglaszaj_;
    PlikRekordow plik_;
    std::int64_t ilosc_ = 0, doPrzejscia_ = 0;
    TPozycja rekord_;
    KodIO blad_ = IO_OK;
    bool bladOdczytu_ = false;
    bool pokazany_ = false;
};

} // namespace trasograf
