// The import command: the route it shows as a download leaves it, the questions about an
// unsaved download and an unsaved import, the command state, a failed or stopped import that leaves
// the route as it was.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "analysis/Rekordy.h"
#include "analysis/TrasyMapy.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Polecenia.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trasograf::testy {
namespace {

std::string Gpx(const std::string& punkty) {
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk>\n" +
           punkty + "</trk>\n</gpx>\n";
}

// Two segments, the first crossing midnight UTC.
const std::string TrzyPunkty =
    Gpx("<trkseg>\n"
        "<trkpt lat=\"52.224278\" lon=\"21.002057\"><time>2021-08-17T23:59:50Z</time></trkpt>\n"
        "<trkpt lat=\"52.225\" lon=\"21.003333\"><time>2021-08-18T00:00:50Z</time></trkpt>\n"
        "</trkseg><trkseg>\n"
        "<trkpt lat=\"-33.868723\" lon=\"-7.208333\"><time>2021-08-18T09:53:25Z</time></trkpt>\n"
        "</trkseg>\n");

// Runs the import command on files written into a temporary directory and compares the route
// state, the fake window and dane.tmp with what a download would leave. A successful import
// replaces dane.tmp and marks the route unsaved; a failed or stopped one must leave state, window
// and file untouched, so those tests take copies first and compare afterwards. An unsaved route
// brings up a question before the file dialog, and its answer comes from s.Okno.Odpowiedzi just as
// paths come from s.Okno.Pliki.
class ImportTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    std::string dane = katalog.Plik("dane.tmp");

    void SetUp() override {
        // Times in the imported files are UTC while records hold local time, so expected times
        // throughout these tests are two hours later than the input.
        s.Ini.Wartosci[{"Rejestrator", "OffsetUTC"}] = "8"; // "+2 godziny"
    }
    std::string Plik(const std::string& nazwa, const std::string& tresc) {
        const std::string p = katalog.Plik(nazwa);
        ZapiszBajty(p, tresc);
        return p;
    }
    // The path must be queued before the click, because the command asks for the file while it
    // runs. If the route is unsaved, an answer to the question has to be queued as well.
    void Importuj(const std::string& plik) {
        s.Okno.Pliki.push_back(plik);
        s.Logika.ImportujMnClick();
    }
};

