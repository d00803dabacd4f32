/*
 * Holds the one table from which a command's controls, handler and enabling rules are read. The
 * rows are built as a compile-time array private to this file, checked by static assertions for
 * order and handlers, and then published as TabelaPolecen. A row gets enabled in two ways: through
 * the sets in its Zestawy, or by following the command in its Nastepuje. Looking a row up is plain
 * indexing by the command's number, so the table and the Polecenie enum have to change together.
 */
#include "app/stan/TabelaPolecen.h"

#include "app/LogikaGlowna.h"

namespace trasograf {

namespace {
using enum Polecenie;
using M = MenuPolecenia;
using P = PrzedPozycja;
using K = Kontrolka;
using G = Glif;
using L = LogikaGlowna;
// Sets are single bits, so a row joins several with |. Open has Operacje | Start | BezLacza |
// PoOdczycie = 1 + 2 + 4 + 16 = 23: Nalezy finds BezLacza in it (23 & 4 = 4) but not Widok (23 & 8
// = 0).
constexpr Zestaw Operacje = Zestaw::OperacjeRejestratora;
constexpr Zestaw Start = Zestaw::Poczatkowe;
constexpr Zestaw BezLacza = Zestaw::BezLacza;
constexpr Zestaw Widok = Zestaw::WidokTrasy;
constexpr Zestaw PoOdczycie = Zestaw::PoOdczycieBezLacza;
constexpr Zestaw PoBledzie = Zestaw::PoBledzieRejestratora;
// No bits, so Nalezy is false for every set: such a row changes only with the command it follows
// or by a direct call for it.
constexpr Zestaw Zaden = Zestaw::Zaden;
// Stands for both a missing button and a missing command to follow, as both fields are optionals.
constexpr std::nullopt_t Brak = std::nullopt;

// clang-format off
constexpr std::array<WierszPolecenia, LiczbaPolecen> Wiersze = {{
    {OtworzTrase, M::Plik, P::Nic, K::WczytajTraseMn, "&Otwórz", "Ctrl+O", "Wczytaj trasę z dysku",
     PrzyciskPolecenia{K::OtworzSBtn, 8, "Wczytanie trasy z dysku", G::Otworz},
     &L::WczytajTraseMnClick, Operacje | Start | BezLacza | PoOdczycie, Brak},
    {ZapiszTrase, M::Plik, P::Nic, K::ZapiszTraseMn, "&Zapisz", "Ctrl+S", "Zapisz trasę na dysku",
     PrzyciskPolecenia{K::ZapiszSBtn, 33, "Zapis trasy na dysk", G::Zapisz},
     &L::ZapiszTraseMnClick, Operacje | Widok, Brak},
    {ZapiszTraseJako, M::Plik, P::Nic, K::ZapiszTraseJakoMn, "Z&apisz jako ...", nullptr,
     "Zapisz trasę jako ...", Brak,
     &L::ZapiszTraseJakoMnClick, Operacje | Widok, Brak},
    {Eksport, M::Plik, P::Nic, K::EksportujDaneMn, "&Eksportuj", "Ctrl+E",
     "Eksportuj dane do pliku tekstowego",
     PrzyciskPolecenia{K::ExportSBtn, 58, "Eksport danych do pliku tekstowego", G::Eksport},
     &L::EksportujDaneMnClick, Operacje | Widok, Brak},
    // The import replaces the current route as open does: it is there whenever open is.
    {Importuj, M::Plik, P::Nic, K::ImportujMn, "&Importuj ...", "Ctrl+I",
     "Importuj trasę z pliku GPX, KML lub NMEA", Brak,
     &L::ImportujMnClick, Zaden, OtworzTrase},
    // A route shown goes into the archive, whole, whenever it can be searched.
    {DodajDoArchiwum, M::Plik, P::Nic, K::DodajDoArchiwumMn, "&Dodaj do archiwum", nullptr,
     "Dodaj pokazaną trasę do archiwum wybranego pojazdu", Brak,
     &L::DodajDoArchiwumMnClick, Zaden, Szukaj},
    {Szukaj, M::Plik, P::Separator, K::WyszukDanMn, "&Szukaj danych", "Ctrl+F",
     "Wyszukiwanie danych spełniających określone kryteria",
     PrzyciskPolecenia{K::SzukajSBtn, 89, "Wyszukiwanie danych spełniających określone kryteria",
                       G::Szukaj},
     &L::SzukajSBtnClick, Operacje | Widok, Brak},
    {Raport, M::Plik, P::Nic, K::RaportMn, "S&tatystyka trasy", "Ctrl+R", "Statystyka trasy",
     PrzyciskPolecenia{K::RaportSBtn, 179, "Statystyka trasy", G::Raport},
     &L::RaportMnClick, Operacje, Brak},
    {Koniec, M::Plik, P::SeparatorIOstatnie, K::KoniecMn, "Za&kończ", "Alt+F4",
     "Zakończ działanie aplikacji", Brak,
     &L::KoniecMnClick, Start, Brak},

    {Polacz, M::Rejestrator, P::Nic, K::PolaczMn, "&Połącz", "Ctrl+N", "Połącz z rejestratorem",
     PrzyciskPolecenia{K::PolaczSBtn, 120, "Połącz z rejestratorem", G::Polacz},
     &L::PolaczMnClick, Start | BezLacza | PoBledzie, Brak},
    {WczytajDane, M::Rejestrator, P::Separator, K::WczytajDaneMn, "&Wczytaj dane", "Ctrl+W",
     "Wczytaj dane z rejestratora",
     PrzyciskPolecenia{K::WczytajDaneSBtn, 154, "Odczyt danych z rejestratora", G::Wczytaj},
     &L::WczytajDaneMnClick, Operacje, Brak},
    // Shown and enabled only while a download runs.
    {PrzerwijOdczyt, M::Rejestrator, P::Nic, K::PrzerwijOdczytMn, "Prze&rwij odczyt", "Esc",
     "Przerwij odczyt danych z rejestratora", Brak,
     &L::PrzerwijOdczytMnClick, Zaden, Brak},
    {KasujPamiec, M::Rejestrator, P::Nic, K::SkasujPamMn, "&Kasuj pamięć", "Ctrl+D",
     "Kasuj pamięć rejestratora",
     PrzyciskPolecenia{K::KasujPamSBtn, 204, "Kasowanie pamięci rejestratora", G::Kasuj},
     &L::SkasujPamMnClick, Operacje, Brak},
    // The port's vehicle is a setting of the recorder's downloads.
    {PojazdRejestratora, M::Rejestrator, P::Separator, K::PojazdRejestratoraMn,
     "Po&jazd rejestratora…", nullptr,
     "Wybierz pojazd, do którego archiwum trafiają dane wczytane z tego portu", Brak,
     &L::PojazdRejestratoraMnClick, Zaden, Ustawienia},

    // The views of the route and of the recorder's work. Their shortcuts are the main
    // window's, so that they do not act in a window of their own such as the map.
    {RaportOdczytu, M::Widok, P::Nic, K::RaportOdczytuMn, "Raport &odczytu", nullptr,
     "Pokaż raport ostatniego odczytu danych z rejestratora", Brak,
     &L::RaportOdczytuMnClick, Zaden, Brak},
    // The trips summarise the view as the statistics do: offered exactly when they are.
    {Przejazdy, M::Widok, P::Nic, K::PrzejazdyMn, "&Przejazdy", "Ctrl+J",
     "Podział trasy na przejazdy i ewidencja przebiegu", Brak,
     &L::PrzejazdyMnClick, Zaden, Raport},
    {Mapa, M::Widok, P::Nic, K::MapaMn, "&Mapa trasy", "Ctrl+M", "Pokaż trasę na mapie",
     PrzyciskPolecenia{K::MapaSBtn, 273, "Pokaż trasę na mapie", G::Mapa},
     &L::MapaMnClick, Zaden, Brak},
    // A span of the archive replaces the current route as open does: there whenever open is.
    {Archiwum, M::Widok, P::Nic, K::ArchiwumMn, "&Archiwum tras", "Ctrl+H",
     "Trasy pojazdów z archiwum: dni, okresy i ewidencja przebiegu", Brak,
     &L::ArchiwumMnClick, Zaden, OtworzTrase},

    {Ustawienia, M::Pasek, P::Nic, K::UstawieniaMn, "&Ustawienia", "Ctrl+U", "Zmień ustawienia",
     PrzyciskPolecenia{K::UstawSBtn, 242, "Ustawienia", G::Ustawienia},
     &L::UstawieniaMnClick, Operacje | Start | BezLacza | PoOdczycie | PoBledzie, Brak},

    {Info, M::Pomoc, P::Nic, K::InfoMn, "&O programie", nullptr, "Pokaż informacje o programie",
     Brak, &L::InfoMnClick, Start, Brak},
}};
// clang-format on

constexpr bool KazdyNaSwoimMiejscu() {
    // Wiersz(p) indexes without looking at Id, so a row out of place would hand one command
    // another's controls and handler. A forgotten row is caught too: the array has a fixed size of
    // 20, its last element would be zero-filled with Id 0, and place 19 expects Info.
    for (std::size_t i = 0; i < Wiersze.size(); ++i)
        if (static_cast<std::size_t>(Wiersze[i].Id) != i)
            return false;
    return true;
}
// A command added to the middle of the enum needs its row at the same place here, or the build
// stops.
static_assert(KazdyNaSwoimMiejscu(), "a row stands at its command's place in Polecenie");

constexpr bool MenuPoKolei() {
    // Starts at 1 because each row is compared with the one before it. Equal menus pass, so a menu
    // may have many rows, but once a later menu begins an earlier one cannot return.
    for (std::size_t i = 1; i < Wiersze.size(); ++i)
        if (Wiersze[i].Menu < Wiersze[i - 1].Menu)
            return false;
    return true;
}
static_assert(MenuPoKolei(), "the rows go menu by menu, in the bar's order");

constexpr bool KazdyMaObsluge() {
    // A row with too few initialisers still compiles and leaves its handler null; this turns that
    // into a build error.
    for (const WierszPolecenia& w : Wiersze)
        if (w.Obsluga == nullptr)
            return false;
    return true;
}
static_assert(KazdyMaObsluge(), "every command has its handler");
} // namespace

// constinit makes the table ready before any dynamic initialisation runs, so static objects of
// other source files can read it whatever their order.
constinit const std::array<WierszPolecenia, LiczbaPolecen> TabelaPolecen = Wiersze;

// Follows the Nastepuje chain up until a command of the start-up set is found or the chain ends.
// Importuj names no set but follows OtworzTrase, which is in Start, so it is on; DodajDoArchiwum
// follows Szukaj, which is not in Start and follows nothing, so it is off. The answer has to match
// what PoleceniaPoczatkowe leaves enabled.
bool PoczatkowoDostepne(Polecenie p) {
    const WierszPolecenia& w = Wiersz(p);
    // The optional is tested before it is read, and the recursion ends only because no chain of
    // followed commands leads back to itself.
    return Nalezy(w.Zestawy, Zestaw::Poczatkowe) ||
           (w.Nastepuje && PoczatkowoDostepne(*w.Nastepuje));
}

} // namespace trasograf
