// Opening, showing and saving route files through the behaviour of the main window.

#include "../MalyDysk.h"
#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "analysis/Rekordy.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf::testy {
namespace {

const std::string BrakDanych =
    "Brak danych spełniających kryterium wyszukiwania!\n\nOkreśl nowe kryterium.";

// n records, one second apart; with co > 0 every co-th record is at 201 km/h.
std::vector<TPozycja> Trasa(int n, int co = 0) {
    std::vector<TPozycja> t;
    for (int i = 0; i < n; ++i) {
        // The text takes 8 characters and a terminator. Hours wrap at 24, so routes longer than a
        // day start again at midnight; i = 3725 gives 01:02:05.
        char godzina[16];
        std::snprintf(godzina, sizeof godzina, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60,
                      i % 60);
        // With co = 3 the indices 2, 5, 8 and so on are fast, so 30 records hold 10 at 201 km/h
        // and 20 at 50. Testing co > 0 first keeps the remainder from dividing by zero. Only the
        // first record carries the power-on mark.
        t.push_back(Poz("13/05/02", godzina, std::to_string(co > 0 && i % co == co - 1 ? 201 : 50),
                        i == 0));
    }
    return t;
}

// The members are initialised in the order they are declared, and both the window and the route
// path are built from the folder, so katalog must stay first.
class PlikiTrasTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    // This is only a path. No file exists there until a test writes one.
    std::string trasa = katalog.Plik("wtorek.trs");

    void Otworz(const std::string& plik) {
        // The choice has to be queued before the click, because the handler runs the dialog and
        // the whole opening within that one call.
        s.Okno.Pliki.push_back(plik);
        s.Logika.WczytajTraseMnClick();
    }
    // The state of a download that stored records and is not yet saved.
    void PoOdczycie(const std::vector<TPozycja>& rekordy) {
        // The records go to the file the window already names as its data, which at start-up is
        // dane.tmp. The empty route name is what makes a later save ask for a file.
        ZapiszRekordy(s.K().Trasa.PlikDanych, rekordy);
        s.K().Trasa.NazwaTrasy.clear();
        s.K().Trasa.IloscPozycji = static_cast<int>(rekordy.size());
        s.K().Trasa.TrasaNiezapisana = true;
        s.K().Trasa.BrakTrasy = false;
        s.K().Trasa.NazwaZapisu = "trasa1.trs";
        // The fields were set directly, without the program's own download path, so the save
        // commands have to be switched on here too.
        s.K().UstawPolecenie(Polecenie::ZapiszTrase, true);
        s.K().UstawPolecenie(Polecenie::ZapiszTraseJako, true);
    }
};

TEST_F(PlikiTrasTest, OtwarciePlikuPokazujeTraseINazweWTytule) {
    // Two records of 45 bytes and a tail of 10 make 100 bytes. Only whole records count, so the
    // tail must be ignored and not reported as a bad format.
    std::string bajty =
        Bajty(Poz("13/05/02", "08:15:30", "57", true)) + Bajty(Poz("13/05/02", "08:15:50", "60"));
    ZapiszBajty(trasa, bajty + std::string(10, 'x')); // a 100-byte file holds 2 records
    // Old texts are planted in both panels so that finding them empty later proves that opening
    // cleared them.
    s.Okno.Panele[PanelUTC] = "UTC: +1 godzina";
    s.Okno.Panele[PanelFiltra] = "FILTR";
    Otworz(trasa);

    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 1u);
    EXPECT_EQ(s.Okno.DialogiPlikow[0].Tytul, "Wczytanie pliku trasy pojazdu");
    EXPECT_EQ(s.Okno.DialogiPlikow[0].Filtr, "Pliki tras pojazdów (*.trs)|*.trs");
    EXPECT_EQ(s.Okno.DialogiPlikow[0].Rozszerzenie, "trs");
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - wtorek.trs");
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 2:");
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 3);
    // The row number is followed by the mark of a record made at power-on, which only the first of
    // the two records has.
    EXPECT_EQ(s.Okno.Komorka(1, 0), "1 | Wł.");
    EXPECT_EQ(s.Okno.Komorka(2, 2), "08:15:50");
    EXPECT_EQ(s.Okno.Panele[PanelUTC], "");
    EXPECT_EQ(s.Okno.Panele[PanelFiltra], "");
    const auto& t = s.K().Trasa;
    // The route's name and the data file are the same path: an opened route is read where it lies
    // and not through a working copy.
    EXPECT_EQ(t.NazwaTrasy, trasa);
    EXPECT_EQ(t.PlikDanych, trasa);
    EXPECT_EQ(t.NazwaZapisu, "#wtorek.trs");
    EXPECT_EQ(t.IloscPozycjiTrasy, 2);
    EXPECT_FALSE(t.DaneFiltrowane);
    EXPECT_FALSE(t.BrakTrasy);
    EXPECT_FALSE(t.Wczytywanie);
    EXPECT_TRUE(t.Doczytywanie);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    // Right after opening an unfiltered route both save commands are off, while export, search and
    // statistics are on. Two records are just enough for statistics.
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTrase, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTraseJako, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Eksport, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, true));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, true));
}