TEST_F(ImportTest, TrasaZPlikuJestNiezapisanaJakPoOdczycie) {
    // The flag, the panel, the name and the title imitate an opened and filtered route. Each gets
    // a value the import has to reset, so a forgotten reset shows up below.
    s.K().Trasa.DaneFiltrowane = true;
    s.Okno.Panele[PanelFiltra] = "FILTR";
    s.K().Trasa.NazwaTrasy = katalog.Plik("stara.trs");
    s.Okno.Tytul = "Trasograf - stara.trs";
    Importuj(Plik("wycieczka.gpx", TrzyPunkty));

    // Fatal on purpose: the next line indexes the first dialog, which would be undefined behaviour
    // on an empty list.
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 1u);
    const OpisDialoguPliku& d = s.Okno.DialogiPlikow[0];
    EXPECT_EQ(d.Tytul, "Import trasy");
    EXPECT_EQ(d.Filtr, "Pliki GPX, KML i NMEA (*.gpx *.kml *.nmea *.nma *.log *.txt)|"
                       "*.gpx;*.kml;*.nmea;*.nma;*.log;*.txt");
    EXPECT_EQ(d.Rozszerzenie, "gpx");
    EXPECT_EQ(d.InneFiltry, (std::vector<std::string>{
                                "GPX (*.gpx)|*.gpx", "KML (*.kml)|*.kml",
                                "NMEA 0183 (*.nmea *.nma *.log *.txt)|*.nmea;*.nma;*.log;*.txt",
                                "Wszystkie pliki (*)|*"}));
    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();

    const StanTrasy& t = s.K().Trasa;
    // The imported route lives in the same working file as a download, which is why one can
    // overwrite the other and both need the question about saving.
    EXPECT_EQ(t.PlikDanych, dane);
    // The route has no file of its own yet; the imported file only supplies the suggestion in
    // NazwaZapisu, with its extension changed to .trs.
    EXPECT_EQ(t.NazwaTrasy, "");
    EXPECT_TRUE(t.TrasaNiezapisana);
    EXPECT_FALSE(t.BrakTrasy);
    EXPECT_FALSE(t.DaneFiltrowane);
    EXPECT_TRUE(t.Doczytywanie);
    EXPECT_EQ(t.IloscPozycji, 3);
    EXPECT_EQ(t.NazwaZapisu, "wycieczka.trs");
    EXPECT_EQ(s.Okno.Tytul, "Trasograf");
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 3:");
    EXPECT_EQ(s.Okno.Panele[PanelFiltra], "");
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Import danych zakończony");
    // The timer that later clears the status text has to be running once the closing message is
    // shown.
    EXPECT_TRUE(s.PasStanuTimer().Dziala);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    // The bar is hidden, but it must have reached its end first.
    EXPECT_EQ(s.Okno.PostepWartosc, 100);
    for (auto p : {Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako, Polecenie::Szukaj,
                   Polecenie::Eksport, Polecenie::Raport, Polecenie::OtworzTrase})
        EXPECT_TRUE(s.Okno.Polecenie(p, true)) << static_cast<int>(p);

    // UTC shifted by the settings' two hours, a power-on mark at each segment's start.
    EXPECT_EQ(Opisy(CzytajRekordy(dane)), (std::vector<std::string>{
                                              "18/08/21 01:59:50 5213.4567N 2100.1234E 0 Wł.",
                                              "18/08/21 02:00:50 5213.5000N 2100.2000E 7",
                                              "18/08/21 11:53:25 3352.1234S 0712.5000W 0 Wł.",
                                          }));
    // Row 0 is the header, so three records make four rows and row 2 is the second point. Its UTC
    // time 00:00:50 shows as 02:00:50. The file gives no speed, so it follows from the distance:
    // about 118 m in 60 s is roughly 7 km/h, and a segment's first point gets 0.
    EXPECT_EQ(s.Okno.Komorka(1, 0), "1 | Wł.");
    EXPECT_EQ(s.Okno.Komorka(2, 2), "02:00:50");
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 4);
    // The working file must not outlive the import.
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("import.tmp")));

    // A search keeps offering the imported file's name.
    WidokTrasy widok(s.K());
    PlikiTras(s.K(), widok).PokazTrase(s.K().Trasa.PlikDanych);
    EXPECT_EQ(s.K().Trasa.NazwaZapisu, "wycieczka.trs");
}

TEST_F(ImportTest, PominietePunktyNaKoncu) {
    // The first point's 83.4 is in metres per second: 83.4 * 3.6 = 300 km/h, above the limit of
    // 255, so it is dropped. The second has no time. Only the third is kept, and 10:00:05 UTC
    // becomes 12:00:05.
    Importuj(Plik("a.gpx", Gpx("<trkseg>\n"
                               "<trkpt lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:00Z</time>"
                               "<extensions><speed>83.4</speed></extensions></trkpt>\n"
                               "<trkpt lat=\"52\" lon=\"21\"></trkpt>\n"
                               "<trkpt lat=\"52\" lon=\"21\"><time>2021-08-17T10:00:05Z</time>"
                               "</trkpt>\n</trkseg>\n")));
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    const auto& k = s.Okno.Komunikaty[0];
    EXPECT_EQ(k.Tytul, "Trasograf");
    // Skipped points do not make the import a failure, so the icon is the informational one and
    // the route is shown.
    EXPECT_EQ(k.Ikona_, Ikona::Informacja);
    EXPECT_EQ(k.Tekst, "Punkty pominięte przy imporcie: 2\n\n"
                       "bez daty i godziny: 1\nz prędkością powyżej 255 km/h: 1");
    // The mark goes to the first point that was kept.
    EXPECT_EQ(Opisy(CzytajRekordy(dane)),
              (std::vector<std::string>{"17/08/21 12:00:05 5200.0000N 2100.0000E 0 Wł."}));
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 1:");
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::Raport, false));
}

