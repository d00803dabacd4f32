#include "route/PlikRekordow.h"

#include <cerrno>
#include <cstring>

namespace trasograf {

namespace {
KodIO KodSystemu() {
    return errno != 0 ? errno : IO_BladOdczytu;
}
} // namespace

KodIO OtworzBezCzekania(const std::string& sciezka, dysk::Dostep dostep, int& fd, dysk::Stan& st) {
    errno = 0;
    fd = dysk::Otworz(sciezka, dostep);
    if (fd < 0)
        return errno == ENXIO ? IO_NieZwyklyPlik : KodSystemu();
    if (!dysk::StanPliku(fd, st)) {
        const KodIO kod = KodSystemu();
        (void)dysk::Zamknij(fd);
        fd = -1;
        return kod;
    }
    return IO_OK;
}

PlikRekordow::~PlikRekordow() {
    ZamknijCicho();
}

// Records already accepted by Zapisz still reach the file when the object goes or is reused.
void PlikRekordow::ZamknijCicho() {
    if (deskryptor_ >= 0 && tryb_ == Tryb::Zapis) {
        (void)Oproznij();
        (void)Przytnij();
    }
    if (deskryptor_ >= 0)
        (void)dysk::Zamknij(deskryptor_);
    deskryptor_ = -1;
    tryb_ = Tryb::Zamkniety;
    rekordowWBuforze_ = 0;
}

KodIO PlikRekordow::Utworz(const std::string& sciezka) {
    return Utworz(sciezka, false);
}

KodIO PlikRekordow::Nadpisz(const std::string& sciezka) {
    return Utworz(sciezka, true);
}

KodIO PlikRekordow::Utworz(const std::string& sciezka, bool wMiejscu) {
    ZamknijCicho();
    if (sciezka.empty())
        return IO_BrakNazwy;
    errno = 0;
    int fd = -1;
    dysk::Stan st;
    if (const KodIO kod = OtworzBezCzekania(
            sciezka, wMiejscu ? dysk::Dostep::Zapis : dysk::Dostep::ZapisOdNowa, fd, st);
        kod != IO_OK)
        return kod;
    // Only a regular file can hold old bytes past the new end (O_TRUNC ignores the rest).
    przytnij_ = wMiejscu && st.Zwykly && st.Rozmiar > 0;
    koniecBajtow_ = 0;
    deskryptor_ = fd;
    tryb_ = Tryb::Zapis;
    pozycja_ = poczatekBufora_ = 0;
    rekordowWBuforze_ = 0;
    if (!bufor_)
        bufor_.reset(new Bufor); // left uninitialised: only bytes read or written are used
    return IO_OK;
}

KodIO PlikRekordow::Otworz(const std::string& sciezka) {
    ZamknijCicho();
    if (sciezka.empty())
        return IO_BrakNazwy;
    errno = 0;
    int fd = -1;
    dysk::Stan st;
    if (const KodIO kod = OtworzBezCzekania(sciezka, dysk::Dostep::Odczyt, fd, st); kod != IO_OK)
        return kod;
    if (st.Katalog) {
        (void)dysk::Zamknij(fd);
        return EISDIR;
    }
    deskryptor_ = fd;
    tryb_ = Tryb::Odczyt;
    pozycja_ = poczatekBufora_ = 0;
    rekordowWBuforze_ = 0;
    if (!bufor_)
        bufor_.reset(new Bufor); // left uninitialised: only bytes read or written are used
    return IO_OK;
}

KodIO PlikRekordow::Ilosc(std::int64_t& ilosc) {
    if (deskryptor_ < 0)
        return IO_NieOtwarty;
    if (tryb_ == Tryb::Zapis) {
        ilosc = pozycja_;
        return IO_OK;
    }
    dysk::Stan st;
    errno = 0;
    if (!dysk::StanPliku(deskryptor_, st))
        return KodSystemu();
    ilosc = st.Rozmiar / static_cast<std::int64_t>(RozmiarPozycji);
    return IO_OK;
}

KodIO PlikRekordow::SzukajInaczej(std::int64_t indeks) {
    if (deskryptor_ < 0)
        return IO_NieOtwarty;
    if (indeks < 0)
        return IO_BladOdczytu;
    if (tryb_ == Tryb::Zapis) {
        if (indeks == pozycja_)
            return IO_OK;
        if (const KodIO kod = Oproznij(); kod != IO_OK)
            return kod;
    }
    pozycja_ = indeks; // a read-mode seek only moves the cursor; the buffer decides on read
    return IO_OK;
}

// Czytaj outside the buffer: refills it from the record sought.
KodIO PlikRekordow::CzytajZPliku(TPozycja& pozycja) {
    if (deskryptor_ < 0)
        return IO_NieOtwarty;
    if (tryb_ != Tryb::Odczyt)
        return IO_NieDoOdczytu;
    if (pozycja_ < poczatekBufora_ ||
        pozycja_ >= poczatekBufora_ + static_cast<std::int64_t>(rekordowWBuforze_)) {
        errno = 0;
        if (!dysk::Przesun(deskryptor_, pozycja_ * static_cast<std::int64_t>(RozmiarPozycji)))
            return KodSystemu();
        std::size_t wczytane = 0;
        while (wczytane < BajtowBufora) {
            const auto n = dysk::Czytaj(deskryptor_, Dane() + wczytane, BajtowBufora - wczytane);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                rekordowWBuforze_ = 0;
                return IO_BladOdczytu;
            }
            if (n == 0)
                break;
            wczytane += static_cast<std::size_t>(n);
        }
        poczatekBufora_ = pozycja_;
        rekordowWBuforze_ = wczytane / RozmiarPozycji;
        if (rekordowWBuforze_ == 0)
            return IO_BladOdczytu;
    }
    const auto przesuniecie = static_cast<std::size_t>(pozycja_ - poczatekBufora_) * RozmiarPozycji;
    std::memcpy(&pozycja, Dane() + przesuniecie, RozmiarPozycji);
    ++pozycja_;
    return IO_OK;
}

