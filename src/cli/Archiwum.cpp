/*
 * Runs the archive commands against the database that the settings choose. PolecenieArchiwum sets
 * the password question, opens the database and turns the registration number into a vehicle id,
 * in that order, then hands both to Dodaj, Dni or Trasa. These report a failure through Blad,
 * which names the command and gives the exit code. ArchiwizujPobrane takes the same path for a
 * route file already on disk, but loads the settings itself and words its own messages.
 */
#include "cli/Archiwum.h"

#include "analysis/Statystyka.h"
#include "app/ArchiwizacjaTras.h"
#include "app/stan/Ustawienia.h"
#include "cli/HasloTerminala.h"
#include "cli/PlikiTerminala.h"
#include "platform/KatalogRoboczy.h"
#include "platform/PlikIni.h"
#include "platform/WyborBazy.h"

#include <QDir>

#include <cstdio>

namespace trasograf::cli {

namespace {

// A database message on the one line of the terminal.
std::string JedenWiersz(std::string t) {
    // Paragraph breaks go first: once the single line ends below were blanks, a paragraph could no
    // longer be told from a line. "a\n\nb\nc" becomes "a; b c". The loop ends because the
    // replacement holds no line end.
    for (std::size_t i; (i = t.find("\n\n")) != std::string::npos;)
        t.replace(i, 2, "; ");
    for (char& c : t)
        if (c == '\n')
            c = ' ';
    return t;
}

// Splits a day packed as a decimal number: 20240507 gives 7 (% 100), 5 (/ 100 % 100) and 2024 (/
// 10000), so "07/05/2024".
std::string Dzien(std::int64_t rrrrmmdd) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", static_cast<int>(rrrrmmdd % 100),
                  static_cast<int>(rrrrmmdd / 100 % 100), static_cast<int>(rrrrmmdd / 10000));
    return t;
}

int Blad(Terminal& t, const Parametry& p, const std::string& tekst) {
    t.Bledy << "trasograf-cli: " << Opis(p.K).Nazwa << ": " << JedenWiersz(tekst) << '\n';
    return KodBlad;
}

// The vehicle of the mileage log by its registration number.
bool ZnajdzPojazd(BazaSql& baza, const std::string& nr, std::int64_t& id, std::string& blad) {
    std::vector<Pojazd> pojazdy;
    if (!baza.Pojazdy(pojazdy, blad))
        return false;
    // `id` is written only when the number is found; on either failure it keeps the caller's value
    // and `blad` holds the reason.
    if (const auto znaleziony = IdPojazdu(pojazdy, nr)) {
        id = *znaleziony;
        return true;
    }
    blad = "pojazdu " + nr + " nie ma w ewidencji przebiegu (dodaj go w oknie programu)";
    return false;
}

int Dodaj(const Parametry& p, BazaSql& baza, std::int64_t pojazd, Terminal& t) {
    // The file is checked before the database is asked to archive it, so an unreadable path is
    // reported with its own name and reason.
    if (const auto powod = SprawdzDoOdczytu(p.Plik))
        return Blad(t, p, p.Plik + ": " + *powod);
    WynikArchiwizacji w;
    std::string blad;
    if (!baza.Archiwizuj(pojazd, p.Plik, w, blad))
        return Blad(t, p, blad);
    t.Wyjscie << "Pozycje trasy: " << w.Rekordow << "\nDodane do archiwum: " << w.Dodane
              << "\nJuż w archiwum: " << w.JuzWArchiwum() << '\n';
    if (w.Nieczytelne > 0)
        t.Wyjscie << "Nieczytelne, pominięte: " << w.Nieczytelne << '\n';
    return KodSukces;
}