TEST_F(ImportTest, LiniaKmlZPrzedzialemMowiORozlozonychCzasach) {
    // KML puts longitude before latitude, so "21,52" is 52 N 21 E. Three points over one hour
    // leave two gaps of 30 minutes, with the first and last point on the interval's ends: 10:00,
    // 10:30 and 11:00 UTC.
    Importuj(Plik("a.kml", "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark><TimeSpan>"
                           "<begin>2021-08-17T10:00:00Z</begin><end>2021-08-17T11:00:00Z</end>"
                           "</TimeSpan><LineString><coordinates>21,52 21,52.01 21,52.02"
                           "</coordinates></LineString></Placemark></kml>"));
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, // in the route's local time, +2 hours
              "Punkty linii KML bez własnych czasów: 3\nczasy rozłożone równo w przedziale "
              "17/08/2021 12:00:00 – 17/08/2021 13:00:00.");
    EXPECT_EQ(Godziny(CzytajRekordy(dane)),
              (std::vector<std::string>{"12:00:00", "12:30:00", "13:00:00"}));
}

TEST_F(ImportTest, PominieteWierszeIPunktyWJednymKomunikacie) {
    // Lines and points are counted separately. The greeting is not a sentence and the line ending
    // in *00 has a wrong checksum, so two lines are skipped. The last line is valid NMEA, but 200
    // knots * 1.852 = 370 km/h, so it is its point that is dropped.
    const std::string dobry =
        "$GPRMC,100000.00,A,5213.4567,N,02100.1234,E,10.0,0.0,170821,,,A*61\r\n";
    Importuj(Plik("a.nmea", "GPSD ready\r\n" + dobry +
                                "$GPRMC,100001.00,A,5213.4567,N,02100.1234,E,10.0,0.0,170821,,,A*00"
                                "\r\n$GPRMC,100002.00,A,5213.4567,N,02100.1234,E,200.0,0.0,170821,"
                                ",,A*50\r\n"));
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Wiersze pominięte przy imporcie: 2\n\n"
              "z błędną lub urwaną sumą kontrolną: 1\nniebędące zdaniem NMEA 0183: 1\n\n"
              "Punkty pominięte przy imporcie: 1\n\nz prędkością powyżej 255 km/h: 1");
    // Only the sentence in dobry survives, at 10 knots or about 18.5 km/h.
    EXPECT_EQ(CzytajRekordy(dane).size(), 1u);
}

// One rejected file and the exact message it must cause. Legenda also becomes the test's name, so
// it has to be unique and made only of letters, digits and underscores.
struct Nieudany {
    const char* Legenda;
    const char* Nazwa;
    std::string Tresc;
    const char* Tekst; // "%" stands for the file's path
};

// GoogleTest finds this through the type's namespace and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const Nieudany& n, std::ostream* o) {
    *o << n.Legenda;
}

// ImportTest already brings in the test base class, so only the parameter interface is added;
// deriving from TestWithParam too would duplicate that base.
class NieudanyImport : public ImportTest, public ::testing::WithParamInterface<Nieudany> {};

TEST_P(NieudanyImport, KomunikatINicZTrasyNieGinie) {
    // A route opened from its file is shown; dane.tmp still holds an earlier download.
    const std::string wtorek = katalog.Plik("wtorek.trs");
    // Two records here against one in dane.tmp, so the two files cannot be mistaken for each other
    // in the checks at the end.
    ZapiszRekordy(wtorek, {Poz("13/05/02", "08:15:30", "57", true), Poz("13/05/02", "08:15:50")});
    ZapiszRekordy(dane, {Poz("01/01/02", "10:00:00", "5", true)});
    s.Okno.Pliki.push_back(wtorek);
    s.Logika.WczytajTraseMnClick();
    // The route must have opened without a message, or the single message counted after the import
    // could be this one.
    ASSERT_TRUE(s.Okno.Komunikaty.empty());
    // A copy by value, taken before the import. The later t is a reference to the live state, so
    // the two can be compared.
    const StanTrasy przed = s.K().Trasa;
    const FakeOkno oknoPrzed = s.Okno;
    const std::string danePrzed = CzytajBajty(dane);

    const std::string plik = Plik(GetParam().Nazwa, GetParam().Tresc);
    Importuj(plik);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    std::string tekst = GetParam().Tekst;
    // Each Tekst must contain a "%": without it find returns npos and replace throws
    // std::out_of_range.
    tekst.replace(tekst.find('%'), 1, plik);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, tekst);
    // A file that was read but rejected is titled "Uwaga!", unlike one that cannot be opened,
    // which is titled "Trasograf".
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Uwaga!");
    EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Blad);

    const StanTrasy& t = s.K().Trasa;
    EXPECT_EQ(t.PlikDanych, przed.PlikDanych);
    EXPECT_EQ(t.NazwaTrasy, przed.NazwaTrasy);
    EXPECT_EQ(t.IloscPozycji, przed.IloscPozycji);
    EXPECT_EQ(t.DaneFiltrowane, przed.DaneFiltrowane);
    EXPECT_EQ(t.TrasaNiezapisana, przed.TrasaNiezapisana);
    EXPECT_EQ(t.NazwaZapisu, przed.NazwaZapisu);
    // Checked against a fixed value and not the earlier copy: the flag must be on again after the
    // failure.
    EXPECT_TRUE(t.Doczytywanie);
    EXPECT_EQ(s.Okno.Dostepnosc, oknoPrzed.Dostepnosc);
    EXPECT_EQ(s.Okno.Komorki, oknoPrzed.Komorki);
    EXPECT_EQ(s.Okno.Tytul, oknoPrzed.Tytul);
    EXPECT_EQ(s.Okno.TytulTrasy, oknoPrzed.TytulTrasy);
    EXPECT_EQ(s.Okno.Panele, oknoPrzed.Panele);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    // Compared byte for byte, so even a rewrite with equal records but another layout would be
    // noticed.
    EXPECT_EQ(CzytajBajty(dane), danePrzed);
    EXPECT_EQ(CzytajRekordy(wtorek).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("import.tmp")));
}