TEST_F(PlikiTrasTest, PlikKtoryNieJestTrasaJestOdrzucony) {
    // The fixed seed gives the same bytes on each run. Their length is exactly 20 records, so the
    // size cannot give the file away and the contents have to be judged.
    std::mt19937 los(7);
    std::string losowe(45 * 20, '\0');
    for (char& c : losowe)
        c = static_cast<char>(los());
    TPozycja zaDluga = Poz("13/05/02", "08:15:31");
    // The length byte now claims 250 characters, more than the field can hold. Trusting it would
    // mean reading beyond the field, so the record has to be refused.
    zaDluga.Predkosc.Dlugosc = 250;
    const std::string dobry = Bajty(Poz("13/05/02", "08:15:30"));
    // Each row fails for a different reason: no record at all, one byte short of a record, noise,
    // a date that does not exist, and a length beyond the field. The last two start with a good
    // record, so checking only the first would let them through.
    const struct {
        const char* Opis;
        std::string Bajty;
    } tablica[] = {
        {"0 bajtow", ""},
        {"44 bajty", std::string(44, '1')},
        {"losowe bajty", losowe},
        {"rekord z 31/02/03", dobry + Bajty(Poz("31/02/03", "08:15:31")) + dobry},
        {"bajt dlugosci ponad pojemnosc", dobry + Bajty(zaDluga)},
    };
    for (const auto& c : tablica) {
        // The same path is rewritten for each row, and the messages are cleared so that the count
        // of one belongs to this row alone.
        ZapiszBajty(trasa, c.Bajty);
        s.Okno.Komunikaty.clear();
        Otworz(trasa);
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << c.Opis;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błędny format pliku " + trasa + "!") << c.Opis;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Uwaga!");
        EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Blad);
        // The name after the dash is empty because the refused file leaves no route name behind.
        // The table also falls back to the header and one blank row.
        EXPECT_EQ(s.Okno.Tytul, "Trasograf - ") << c.Opis;
        EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:") << c.Opis;
        EXPECT_EQ(s.Okno.LiczbaWierszy(), 2) << c.Opis;
        EXPECT_EQ(s.Okno.Komorka(1, 0), "") << c.Opis;
        EXPECT_EQ(s.K().Trasa.NazwaTrasy, "") << c.Opis;
        EXPECT_FALSE(s.K().Trasa.Doczytywanie) << c.Opis;
        for (auto p :
             {Polecenie::ZapiszTraseJako, Polecenie::Eksport, Polecenie::Szukaj, Polecenie::Raport})
            EXPECT_TRUE(s.Okno.Polecenie(p, false)) << c.Opis;
        EXPECT_EQ(CzytajBajty(trasa), c.Bajty) << c.Opis; // the file itself is untouched
    }
}

