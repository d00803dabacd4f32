/*
 * Turns the simulator's argument list into an Opcje and then builds the recorder memory that those
 * options ask for. CzytajOpcje looks up each argument in one table of options, whose handlers
 * parse the value and write it into the Opcje being filled; the first failure ends parsing with a
 * message in Polish instead of a result. PrzygotujPamiec runs afterwards on the finished options,
 * with the file bytes already read by its caller, and may raise the capacity stored in them.
 * Numbers in option values go through Liczba, which enforces the bounds given at the call.
 */
#include "symulator/Opcje.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace symulator {

namespace {

// Strict decimal parse with inclusive bounds. std::from_chars skips no spaces and takes no leading
// plus, so " 5" and "+5" fail, while a minus is parsed and then left to the bounds.
std::optional<long> Liczba(const std::string& tekst, long od, long do_) {
    long wynik = 0;
    const char* koniec = tekst.data() + tekst.size();
    auto [p, blad] = std::from_chars(tekst.data(), koniec, wynik);
    // A number too big for long is reported in blad, and p stops at the first character that is
    // not a digit, so "12x" fails because p is short of koniec.
    if (blad != std::errc{} || p != koniec || tekst.empty() || wynik < od || wynik > do_) {
        return std::nullopt;
    }
    return wynik;
}

// Maps a command name, in its short or long spelling, to a mask of reply kinds. One name may cover
// several bits: "?M" sets both those of "?M1" and "?M2". An unknown name gives nullopt.
std::optional<unsigned> Odpowiedzi(const std::string& nazwa) {
    struct Nazwa {
        const char* a;
        const char* b;
        unsigned bity;
    };
    static constexpr Nazwa nazwy[] = {
        {"?M1", "pamiec1", PamiecPierwsza},
        {"?M2", "pamiec2", PamiecDruga},
        {"?M", "pamiec", PamiecPierwsza | PamiecDruga},
        {"?P", "okres", OkresZapytanie},
        {"#P", "ustaw-okres", OkresUstaw},
        {"#D", "kasuj", Kasowanie},
        {"#M", "odczyt", Odczyt},
        {"*", "wszystko", 0x3F},
    };
    for (const Nazwa& n : nazwy) {
        // Whole strings are compared, case included, so "?M1" is never taken for "?M" and the
        // order of the table does not matter.
        if (nazwa == n.a || nazwa == n.b) {
            return n.bity;
        }
    }
    return std::nullopt;
}

// "B" or "B:OFFSET".
std::optional<std::pair<long, int>> BlokIPrzesuniecie(const std::string& tekst) {
    const auto dwukropek = tekst.find(':');
    const auto blok = Liczba(tekst.substr(0, dwukropek), 1, 1'000'000);
    if (!blok) {
        return std::nullopt;
    }
    // This return has to come before the offset is cut out: npos + 1 wraps to 0, and the block
    // number would be read again as an offset. "7" gives {7, 0} and "7:12" gives {7, 12}, while
    // "7:" fails on its empty offset.
    if (dwukropek == std::string::npos) {
        return std::pair{*blok, 0};
    }
    const auto przes = Liczba(tekst.substr(dwukropek + 1), 0, 257);
    if (!przes) {
        return std::nullopt;
    }
    return std::pair{*blok, static_cast<int>(*przes)};
}

} // namespace