INSTANTIATE_TEST_SUITE_P(
    , NieudanyImport,
    ::testing::Values(
        Nieudany{"urwany", "a.gpx", TrzyPunkty.substr(0, 200),
                 "Błąd w pliku %, wiersz 6:\n\ndokument jest niekompletny (urwany)."},
        Nieudany{"nmea", "a.nmea",
                 "$GPRMC,100000.00,A,5213.4567,N,02100.1234,E,10.0,0.0,170821,,,A*00\r\n",
                 "Błąd w pliku %, wiersz 1:\n\nbłędna suma kontrolna zdania NMEA."},
        Nieudany{"obcy", "a.txt", "Name,Name 2,Latitude,Longitude,Information\r\n",
                 "Plik % nie jest plikiem GPX, KML ani NMEA!"},
        Nieudany{"inny_xml", "a.kml", "<html/>", "Plik % nie jest plikiem GPX ani KML!"},
        Nieudany{"bez_punktow", "a.gpx", Gpx(""), "Plik % nie zawiera żadnego punktu trasy!"},
        Nieudany{"billion_laughs", "a.gpx", MiliardSmiechow(),
                 "Plik % odrzucony: zbyt wiele rozwinięć encji XML (możliwy atak „billion "
                 "laughs”)."},
        Nieudany{"xxe", "a.gpx", Encje("<!ENTITY x SYSTEM \"file:///etc/hostname\">\n", "&x;"),
                 "Plik % odrzucony: encja XML odwołuje się do zewnętrznego pliku lub adresu "
                 "(możliwy atak XXE)."},
        Nieudany{"bez_czasu", "a.gpx",
                 Gpx("<trkseg><trkpt lat=\"52\" lon=\"21\"/><trkpt lat=\"52\" lon=\"121\"/>"
                     "</trkseg>"),
                 "Żadnego punktu trasy z pliku % nie można zapisać jako pozycji:\n\n"
                 "z długością geograficzną 100° lub większą: 1\nbez daty i godziny: 1"}),
    [](const auto& i) { return i.param.Legenda; });

// A long import stopped at its second step, as the user's Esc or "Przerwij" reaches it.
class PrzerwanyImport : public ImportTest, public ::testing::WithParamInterface<FormatImportu> {};