TEST_F(PlikiTrasTest, PlikNiedostepnyDajeBladDostepuIPustaTabele) {
    ZapiszRekordy(trasa, Trasa(3));
    Otworz(trasa); // a good view first: it must not stay on show as current
    // Three records and the header. This confirms there is a view to lose before the failing files
    // are tried.
    ASSERT_EQ(s.Okno.LiczbaWierszy(), 4);
    std::vector<std::string> pliki = {katalog.Plik("brak.trs")};
    // Permission bits do not stop a privileged user such as root, so the locked file is added only
    // where they really restrict access.
    if (PrawaOgraniczaja()) {
        const std::string zablokowany = katalog.Plik("zablokowany.trs");
        ZapiszRekordy(zablokowany, Trasa(3));
        std::filesystem::permissions(zablokowany, std::filesystem::perms::none);
        pliki.push_back(zablokowany);
    }
    for (const auto& plik : pliki) {
        s.Okno.Komunikaty.clear();
        Otworz(plik);
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << plik;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
        // Nothing follows the blank line here, whereas a special file gets a reason in that place.
        // The text is compared whole, so an added reason would fail the test.
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd dostępu do pliku!\n\n");
        EXPECT_EQ(s.Okno.LiczbaWierszy(), 2);
        EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:");
        EXPECT_FALSE(s.K().Trasa.Doczytywanie);
        // The failure path has to undo what opening began: the busy state, the progress bar and
        // the message panel must not be left as they were during the work.
        EXPECT_FALSE(s.Okno.Zajety);
        EXPECT_FALSE(s.Okno.PostepWidoczny);
        EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "");
        for (auto p : {Polecenie::Eksport, Polecenie::Raport, Polecenie::ZapiszTraseJako})
            EXPECT_TRUE(s.Okno.Polecenie(p, false)) << plik;
    }
}

TEST_F(PlikiTrasTest, PytanieONiezapisanejTrasie) {
    ZapiszRekordy(trasa, Trasa(3));
    // Zapis and Otwarcie say which dialog must come first after the answer. Yes leads to saving,
    // No straight to opening, and Cancel to neither.
    const struct {
        Odpowiedz O;
        bool Zapis, Otwarcie;
    } tablica[] = {{Odpowiedz::Tak, true, false},
                   {Odpowiedz::Nie, false, true},
                   {Odpowiedz::Anuluj, false, false}};
    for (const auto& c : tablica) {
        // Each answer runs in a folder and window of its own, so a flag or dialog left by one row
        // cannot influence the next. The fixture's window is not used for the question.
        KatalogTestowy k;
        Srodowisko e(k.Sciezka());
        ZapiszRekordy(e.K().Trasa.PlikDanych, Trasa(2));
        e.K().Trasa.TrasaNiezapisana = true;
        e.K().Trasa.NazwaTrasy.clear();
        e.K().Trasa.NazwaZapisu = "trasa1.trs";
        e.Okno.Odpowiedzi.push_back(c.O);
        e.Okno.Pliki.push_back(std::nullopt); // the dialog that comes next is cancelled
        e.Logika.WczytajTraseMnClick();
        ASSERT_GE(e.Okno.Komunikaty.size(), 1u);
        EXPECT_EQ(e.Okno.Komunikaty[0].Tekst,
                  "Trasa wczytana z rejestratora nie została zapisana na dysku.\n\nCzy chcesz "
                  "zapisać trasę?");
        EXPECT_EQ(e.Okno.Komunikaty[0].Przyciski_, Przyciski::TakNieAnuluj);
        EXPECT_EQ(e.Okno.Komunikaty[0].Ikona_, Ikona::Ostrzezenie);
        // After Cancel the list of dialogs is empty, so this check has to come before element 0 is
        // read.
        const bool jestDialog = !e.Okno.DialogiPlikow.empty();
        EXPECT_EQ(jestDialog && e.Okno.DialogiPlikow[0].Tytul == "Zapisanie trasy pojazdu",
                  c.Zapis);
        EXPECT_EQ(jestDialog && e.Okno.DialogiPlikow[0].Tytul == "Wczytanie pliku trasy pojazdu",
                  c.Otwarcie);
        if (c.Zapis) {
            EXPECT_EQ(e.Okno.DialogiPlikow[0].Nazwa, "trasa1.trs");
        }
        // Only No gives up the download. After Yes the save dialog is cancelled, so nothing has
        // been saved and the flag must stay set; Cancel changes nothing. No clears the flag even
        // though the open dialog is then cancelled.
        EXPECT_EQ(e.K().Trasa.TrasaNiezapisana, c.O != Odpowiedz::Nie);
    }
}