KodIO PlikRekordow::ZapiszDoBufora(const TPozycja& pozycja) {
    if (deskryptor_ < 0)
        return IO_NieOtwarty;
    if (tryb_ != Tryb::Zapis)
        return IO_NieDoZapisu;
    if (rekordowWBuforze_ == RekordowBufora) {
        if (const KodIO kod = Oproznij(); kod != IO_OK)
            return kod;
    }
    if (rekordowWBuforze_ == 0)
        poczatekBufora_ = pozycja_;
    std::memcpy(Dane() + rekordowWBuforze_ * RozmiarPozycji, &pozycja, RozmiarPozycji);
    ++rekordowWBuforze_;
    ++pozycja_;
    return IO_OK;
}

// Writes the buffered records at their place in the file: the bytes that reached it, all of
// them unless a write failed; nothing when the seek failed.
std::optional<std::size_t> PlikRekordow::PiszBufor() {
    errno = 0;
    if (!dysk::Przesun(deskryptor_, poczatekBufora_ * static_cast<std::int64_t>(RozmiarPozycji)))
        return std::nullopt;
    return dysk::PiszWszystko(deskryptor_, Dane(), rekordowWBuforze_ * RozmiarPozycji);
}

KodIO PlikRekordow::Oproznij() {
    if (rekordowWBuforze_ == 0)
        return IO_OK;
    const auto zapisane = PiszBufor();
    if (!zapisane)
        return IO_BladZapisu;
    const bool cale = *zapisane == rekordowWBuforze_ * RozmiarPozycji;
    // Keep the whole records that reached the disk; the rest is lost with the error.
    if (!cale)
        pozycja_ = poczatekBufora_ + static_cast<std::int64_t>(*zapisane / RozmiarPozycji);
    rekordowWBuforze_ = 0;
    Zapisano(*zapisane);
    return cale ? IO_OK : IO_BladZapisu;
}

// A file written in place ends where the bytes written end, as if it had been created empty.
KodIO PlikRekordow::Przytnij() {
    if (!przytnij_)
        return IO_OK;
    przytnij_ = false;
    errno = 0;
    return dysk::Przytnij(deskryptor_, koniecBajtow_) ? IO_OK : IO_BladZapisu;
}

KodIO PlikRekordow::Zamknij() {
    if (deskryptor_ < 0)
        return IO_NieOtwarty;
    KodIO kod = IO_OK;
    if (tryb_ == Tryb::Zapis) {
        kod = Oproznij();
        if (const KodIO k = Przytnij(); k != IO_OK && kod == IO_OK)
            kod = k;
    }
    errno = 0;
    if (!dysk::Zamknij(deskryptor_) && kod == IO_OK)
        kod = tryb_ == Tryb::Zapis ? IO_BladZapisu : KodSystemu();
    deskryptor_ = -1;
    tryb_ = Tryb::Zamkniety;
    rekordowWBuforze_ = 0;
    return kod;
}

KodIO PlikRekordow::Utrwal(bool naDysk) {
    if (deskryptor_ < 0)
        return IO_NieOtwarty;
    if (tryb_ != Tryb::Zapis)
        return IO_NieDoZapisu;
    if (rekordowWBuforze_ > 0) {
        const auto zapisane = PiszBufor();
        if (!zapisane)
            return IO_BladZapisu;
        if (*zapisane < rekordowWBuforze_ * RozmiarPozycji) {
            // Unlike a full buffer, nothing is given up: the records that did not reach the
            // file stay buffered, and a later write or the close reports the error.
            const std::size_t cale = *zapisane / RozmiarPozycji;
            Zapisano(cale * RozmiarPozycji);
            std::memmove(Dane(), Dane() + cale * RozmiarPozycji,
                         (rekordowWBuforze_ - cale) * RozmiarPozycji);
            poczatekBufora_ += static_cast<std::int64_t>(cale);
            rekordowWBuforze_ -= cale;
            return IO_BladZapisu;
        }
        rekordowWBuforze_ = 0;
        Zapisano(*zapisane);
    }
    errno = 0;
    // A device that cannot be synchronised (EINVAL) has nothing to wait for.
    if (naDysk && !dysk::Utrwal(deskryptor_) && errno != EINVAL)
        return IO_BladZapisu;
    return IO_OK;
}

bool PlikRekordow::Istnieje(const std::string& sciezka) {
    dysk::Stan st;
    return dysk::StanSciezki(sciezka, st) && !st.Katalog;
}

KodIO PlikRekordow::SprawdzZwykly(const std::string& sciezka) {
    dysk::Stan st;
    if (!dysk::StanSciezki(sciezka, st))
        return IO_OK;
    return st.Zwykly ? IO_OK : IO_NieZwyklyPlik;
}

KodIO PlikRekordow::Usun(const std::string& sciezka) {
    errno = 0;
    return dysk::Usun(sciezka) ? IO_OK : KodSystemu();
}

} // namespace trasograf