// Stops an import partway and compares everything with copies taken before it, then imports the
// same file to its end to show that it was importable all along.
TEST_P(PrzerwanyImport, TrasaIOdczytZostajaJakPrzedImportem) {
    // An unsaved route in dane.tmp is shown as a download leaves it, its crash marker beside it.
    Importuj(Plik("wycieczka.gpx", TrzyPunkty));
    ASSERT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    ASSERT_TRUE(s.K().Trasa.TrasaNiezapisana);
    // Written by hand so that there is a marker to lose. Its bytes are kept and compared after the
    // stop, which would reveal a marker that was deleted and written again.
    ZapiszZnacznik(s.K().Trasa.KatalogRoboczy, ZnacznikZDaty(45000.5, true));
    const std::string znacznik = CzytajBajty(katalog.Plik(PlikZnacznika));
    const StanTrasy przed = s.K().Trasa;
    const FakeOkno oknoPrzed = s.Okno;
    const std::string danePrzed = CzytajBajty(dane);

    // 5000 points make the import long enough to handle events more than once. The name has no
    // extension, so the format has to be recognised from the content.
    const std::string plik = Plik("slad", DlugiSlad(GetParam(), 5000));
    bool stopOferowany = false, tekstZostaje = true;
    // Called back while the import runs, each time it lets the window handle events. It captures
    // local variables by reference, so it must be removed before they go out of scope.
    s.Okno.PodczasPrzebiegu = [&] {
        stopOferowany = s.Okno.Wlaczona(Kontrolka::PrzerwijImportBtn);
        // The window's timers fire meanwhile: none may clear the operation's text.
        tekstZostaje = tekstZostaje && !s.PasStanuTimer().Dziala &&
                       s.Okno.Panele[PanelKomunikatu] == "Importowanie danych ...";
        // The second step, not the first, so that the import is already under way when the stop
        // arrives.
        if (s.Okno.ObslugiZdarzen == 2)
            s.Logika.PrzerwijImportBtnClick();
    };
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie); // the download is given up only for a new route
    Importuj(plik);

    EXPECT_EQ(s.Okno.ObslugiZdarzen, 2) << "not a piece read after the stop";
    EXPECT_TRUE(stopOferowany);
    EXPECT_TRUE(tekstZostaje);
    // The stop button is offered only while an import runs.
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::PrzerwijImportBtn));
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << s.Okno.OstatniKomunikat(); // the question only
    // A stop is the user's own choice, so it is reported in the status panel and not in a message
    // box.
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Import danych przerwany");
    EXPECT_TRUE(s.PasStanuTimer().Dziala);
    EXPECT_FALSE(s.Okno.PostepWidoczny);
    EXPECT_FALSE(s.Okno.Zajety);

    const StanTrasy& t = s.K().Trasa;
    EXPECT_EQ(t.PlikDanych, przed.PlikDanych);
    EXPECT_EQ(t.IloscPozycji, przed.IloscPozycji);
    EXPECT_EQ(t.NazwaZapisu, przed.NazwaZapisu);
    // The name used in the question about saving must still be that of the earlier import, not of
    // the stopped file.
    EXPECT_EQ(t.NazwaNiezapisanej, przed.NazwaNiezapisanej);
    EXPECT_TRUE(t.TrasaNiezapisana);
    EXPECT_TRUE(t.Doczytywanie);
    EXPECT_EQ(CzytajBajty(dane), danePrzed);
    EXPECT_EQ(CzytajBajty(katalog.Plik(PlikZnacznika)), znacznik);
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("import.tmp")));
    EXPECT_EQ(s.Okno.Dostepnosc, oknoPrzed.Dostepnosc);
    EXPECT_EQ(s.Okno.Komorki, oknoPrzed.Komorki);
    EXPECT_EQ(s.Okno.Tytul, oknoPrzed.Tytul);
    EXPECT_EQ(s.Okno.TytulTrasy, oknoPrzed.TytulTrasy);

    // The same file, not stopped, replaces the route: the stop was all that kept it.
    s.Okno.PodczasPrzebiegu = nullptr;
    s.Okno.Komunikaty.clear();
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    Importuj(plik);
    EXPECT_EQ(s.Okno.Komunikaty.size(), 1u) << s.Okno.OstatniKomunikat();
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 5000);
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Import danych zakończony");
    // Once the new route has replaced the old one, the marker must go, or the next start would
    // offer to recover a route that is no longer in dane.tmp.
    EXPECT_FALSE(CzytajZnacznik(s.K().Trasa.KatalogRoboczy));
    // A stop given when no import runs is not kept for the next one.
    s.Logika.PrzerwijImportBtnClick();
    // The route imported a moment ago is itself unsaved, so the question comes again and needs its
    // own answer.
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    Importuj(plik);
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Import danych zakończony");
}

// The same scenario runs once for each format, because each is read in pieces and has to honour
// the stop by itself.
INSTANTIATE_TEST_SUITE_P(, PrzerwanyImport,
                         ::testing::Values(FormatImportu::Gpx, FormatImportu::Kml,
                                           FormatImportu::Nmea),
                         [](const auto& i) { return NazwaFormatu(i.param); });