TEST_F(PlikiTrasTest, WynikWyszukiwaniaPodpisWidokuICzesciowyWidok) {
    // The criteria in force at the start leave out 201 km/h, so the ten fast records are hidden
    // and 20 of 30 remain. The caption shows both numbers only because they differ.
    ZapiszRekordy(trasa, Trasa(30, 3)); // every third record is at 201 km/h
    Otworz(trasa);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 20 z 30:");
    EXPECT_TRUE(s.K().Trasa.DaneFiltrowane);
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 20);

    // A search in recording-moments mode names its caption after the mode.
    s.K().Trasa.Kryteria.PowerOnFiltr = true;
    s.K().Trasa.Tryb = TrybWyszukiwania::Momenty;
    s.K().Trasa.Wyszukiwanie = true;
    s.K().Trasa.Doczytywanie = false;
    // The counter is reset so that the refreshes checked below come from this search and not from
    // opening the file.
    s.Okno.OdswiezeniaPaska = 0;
    ASSERT_TRUE(s.K().Trasa.PlikDanych == trasa);
    // PokazTrase is what the search command runs.
    WidokTrasy widok(s.K());
    PlikiTras pliki(s.K(), widok);
    EXPECT_TRUE(pliki.PokazTrase(trasa));
    EXPECT_EQ(s.Okno.TytulTrasy, "Momenty rozpoczęcia i zakończenia rejestracji:");
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 2); // the start and the last record
    EXPECT_GT(s.Okno.OdswiezeniaPaska, 0);
    EXPECT_FALSE(s.K().Trasa.BrakWyniku);

    // Nothing in the span: the empty-result box, statistics and export off, search on.
    s.K().Trasa.Kryteria = KryteriaWszystko();
    // The records are at 50 or 201 km/h, so a span of 100 to 150 matches none of them.
    s.K().Trasa.Kryteria.OdV = 100;
    s.K().Trasa.Kryteria.DoV = 150;
    s.K().Trasa.Tryb = TrybWyszukiwania::Przedzial;
    // A search that finds nothing still returns true: the file was read properly, and the empty
    // result is reported through BrakWyniku and the message box.
    EXPECT_TRUE(pliki.PokazTrase(trasa));
    EXPECT_EQ(s.Okno.OstatniKomunikat(), BrakDanych);
    EXPECT_EQ(s.Okno.Komunikaty.back().Tytul, "Uwaga!");
    EXPECT_TRUE(s.K().Trasa.BrakWyniku);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:");
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Eksport, false));
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Szukaj, true));
}

TEST_F(PlikiTrasTest, PostepJestOdswiezanyOkoloStuRazyNiezaleznieOdDlugosci) {
    // At about a hundred steps, 5000 records mean one refresh for every 50 of them. Refreshing on
    // each record would exceed the limits below many times over. The limits leave a little room
    // for the refreshes at the start and the end.
    ZapiszRekordy(trasa, Trasa(5000));
    s.Okno.OdswiezeniaPaska = 0;
    Otworz(trasa);
    EXPECT_LE(s.Okno.OdswiezeniaPaska, 102);
    EXPECT_LE(s.Okno.ZmianyPostepu, 101);
    EXPECT_EQ(s.Okno.PostepWartosc, 100);
}

TEST_F(PlikiTrasTest, ZapiszJakoZWynikuWyszukiwaniaStajeSieCalaTrasa) {
    ZapiszRekordy(trasa, Trasa(30, 3));
    Otworz(trasa);
    // The filter sign is planted so that its disappearance can be seen: once saved, the search
    // result is a whole route of its own.
    s.Okno.Panele[PanelFiltra] = "FILTR";
    s.K().UstawPolecenie(Polecenie::ZapiszTraseJako, true);
    const std::string nowa = katalog.Plik("nowa.trs");
    s.Okno.Pliki.push_back(nowa);
    s.Logika.ZapiszTraseJakoMnClick();

    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    // Opening the route recorded a dialog too, so the last entry is the one wanted. The reference
    // is read before the second save below, which adds another entry to the list.
    const auto& d = s.Okno.DialogiPlikow.back();
    EXPECT_EQ(d.Tytul, "Zapisanie trasy pojazdu");
    EXPECT_EQ(d.Nazwa, "#wtorek.trs");
    EXPECT_EQ(d.Rozszerzenie, "trs");
    // What is saved is the filtered file, byte for byte, so the new route has the 20 visible
    // records and not the 30 of the route it came from.
    EXPECT_EQ(CzytajBajty(nowa), CzytajBajty(s.K().Trasa.PlikFiltr));
    EXPECT_EQ(CzytajRekordy(nowa).size(), 20u);
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - nowa.trs");
    // The caption no longer says "z 30", because the saved records are now the complete route and
    // the link to the longer one is gone.
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 20:");
    EXPECT_EQ(s.Okno.Panele[PanelFiltra], "");
    EXPECT_EQ(s.K().Trasa.PlikDanych, nowa);
    EXPECT_EQ(s.K().Trasa.NazwaTrasy, nowa);
    EXPECT_FALSE(s.K().Trasa.DaneFiltrowane);
    EXPECT_EQ(s.K().Trasa.Tryb, TrybWyszukiwania::Wszystko);
    EXPECT_TRUE(s.K().Trasa.Doczytywanie);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    // Export is switched off by hand so that the second save has to switch it on again; left on,
    // the check would prove nothing.
    s.K().UstawPolecenie(Polecenie::Eksport, false);
    s.Okno.Pliki.push_back(katalog.Plik("druga.trs"));
    s.Logika.ZapiszTraseJakoMnClick();
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Eksport, true)) << "menu item and button together";
    // The 20 records and the header: saving again neither drops nor repeats rows.
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 21);
}

