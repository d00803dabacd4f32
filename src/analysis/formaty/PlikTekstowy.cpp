/*
 * Text gathers in one buffer, which goes to disk when Dopisano finds it full and again in Zamknij.
 * Utworz has to come first, as it allocates the buffer. Zamknij must be called to keep the last
 * text: the destructor closes the file without writing it.
 */
#include "analysis/formaty/PlikTekstowy.h"

#include "route/PlikRekordow.h"

#include <cerrno>
#include <cstring>

namespace trasograf {

PlikTekstowy::~PlikTekstowy() {
    if (fd_ >= 0)
        (void)dysk::Zamknij(fd_);
}

KodIO PlikTekstowy::Utworz(const std::string& sciezka) {
    dysk::Stan st;
    if (const KodIO kod = OtworzBezCzekania(sciezka, dysk::Dostep::ZapisOdNowa, fd_, st);
        kod != IO_OK)
        return kod == IO_BladOdczytu ? IO_BladZapisu : kod;
    bufor_.reset(new char[Pojemnosc + Zapas]);
    dlugosc_ = 0;
    return IO_OK;
}

KodIO PlikTekstowy::Pisz(std::string_view tekst) {
    KodIO kod = IO_OK;
    while (!tekst.empty() && kod == IO_OK) {
        // Dopisano leaves less than Pojemnosc in the buffer, so a piece of Zapas bytes still fits.
        const std::size_t n = tekst.size() < Zapas ? tekst.size() : Zapas;
        std::memcpy(Miejsce(), tekst.data(), n);
        kod = Dopisano(Miejsce() + n);
        tekst.remove_prefix(n);
    }
    return kod;
}

KodIO PlikTekstowy::Zamknij() {
    KodIO kod = Oproznij();
    if (!dysk::Zamknij(fd_) && kod == IO_OK)
        kod = IO_BladZapisu;
    fd_ = -1;
    return kod;
}

KodIO PlikTekstowy::Oproznij() {
    const bool cale = dysk::PiszWszystko(fd_, bufor_.get(), dlugosc_) == dlugosc_;
    // Reset even after a failed write, so Miejsce() stays inside the buffer.
    dlugosc_ = 0;
    return cale ? IO_OK : IO_BladZapisu;
}

bool EksportNaTrase(const std::string& widok, const std::string& cel, IPostep& postep) {
    if (!dysk::TenSam(widok, cel))
        return false;
    postep.Blad(EBUSY);
    return true;
}

} // namespace trasograf