TEST_F(ImportTest, BladDostepuJestJednymKomunikatem) {
    Importuj(katalog.Plik("brak.gpx"));
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind("Błąd dostępu do pliku!\n\n", 0), 0u);
    // No working file may appear when there was nothing to read, and the program must stay in its
    // "no route" state.
    EXPECT_FALSE(std::filesystem::exists(dane));
    EXPECT_TRUE(s.K().Trasa.BrakTrasy);
}

TEST_F(ImportTest, NiezapisanyOdczytNajpierwPytanie) {
    // Cancel ends the command with no dialog. "No" goes on to the import dialog. "Yes" opens the
    // save dialog, and because that one is then cancelled, the import dialog never follows.
    const struct {
        Odpowiedz Odp;
        const char* Dialog; // the title of the file dialog that follows, or none
    } tablica[] = {
        {Odpowiedz::Anuluj, nullptr},
        {Odpowiedz::Nie, "Import trasy"},
        {Odpowiedz::Tak, "Zapisanie trasy pojazdu"},
    };
    for (const auto& c : tablica) {
        s.Okno.Komunikaty.clear();
        s.Okno.DialogiPlikow.clear();
        // Flag and marker are set again for each row, so no row depends on what the previous one
        // left behind.
        s.K().Trasa.TrasaNiezapisana = true;
        ZapiszZnacznik(s.K().Trasa.KatalogRoboczy, ZnacznikZDaty(45000.5, true));
        s.Okno.Odpowiedzi.push_back(c.Odp);
        // Cancels whichever dialog comes next, be it the save or the import one.
        s.Okno.Pliki.push_back(std::nullopt);
        s.Logika.ImportujMnClick();
        // With the Cancel answer no dialog opens and the queued entry stays unused; left there, it
        // could answer a dialog of the next row.
        s.Okno.Pliki.clear();
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
                  "Trasa wczytana z rejestratora nie została zapisana na dysku.\n\n"
                  "Czy chcesz zapisać trasę?");
        EXPECT_EQ(s.Okno.Komunikaty[0].Przyciski_, Przyciski::TakNieAnuluj);
        if (c.Dialog) {
            ASSERT_EQ(s.Okno.DialogiPlikow.size(), 1u);
            EXPECT_EQ(s.Okno.DialogiPlikow[0].Tytul, c.Dialog);
        } else {
            EXPECT_TRUE(s.Okno.DialogiPlikow.empty());
        }
        // Nothing was imported: the download is still not saved, and still recoverable.
        EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
        // The marker survives even the answer "No": it is dropped only when another route really
        // takes the place of this one.
        EXPECT_TRUE(CzytajZnacznik(s.K().Trasa.KatalogRoboczy)) << static_cast<int>(c.Odp);
    }
    // Given up and replaced by an import: nothing of the download is left to recover.
    s.Okno.Komunikaty.clear();
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    Importuj(Plik("wycieczka.gpx", TrzyPunkty));
    EXPECT_EQ(s.Okno.Komunikaty.size(), 1u) << "the question only";
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 3);
    // The counterpart of the check in the loop: this time the import went through, so the marker
    // is gone.
    EXPECT_FALSE(CzytajZnacznik(s.K().Trasa.KatalogRoboczy));
}

// Every command that would drop an unsaved import asks about it in the import's own words.
struct PolecenieNadImportem {
    const char* Nazwa;
    // A plain function pointer, so the lambdas in the table may not capture anything; the
    // program's logic is passed in as the argument.
    void (*Wydaj)(LogikaGlowna&);
    Przyciski Pytanie;
};

// As with Nieudany, this gives readable parameters in the test output.
void PrintTo(const PolecenieNadImportem& p, std::ostream* os) {
    *os << p.Nazwa;
}

class PytanieOImport : public ImportTest,
                       public ::testing::WithParamInterface<PolecenieNadImportem> {};