TEST_F(PlikiTrasTest, ZapiszJakoPoOdczycieIPoPustymWyniku) {
    // All four records are at 50 km/h and dane.tmp holds them, so the saved file can be compared
    // directly with the working one.
    PoOdczycie(Trasa(4));
    s.Okno.Pliki.push_back(katalog.Plik("trasa1.trs"));
    s.Logika.ZapiszTraseMnClick(); // with no route name, save acts as save as
    EXPECT_EQ(CzytajBajty(katalog.Plik("trasa1.trs")), CzytajBajty(katalog.Plik("dane.tmp")));
    EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTrase, false));

    // A search that found nothing, saved: a route file of 0 records.
    s.K().Trasa.Kryteria.OdV = 150;
    s.K().Trasa.Kryteria.DoV = 160;
    // The search is run directly through PokazTrase, on whichever file the route uses now; after
    // the save above that is the fixture's current data file.
    WidokTrasy widok(s.K());
    PlikiTras pliki(s.K(), widok);
    pliki.PokazTrase(s.K().Trasa.PlikDanych);
    ASSERT_EQ(s.K().Trasa.IloscPozycji, 0);
    s.Okno.Pliki.push_back(katalog.Plik("pusta.trs"));
    s.Logika.ZapiszTraseJakoMnClick();
    EXPECT_EQ(CzytajBajty(katalog.Plik("pusta.trs")), "");
    // The caption gives a count of 0, unlike the bare "Trasa pojazdu:" shown after a failed
    // opening or an empty search, because an empty route is open here.
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 0:");
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 2);
}

TEST_F(PlikiTrasTest, ZapiszJakoNaTenSamPlikNieNiszczyTrasy) {
    const auto rekordy = Trasa(10);
    ZapiszRekordy(trasa, rekordy);
    Otworz(trasa);
    // Source and target are one file. Emptying the target before reading the source would destroy
    // the route, so all ten records must still be there afterwards.
    s.Okno.Pliki.push_back(trasa);
    s.Logika.ZapiszTraseJakoMnClick();
    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    EXPECT_EQ(CzytajRekordy(trasa).size(), 10u);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 10:");
}

