#pragma once
// The frame of every export: the pass over the view (PrzebiegTrasy) and the document written
// in place through PlikTekstowy, its first write failure (a full disk) told once and ending
// the pass. The document is written where it is named: one cut short stays as far as it got,
// and the export says it is not whole. An export gives its header, its per-record writer and
// its footer.

#include "analysis/PrzebiegTrasy.h"
#include "analysis/formaty/PlikTekstowy.h"

#include <string>
#include <string_view>

namespace trasograf {

class PrzebiegEksportu {
public:
    PrzebiegEksportu(const std::string& widok, const std::string& cel, const char* tekstPostepu,
                     IPostep& postep)
        : widok_(widok), cel_(cel), postep_(postep), przebieg_(postep, tekstPostepu) {}

    // False for an export named like the route it reads, told as EBUSY: creating it would
    // empty the route before it is read.
    [[nodiscard]] bool Dozwolony() { return !EksportNaTrase(widok_, cel_, postep_); }
    // The view opened and counted; false after its failure was told.
    [[nodiscard]] bool OtworzWidok() { return przebieg_.Otworz(widok_); }
    // The document created; false after its failure was told.
    [[nodiscard]] bool UtworzDokument();

    PrzebiegTrasy<>& Widok() { return przebieg_; }
    std::int64_t Ilosc() const { return przebieg_.Ilosc(); }

    void Pisz(std::string_view tekst) {
        if (!bladZapisu_)
            Sprawdz(plik_.Pisz(tekst));
    }
    // At most PlikTekstowy::Zapas characters from here on, taken up to `koniec`.
    char* Miejsce() { return plik_.Miejsce(); }
    void Dopisano(const char* koniec) {
        if (!bladZapisu_)
            Sprawdz(plik_.Dopisano(koniec));
    }
    bool BladZapisu() const { return bladZapisu_; }

    // The view's records handed to naRekord (as PrzebiegTrasy::Przejdz) until the document
    // cannot be written; none once it could not.
    template <class NaRekord>
    bool Przejdz(NaRekord&& naRekord, std::int64_t krokiPrzed = 0, std::int64_t krokow = 0) {
        if (bladZapisu_)
            przebieg_.Ogranicz(0);
        return przebieg_.Przejdz(
            [&](std::int64_t nr, const TPozycja& p) {
                if constexpr (std::is_void_v<decltype(naRekord(nr, p))>)
                    naRekord(nr, p);
                else if (!naRekord(nr, p))
                    return false;
                return !bladZapisu_;
            },
            krokiPrzed, krokow);
    }

    // The per-record writer of an export: pisz(miejsce, nr, p) writes a record's text at
    // `miejsce` (at most PlikTekstowy::Zapas characters, nothing for a record left out) and
    // returns its end; as Przejdz, until the document cannot be written.
    template <class Pisarz>
    bool PiszRekordy(Pisarz&& pisz, std::int64_t krokiPrzed = 0, std::int64_t krokow = 0) {
        if (bladZapisu_)
            przebieg_.Ogranicz(0);
        return przebieg_.Przejdz(
            [&](std::int64_t nr, const TPozycja& p) {
                const KodIO kod = plik_.Dopisano(pisz(plik_.Miejsce(), nr, p));
                if (kod == IO_OK) [[likely]]
                    return true;
                Sprawdz(kod);
                return false;
            },
            krokiPrzed, krokow);
    }

    // Closes the document (a failure told unless a write failed already), then the view, and
    // hides the bar: true when the view was read whole and the document written whole.
    bool Zamknij();

private:
    void Sprawdz(KodIO kod) {
        if (kod != IO_OK) {
            postep_.Blad(kod);
            bladZapisu_ = true;
        }
    }

    const std::string& widok_;
    const std::string& cel_;
    IPostep& postep_;
    PrzebiegTrasy<> przebieg_;
    PlikTekstowy plik_;
    bool utworzony_ = false; // and not closed yet
    bool bladZapisu_ = false;
};

} // namespace trasograf
