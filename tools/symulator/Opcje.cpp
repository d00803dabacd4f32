#include "symulator/Opcje.h"

#include <charconv>
#include <cstdio>

namespace symulator {

namespace {

std::optional<long> Liczba(const std::string& tekst, long od, long do_) {
    long wynik = 0;
    const char* koniec = tekst.data() + tekst.size();
    auto [p, blad] = std::from_chars(tekst.data(), koniec, wynik);
    if (blad != std::errc{} || p != koniec || tekst.empty() || wynik < od || wynik > do_) {
        return std::nullopt;
    }
    return wynik;
}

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

std::variant<Opcje, std::string> CzytajOpcje(const std::vector<std::string>& argumenty) {
    Opcje o;
    bool ziarnoBledowPodane = false;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        std::string nazwa = argumenty[i];
        std::optional<std::string> wartosc;
        if (const auto rowna = nazwa.find('='); nazwa.rfind("--", 0) == 0 && rowna != nazwa.npos) {
            wartosc = nazwa.substr(rowna + 1);
            nazwa.resize(rowna);
        }
        auto bezWartosci = [&]() -> bool { return !wartosc; };
        auto wez = [&]() -> std::optional<std::string> {
            if (wartosc) {
                return wartosc;
            }
            if (i + 1 < argumenty.size()) {
                return argumenty[++i];
            }
            return std::nullopt;
        };
        const std::string zle = "zła wartość opcji " + nazwa;

        if (nazwa == "-h" || nazwa == "--help" || nazwa == "--pomoc") {
            o.pomoc = true;
        } else if ((nazwa == "--tempo" || nazwa == "--dziennik" || nazwa == "--ok-na-koncu" ||
                    nazwa == "--odpowiedzi-w-danych") &&
                   bezWartosci()) {
            if (nazwa == "--tempo") {
                o.ustawienia.tempo = true;
            } else if (nazwa == "--dziennik") {
                o.dziennik = true;
            } else if (nazwa == "--ok-na-koncu") {
                o.ustawienia.okNaKoncu = true;
            } else {
                o.odpowiedziWDanych = true;
            }
        } else {
            static const char* zWartoscia[] = {
                "--pozycje",         "--ziarno",        "--pojemnosc", "--plik",
                "--okres",           "--symlink",       "--zapisz",    "--blad",
                "--milcz",           "--bod",           "--zla-suma",  "--zla-suma-co",
                "--zla-suma-losowo", "--ziarno-bledow", "--cisza",     "--cisza-na-stale",
                "--blad-w-odczycie", "--wzorzec"};
            bool znana = false;
            for (const char* z : zWartoscia) {
                znana = znana || nazwa == z;
            }
            if (!znana) {
                return "nieznana opcja " + nazwa;
            }
            const auto w = wez();
            if (!w) {
                return "brak wartości opcji " + nazwa;
            }
            if (nazwa == "--pozycje") {
                const auto n = Liczba(*w, 0, MaksPozycji);
                if (!n) {
                    return zle;
                }
                o.pozycje = *n;
                o.pozycjePodane = true;
            } else if (nazwa == "--ziarno" || nazwa == "--ziarno-bledow") {
                const auto n = Liczba(*w, 0, 0xFFFFFFFFL);
                if (!n) {
                    return zle;
                }
                (nazwa == "--ziarno" ? o.ziarno : o.ustawienia.ziarnoBledow) =
                    static_cast<std::uint32_t>(*n);
                ziarnoBledowPodane = ziarnoBledowPodane || nazwa == "--ziarno-bledow";
            } else if (nazwa == "--pojemnosc") {
                const auto n = Liczba(*w, 0, MaksPozycji);
                if (!n) {
                    return zle;
                }
                o.ustawienia.pojemnosc = *n;
                o.pojemnoscPodana = true;
            } else if (nazwa == "--plik") {
                o.plik = *w;
            } else if (nazwa == "--okres") {
                if (w->empty() || w->size() > 5 || !Liczba(*w, 0, 99999)) {
                    return zle;
                }
                o.ustawienia.okres = *w;
            } else if (nazwa == "--symlink") {
                o.symlink = *w;
            } else if (nazwa == "--zapisz") {
                o.zapisz = *w;
            } else if (nazwa == "--blad" || nazwa == "--milcz") {
                const auto malpa = w->find('@');
                const auto bity = Odpowiedzi(w->substr(0, malpa));
                std::optional<long> ktora = 0L;
                if (malpa != std::string::npos) {
                    ktora = Liczba(w->substr(malpa + 1), 1, 1'000'000);
                }
                if (!bity || !ktora) {
                    return zle;
                }
                o.ustawienia.usterki.push_back({*bity, nazwa == "--blad", *ktora});
            } else if (nazwa == "--bod") {
                const auto n = Liczba(*w, 50, 10'000'000);
                if (!n) {
                    return zle;
                }
                o.ustawienia.bod = *n;
            } else if (nazwa == "--zla-suma") {
                // B or BxN, comma separated
                std::size_t od = 0;
                while (od <= w->size()) {
                    const auto przecinek = std::min(w->find(',', od), w->size());
                    const std::string czesc = w->substr(od, przecinek - od);
                    const auto x = czesc.find('x');
                    const auto blok = Liczba(czesc.substr(0, x), 1, 1'000'000);
                    std::optional<long> razy = 1L;
                    if (x != std::string::npos) {
                        razy = Liczba(czesc.substr(x + 1), 1, 1000);
                    }
                    if (!blok || !razy) {
                        return zle;
                    }
                    o.ustawienia.zleSumy[*blok] += static_cast<int>(*razy);
                    od = przecinek + 1;
                }
            } else if (nazwa == "--zla-suma-co") {
                const auto n = Liczba(*w, 1, 1'000'000);
                if (!n) {
                    return zle;
                }
                o.ustawienia.zlaSumaCo = *n;
            } else if (nazwa == "--zla-suma-losowo") {
                const auto n = Liczba(*w, 0, 99);
                if (!n) {
                    return zle;
                }
                o.ustawienia.zlaSumaLosowo = static_cast<int>(*n);
            } else if (nazwa == "--cisza" || nazwa == "--cisza-na-stale" ||
                       nazwa == "--blad-w-odczycie") {
                const auto bp = BlokIPrzesuniecie(*w);
                if (!bp) {
                    return zle;
                }
                if (nazwa == "--blad-w-odczycie") {
                    o.ustawienia.bledyWOdczycie.push_back({bp->first, bp->second});
                } else {
                    o.ustawienia.cisze.push_back(
                        {bp->first, bp->second, nazwa == "--cisza-na-stale"});
                }
            } else if (nazwa == "--wzorzec") {
                const auto d1 = w->find(':');
                const auto d2 = d1 == std::string::npos ? d1 : w->find(':', d1 + 1);
                if (d2 == std::string::npos) {
                    return zle;
                }
                const auto blok = Liczba(w->substr(0, d1), 1, 1'000'000);
                const auto przes = Liczba(w->substr(d1 + 1, d2 - d1 - 1), 0, 257);
                const auto tekst = RozwinZnaki(w->substr(d2 + 1));
                if (!blok || !przes || !tekst || tekst->empty()) {
                    return zle;
                }
                o.wzorce.push_back({*blok, static_cast<int>(*przes), *tekst});
            }
        }
    }
    if (!ziarnoBledowPodane) {
        o.ustawienia.ziarnoBledow = o.ziarno;
    }
    if (!o.plik.empty() && o.pozycjePodane) {
        return std::string("--plik i --pozycje wykluczają się");
    }
    return o;
}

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
    opcje.ustawienia.pojemnosc =
        std::max(opcje.ustawienia.pojemnosc, static_cast<long>(pamiec.size()));
    return pamiec;
}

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

Liczba pozycji powyżej 65535: np. --pozycje 70000.
)";
}

} // namespace symulator