TEST_F(PlikiTrasTest, ZapiszJakoKtorySieNieUdajeZostawiaPoprzedniWidok) {
    // 3000 records are 135 000 bytes, and the whole content is kept below so that any change to
    // the open route is noticed.
    ZapiszRekordy(trasa, Trasa(3000));
    Otworz(trasa);
    const std::string przed = CzytajBajty(trasa);
    // The folder in this path is never created, so the new file cannot be created either.
    std::vector<std::string> cele = {katalog.Plik("brak/nowa.trs")};
    if (std::filesystem::exists("/dev/full"))
        cele.push_back("/dev/full");
    if (PrawaOgraniczaja()) {
        // A folder that can be read and entered but not written to refuses new files, although the
        // path to it is valid.
        std::filesystem::create_directory(katalog.Plik("tylko_odczyt"));
        std::filesystem::permissions(katalog.Plik("tylko_odczyt"),
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_exec);
        cele.push_back(katalog.Plik("tylko_odczyt/nowa.trs"));
    }
    for (const auto& cel : cele) {
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(cel);
        s.Logika.ZapiszTraseJakoMnClick();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << cel;
        // Searching backwards from position 0 can only match at the very beginning, so this tests
        // a prefix. What follows it may differ with the cause of the failure.
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind("Błąd dostępu do pliku!\n\n", 0), 0u) << cel;
        // A failed save must leave the earlier view in force: the same data file, the same title,
        // reading still enabled and the route's bytes unchanged.
        EXPECT_EQ(s.K().Trasa.PlikDanych, trasa) << cel;
        EXPECT_EQ(s.Okno.Tytul, "Trasograf - wtorek.trs") << cel;
        EXPECT_TRUE(s.K().Trasa.Doczytywanie) << cel;
        EXPECT_FALSE(s.Okno.PostepWidoczny) << cel;
        EXPECT_FALSE(s.Okno.Zajety) << cel;
        EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "") << cel;
        EXPECT_EQ(CzytajBajty(trasa), przed) << cel;
    }
    if (PrawaOgraniczaja())
        std::filesystem::permissions(katalog.Plik("tylko_odczyt"),
                                     std::filesystem::perms::owner_all);
}

// A FIFO, a device or a folder is refused at once with the access message; nothing waits.
TEST_F(PlikiTrasTest, PlikSpecjalnyJestOdrzucanyBezCzekania) {
#ifndef _WIN32
    // The default action of the alarm signal ends the whole process, which also works when the
    // test is stuck inside a system call.
    alarm(60); // a regression would block here for good: end the test instead
#endif
    ZapiszRekordy(trasa, Trasa(3));
    Otworz(trasa);
    const std::string przed = CzytajBajty(trasa);
    std::vector<std::string> specjalne = {katalog.Plik("")};
#ifndef _WIN32 // no FIFOs on Windows
    const std::string fifo = katalog.Plik("fifo.trs");
    // Nobody opens the other end of this FIFO, so an ordinary open for reading or for writing
    // would wait for a partner that never comes.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    specjalne.push_back(fifo);
#endif
    // This device delivers zero bytes without end, so a loop that reads up to the end of the file
    // would never finish.
    if (std::filesystem::exists("/dev/zero"))
        specjalne.push_back("/dev/zero");
    const std::string tekst = "Błąd dostępu do pliku!\n\nTo nie jest zwykły plik.";
    for (const auto& plik : specjalne) {
        // Save as: refused before anything changes.
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(plik);
        // Saving is tried first, while a good route is open, because its checks are about that
        // route staying in place. Opening the same path afterwards empties the view.
        s.Logika.ZapiszTraseJakoMnClick();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << plik;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, tekst) << plik;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf") << plik;
        EXPECT_EQ(s.K().Trasa.PlikDanych, trasa) << plik;
        EXPECT_EQ(s.K().Trasa.NazwaTrasy, trasa) << plik;
        EXPECT_TRUE(s.K().Trasa.Doczytywanie) << plik;
        EXPECT_FALSE(s.Okno.Zajety) << plik;
        // Open: as a file that cannot be opened.
        s.Okno.Komunikaty.clear();
        Otworz(plik);
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << plik;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, tekst) << plik;
        EXPECT_EQ(s.Okno.LiczbaWierszy(), 2) << plik;
        EXPECT_FALSE(s.Okno.Zajety) << plik;
        for (auto p : {Polecenie::Eksport, Polecenie::Raport, Polecenie::ZapiszTraseJako})
            EXPECT_TRUE(s.Okno.Polecenie(p, false)) << plik;
        // The failed opening has cleared the view, so the good route is opened again for the next
        // path, whose save checks expect it.
        Otworz(trasa);
    }
    EXPECT_EQ(CzytajBajty(trasa), przed);
#ifndef _WIN32
    // The pending alarm has to be cancelled, or it would end the process during some later test.
    alarm(0);
#endif
}

