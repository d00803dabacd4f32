/*
 * Turns the option texts of a parsed command line into typed parameters and stops at the first one
 * that breaks a rule. SprawdzWywolanie drives it: it fills one Parametry from top to bottom, and
 * the small readers above it each take one text and answer with an empty optional when the form is
 * wrong, leaving the wording of the error to their caller. Checks for one command come after those
 * shared by the commands, and later steps rely on values set by earlier ones, as the archive step
 * does on the --archiwum flag. Nothing here opens a file or a port.
 */
#include "cli/Parametry.h"

#include "analysis/formaty/Formaty.h"
#include "app/UstawieniaProgramu.h"
#include "app/stan/Ustawienia.h"
#include "route/ChwilaRekordu.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"
#include "route/PlikSystemowy.h"

#include <algorithm>
#include <cctype>

namespace trasograf::cli {

namespace {
std::string Cudzyslow(const std::string& t) {
    return "„" + t + "”";
}

std::string Male(std::string t) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which the bytes of Polish letters in UTF-8 would be where char is signed.
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

// A whole number in decimal, with an optional sign; nothing else.
std::optional<int> Calkowita(const std::string& tekst) {
    return LiczbaScisleInt(BezOdstepow(tekst));
}

// Tries the forms from the narrowest to the widest: "com3" in either case gives Numer 3, and a
// text with a slash is kept as a path exactly as typed, since device paths may be case-sensitive.
// Numer and Sciezka are never both set.
std::optional<WyborPortu> CzytajPort(const std::string& tekst) {
    WyborPortu p;
    const std::string m = Male(tekst);
    if (m.size() == 4 && m.compare(0, 3, "com") == 0 && m[3] >= '1' && m[3] <= '4') {
        p.Numer = m[3] - '0';
        return p;
    }
#ifdef _WIN32
    // Past COM4 a name is the system's port of that name (COM5 of a USB-serial cable).
    if (m.size() > 3 && m.size() <= 6 && m.compare(0, 3, "com") == 0 && m[3] != '0' &&
        m.find_first_not_of("0123456789", 3) == std::string::npos) {
        // Rebuilt with an upper-case prefix, so "com12" becomes "COM12". The length limit above
        // allows three digits at most, and COM1 to COM4 have already returned as Numer.
        p.Sciezka = "COM" + m.substr(3);
        return p;
    }
#endif
    if (tekst.find('/') != std::string::npos) {
        p.Sciezka = tekst;
        return p;
    }
    return std::nullopt;
}

// The extension of the file's name, lower case with its dot; empty without one.
std::string Rozszerzenie(const std::string& sciezka) {
    const auto ukosnik = dysk::OstatniSeparator(sciezka);
    const std::string nazwa = ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
    // Searched in the bare name, so a dot in a folder such as "a.b/plik" does not count. A name
    // whose only dot is its first character has no extension either.
    const auto kropka = nazwa.find_last_of('.');
    return kropka == std::string::npos || kropka == 0 ? std::string() : Male(nazwa.substr(kropka));
}

// "A-B" split at the first '-' after the first character, both parts present.
std::optional<std::pair<std::string, std::string>> Zakres(const std::string& tekst) {
    // Starting at position 1 leaves a leading minus with the first value: "-5-10" splits into "-5"
    // and "10", and "0-130" into "0" and "130". The parts stay text; whether they are sensible
    // values is not decided here.
    const auto minus = tekst.find('-', 1);
    if (minus == std::string::npos)
        return std::nullopt;
    std::string a(BezOdstepow(std::string_view(tekst).substr(0, minus)));
    std::string b(BezOdstepow(std::string_view(tekst).substr(minus + 1)));
    if (a.empty() || b.empty())
        return std::nullopt;
    return std::pair{a, b};
}

// "dd/mm/rrrr" or "dd/mm/rrrr gg:mm:ss": the date and the time of day, if any.
std::pair<std::string, std::optional<std::string>> DataIGodzina(const std::string& tekst) {
    const std::string t(BezOdstepow(tekst));
    const auto odstep = t.find_first_of(" \t");
    if (odstep == std::string::npos)
        return {t, std::nullopt};
    return {t.substr(0, odstep), std::string(BezOdstepow(std::string_view(t).substr(odstep)))};
}
// Digits only (a date's or a time's part, four at most), as a number; empty otherwise.
std::optional<int> Cyfry(std::string_view t) {
    const auto v = LiczbaPieciuCyfr(t);
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

// "dd/mm/rrrr" with an optional "gg:mm:ss" as a moment; a bare day is its first second for a
// span's start and its last for its end.
std::optional<std::int64_t> ChwilaOpcji(const std::string& tekst, bool koniec) {
    const auto [data, godzina] = DataIGodzina(tekst);
    // The layout is fixed, with leading zeros required: "01/05/2024" passes and "1/5/2024" does
    // not. This length check also keeps the substr calls below within the text.
    if (data.size() != 10 || data[2] != '/' || data[5] != '/')
        return std::nullopt;
    const auto d = Cyfry(std::string_view(data).substr(0, 2)),
               m = Cyfry(std::string_view(data).substr(3, 2)),
               r = Cyfry(std::string_view(data).substr(6, 4));
    if (!d || !m || !r)
        return std::nullopt;
    if (!godzina)
        return Chwila(*r, *m, *d, koniec ? 23 : 0, koniec ? 59 : 0, koniec ? 59 : 0);
    const std::string& g = *godzina;
    if (g.size() != 8 || g[2] != ':' || g[5] != ':')
        return std::nullopt;
    const auto gg = Cyfry(std::string_view(g).substr(0, 2)),
               mm = Cyfry(std::string_view(g).substr(3, 2)),
               ss = Cyfry(std::string_view(g).substr(6, 2));
    if (!gg || !mm || !ss)
        return std::nullopt;
    return Chwila(*r, *m, *d, *gg, *mm, *ss);
}
} // namespace

OffsetUTC OffsetOpcji(const std::string& tekst) {
    // The table is tried first, by exact text, because an entry may be a word and not a number.
    // Only then is the text read as whole hours, which lets "2" select what "+2" does. A text that
    // fits neither gives an unselected offset, which SprawdzWywolanie detects with Wybrany().
    for (std::size_t i = 0; i < TabelaOffsetowUTC.size(); ++i)
        if (tekst == TabelaOffsetowUTC[i].Opcja)
            return OffsetUTC::ZPozycji(static_cast<int>(i));
    const auto h = Calkowita(tekst);
    return h ? OffsetUTC::ZGodzin(*h) : OffsetUTC();
}

std::string ZakresGodzinOffsetu() {
    std::string od, do_;
    for (const WpisOffsetuUTC& w : TabelaOffsetowUTC)
        if (!w.StrefaSystemu) {
            if (od.empty())
                od = w.Opcja;
            // Overwritten at each fixed entry, so it ends as the last one while od keeps the
            // first. The message is therefore right only while the table lists its fixed offsets
            // in order.
            do_ = w.Opcja;
        }
    return "od " + od + " do " + do_;
}

// Brings both notations to seconds and looks for the interval of that length. The list's codes
// count tens of seconds: "15" is 900 s and matches code 90, "30s" matches code 3. "60s" and "1"
// both come to 60 and give the same position.
std::optional<int> PozycjaOkresu(const std::string& tekst) {
    std::string t(BezOdstepow(tekst));
    const bool sekundy = !t.empty() && (t.back() == 's' || t.back() == 'S');
    if (sekundy)
        t.pop_back();
    const auto n = Calkowita(t);
    // Calkowita accepts a sign, so "+5" has to be refused separately; the interval is written with
    // digits alone.
    if (!n || *n <= 0 || t.front() == '-' || t.front() == '+')
        return std::nullopt;
    const long s = sekundy ? *n : 60L * *n;
    for (std::size_t i = 0; i < ListaOkresow.size(); ++i)
        if (10L * LiczbaLagodnie(ListaOkresow[i].Kod) == s)
            return static_cast<int>(i);
    return std::nullopt;
}

// Returns either the filled Parametry or the finished usage error, never a partly filled result.
// The options are taken as already recognised by the parser; what is checked here is their values
// and how they combine.
std::variant<Parametry, std::string> SprawdzWywolanie(const Wywolanie& w) {
    Parametry p;
    p.K = w.K;
    const auto blad = [&](const std::string& tekst) { return BladUzycia(w.K, tekst); };
    // The first operand lands in Plik whatever it means for the command; the interval command
    // moves it out further down.
    if (!w.Operandy.empty())
        p.Plik = w.Operandy.front();
    p.Json = w.Ma("json");
    p.Csv = w.Ma("csv");
    p.Tak = w.Ma("tak");

    if (w.Ma("port")) {
        const auto port = CzytajPort(w.Wartosc("port"));
        if (!port)
            return blad("nieznany port " + Cudzyslow(w.Wartosc("port")) +
                        " (COM1-COM4 albo ścieżka urządzenia)");
        p.Port = *port;
    }
    if (w.Ma("offset")) {
        p.Offset = OffsetOpcji(w.Wartosc("offset"));
        // An unselected offset after OffsetOpcji means that the text matched nothing. Without the
        // option this block is skipped, and the same unselected state then simply says that no
        // offset was given.
        if (!p.Offset.Wybrany())
            return blad("błędny offset UTC " + Cudzyslow(w.Wartosc("offset")) + " (liczba godzin " +
                        ZakresGodzinOffsetu() + " albo \"" + OffsetUTC::StrefySystemu().Opcja() +
                        "\")");
    }
    if (w.Ma("postoj")) {
        const auto m = Calkowita(w.Wartosc("postoj"));
        if (!m || *m < 1 || *m > 24 * 60)
            return blad("błędny postój " + Cudzyslow(w.Wartosc("postoj")) +
                        " (liczba minut od 1 do 1440)");
        p.Postoj = *m;
    }
    if (w.Ma("norma"))
        p.Norma = w.Wartosc("norma");
    if (w.Ma("cena"))
        p.Cena = w.Wartosc("cena");
    // The settings dialog's checks, norm first.
    for (const BladPaliwa& b : SprawdzPaliwo(p.Norma.value_or(klucze::DomyslnaNorma),
                                             p.Cena.value_or(klucze::DomyslnaCena))) {
        // Returns on the first error found. An option left out was checked with its default, so
        // dereferencing p.Norma or p.Cena relies on the defaults passing the check.
        const bool norma = b.Pole == PolePaliwa::Norma;
        return blad(std::string(norma ? "--norma " : "--cena ") +
                    Cudzyslow(norma ? *p.Norma : *p.Cena) + ": " + b.Komunikat);
    }

    // The commands that write a file and so cannot do without -o. A new command with an output
    // file has to be added here, or its Wyjscie stays empty.
    const bool zapisuje = w.K == Komenda::Pobierz || w.K == Komenda::Szukaj ||
                          w.K == Komenda::Eksport || w.K == Komenda::ArchiwumTrasa;
    if (zapisuje) {
        if (!w.Ma("wyjscie"))
            return blad("brak opcji -o z nazwą pliku wynikowego");
        p.Wyjscie = w.Wartosc("wyjscie");
        if (p.Wyjscie.empty() || p.Wyjscie.back() == '/')
            return blad("-o " + Cudzyslow(p.Wyjscie) + " nie jest nazwą pliku");
    }
    if (w.K == Komenda::Eksport) {
        // The export itself decides by the same extension.
        const std::string r = Rozszerzenie(p.Wyjscie);
        // Rozszerzenie returns lower case with the dot, so the extensions in the table must be
        // written the same way to match.
        const bool znany = std::any_of(FormatyEksportu.begin(), FormatyEksportu.end(),
                                       [&](const OpisEksportu& f) { return r == f.Rozszerzenie; });
        if (!znany) {
            std::string lista;
            for (const OpisEksportu& f : FormatyEksportu)
                lista += (lista.empty() ? "" : ", ") + std::string(f.Rozszerzenie);
            return blad("nieznany format pliku " + Cudzyslow(p.Wyjscie) +
                        " (rozszerzenie: " + lista + ")");
        }
    }
    if (w.K == Komenda::Kasuj && !p.Tak)
        return blad("skasowanie pamięci rejestratora wymaga potwierdzenia opcją --tak");
    if (w.K == Komenda::Okres) {
        const auto poz = PozycjaOkresu(p.Plik);
        if (!poz)
            return blad(Cudzyslow(p.Plik) +
                        " nie jest okresem rejestracji (1-10, 15, 20, 30 minut albo 10s-50s)");
        p.Okres = *poz;
        // The operand was an interval and not a file, so it must not remain where a route file's
        // name is expected.
        p.Plik.clear();
    }

    p.Archiwum = w.Ma("archiwum");
    // For a download the two options are valid only together, hence the comparison: they must be
    // both present or both absent. The value of p.Archiwum then tells which one is missing.
    if (w.K == Komenda::Pobierz && p.Archiwum != w.Ma("pojazd"))
        return blad(p.Archiwum ? "--archiwum wymaga opcji --pojazd z numerem rejestracyjnym"
                               : "--pojazd bez --archiwum niczego nie zmienia");
    if (KomendaArchiwum(w.K) || p.Archiwum) {
        if (!w.Ma("pojazd") || BezOdstepow(w.Wartosc("pojazd")).empty())
            return blad("brak opcji --pojazd z numerem rejestracyjnym");
        p.Pojazd = std::string(BezOdstepow(w.Wartosc("pojazd")));
    }
    if (w.K == Komenda::ArchiwumDni && w.Ma("miesiac")) {
        const std::string& t = w.Wartosc("miesiac");
        const auto r =
            t.size() == 7 && t[4] == '-' ? Cyfry(std::string_view(t).substr(0, 4)) : std::nullopt;
        // Read only when the year was valid, so a present m guarantees that r may be dereferenced
        // below.
        const auto m = r ? Cyfry(std::string_view(t).substr(5, 2)) : std::nullopt;
        if (!m || !Chwila(*r, *m, 1))
            return blad("--miesiac " + Cudzyslow(t) + ": oczekiwano RRRR-MM, np. 2024-05");
        p.OdDnia = *r * 10000LL + *m * 100 + 1;
        // Day 31 serves for every month, because the bound is a number and not a date: "2024-04"
        // gives 20240401 to 20240431, which covers all 30 days of April.
        p.DoDnia = *r * 10000LL + *m * 100 + 31;
    }
    if (w.K == Komenda::ArchiwumTrasa)
        for (const char* granica : {"od", "do"}) {
            if (!w.Ma(granica))
                continue;
            const bool od = granica == std::string("od");
            // A bare day widens outwards: "01/05/2024" means 00:00:00 for --od and 23:59:59 for
            // --do, so the same day given twice covers that whole day.
            const auto c = ChwilaOpcji(w.Wartosc(granica), !od);
            if (!c)
                return blad(std::string("--") + granica + " " + Cudzyslow(w.Wartosc(granica)) +
                            ": oczekiwano dd/mm/rrrr albo \"dd/mm/rrrr gg:mm:ss\"");
            (od ? p.OdChwili : p.DoChwili) = *c;
        }

    if (w.K == Komenda::Szukaj) {
        PolaWyszukiwania& s = p.Szukanie;
        s.Momenty = w.Ma("momenty");
        if (s.Momenty && (w.Ma("godziny") || w.Ma("predkosc")))
            return blad("--momenty wyklucza --godziny i --predkosc");
        for (const char* granica : {"od", "do"}) {
            if (!w.Ma(granica))
                continue;
            const std::string opcja =
                std::string("--") + granica + " " + Cudzyslow(w.Wartosc(granica));
            // Only split here, not validated: the search fields take text, and the option as
            // written is stored beside them for later messages.
            auto [data, godzina] = DataIGodzina(w.Wartosc(granica));
            if (s.Momenty && godzina)
                return blad(opcja + ": przy --momenty podaje się samą datę");
            const bool od = granica == std::string("od");
            (od ? s.OdDnia : s.DoDnia) = data;
            (od ? s.OdGodziny : s.DoGodziny) = godzina;
            (od ? s.OpcjaOd : s.OpcjaDo) = opcja;
        }
        if (w.Ma("godziny")) {
            s.OpcjaGodzin = "--godziny " + Cudzyslow(w.Wartosc("godziny"));
            const auto z = Zakres(w.Wartosc("godziny"));
            if (!z)
                return blad(s.OpcjaGodzin + ": oczekiwano OD-DO, np. 08:00-15:00");
            std::tie(s.OdGodz, s.DoGodz) = *z;
        }
        if (w.Ma("predkosc")) {
            s.OpcjaPredkosci = "--predkosc " + Cudzyslow(w.Wartosc("predkosc"));
            const auto z = Zakres(w.Wartosc("predkosc"));
            if (!z)
                return blad(s.OpcjaPredkosci + ": oczekiwano OD-DO w km/h, np. 0-130");
            std::tie(s.OdV, s.DoV) = *z;
        }
    }
    return p;
}

} // namespace trasograf::cli