namespace {

// The whole range of a long, for a value read into a long that has bounds of its own.
template <long Od, long Do> bool WLong(long& cel, const std::string& w) {
    // cel is written only on success, so a rejected value leaves the earlier or default one in
    // place.
    const auto n = Liczba(w, Od, Do);
    if (n)
        cel = *n;
    return n.has_value();
}

// Parses COMMAND or COMMAND@N for both --blad (blad true) and --milcz (blad false). "?M2@3" stores
// the PamiecDruga bit with ktora 3; "?P@" fails because nothing follows the sign.
bool Usterka(Opcje& o, const std::string& w, bool blad) {
    const auto malpa = w.find('@');
    const auto bity = Odpowiedzi(w.substr(0, malpa));
    // 0 marks a fault given without @N. It cannot clash with a typed number, since those start at
    // 1.
    std::optional<long> ktora = 0L;
    if (malpa != std::string::npos)
        ktora = Liczba(w.substr(malpa + 1), 1, 1'000'000);
    if (!bity || !ktora)
        return false;
    o.ustawienia.usterki.push_back({*bity, blad, *ktora});
    return true;
}

// B or BxN, comma separated.
bool ZleSumy(Opcje& o, const std::string& w) {
    std::size_t od = 0;
    // The comparison is <= so that an empty value or a trailing comma still yields one empty
    // piece, which Liczba rejects. After the last piece od becomes w.size() + 1 and the loop ends.
    while (od <= w.size()) {
        const auto przecinek = std::min(w.find(',', od), w.size());
        const std::string czesc = w.substr(od, przecinek - od);
        const auto x = czesc.find('x');
        const auto blok = Liczba(czesc.substr(0, x), 1, 1'000'000);
        std::optional<long> razy = 1L;
        if (x != std::string::npos)
            razy = Liczba(czesc.substr(x + 1), 1, 1000);
        if (!blok || !razy)
            return false;
        // Repeats of a block add up, within one value and across repeated options: "3x2,5,3"
        // leaves 3 for block 3 and 1 for block 5. Pieces before a bad one are already stored by
        // then, which does no harm because CzytajOpcje drops the whole Opcje on failure.
        o.ustawienia.zleSumy[*blok] += static_cast<int>(*razy);
        od = przecinek + 1;
    }
    return true;
}

// Each use appends an entry, so a repeated option adds a silence rather than replacing the
// previous one.
bool Cisza(Opcje& o, const std::string& w, bool naStale) {
    const auto bp = BlokIPrzesuniecie(w);
    if (bp)
        o.ustawienia.cisze.push_back({bp->first, bp->second, naStale});
    return bp.has_value();
}

// B:OFFSET:TEXT
bool Wzorzec_(Opcje& o, const std::string& w) {
    // Only the first two colons separate fields, so the text may hold more of them: "2:10:a:b" is
    // block 2, offset 10, text "a:b". Whether the text fits in its block is not decided here but
    // when PrzygotujPamiec writes it.
    const auto d1 = w.find(':');
    const auto d2 = d1 == std::string::npos ? d1 : w.find(':', d1 + 1);
    if (d2 == std::string::npos)
        return false;
    const auto blok = Liczba(w.substr(0, d1), 1, 1'000'000);
    const auto przes = Liczba(w.substr(d1 + 1, d2 - d1 - 1), 0, 257);
    const auto tekst = RozwinZnaki(w.substr(d2 + 1));
    if (!blok || !przes || !tekst || tekst->empty())
        return false;
    o.wzorce.push_back({*blok, static_cast<int>(*przes), *tekst});
    return true;
}

// One option: its names, and what it does with its value (none for a switch); false for a
// value it does not take.
struct Opcja {
    std::vector<const char*> nazwy;
    bool zWartoscia;
    bool (*ustaw)(Opcje&, const std::string&);
};

// Built once, on the first call, and never changed, so the pointers Znajdz hands out stay valid.
// Handlers are plain function pointers, hence lambdas without captures; everything they need comes
// in through their parameters.
const std::vector<Opcja>& TablicaOpcji() {
    static const std::vector<Opcja> tablica = {
        {{"-h", "--help", "--pomoc"},
         false,
         [](Opcje& o, const std::string&) {
             // Only a flag: parsing goes on, and a bad option later in the list still yields an
             // error instead of the options.
             o.pomoc = true;
             return true;
         }},
        {{"--tempo"},
         false,
         [](Opcje& o, const std::string&) {
             o.ustawienia.tempo = true;
             return true;
         }},
        {{"--dziennik"},
         false,
         [](Opcje& o, const std::string&) {
             o.dziennik = true;
             return true;
         }},
        {{"--ok-na-koncu"},
         false,
         [](Opcje& o, const std::string&) {
             o.ustawienia.okNaKoncu = true;
             return true;
         }},
        {{"--mowi-po-odczycie"},
         false,
         [](Opcje& o, const std::string&) {
             o.ustawienia.mowiPoOdczycie = true;
             return true;
         }},
        {{"--odpowiedzi-w-danych"},
         false,
         [](Opcje& o, const std::string&) {
             o.odpowiedziWDanych = true;
             return true;
         }},
        {{"--pozycje"},
         true,
         [](Opcje& o, const std::string& w) {
             // Recorded separately because the number alone cannot tell: "--pozycje 100" equals
             // the default, yet must still clash with --plik.
             o.pozycjePodane = true;
             return WLong<0, MaksPozycji>(o.pozycje, w);
         }},
        {{"--ziarno"},
         true,
         [](Opcje& o, const std::string& w) {
             long n = 0;
             const bool dobra = WLong<0, 0xFFFFFFFFL>(n, w);
             o.ziarno = static_cast<std::uint32_t>(n);
             return dobra;
         }},
        {{"--ziarno-bledow"},
         true,
         [](Opcje& o, const std::string& w) {
             long n = 0;
             const bool dobra = WLong<0, 0xFFFFFFFFL>(n, w);
             o.ustawienia.ziarnoBledow = static_cast<std::uint32_t>(n);
             // Lets an explicit seed, even one equal to the default, win over the copy of --ziarno
             // made after the loop.
             o.ziarnoBledowPodane = true;
             return dobra;
         }},
        {{"--pojemnosc"},
         true,
         [](Opcje& o, const std::string& w) {
             o.pojemnoscPodana = true;
             return WLong<0, MaksPozycji>(o.ustawienia.pojemnosc, w);
         }},
        {{"--plik"},
         true,
         [](Opcje& o, const std::string& w) {
             o.plik = w;
             return true;
         }},
        {{"--okres"},
         true,
         [](Opcje& o, const std::string& w) {
             // The length limit matters beside the range because the code is kept as typed,
             // leading zeros included: "00006" passes, "000006" does not.
             if (w.empty() || w.size() > 5 || !Liczba(w, 0, 99999))
                 return false;
             o.ustawienia.okres = w;
             return true;
         }},
        {{"--symlink"},
         true,
         [](Opcje& o, const std::string& w) {
             o.symlink = w;
             return true;
         }},
        {{"--zapisz"},
         true,
         [](Opcje& o, const std::string& w) {
             o.zapisz = w;
             return true;
         }},
        {{"--blad"}, true, [](Opcje& o, const std::string& w) { return Usterka(o, w, true); }},
        {{"--milcz"}, true, [](Opcje& o, const std::string& w) { return Usterka(o, w, false); }},
        {{"--bod"},
         true,
         [](Opcje& o, const std::string& w) { return WLong<50, 10'000'000>(o.ustawienia.bod, w); }},
        {{"--zla-suma"}, true, ZleSumy},
        {{"--zla-suma-co"},
         true,
         [](Opcje& o, const std::string& w) {
             return WLong<1, 1'000'000>(o.ustawienia.zlaSumaCo, w);
         }},
        {{"--zla-suma-losowo"},
         true,
         [](Opcje& o, const std::string& w) {
             long n = 0;
             const bool dobra = WLong<0, 99>(n, w);
             o.ustawienia.zlaSumaLosowo = static_cast<int>(n);
             return dobra;
         }},
        {{"--cisza"}, true, [](Opcje& o, const std::string& w) { return Cisza(o, w, false); }},
        {{"--cisza-na-stale"},
         true,
         [](Opcje& o, const std::string& w) { return Cisza(o, w, true); }},
        {{"--blad-w-odczycie"},
         true,
         [](Opcje& o, const std::string& w) {
             const auto bp = BlokIPrzesuniecie(w);
             if (bp)
                 o.ustawienia.bledyWOdczycie.push_back({bp->first, bp->second});
             return bp.has_value();
         }},
        {{"--wzorzec"}, true, Wzorzec_},
    };
    return tablica;
}

// Exact match over all spellings, nullptr when there is none. The name must already be stripped of
// any "=value".
const Opcja* Znajdz(const std::string& nazwa) {
    for (const Opcja& o : TablicaOpcji())
        for (const char* n : o.nazwy)
            if (nazwa == n)
                return &o;
    return nullptr;
}

} // namespace

