#include "analysis/Eksport.h"

#include "route/Konwersje.h"
#include "route/PlikRekordow.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace trasograf {

namespace {

// A text file written through a buffer of our own, so that a full disk shows as an error code.
class PlikTekstowy {
public:
    ~PlikTekstowy() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    KodIO Utworz(const std::string& sciezka) {
        errno = 0;
        fd_ = ::open(sciezka.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd_ < 0)
            return errno != 0 ? errno : IO_BladZapisu;
        bufor_.reserve(Pojemnosc);
        return IO_OK;
    }
    KodIO Pisz(std::string_view tekst) {
        bufor_.append(tekst);
        return bufor_.size() >= Pojemnosc ? Oproznij() : IO_OK;
    }
    KodIO Zamknij() {
        KodIO kod = Oproznij();
        if (::close(fd_) != 0 && kod == IO_OK)
            kod = IO_BladZapisu;
        fd_ = -1;
        return kod;
    }

private:
    static constexpr std::size_t Pojemnosc = 64 * 1024;

    KodIO Oproznij() {
        std::size_t zapisane = 0;
        while (zapisane < bufor_.size()) {
            const auto n = ::write(fd_, bufor_.data() + zapisane, bufor_.size() - zapisane);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                bufor_.clear();
                return IO_BladZapisu;
            }
            zapisane += static_cast<std::size_t>(n);
        }
        bufor_.clear();
        return IO_OK;
    }

    int fd_ = -1;
    std::string bufor_;
};

bool Cyfra(char c) {
    return c >= '0' && c <= '9';
}

// Appends the sign and the decimal degrees less their last digit. The usual DDMM.mmmmH form is
// computed in place; any other form goes through the general conversion.
void DopiszWspolrzedna(std::string& linia, std::string_view w, char ujemna) {
    if (!w.empty() && w.back() == ujemna)
        linia += '-';
    if (w.size() == 10 && Cyfra(w[0]) && Cyfra(w[1]) && Cyfra(w[2]) && Cyfra(w[3]) && w[4] == '.' &&
        Cyfra(w[5]) && Cyfra(w[6]) && Cyfra(w[7]) && Cyfra(w[8])) {
        std::int64_t n = 0;
        for (const int i : {2, 3, 5, 6, 7, 8})
            n = n * 10 + (w[static_cast<std::size_t>(i)] - '0');
        // n / 6 rounded, halves to even, as the general conversion does.
        std::int64_t ulamek = n / 6;
        const std::int64_t reszta = n % 6;
        if (reszta > 3 || (reszta == 3 && ulamek % 2 != 0))
            ++ulamek;
        if (ulamek < 100000) {
            std::int64_t cztery = ulamek / 10; // the five decimals less the last one
            char tekst[7] = {w[0], w[1], '.', '0', '0', '0', '0'};
            for (int i = 6; i >= 3; --i, cztery /= 10)
                tekst[i] = static_cast<char>('0' + cztery % 10);
            linia.append(tekst, sizeof tekst);
            return;
        }
    }
    std::string stopnie = StopnieDziesietneTekst(w);
    if (!stopnie.empty())
        stopnie.pop_back();
    linia += stopnie;
}

} // namespace

void DopiszLinieEksportu(std::string& linia, const TPozycja& p) {
    const std::string_view data = p.Data.Widok();
    // Two-digit parts read as numbers give back the same two digits; anything else, such as
    // a date that is not a calendar date, is written from its texts as they are stored.
    linia += Znaki(data, 7, 2);
    linia += '/';
    linia += Znaki(data, 4, 2);
    linia += '/';
    linia += Znaki(data, 1, 2);
    linia += ',';
    linia += p.Godzina.Widok();
    linia += ',';
    DopiszWspolrzedna(linia, p.Szerokosc.Widok(), 'S');
    linia += ',';
    DopiszWspolrzedna(linia, p.Dlugosc.Widok(), 'W');
    linia += ',';
    linia += p.Predkosc.Widok();
}

std::string LiniaEksportu(const TPozycja& p) {
    std::string linia;
    DopiszLinieEksportu(linia, p);
    return linia;
}

WynikEksportu ZapiszEksportDoPliku(const std::string& widok, const std::string& cel,
                                   const char* tekstPostepu, IPostep& postep) {
    WynikEksportu w;
    PlikTekstowy wy;
    if (const KodIO kod = wy.Utworz(cel); kod != IO_OK) {
        postep.Blad(kod);
        return w;
    }
    w.Utworzony = true;
    bool bladZapisu = false;
    KodIO kod = wy.Pisz(std::string(NaglowekEksportu) + "\r\n");
    if (kod != IO_OK) {
        postep.Blad(kod);
        bladZapisu = true;
    }
    PlikRekordow we;
    std::int64_t n = 0;
    kod = we.Otworz(widok);
    if (kod == IO_OK)
        kod = we.Ilosc(n);
    if (kod != IO_OK) {
        postep.Blad(kod);
        if (const KodIO k = wy.Zamknij(); k != IO_OK && !bladZapisu)
            postep.Blad(k);
        return w;
    }
    if (tekstPostepu)
        postep.Start(tekstPostepu);
    bool bladOdczytu = false;
    TPozycja p;
    std::string linia;
    for (std::int64_t i = 1; i <= n && !bladZapisu; ++i) {
        postep.Krok(i, n);
        kod = we.Szukaj(i - 1);
        if (kod == IO_OK)
            kod = we.Czytaj(p);
        if (kod != IO_OK) {
            postep.Blad(kod);
            bladOdczytu = true;
            break;
        }
        linia.clear();
        DopiszLinieEksportu(linia, p);
        linia += "\r\n";
        if (kod = wy.Pisz(linia); kod != IO_OK) {
            // One message is enough: the rest of the file cannot be written either.
            postep.Blad(kod);
            bladZapisu = true;
        }
    }
    bool bladZamkniecia = false;
    if (kod = we.Zamknij(); kod != IO_OK) {
        postep.Blad(kod);
        bladZamkniecia = true;
    }
    if (kod = wy.Zamknij(); kod != IO_OK && !bladZapisu) {
        postep.Blad(kod);
        bladZamkniecia = true;
    }
    if (tekstPostepu)
        postep.Koniec();
    w.Pelny = !bladZapisu && !bladOdczytu && !bladZamkniecia;
    return w;
}

} // namespace trasograf