int Dni(const Parametry& p, BazaSql& baza, std::int64_t pojazd, Terminal& t) {
    std::vector<DzienTrasy> dni;
    std::string blad;
    if (!baza.DniArchiwum(pojazd, p.OdDnia, p.DoDnia, dni, blad))
        return Blad(t, p, blad);
    t.Wyjscie << "Dzień\tPozycje\tDroga [km]\n";
    // The totals add the values of the rows, not their printed text, so rounding in the rows does
    // not build up in the last line. An archive without days in the span still prints the header
    // and a zero total.
    std::int64_t pozycji = 0;
    double km = 0;
    for (const DzienTrasy& d : dni) {
        t.Wyjscie << Dzien(d.Dzien) << '\t' << d.Rekordow << '\t' << LiczbaJednoMiejsce(d.Km, "")
                  << '\n';
        pozycji += d.Rekordow;
        km += d.Km;
    }
    t.Wyjscie << "Razem\t" << pozycji << '\t' << LiczbaJednoMiejsce(km, "") << '\n';
    return KodSukces;
}

int Trasa(const Parametry& p, BazaSql& baza, std::int64_t pojazd, Terminal& t) {
    if (const auto powod = SprawdzDoZapisu(p.Wyjscie))
        return Blad(t, p, p.Wyjscie + ": " + *powod);
    std::string blad;
    // Written in a folder of this run beside the target, and renamed onto it only whole.
    const auto praca = KatalogPracy::Utworz(FolderPliku(CelZapisu(p.Wyjscie)), blad);
    if (!praca)
        return Blad(t, p, p.Wyjscie + ": " + blad);
    const std::string roboczy = praca->Plik("archiwum.trs");
    std::int64_t rekordow = 0;
    if (!baza.TrasaZArchiwum(pojazd, p.OdChwili, p.DoChwili, roboczy, rekordow, blad))
        return Blad(t, p, blad);
    // An empty span is an error, and it is tested before the move, so a file already at the target
    // is not replaced by a route without positions.
    if (rekordow == 0)
        return Blad(t, p, "archiwum pojazdu " + p.Pojazd + " nie ma pozycji w tym przedziale");
    if (!Przenies(roboczy, p.Wyjscie, blad))
        return Blad(t, p, p.Wyjscie + ": " + blad);
    t.Wyjscie << "Pozycje: " << rekordow << '\n';
    return KodSukces;
}

} // namespace

int ArchiwizujPobrane(const Parametry& p, const std::string& plik, Terminal& t) {
    PlikIni ini(KatalogRoboczy() + klucze::PlikUstawien);
    ini.Wczytaj();
    const auto baza = BazaZUstawien(ini, KatalogRoboczy());
    baza->UstawPytanieOHaslo(PytanieTerminala(t.Bledy));
    std::string blad;
    std::int64_t pojazd = 0;
    WynikArchiwizacji w;
    // The steps depend on one another and stop at the first failure: the vehicle is looked up in
    // an open database, and `pojazd` is valid only after that lookup. `blad` then holds the text
    // of the step that failed.
    if (!baza->Otworz(blad) || !ZnajdzPojazd(*baza, p.Pojazd, pojazd, blad) ||
        !baza->Archiwizuj(pojazd, plik, w, blad)) {
        t.Bledy << "trasograf-cli: archiwum: " << JedenWiersz(blad) << "; trasa jest w pliku "
                << plik << ", dodaj ją później: trasograf-cli archiwum dodaj " << plik
                << " --pojazd \"" << p.Pojazd << "\"\n";
        return KodBlad;
    }
    t.Bledy << "trasograf-cli: dodano do archiwum pojazdu " << p.Pojazd << ": " << w.Dodane << " z "
            << w.Rekordow << " pozycji\n";
    return KodSukces;
}

int PolecenieArchiwum(const Parametry& p, const IPlikUstawien& ini, Terminal& t) {
    const auto baza = BazaZUstawien(ini, KatalogRoboczy());
    baza->UstawPytanieOHaslo(PytanieTerminala(t.Bledy));
    std::string blad;
    std::int64_t pojazd = 0;
    if (!baza->Otworz(blad) || !ZnajdzPojazd(*baza, p.Pojazd, pojazd, blad))
        return Blad(t, p, blad);
    // Any command other than the two named runs as Trasa, so a further archive command needs a
    // case of its own here.
    switch (p.K) {
    case Komenda::ArchiwumDodaj:
        return Dodaj(p, *baza, pojazd, t);
    case Komenda::ArchiwumDni:
        return Dni(p, *baza, pojazd, t);
    default:
        return Trasa(p, *baza, pojazd, t);
    }
}

} // namespace trasograf::cli