// Every element is treated as an option or its value, so the program name must not be in the list.
// When an option that sets a single value is repeated, the last one wins.
std::variant<Opcje, std::string> CzytajOpcje(const std::vector<std::string>& argumenty) {
    Opcje o;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        std::string nazwa = argumenty[i];
        std::optional<std::string> wartosc; // given as --name=value
        // Splits at the first equals sign, so "--plik=a=b" names the file "a=b". Short names are
        // not split: "-h=1" is looked up whole and is unknown.
        if (const auto rowna = nazwa.find('='); nazwa.rfind("--", 0) == 0 && rowna != nazwa.npos) {
            wartosc = nazwa.substr(rowna + 1);
            nazwa.resize(rowna);
        }
        const Opcja* opcja = Znajdz(nazwa);
        // A switch given a value is no option the simulator knows.
        if (!opcja || (!opcja->zWartoscia && wartosc))
            return "nieznana opcja " + nazwa;
        if (opcja->zWartoscia && !wartosc) {
            if (i + 1 >= argumenty.size())
                return "brak wartości opcji " + nazwa;
            // The next argument is taken whatever it looks like, even if it starts with dashes,
            // and advancing i keeps it from being read as an option itself.
            wartosc = argumenty[++i];
        }
        if (!opcja->ustaw(o, wartosc.value_or("")))
            return "zła wartość opcji " + nazwa;
    }
    // Done after the loop so that the order of arguments does not matter: "--ziarno 7" anywhere
    // gives 7 here too, unless --ziarno-bledow was given.
    if (!o.ziarnoBledowPodane)
        o.ustawienia.ziarnoBledow = o.ziarno;
    if (!o.plik.empty() && o.pozycjePodane)
        return std::string("--plik i --pozycje wykluczają się");
    return o;
}

