/*
 * Describes the command line in two tables, one of options and one of commands, and derives both
 * the parser and the help texts from them. CzytajWywolanie walks the arguments once, matches them
 * against the tables and returns a help text, a version, an error or a command to run with its
 * options and operands. It checks names, missing values and the number of operands, but does not
 * interpret the values. PomocOgolna and PomocKomendy format the same entries, so a changed entry
 * changes parsing and help together.
 */
#include "cli/Opcje.h"

#include "analysis/formaty/Formaty.h"
#include "cli/Parametry.h"

#include <algorithm>
#include <cstring>
#include <optional>

#ifndef TRASOGRAF_WERSJA
#define TRASOGRAF_WERSJA "?"
#endif

namespace trasograf::cli {

namespace {
constexpr const char* Program = "trasograf-cli";

const char* const OpisWyjscia = "plik wynikowy; powstaje pod tą nazwą dopiero w całości";

// ".txt (AutoRoute Express, ...), .gpx (GPX 1.1) albo .kml (KML)"
std::string FormatyEksportuSlowami() {
    // The separator depends on the position: none before the first format, " albo " before the
    // last, a comma between. Three formats read "A, B albo C" and two read "A albo B".
    std::string t;
    for (std::size_t i = 0; i < FormatyEksportu.size(); ++i)
        t += std::string(i == 0                            ? ""
                         : i + 1 == FormatyEksportu.size() ? " albo "
                                                           : ", ") +
             FormatyEksportu[i].Rozszerzenie + " (" + FormatyEksportu[i].Nazwa + ")";
    return t;
}

// The option table keeps the c_str() of this string, so it must be defined above that table:
// objects of one source file are initialised in the order they are written. It must also stay
// unmodified, or the pointer would dangle.
const std::string OpisOffsetu = "offset czasu UTC w godzinach, " + ZakresGodzinOffsetu() +
                                " (np. +2), albo \"" + OffsetUTC::StrefySystemu().Opcja() +
                                "\": strefa czasowa systemu; domyślnie z Rejestrator.ini";

// The entry of "eksport" in the command table points into this string, so it has to stay above
// that table for the same reason.
const std::string SzczegolyEksportu =
    "Eksportuje trasę otwartą tak jak w oknie programu do pliku -o PLIK; format wynika z "
    "rozszerzenia: " +
    FormatyEksportuSlowami() + ". Na koniec wypisuje, jaki offset UTC mają czasy eksportu.";

// An entry gives the long name, the short letter or 0, the name of the value, and the description.
// A null value name marks a switch: the parser then refuses "--name=value", and the help shows no
// value. The long name is also the key under which the parser stores the option.
const std::vector<OpisOpcji> Opcje = {
    {"port", 0, "PORT",
     "port rejestratora: COM1-COM4 (jak w oknie programu) albo ścieżka urządzenia, np. "
     "/dev/ttyUSB0; domyślnie port z Rejestrator.ini"},
    {"wyjscie", 'o', "PLIK", OpisWyjscia},
    {"offset", 0, "GODZ", OpisOffsetu.c_str()},
    {"tak", 0, nullptr, "potwierdza skasowanie pamięci rejestratora"},
    {"od", 0, "DATA",
     "od dnia DATA (dd/mm/rrrr) albo od chwili \"dd/mm/rrrr gg:mm:ss\"; bez --od przedział "
     "nie ma początku"},
    {"do", 0, "DATA",
     "do dnia DATA włącznie albo do chwili \"dd/mm/rrrr gg:mm:ss\"; bez --do przedział nie ma "
     "końca"},
    {"godziny", 0, "GG:MM-GG:MM",
     "w tych godzinach każdego dnia, np. 08:00-15:00 (przez północ: 22:00-06:00)"},
    {"predkosc", 0, "A-B", "przy prędkości od A do B km/h włącznie, od 0 do 200"},
    {"momenty", 0, nullptr,
     "momenty rozpoczęcia i zakończenia rejestracji (z --od i --do: w tych dniach)"},
    {"norma", 0, "LITRY", "norma zużycia paliwa na 100 km; domyślnie z Rejestrator.ini"},
    {"cena", 0, "ZŁ", "cena 1 litra paliwa; domyślnie z Rejestrator.ini"},
    {"postoj", 0, "MINUTY",
     "najdłuższy postój, który nie dzieli przejazdu, od 1 do 1440 minut; domyślnie z "
     "Rejestrator.ini (5)"},
    {"pojazd", 0, "NR", "numer rejestracyjny pojazdu z ewidencji przebiegu"},
    {"archiwum", 0, nullptr, "pobraną trasę dodaje też do archiwum pojazdu --pojazd"},
    {"miesiac", 0, "RRRR-MM", "tylko dni tego miesiąca, np. 2024-05"},
    {"json", 0, nullptr, "wynik jako jeden obiekt JSON w jednym wierszu"},
    {"csv", 0, nullptr, "wynik jako CSV: pola rozdzielone średnikiem, wiersze zakończone CR LF"},
    {"help", 'h', nullptr, "pokazuje pomoc i kończy"},
    {"version", 0, nullptr, "pokazuje wersję programu i kończy"},
};

// An entry gives the command, its name, the operand as help shows it, the exact number of
// operands, the options, a summary and the details. Each option name must exist in the option
// table, because the help code dereferences the lookup without a test. The order of the options is
// their order in the help. A blank in a name makes its first word a group, as in "archiwum dni".
// The first entry is also what Opis falls back to.
const std::vector<OpisKomendy> Komendy = {
    {Komenda::Stan,
     "stan",
     "",
     0,
     {"port", "json"},
     "stan pamięci rejestratora: pozycje, pojemność, okres, zasięg",
     "Łączy się z rejestratorem i wypisuje to, co pokazuje panel \"Rejestrator:\" okna "
     "programu: zajętość i pojemność pamięci, okres rejestracji, wolną pamięć, średni odcinek "
     "i zasięg, a także po ilu godzinach jazdy przy obecnym okresie zapełni się pamięć."},
    {Komenda::Pobierz,
     "pobierz",
     "",
     0,
     {"port", "wyjscie", "offset", "archiwum", "pojazd"},
     "pobiera wszystkie pozycje z rejestratora do pliku trasy",
     "Pobiera pamięć rejestratora do pliku trasy (-o PLIK.trs), z tymi samymi rekordami, "
     "które zapisuje okno programu. Na terminalu pokazuje postęp. Niepełny odczyt kończy się "
     "kodem 3, a plik zawiera wszystkie potwierdzone pozycje; Ctrl+C kończy odczyt tak samo, "
     "z kodem 130. Z --archiwum zapisany plik trafia też do archiwum pojazdu --pojazd; gdy "
     "archiwum go nie przyjmie, plik zostaje, a polecenie kończy się kodem 1."},
    {Komenda::Kasuj,
     "kasuj",
     "",
     0,
     {"port", "tak"},
     "kasuje pamięć rejestratora (z --tak)",
     "Kasuje pamięć rejestratora. Bez --tak niczego nie wysyła do rejestratora."},
    {Komenda::Okres,
     "okres",
     "MINUTY",
     1,
     {"port"},
     "ustawia okres rejestracji",
     "Ustawia okres rejestracji rejestratora i zapisuje go w Rejestrator.ini, jak okno "
     "ustawień. MINUTY: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20 albo 30, a krótsze okresy w "
     "sekundach: 10s, 20s, 30s, 40s, 50s."},
    {Komenda::Szukaj,
     "szukaj",
     "PLIK.trs",
     1,
     {"wyjscie", "od", "do", "godziny", "predkosc", "momenty"},
     "wyszukuje pozycje trasy jak okno wyszukiwania",
     "Wyszukuje w trasie pozycje z przedziału dni, godzin i prędkości albo momenty "
     "rozpoczęcia i zakończenia rejestracji, według reguł okna wyszukiwania, i zapisuje je "
     "jako nową trasę (-o WYNIK.trs). Bez kryteriów zapisuje wszystkie pozycje do 200 km/h."},
    {Komenda::Statystyka,
     "statystyka",
     "PLIK.trs",
     1,
     {"norma", "cena", "json"},
     "statystyka trasy",
     "Wypisuje wartości okna \"Statystyka trasy\" dla trasy otwartej tak jak w oknie "
     "programu (pozycje do 200 km/h), po jednej w wierszu."},
    {Komenda::Eksport,
     "eksport",
     "PLIK.trs",
     1,
     {"wyjscie", "offset"},
     "eksportuje trasę do pliku",
     SzczegolyEksportu.c_str()},
    {Komenda::Przejazdy,
     "przejazdy",
     "PLIK.trs",
     1,
     {"postoj", "norma", "cena", "csv"},
     "podział trasy na przejazdy",
     "Dzieli trasę otwartą tak jak w oknie programu na przejazdy, przy każdym włączeniu "
     "rejestratora i przy każdym postoju dłuższym niż --postoj minut, i wypisuje tabelę okna "
     "\"Przejazdy\": wiersz nagłówka, po wierszu na przejazd i wiersz sumy, pola rozdzielone "
     "tabulatorem albo, z --csv, średnikiem. Skąd i Dokąd nazywają miejsca zapamiętane w oknie "
     "programu."},
    {Komenda::ArchiwumDodaj,
     "archiwum dodaj",
     "PLIK.trs",
     1,
     {"pojazd"},
     "dodaje trasę do archiwum pojazdu",
     "Dodaje pozycje trasy do archiwum pojazdu w bazie danych programu (Rejestrator.ini, "
     "[Baza]), wszystkie albo żadnej. Pozycja z chwilą, którą archiwum pojazdu już ma, nie jest "
     "zapisywana drugi raz. Pojazd musi być w ewidencji przebiegu. Plik trasy jest tylko "
     "czytany."},
    {Komenda::ArchiwumDni,
     "archiwum dni",
     "",
     0,
     {"pojazd", "miesiac"},
     "dni z pozycjami w archiwum pojazdu",
     "Wypisuje dni, w których archiwum pojazdu ma pozycje: datę, liczbę pozycji i przejechane "
     "kilometry, pola rozdzielone tabulatorem, a na końcu wiersz sumy."},
    {Komenda::ArchiwumTrasa,
     "archiwum trasa",
     "",
     0,
     {"pojazd", "od", "do", "wyjscie"},
     "zapisuje trasę pojazdu z archiwum",
     "Zapisuje pozycje pojazdu z archiwum od --od do --do jako plik trasy (-o PLIK.trs), w "
     "kolejności czasu, po jednej z każdej chwili, z wszystkich odczytów."},
};

// Wants the full name; abbreviations are resolved by the parser. The pointer goes into the
// constant table, so it stays valid for the whole run, and it is null for an unknown name.
const OpisOpcji* ZnajdzOpcje(const std::string& dluga) {
    for (const OpisOpcji& o : Opcje)
        if (dluga == o.Dluga)
            return &o;
    return nullptr;
}

std::string Cudzyslow(const std::string& t) {
    return "„" + t + "”";
}

// The options a position on the command line allows: before the command only the program's
// own, after it the command's and --help.
std::vector<const OpisOpcji*> Dozwolone(const OpisKomendy* k) {
    std::vector<const OpisOpcji*> d;
    if (k)
        for (const char* n : k->Opcje)
            d.push_back(ZnajdzOpcje(n));
    d.push_back(ZnajdzOpcje("help"));
    if (!k)
        d.push_back(ZnajdzOpcje("version"));
    return d;
}

// Before a command is known the hint can only lead to the general help; afterwards BladUzycia
// names the command and its own help.
std::string Blad(const OpisKomendy* k, const std::string& tekst) {
    return k ? BladUzycia(k->K, tekst) : tekst + "; zobacz: " + Program + " --help";
}

// Characters, not bytes, of UTF-8 text.
std::size_t Znakow(const std::string& t) {
    // Continuation bytes of UTF-8 have the form 10xxxxxx, and leaving them out counts each
    // character once: "ż" is two bytes but one character. Widths must be measured this way, or
    // lines with Polish letters would wrap too early.
    return static_cast<std::size_t>(
        std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The words of a text in lines of at most 79 characters, each after `wciecie` blanks; the
// first line goes on from `zajete` characters already written.
std::string Zawin(const std::string& tekst, std::size_t wciecie, std::size_t zajete) {
    constexpr std::size_t Szerokosc = 79;
    std::string wynik;
    std::size_t kolumna = zajete;
    std::size_t i = 0;
    while (i < tekst.size()) {
        // For the last word find returns npos, which min turns into the end of the text.
        const std::size_t koniec = std::min(tekst.find(' ', i), tekst.size());
        const std::string slowo = tekst.substr(i, koniec - i);
        i = koniec + 1;
        // Two blanks in a row give an empty word, which is dropped, so spacing in the source text
        // does not reach the output.
        if (slowo.empty())
            continue;
        // At or before the indent no word stands on this line yet, so neither a blank nor a wrap
        // is due. This also keeps a word wider than the line from producing an empty line; it is
        // written whole and runs over.
        const bool pierwsze = kolumna <= wciecie;
        // The blank before the word counts too: at column 70 a word of 8 characters ends at 79 and
        // stays, one of 9 would end at 80 and moves to the next line.
        if (!pierwsze && kolumna + 1 + Znakow(slowo) > Szerokosc) {
            wynik += "\n" + std::string(wciecie, ' ');
            kolumna = wciecie;
        } else if (!pierwsze) {
            wynik += ' ';
            ++kolumna;
        } else if (kolumna < wciecie) {
            wynik += std::string(wciecie - kolumna, ' ');
            kolumna = wciecie;
        }
        wynik += slowo;
        kolumna += Znakow(slowo);
    }
    return wynik;
}

// "  -o, --wyjscie PLIK" takes 20 characters, and with a gap of two it fits before column 24, so
// the description starts on the same line. "      --godziny GG:MM-GG:MM" takes 27, so its
// description starts on the next line. Options without a short letter get four blanks in its
// place, which keeps the long names aligned.
std::string WierszOpcji(const OpisOpcji& o) {
    constexpr std::size_t KolumnaOpisu = 24;
    std::string w = "  ";
    w += o.Krotka ? std::string("-") + o.Krotka + ", " : "    ";
    w += std::string("--") + o.Dluga;
    if (o.Wartosc)
        w += std::string(" ") + o.Wartosc;
    // GNU style: the description beside a short option, below a long one.
    if (Znakow(w) + 2 > KolumnaOpisu)
        w += "\n";
    // After the line break nothing is written on the current line, so the wrap starts from 0 and
    // pads the full indent; otherwise it pads from the end of the option's name.
    return w + Zawin(o.Opis, KolumnaOpisu, w.back() == '\n' ? 0 : Znakow(w)) + "\n";
}

// The file a command writes, as its usage line names it.
std::string NazwaWyjscia(Komenda k) {
    if (k == Komenda::Szukaj)
        return "WYNIK.trs";
    if (k != Komenda::Eksport)
        return "PLIK.trs";
    std::string n = "PLIK";
    // The first format is recognised by its address, which works because the loop takes references
    // into the table and not copies. Extensions .txt and .gpx would give "PLIK.txt|.gpx".
    for (const OpisEksportu& f : FormatyEksportu)
        n += (&f == &FormatyEksportu.front() ? "" : "|") + std::string(f.Rozszerzenie);
    return n;
}

// Builds the usage as one long line first and wraps it in a second pass. The second pass relies on
// the brackets put in by the first.
std::string UzycieKomendy(const OpisKomendy& k) {
    std::string u = std::string("Użycie: ") + Program + " " + k.Nazwa;
    if (*k.Operandy)
        u += std::string(" ") + k.Operandy;
    for (const char* n : k.Opcje) {
        const OpisOpcji& o = *ZnajdzOpcje(n);
        // Options shown without brackets: the output file wherever it is listed, the vehicle
        // except for "pobierz", where it matters only together with --archiwum, and the switch of
        // "kasuj". This shapes only the help text; the parser does not demand these options.
        const bool wymagana = o.Krotka == 'o' ||
                              (o.Dluga == std::string("pojazd") && k.K != Komenda::Pobierz) ||
                              (k.K == Komenda::Kasuj && o.Wartosc == nullptr);
        std::string c = o.Krotka ? std::string("-") + o.Krotka : std::string("--") + o.Dluga;
        if (o.Wartosc)
            c += std::string(" ") + (o.Krotka == 'o' ? NazwaWyjscia(k.K) : o.Wartosc);
        u += wymagana ? " " + c : " [" + c + "]";
    }
    // The options wrap under the command's name; an option's brackets stay on one line.
    std::string wynik;
    std::size_t kolumna = 0;
    // For "stan" the prefix "Użycie: trasograf-cli stan" has 26 characters, so continuation lines
    // start after 27 blanks, under the first option.
    const std::size_t wciecie = Znakow(std::string("Użycie: ") + Program + " " + k.Nazwa) + 1;
    for (std::size_t i = 0; i < u.size();) {
        std::size_t koniec = u.find(' ', i);
        // A word that opens a bracket runs to the closing one, so "[--od DATA]" moves to the next
        // line as a unit. The added 1 takes the bracket itself in.
        if (koniec != std::string::npos && u[i] == '[')
            koniec = u.find(']', i) + 1;
        koniec = std::min(koniec, u.size());
        const std::string slowo = u.substr(i, koniec - i);
        if (kolumna > 0 && kolumna + 1 + Znakow(slowo) > 79) {
            wynik += "\n" + std::string(wciecie, ' ');
            kolumna = wciecie;
        } else if (kolumna > 0) {
            wynik += ' ';
            ++kolumna;
        }
        wynik += slowo;
        kolumna += Znakow(slowo);
        // Steps over the blank after the word; past the last word this goes beyond the end of the
        // text and ends the loop.
        i = koniec + 1;
    }
    return wynik + "\n";
}
} // namespace

const std::vector<OpisOpcji>& WszystkieOpcje() {
    return Opcje;
}

const std::vector<OpisKomendy>& WszystkieKomendy() {
    return Komendy;
}

// Returns a reference into the constant table, so callers may keep it. A command without an entry
// gets the first one instead of an error.
const OpisKomendy& Opis(Komenda k) {
    for (const OpisKomendy& o : Komendy)
        if (o.K == k)
            return o;
    return Komendy.front();
}

std::string BladUzycia(Komenda k, const std::string& tekst) {
    const std::string nazwa = Opis(k).Nazwa;
    return nazwa + ": " + tekst + "; zobacz: " + Program + " " + nazwa + " --help";
}

// Options are matched against what is allowed at their position, so a command's own options are
// accepted only after its name. Options and operands may be mixed freely after the command. The
// first error ends the parse, and so does help or version, whatever follows it.
WynikWywolania CzytajWywolanie(const std::vector<std::string>& argumenty) {
    WynikWywolania w;
    const OpisKomendy* komenda = nullptr;
    // Captures `komenda` by reference, so the same call points to the general help before the
    // command is found and to the command's help after it. It fills `w` and also returns a copy;
    // `przyjmij` uses only the filled `w`.
    const auto blad = [&](const std::string& tekst) {
        w.R = WynikWywolania::Rodzaj::Blad;
        w.Tekst = Blad(komenda, tekst);
        return w;
    };
    std::size_t i = 0;
    // Takes one recognised option; a value missing from its own argument is the next one.
    // Returns true when the parse ends here (help, version or an error in w).
    const auto przyjmij = [&](const OpisOpcji& o, std::optional<std::string> wartosc,
                              const std::string& napisana) {
        if (o.Dluga == std::string("help")) {
            w.R = WynikWywolania::Rodzaj::Pomoc;
            w.Tekst = komenda ? PomocKomendy(komenda->K) : PomocOgolna();
            return true;
        }
        if (o.Dluga == std::string("version")) {
            w.R = WynikWywolania::Rodzaj::Wersja;
            w.Tekst = Wersja();
            return true;
        }
        // A value can be present here only if it was written with "=", since the short form passes
        // one on just for options that take a value.
        if (!o.Wartosc && wartosc) {
            blad("opcja " + Cudzyslow(std::string("--") + o.Dluga) + " nie przyjmuje wartości");
            return true;
        }
        if (o.Wartosc && !wartosc) {
            if (i + 1 >= argumenty.size()) {
                blad("opcja " + Cudzyslow(napisana) + " wymaga wartości " + o.Wartosc);
                return true;
            }
            // Advances the index shared with the main loop, so the value is not read again as an
            // argument. It is taken as it stands, even with a leading dash: "--od --do" gives "od"
            // the value "--do".
            wartosc = argumenty[++i];
        }
        // A switch is stored with an empty value, so its presence is what counts. An option given
        // twice keeps the last value.
        w.W.Opcje[o.Dluga] = wartosc.value_or("");
        return false;
    };
    // Once "--" has been seen, later arguments are no longer read as options, which lets a file
    // name begin with a dash.
    bool koniecOpcji = false;
    for (; i < argumenty.size(); ++i) {
        const std::string a = argumenty[i];
        if (!koniecOpcji && a == "--") {
            koniecOpcji = true;
        } else if (!koniecOpcji && a.size() > 2 && a.compare(0, 2, "--") == 0) {
            const auto rowna = a.find('=');
            // With "--od=01/05/2024" the sign is at position 4, so 4 - 2 = 2 characters follow the
            // dashes: "od". Without a sign npos serves as the length and takes the rest. The first
            // "=" splits, so the value may contain more of them.
            const std::string nazwa = a.substr(2, rowna == std::string::npos ? rowna : rowna - 2);
            const std::string napisana = "--" + nazwa;
            std::optional<std::string> wartosc;
            if (rowna != std::string::npos)
                wartosc = a.substr(rowna + 1);
            // An exact name wins; otherwise a prefix of exactly one name.
            std::vector<const OpisOpcji*> pasujace;
            for (const OpisOpcji* o : Dozwolone(komenda)) {
                // An exact name replaces the prefixes gathered so far and stops the search, so an
                // option whose name begins another's could still be given.
                if (nazwa == o->Dluga) {
                    pasujace = {o};
                    break;
                }
                // After "pobierz", "--po" fits both "port" and "pojazd" and is refused as
                // ambiguous, while "--por" leaves one. The empty name of "--=x" is kept out, as it
                // would be a prefix of every option.
                if (!nazwa.empty() && std::strncmp(o->Dluga, nazwa.c_str(), nazwa.size()) == 0)
                    pasujace.push_back(o);
            }
            if (pasujace.empty())
                return blad("nieznana opcja " + Cudzyslow(napisana));
            if (pasujace.size() > 1) {
                std::string lista;
                for (const OpisOpcji* o : pasujace)
                    lista += (lista.empty() ? "--" : ", --") + std::string(o->Dluga);
                return blad("niejednoznaczna opcja " + Cudzyslow(napisana) + " (" + lista + ")");
            }
            if (przyjmij(*pasujace.front(), wartosc, napisana))
                return w;
        } else if (!koniecOpcji && a.size() > 1 && a[0] == '-') {
            // A cluster of short options: "-h", "-oPLIK", "-o PLIK".
            for (std::size_t j = 1; j < a.size(); ++j) {
                const OpisOpcji* opcja = nullptr;
                for (const OpisOpcji* o : Dozwolone(komenda))
                    if (o->Krotka == a[j])
                        opcja = o;
                const std::string napisana = std::string("-") + a[j];
                if (!opcja)
                    return blad("nieznana opcja " + Cudzyslow(napisana));
                std::optional<std::string> wartosc;
                // The rest of the cluster is the value: "-oPLIK" gives "PLIK". When the letter
                // comes last the value stays absent, and `przyjmij` takes the next argument.
                if (opcja->Wartosc && j + 1 < a.size())
                    wartosc = a.substr(j + 1);
                if (przyjmij(*opcja, wartosc, napisana))
                    return w;
                // The remaining letters were the value, not further options.
                if (opcja->Wartosc)
                    break;
            }
        } else if (!komenda) {
            // A group's name takes the next word as its command.
            const bool grupa = std::any_of(Komendy.begin(), Komendy.end(), [&](const auto& k) {
                // The blank after the word matters: "archiwum" is a group because "archiwum dodaj"
                // starts with "archiwum ", while "stan" is a whole name and no group.
                return std::string(k.Nazwa).rfind(a + " ", 0) == 0;
            });
            // The name has to be put together before the lookup, because the table stores both
            // words as one name. "archiwum" followed by "dni" is looked up as "archiwum dni".
            const std::string nazwa =
                grupa && i + 1 < argumenty.size() ? a + " " + argumenty[i + 1] : a;
            for (const OpisKomendy& k : Komendy)
                if (nazwa == k.Nazwa)
                    komenda = &k;
            if (!komenda && grupa) {
                std::string lista;
                for (const OpisKomendy& k : Komendy)
                    if (std::string(k.Nazwa).rfind(a + " ", 0) == 0)
                        lista +=
                            (lista.empty() ? "" : ", ") + std::string(k.Nazwa).substr(a.size() + 1);
                // The name equals the word itself only when the group was the last argument, which
                // tells a missing command from an unknown one. The list holds the second words,
                // with the group's name and the blank cut off.
                return blad((nazwa == a ? "brak polecenia po " + Cudzyslow(a)
                                        : "nieznane polecenie " + Cudzyslow(nazwa)) +
                            " (" + lista + ")");
            }
            if (!komenda)
                return blad("nieznane polecenie " + Cudzyslow(nazwa));
            // The second word of the name has been used and must not come back as an operand.
            if (grupa)
                ++i;
            w.W.K = komenda->K;
        } else {
            w.W.Operandy.push_back(a);
        }
    }
    // Reached with no arguments at all, or with nothing but "--".
    if (!komenda)
        return blad("brak polecenia");
    const int n = static_cast<int>(w.W.Operandy.size());
    if (n < komenda->LiczbaOperandow)
        return blad(std::string("brak argumentu ") + komenda->Operandy);
    // The count is also the index of the first operand too many, which the message quotes.
    if (n > komenda->LiczbaOperandow)
        return blad("zbędny argument " + Cudzyslow(w.W.Operandy[komenda->LiczbaOperandow]));
    w.R = WynikWywolania::Rodzaj::Wykonaj;
    return w;
}

std::string PomocOgolna() {
    std::string p = std::string("Użycie: ") + Program + " POLECENIE [OPCJE] [ARGUMENTY]\n\n" +
                    "Rejestrator tras GPS i jego trasy z terminala i ze skryptów.\n\nPolecenia:\n";
    for (const OpisKomendy& k : Komendy) {
        std::string nazwa = k.Nazwa;
        // Pads the names to one column. The longest, such as "archiwum dodaj", have 14 characters
        // and keep two blanks; a name of 16 or more would touch its summary or be cut.
        nazwa.resize(16, ' ');
        p += "  " + nazwa + k.Opis + "\n";
    }
    p += "\nOpcje:\n" + WierszOpcji(*ZnajdzOpcje("help")) + WierszOpcji(*ZnajdzOpcje("version"));
    p += "\nKody wyjścia: 0 sukces, 1 błąd urządzenia lub pliku, 2 błędne wywołanie,\n"
         "3 niepełny odczyt (plik zawiera potwierdzone pozycje), 130 przerwanie (Ctrl+C).\n\n"
         "Port, offset UTC, norma i cena paliwa pochodzą z pliku Rejestrator.ini\n"
         "($XDG_DATA_HOME/Trasograf/), o ile nie podano ich opcjami.\n"
         "Pomoc polecenia: trasograf-cli POLECENIE --help; opis: man trasograf-cli.\n";
    return p;
}

std::string PomocKomendy(Komenda k) {
    const OpisKomendy& o = Opis(k);
    std::string p = UzycieKomendy(o) + "\n" + Zawin(o.Szczegoly, 0, 0) + "\n\nOpcje:\n";
    for (const char* n : o.Opcje)
        p += WierszOpcji(*ZnajdzOpcje(n));
    // Added by hand, as the commands do not list "help" among their options; Dozwolone adds it in
    // the same way for the parser.
    p += WierszOpcji(*ZnajdzOpcje("help"));
    return p;
}

std::string Wersja() {
    // Without a version defined by the build this prints "trasograf-cli ?".
    return std::string(Program) + " " + TRASOGRAF_WERSJA + "\n";
}

} // namespace trasograf::cli