TEST_P(PytanieOImport, NazywaPlikIPoAnulowaniuTrasaZostaje) {
    Importuj(Plik("wycieczka.gpx", TrzyPunkty));
    ASSERT_TRUE(s.K().Trasa.TrasaNiezapisana);
    s.K().Rejestrator.PamiecZajeta = "00005";
    // The import has left its own dialog record behind. Without clearing these lists the checks
    // below would count it as the tested command's doing.
    s.Okno.Komunikaty.clear();
    s.Okno.DialogiPlikow.clear();
    s.Okno.Pliki.clear();
    // No answer is queued, so the question gets the fake window's default reply, which for the
    // three-button form is expected to act as Cancel.
    GetParam().Wydaj(s.Logika);

    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u) << s.Okno.OstatniKomunikat();
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Trasa zaimportowana z pliku wycieczka.gpx nie została zapisana na dysku.\n\n"
              "Czy chcesz zapisać trasę?");
    EXPECT_EQ(s.Okno.Komunikaty[0].Przyciski_, GetParam().Pytanie);
    // Closing the window offers only Yes and No, so there is no cancelled outcome to check for
    // that command.
    if (GetParam().Pytanie == Przyciski::TakNieAnuluj) {
        // Cancelled: nothing else happened and the import is still there to save.
        EXPECT_TRUE(s.Okno.DialogiPlikow.empty());
        // For the commands that talk to the recorder, nothing may be sent before the user has
        // agreed to give up the route.
        EXPECT_TRUE(s.Port.Wyslane.empty()) << s.Port.Wyslane;
        EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
        EXPECT_EQ(s.K().Trasa.IloscPozycji, 3);
    }
}

// "Zamknij" is the only entry with a two-button question, since closing cannot be called off
// there; the others must allow Cancel.
INSTANTIATE_TEST_SUITE_P(
    , PytanieOImport,
    ::testing::Values(
        PolecenieNadImportem{"Zamknij", [](LogikaGlowna& l) { l.FormClose(); }, Przyciski::TakNie},
        PolecenieNadImportem{"Otworz", [](LogikaGlowna& l) { l.WczytajTraseMnClick(); },
                             Przyciski::TakNieAnuluj},
        PolecenieNadImportem{"Polacz", [](LogikaGlowna& l) { l.PolaczMnClick(); },
                             Przyciski::TakNieAnuluj},
        PolecenieNadImportem{"DrugiImport", [](LogikaGlowna& l) { l.ImportujMnClick(); },
                             Przyciski::TakNieAnuluj},
        PolecenieNadImportem{"WczytajDane", [](LogikaGlowna& l) { l.WczytajDaneMnClick(); },
                             Przyciski::TakNieAnuluj}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

// A download over an import given up replaces it, and is asked about as a download.
TEST_F(ImportTest, OdczytPoRezygnacjiZImportuZastepujeTrase) {
    Importuj(Plik("wycieczka.gpx", TrzyPunkty));
    s.K().Rejestrator.PamiecZajeta = "00005";
    s.Okno.Komunikaty.clear();
    // "No" to saving gives the import up, so the download may start.
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    s.Logika.WczytajDaneMnClick();
    EXPECT_EQ(s.Okno.Komunikaty.size(), 1u);
    // The command returns once the read has begun; the test never delivers any data, and the
    // wording of the question must change already at this point.
    EXPECT_EQ(s.K().Rejestrator.Stan, StanLacza::Odczyt);
    s.Okno.Komunikaty.clear();
    s.Logika.FormClose();
    ASSERT_FALSE(s.Okno.Komunikaty.empty());
    // The question no longer names wycieczka.gpx. A leftover import name would make it speak of a
    // route that the download has replaced.
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst.rfind("Trasa wczytana z rejestratora", 0), 0u);
}

TEST_F(ImportTest, PolecenieIdzieZOtwarciemTrasy) {
    // Reads both controls at the moment of the call, so it can be used again after each change of
    // state.
    const auto zgodne = [this] {
        return s.Okno.Wlaczona(Kontrolka::ImportujMn) == s.Okno.Wlaczona(Kontrolka::WczytajTraseMn);
    };
    EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::ImportujMn)); // at start-up
    WylaczPolecenia(s.K());
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::ImportujMn));
    WlaczPolecenia(s.K());
    EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::ImportujMn));
    // A download writes dane.tmp: no import meanwhile.
    s.K().Rejestrator.PamiecZajeta = "00005";
    s.Logika.WczytajDaneMnClick();
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::ImportujMn));
    // With the line above this also proves that opening a route is disabled during a download:
    // both commands would replace the route being read.
    EXPECT_TRUE(zgodne());
}

} // namespace
} // namespace trasograf::testy