// A null plik means a generated drive; otherwise the bytes are decoded and opcje.plik serves only
// for the message. On an error the options are left untouched, since the capacity is raised last.
std::variant<Pamiec, std::string> PrzygotujPamiec(Opcje& opcje,
                                                  const std::vector<std::uint8_t>* plik) {
    Pamiec pamiec;
    if (plik) {
        auto wczytana = PamiecZBajtow(*plik);
        if (!wczytana) {
            return "plik " + opcje.plik + " nie składa się z rekordów po 16 bajtów (najwyżej " +
                   std::to_string(MaksPozycji) + ")";
        }
        pamiec = std::move(*wczytana);
    } else {
        // The interval code counts tens of seconds.
        const long kod = Liczba(opcje.ustawienia.okres, 0, 99999).value_or(6);
        // Code 6 gives 60 seconds. The largest code gives 999990, which fits an int. A loaded file
        // skips this branch, so --ziarno and --okres do not alter its records.
        pamiec = GenerujTrase(opcje.pozycje, opcje.ziarno, static_cast<int>(kod * 10));
    }
    for (const Wzorzec& w : opcje.wzorce) {
        if (!WstawWzorzec(pamiec, w)) {
            return "wzorzec " + std::to_string(w.blok) + ":" + std::to_string(w.przesuniecie) +
                   " nie mieści się w bloku";
        }
    }
    if (opcje.odpowiedziWDanych) {
        WstawWzorceOdpowiedzi(pamiec);
    }
    // With a capacity of 16000, a memory of 20000 records raises it to 20000, while one of 100
    // leaves it alone.
    opcje.ustawienia.pojemnosc =
        std::max(opcje.ustawienia.pojemnosc, static_cast<long>(pamiec.size()));
    return pamiec;
}