// dane.tmp, danefiltr.tmp and archiwum.tmp of the working folder, by any name, are no route
// files.
TEST_F(PlikiTrasTest, PlikiRoboczeNieSaPlikamiTras) {
    PoOdczycie(Trasa(40));
    const std::string dane = katalog.Plik("dane.tmp");
    // The contents of the working files are kept so that each refused choice can be shown to have
    // written nothing to them.
    const std::string przed = CzytajBajty(dane);
    ZapiszRekordy(katalog.Plik("danefiltr.tmp"), Trasa(5));
    const std::string przedFiltr = CzytajBajty(katalog.Plik("danefiltr.tmp"));
    const std::string inny = katalog.Plik("inny");
    // The folder has to exist for the path that goes through it and back up again to lead to
    // dane.tmp.
    std::filesystem::create_directory(inny);
    // legend: the path chosen in the dialog
    // The archive's view, written over by the next span the archive window opens.
    ZapiszRekordy(katalog.Plik("archiwum.tmp"), Trasa(5));
    // The third path names dane.tmp in a roundabout way. Comparing the texts of the paths would
    // miss it, so the files they lead to have to be compared.
    std::vector<std::string> wybory = {dane, katalog.Plik("danefiltr.tmp"), inny + "/../dane.tmp",
                                       katalog.Plik("archiwum.tmp")};
#ifndef _WIN32 // a symbolic link needs a privilege on Windows
    // The link has the extension of a route file but leads to the working file, so the extension
    // cannot be relied on either.
    std::filesystem::create_symlink(dane, katalog.Plik("dowiazanie.trs"));
    wybory.push_back(katalog.Plik("dowiazanie.trs"));
#endif
    // The flag also picks the handler: saving is tried with the download unsaved, opening with the
    // flag cleared, since the question would otherwise add a second box.
    for (const bool zapis : {true, false}) {
        // Open asks first about the unsaved download; here it has been answered.
        s.K().Trasa.TrasaNiezapisana = zapis;
        for (const auto& wybor : wybory) {
            s.Okno.Komunikaty.clear();
            s.Okno.Pliki.push_back(wybor);
            if (zapis)
                s.Logika.ZapiszTraseJakoMnClick();
            else
                s.Logika.WczytajTraseMnClick();
            ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << wybor;
            const auto& k = s.Okno.Komunikaty[0];
            // The message repeats the path as it was chosen, not the working file it leads to, so
            // the user recognises the choice.
            EXPECT_EQ(k.Tekst, "Plik " + wybor +
                                   " jest plikiem roboczym programu i nie może być plikiem "
                                   "trasy.\n\nWybierz inny plik.")
                << wybor;
            EXPECT_EQ(k.Tytul, "Uwaga!");
            EXPECT_EQ(k.Ikona_, Ikona::Blad);
            // The refusal comes before any state changes. The downloaded records stay the current
            // data, still without a route name, unlike after a file with a bad format, which
            // empties the view.
            EXPECT_EQ(s.K().Trasa.PlikDanych, dane) << wybor;
            EXPECT_TRUE(s.K().Trasa.NazwaTrasy.empty()) << wybor;
            EXPECT_EQ(s.K().Trasa.TrasaNiezapisana, zapis) << wybor;
            EXPECT_EQ(CzytajBajty(dane), przed) << wybor;
            EXPECT_EQ(CzytajBajty(katalog.Plik("danefiltr.tmp")), przedFiltr) << wybor;
        }
    }
}

// A full disk while saving over an existing route: the old route stays as it was, and no
// partial copy is left beside it.
TEST_F(PlikiTrasTest, ZapiszJakoNaPelnymDyskuZostawiaStaraTrase) {
    ZapiszRekordy(trasa, Trasa(3000));
    Otworz(trasa);
    ASSERT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    // A failing ASSERT here leaves only the lambda, which returns nothing for that reason; the
    // test itself goes on.
    const auto Sprawdz = [this](const std::string& cel, const std::string& stara) {
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << cel;
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, "Błąd dostępu do pliku!\n\nBłąd zapisu dysku.");
        EXPECT_EQ(CzytajBajty(cel), stara) << cel;
        EXPECT_EQ(s.K().Trasa.PlikDanych, trasa) << cel;
        EXPECT_EQ(s.Okno.Tytul, "Trasograf - wtorek.trs") << cel;
        EXPECT_TRUE(s.K().Trasa.Doczytywanie) << cel;
        EXPECT_FALSE(s.Okno.PostepWidoczny) << cel;
        EXPECT_FALSE(s.Okno.Zajety) << cel;
    };
    // The disk has 131 072 bytes at most. The old route of 45 000 fits, but the copy of 135 000
    // does not, even with the old file gone.
    MalyDysk dysk(128 * 1024);
    // Where the small disk cannot be mounted, this half is passed over and the size limit below
    // still tests the same promise.
    if (dysk.Zamontowany()) {
        const std::string cel = dysk.Plik("stara.trs");
        ZapiszRekordy(cel, Trasa(1000, 7)); // 45 000 bytes; the copy needs 135 000
        const std::string stara = CzytajBajty(cel);
        s.Okno.Komunikaty.clear();
        s.Okno.Pliki.push_back(cel);
        s.Logika.ZapiszTraseJakoMnClick();
        Sprawdz(cel, stara);
        // The listing must hold the old route alone; any other name would be a partial copy left
        // behind.
        EXPECT_EQ(dysk.Pliki(), std::vector<std::string>{"stara.trs"});
    }