// The ranges and defaults below are typed by hand, so a change to the option table, to MaksPozycji
// or to a default in Opcje has to be repeated here. In a raw string the backslashes of \n and \xHH
// are printed as they stand.
std::string Uzycie() {
    return R"(Użycie: symulator-rejestratora [OPCJE]

Symulowany rejestrator tras na pseudoterminalu. Pierwszy wiersz na stdout to ścieżka
urządzenia (np. /dev/pts/5). Kończy pracę na SIGTERM lub SIGINT, a także gdy zakończy się
proces, który go uruchomił. Gdy program zamknie port, symulator czeka na jego ponowne
otwarcie i zachowuje stan (także miejsce w trwającym odczycie).

Pamięć i port:
  --pozycje N          wygenerowana trasa N pozycji, 0..99999 (domyślnie 100)
  --ziarno S           ziarno generatora trasy (domyślnie 1)
  --plik PLIK          pamięć z pliku rekordów po 16 bajtów (zamiast --pozycje)
  --pojemnosc C        pojemność, 0..99999 (domyślnie 16000; nie mniej niż liczba pozycji)
  --okres KOD          kod okresu rejestracji w dziesiątkach sekund (domyślnie 6)
  --symlink ŚCIEŻKA    dowiązanie do urządzenia, usuwane przy wyjściu
  --zapisz PLIK        zapisuje pamięć (rekordy po 16 bajtów) przed wypisaniem ścieżki
  --dziennik           zdarzenia protokołu na stderr

Odpowiedzi (POLECENIE: ?M1 pierwsze ?M połączenia, czyli po starcie, po zamknięciu portu
albo po innym poleceniu; ?M2 każde ?M zaraz po ?M; ?M oba; ?P, #P, #D, #M; * wszystkie;
albo pamiec1 pamiec2 pamiec okres ustaw-okres kasuj odczyt wszystko):
  --blad POLECENIE[@N] "ERROR" zamiast odpowiedzi (tylko na N-te takie polecenie)
  --milcz POLECENIE[@N] brak jakiejkolwiek odpowiedzi (polecenie nie jest wykonane)
  --tempo              wszystkie bajty w obie strony w tempie łącza (10 bitów na bajt)
  --bod N              prędkość łącza dla --tempo (domyślnie 57600)

Odczyt pamięci (bloki numerowane od 1 w każdym odczycie; PRZES = ile bajtów bloku wyjdzie
przed usterką, 0 = przed blokiem; liczą się też 2 bajty sumy kontrolnej):
  --zla-suma B[xN][,...] uszkodzona suma bloku B przy pierwszych N wysłaniach (domyślnie 1)
  --zla-suma-co K      uszkodzona suma co K-tego bloku, przy pierwszym wysłaniu
  --zla-suma-losowo P  uszkodzona suma w P% wysłań bloków (także powtórzeń), 0..99
  --ziarno-bledow S    ziarno losowych usterek (domyślnie --ziarno)
  --cisza B[:PRZES]    raz milknie w bloku B; następny NAK powtarza blok od początku
                       (powtórzona opcja: kolejne milczenia)
  --cisza-na-stale B[:PRZES] milknie w bloku B do końca odczytu (NAK bez odpowiedzi)
  --blad-w-odczycie B[:PRZES] raz "ERROR" w bloku B i koniec odczytu
  --wzorzec B:PRZES:TEKST bajty TEKST (\n \r \\ \xHH) w strumieniu bloku B od PRZES;
                       na bajtach sumy kontrolnej wymusza je zmiana innych bajtów bloku
  --odpowiedzi-w-danych w każdym bloku od 2. LF "OK" CR albo "ERROR" (różna wielkość liter),
                       od bajtów sumy kontrolnej wstecz, w kolejnych blokach coraz wcześniej
  --ok-na-koncu        LF "OK" CR po potwierdzeniu ostatniego bloku
  --mowi-po-odczycie   po potwierdzeniu ostatniego bloku nadaje wiersze stanu bez końca,
                       aż PC zamknie port

Liczba pozycji powyżej 65535: np. --pozycje 70000.
)";
}

} // namespace symulator