#ifdef _WIN32
    GTEST_SKIP() << "Windows limits no process's file sizes";
#else
    const std::string cel = katalog.Plik("stara.trs");
    // Every seventh record is at 201 km/h, so the old route differs from the start of the new one.
    // With equal records, a partial overwrite could go unnoticed for its first 45 000 bytes.
    ZapiszRekordy(cel, Trasa(1000, 7));
    const std::string stara = CzytajBajty(cel);
    s.Okno.Komunikaty.clear();
    s.Okno.Pliki.push_back(cel);
    {
        // The limit of 102 400 bytes lies below the 135 000 needed, so writing fails part of the
        // way through. The block ends the limit straight after the save, before the checks run.
        LimitZapisu limit(100 * 1024);
        s.Logika.ZapiszTraseJakoMnClick();
    }
    Sprawdz(cel, stara);
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik(".stara.trs")));
    // The name tested above is one possible leftover. Counting all the entries catches a partial
    // copy under any other name.
    std::size_t plikow = 0;
    for ([[maybe_unused]] const auto& w : std::filesystem::directory_iterator(katalog.Sciezka()))
        ++plikow;
    EXPECT_EQ(plikow, 3u); // the route, the old route and danefiltr.tmp
#endif
}

// Saving over an existing route writes it whole under its name, with the old file's mode.
TEST_F(PlikiTrasTest, ZapiszJakoNadIstniejacaTrasaZachowujeJejTryb) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no POSIX modes";
#endif
    ZapiszRekordy(trasa, Trasa(30));
    Otworz(trasa);
    const std::string cel = katalog.Plik("stara.trs");
    // The old file has 45 000 bytes and the new route 1350. If the file were overwritten without
    // being cut, the old tail would show up in the comparison below.
    ZapiszRekordy(cel, Trasa(1000));
    ::chmod(cel.c_str(), 0600);
    s.Okno.Pliki.push_back(cel);
    s.Logika.ZapiszTraseJakoMnClick();
    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    EXPECT_EQ(CzytajBajty(cel), CzytajBajty(trasa));
    struct stat st {};
    ASSERT_EQ(::stat(cel.c_str(), &st), 0);
    // The mask removes the file type and keeps the permission bits. A new file usually gets wider
    // rights than 0600, so finding 0600 shows that the old mode was carried over.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(s.K().Trasa.PlikDanych, cel);
}

// The caption and the name offered for saving show the file name alone, after whichever
// separator the system's file dialog used.
TEST(NazwaPliku, BezKataloguPoSeparatorzeSystemu) {
    EXPECT_EQ(NazwaPliku("/home/jan/trasy/wtorek.trs"), "wtorek.trs");
    // Without a separator the whole text is already the name and comes back unchanged.
    EXPECT_EQ(NazwaPliku("wtorek.trs"), "wtorek.trs");
#ifdef _WIN32
    EXPECT_EQ(NazwaPliku("C:\\Users\\Michał\\Trasy\\wtorek.trs"), "wtorek.trs");
    // Windows accepts both separators, even mixed in one path, so the name starts after the last
    // of either kind.
    EXPECT_EQ(NazwaPliku("C:\\Trasy/wtorek.trs"), "wtorek.trs");
#else
    // A backslash is an ordinary character of a Linux file name.
    EXPECT_EQ(NazwaPliku("/home/jan/a\\b.trs"), "a\\b.trs");
#endif
}

} // namespace
} // namespace trasograf::testy
