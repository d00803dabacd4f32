// Routes into their vehicle's archive: the question once per port, a download archived, the
// same memory again adding nothing, a failing archive that leaves the route as it was, and the
// "Dodaj do archiwum" command after a download, an open and an import.

#include "FakePojazdu.h"
#include "OdczytTestowy.h"
#include "TrasaTestowa.h"
#include "analysis/Rekordy.h"
#include "app/ArchiwizacjaTras.h"
#include "app/EwidencjaPrzebiegu.h"

namespace trasograf::testy {
namespace {

constexpr const char* Urzadzenie = "/dev/ttyUSB0"; // of COM2, the fake port's

class ArchiwizacjaTest : public OdczytTestowy {
protected:
    void SetUp() override {
        s.K().Ustaw.Urzadzenia[1] = Urzadzenie;
        s.Logika.Archiwizacja().Podlacz(&pytanie);
        s.Logika.Archiwizacja().UstawBaze(&baza, &baza);
        baza.DodajPojazd("WA 1234");
        baza.DodajPojazd("KR 777");
    }
    // A whole download of `ilosc` positions.
    void Pobierz(std::uint32_t ilosc) {
        Start(ilosc);
        Nadawaj(BlokiJazdy(ilosc));
        ASSERT_FALSE(Trwa());
    }
    std::string Pamietany(const std::string& klucz = Urzadzenie) {
        return s.Ini.CzytajTekst(klucze::SekcjaPojazdyPortow, klucz, "");
    }
    void Pamietaj(const std::string& nr) {
        s.Ini.Wartosci[{klucze::SekcjaPojazdyPortow, Urzadzenie}] = nr;
    }
    std::string Linia() const { return s.Okno.Panele[PanelKomunikatu]; }
    bool DodajDoArchiwumDostepne() const {
        return s.Okno.Polecenie(Polecenie::DodajDoArchiwum, true);
    }

    FakeOknoPojazdu pytanie;
    FakeBazaArchiwum baza;
};

TEST_F(ArchiwizacjaTest, PytanieRazNaPortAOdpowiedzZostajeWUstawieniach) {
    pytanie.Akcje = {Wybierz("KR 777")};
    Pobierz(20);
    ASSERT_EQ(pytanie.Pytania.size(), 1u);
    const PytanieOPojazd& p = pytanie.Pytania[0];
    EXPECT_EQ(p.Port, "COM2 (/dev/ttyUSB0)");
    EXPECT_EQ(p.Pojazdy, (std::vector<std::string>{"KR 777", "WA 1234"}));
    EXPECT_TRUE(p.Zapamietaj);
    EXPECT_EQ(Pamietany(), "KR 777");
    Pobierz(20);
    EXPECT_EQ(pytanie.Pytania.size(), 1u);
    EXPECT_EQ(baza.Archiwizacje, 2);
    // Another device on the port is another recorder: asked about again, by the plain port's
    // name when it has no device of its own.
    s.K().Ustaw.Urzadzenia[1].clear();
    pytanie.Akcje = {Wybierz("WA 1234")};
    Pobierz(20);
    EXPECT_EQ(pytanie.Pytania.size(), 2u);
    EXPECT_EQ(pytanie.Pytania[1].Port, "COM2");
    EXPECT_EQ(Pamietany("COM2"), "WA 1234");
    EXPECT_EQ(Pamietany(), "KR 777");
}

// The same memory downloaded again, without an erase, adds nothing.
TEST_F(ArchiwizacjaTest, OdczytTrafiaDoArchiwumAPonownyNicNieDodaje) {
    Pamietaj("WA 1234");
    Pobierz(20);
    EXPECT_TRUE(pytanie.Pytania.empty());
    EXPECT_EQ(baza.Ilosc("WA 1234"), 20u);
    EXPECT_EQ(baza.OstatniPlik, katalog.Plik("dane.tmp"));
    EXPECT_EQ(Linia(), "Odczyt zakończony; archiwum WA 1234: 20 nowych (0 już było)");
    Pobierz(20);
    EXPECT_EQ(Linia(), "Odczyt zakończony; archiwum WA 1234: 0 nowych (20 już było)");
    EXPECT_EQ(baza.Ilosc("WA 1234"), 20u);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_TRUE(DodajDoArchiwumDostepne());
}

TEST_F(ArchiwizacjaTest, AnulowanePytanieToOdczytBezArchiwum) {
    Pobierz(20);
    EXPECT_EQ(pytanie.Pytania.size(), 1u);
    EXPECT_EQ(baza.Archiwizacje, 0);
    EXPECT_EQ(Linia(), std::string("Odczyt danych zakończony") + OdczytBezArchiwum);
    EXPECT_EQ(Plik().size(), 20u);
    EXPECT_EQ(Pamietany(), "");
    Pobierz(20); // nothing was remembered: asked again
    EXPECT_EQ(pytanie.Pytania.size(), 2u);
}

// A database that cannot list its vehicles asks nothing: the download goes on without the
// archive, and says so.
TEST_F(ArchiwizacjaTest, NieczytelnePojazdyToOdczytBezArchiwum) {
    baza.BladPojazdow = "unable to open database file";
    Pobierz(20);
    EXPECT_TRUE(pytanie.Pytania.empty());
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Nie udało się odczytać pojazdów z ewidencji przebiegu.\n\nunable to open database "
              "file\n\nDane zostaną wczytane bez dodania do archiwum.");
    EXPECT_EQ(Plik().size(), 20u);
    EXPECT_EQ(Linia(), std::string("Odczyt danych zakończony") + OdczytNieArchiwizowany);
}

TEST_F(ArchiwizacjaTest, NiekompletnyOdczytNieTrafiaDoArchiwum) {
    Pamietaj("WA 1234");
    Start(40);
    Podaj(BlokiJazdy(40)[0]);
    s.Logika.PrzerwijOdczytMnClick();
    EXPECT_FALSE(Trwa());
    EXPECT_EQ(baza.Archiwizacje, 0);
}

// A new vehicle is stored in the mileage log only by the dialog's add; an empty number is not.
TEST_F(ArchiwizacjaTest, NowyPojazdZPytaniaJestDodanyDoEwidencji) {
    pytanie.Akcje = {[](const PytanieOPojazd&, const DodajPojazdFn& dodaj) {
        EXPECT_FALSE(dodaj("   "));
        return std::optional<WyborPojazdu>();
    }};
    Pobierz(20);
    EXPECT_EQ(s.Okno.OstatniKomunikat(), BrakNumeruRejestracyjnego);
    std::vector<Pojazd> pojazdy;
    std::string blad;
    baza.Pojazdy(pojazdy, blad);
    EXPECT_EQ(pojazdy.size(), 2u);
    pytanie.Akcje = {Wybierz(" GD 5555 ")};
    Pobierz(20);
    EXPECT_NE(baza.Id("GD 5555"), 0);
    EXPECT_EQ(baza.Ilosc("GD 5555"), 20u);
    EXPECT_EQ(Pamietany(), "GD 5555");
}

// The user moves the recorder to another car: the question again, the remembered vehicle
// preselected; unticked, nothing is remembered and the next download asks.
TEST_F(ArchiwizacjaTest, PojazdRejestratoraZmieniaPamietany) {
    Pamietaj("WA 1234");
    EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::PojazdRejestratoraMn));
    pytanie.Akcje = {Wybierz("KR 777")};
    s.Logika.PojazdRejestratoraMnClick();
    ASSERT_EQ(pytanie.Pytania.size(), 1u);
    EXPECT_EQ(pytanie.Pytania[0].Wybrany, "WA 1234");
    EXPECT_EQ(pytanie.Pytania[0].Port, "COM2 (/dev/ttyUSB0)");
    EXPECT_EQ(Pamietany(), "KR 777");
    Pobierz(20);
    EXPECT_EQ(pytanie.Pytania.size(), 1u);
    EXPECT_EQ(baza.Ilosc("KR 777"), 20u);
    pytanie.Akcje = {Wybierz("KR 777", false)};
    s.Logika.PojazdRejestratoraMnClick();
    EXPECT_EQ(Pamietany(), "");
    Pobierz(20);
    EXPECT_EQ(pytanie.Pytania.size(), 3u);
}

struct Awaria {
    const char* Nazwa;
    std::function<void(FakeBazaArchiwum&)> Przygotuj;
    std::function<void(FakeBazaArchiwum&)> Napraw;
    const char* Powod;
};
void PrintTo(const Awaria& a, std::ostream* os) {
    *os << a.Nazwa;
}

class AwariaArchiwum : public ArchiwizacjaTest, public testing::WithParamInterface<Awaria> {};

// The download stays shown, unsaved and whole; the user is told why and how to archive it
// later, and "Dodaj do archiwum" then does it under the same vehicle.
TEST_P(AwariaArchiwum, ZostawiaTraseNiezapisanaADodajDoArchiwumPotemDziala) {
    Pamietaj("WA 1234");
    GetParam().Przygotuj(baza);
    Pobierz(20);
    const std::vector<TPozycja> pobrane = Plik();
    EXPECT_EQ(pobrane.size(), 20u);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    const std::string& tekst = s.Okno.Komunikaty[0].Tekst;
    EXPECT_EQ(tekst.rfind("Nie udało się dodać trasy do archiwum pojazdu WA 1234.\n\n", 0), 0u)
        << tekst;
    EXPECT_NE(tekst.find(GetParam().Powod), std::string::npos) << tekst;
    EXPECT_NE(tekst.find(TrasaNietknieta), std::string::npos) << tekst;
    EXPECT_EQ(Linia(), std::string("Odczyt danych zakończony") + OdczytNieArchiwizowany);
    const StanTrasy& t = s.K().Trasa;
    EXPECT_TRUE(t.TrasaNiezapisana);
    EXPECT_FALSE(t.BrakTrasy);
    EXPECT_EQ(t.IloscPozycji, 20);
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTraseJako, true));
    ASSERT_TRUE(DodajDoArchiwumDostepne());

    GetParam().Napraw(baza);
    pytanie.Akcje = {Wybierz("WA 1234")};
    s.Logika.DodajDoArchiwumMnClick();
    ASSERT_EQ(pytanie.Pytania.size(), 1u);
    EXPECT_EQ(pytanie.Pytania[0].Wybrany, "WA 1234");
    EXPECT_EQ(pytanie.Pytania[0].Port, ""); // a route is no port's: nothing to remember
    EXPECT_EQ(s.Okno.OstatniKomunikat(),
              "Dodano 20 nowych pozycji do archiwum pojazdu WA 1234 (0 już było).");
    EXPECT_TRUE(TeSameRekordy(Plik(), pobrane));
    EXPECT_TRUE(t.TrasaNiezapisana);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, AwariaArchiwum,
    testing::Values(Awaria{"pelny_dysk",
                           [](FakeBazaArchiwum& b) { b.Blad = "database or disk is full"; },
                           [](FakeBazaArchiwum& b) { b.Blad.clear(); }, "database or disk is full"},
                    Awaria{"serwer_zerwany",
                           [](FakeBazaArchiwum& b) {
                               b.Blad = "Połączenie z serwerem bazy danych zostało przerwane.";
                           },
                           [](FakeBazaArchiwum& b) { b.Blad.clear(); }, "zostało przerwane"},
                    // The remembered vehicle was taken out of the log meanwhile.
                    Awaria{"pojazd_usuniety",
                           [](FakeBazaArchiwum& b) { b.Usuniete.insert("WA 1234"); },
                           [](FakeBazaArchiwum& b) { b.Usuniete.clear(); },
                           "Pojazdu WA 1234 nie ma w ewidencji przebiegu"}),
    [](const testing::TestParamInfo<Awaria>& i) { return i.param.Nazwa; });

// Another writer holds the database: the user may try again at once, and then it is done.
TEST_F(ArchiwizacjaTest, ZajetaBazaPozwalaPonowic) {
    Pamietaj("WA 1234");
    baza.Blad = "Baza danych jest teraz używana przez inny program.";
    baza.Zajeta_ = true;
    s.Okno.Odpowiedzi = {Odpowiedz::Tak};
    s.Okno.PodczasKomunikatu = [this] {
        baza.Blad.clear();
        baza.Zajeta_ = false;
    };
    Pobierz(20);
    EXPECT_EQ(baza.Archiwizacje, 2);
    EXPECT_EQ(baza.Ilosc("WA 1234"), 20u);
    EXPECT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(Linia(), "Odczyt zakończony; archiwum WA 1234: 20 nowych (0 już było)");
}

TEST_F(ArchiwizacjaTest, DodajDoArchiwumPoOtwarciuCalaTrasaNieWynikSzukania) {
    EXPECT_FALSE(DodajDoArchiwumDostepne()); // no route yet
    const std::string trasa = katalog.Plik("wtorek.trs");
    ZapiszTrase(trasa, TrasaDwuDni());
    s.Logika.OtworzPlikTrasy(trasa);
    ASSERT_TRUE(DodajDoArchiwumDostepne());
    s.K().Trasa.DaneFiltrowane = true; // a search result shown
    pytanie.Akcje = {Wybierz("KR 777")};
    s.Logika.DodajDoArchiwumMnClick();
    EXPECT_EQ(baza.OstatniPlik, trasa);
    EXPECT_EQ(baza.Ilosc("KR 777"), TrasaDwuDni().size());
    EXPECT_EQ(s.Okno.OstatniKomunikat(),
              "Dodano 8 nowych pozycji do archiwum pojazdu KR 777 (0 już było).");
    // A vehicle's archive is not the port's: nothing remembered.
    EXPECT_EQ(Pamietany(), "");
    pytanie.Akcje = {};
    const auto komunikaty = s.Okno.Komunikaty.size();
    s.Logika.DodajDoArchiwumMnClick(); // cancelled
    EXPECT_EQ(baza.Archiwizacje, 1);
    EXPECT_EQ(s.Okno.Komunikaty.size(), komunikaty);
}

// A span the archive window opened is the archive's already: nothing asked, nothing copied.
TEST_F(ArchiwizacjaTest, DodajDoArchiwumNieKopiujeTrasyZArchiwum) {
    const std::string span = katalog.Plik("archiwum.tmp");
    ZapiszTrase(span, TrasaDwuDni());
    s.K().Trasa.PlikDanych = span; // as the archive window's span is shown
    s.K().Trasa.BrakTrasy = false;
    s.Logika.DodajDoArchiwumMnClick();
    EXPECT_TRUE(pytanie.Pytania.empty());
    EXPECT_EQ(baza.Archiwizacje, 0);
    EXPECT_EQ(s.Okno.OstatniKomunikat(), TrasaZArchiwum);
}

TEST_F(ArchiwizacjaTest, DodajDoArchiwumPoImporcie) {
    s.Ini.Wartosci[{"Rejestrator", "OffsetUTC"}] = "8";
    const std::string gpx = katalog.Plik("wycieczka.gpx");
    ZapiszBajty(gpx, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n"
                     "<trkpt lat=\"52.2\" lon=\"21.0\"><time>2021-08-17T10:00:00Z</time></trkpt>\n"
                     "<trkpt lat=\"52.3\" lon=\"21.1\"><time>2021-08-17T10:05:00Z</time></trkpt>\n"
                     "</trkseg></trk></gpx>\n");
    s.Okno.Pliki.push_back(gpx);
    s.Logika.ImportujMnClick();
    ASSERT_FALSE(s.K().Trasa.BrakTrasy);
    ASSERT_TRUE(DodajDoArchiwumDostepne());
    pytanie.Akcje = {Wybierz("WA 1234")};
    s.Logika.DodajDoArchiwumMnClick();
    EXPECT_EQ(baza.OstatniPlik, katalog.Plik("dane.tmp"));
    EXPECT_EQ(s.Okno.OstatniKomunikat(),
              "Dodano 2 nowe pozycje do archiwum pojazdu WA 1234 (0 już było).");
}

TEST_F(ArchiwizacjaTest, DodajDoArchiwumWylaczonePodczasOdczytu) {
    Pamietaj("WA 1234");
    Start(20);
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::DodajDoArchiwumMn));
    EXPECT_FALSE(s.Okno.Wlaczona(Kontrolka::PojazdRejestratoraMn));
    Nadawaj(BlokiJazdy(20));
    EXPECT_TRUE(DodajDoArchiwumDostepne());
    EXPECT_TRUE(s.Okno.Wlaczona(Kontrolka::PojazdRejestratoraMn));
}

// Without a database (tests of other concerns, a program built without one) a download asks
// nothing and archives nothing.
TEST_F(OdczytTestowy, BezBazyOdczytNicNiePyta) {
    Start(20);
    Nadawaj(BlokiJazdy(20));
    EXPECT_EQ(s.Okno.Panele[PanelKomunikatu], "Odczyt danych zakończony");
}

TEST(OpisArchiwizacji, LiczbaPozycjiPoPolsku) {
    const struct {
        std::int64_t Dodane;
        const char *Opis, *Linia;
    } przypadki[] = {
        {1, "Dodano 1 nową pozycję", "1 nowa"},
        {2, "Dodano 2 nowe pozycje", "2 nowe"},
        {4, "Dodano 4 nowe pozycje", "4 nowe"},
        {5, "Dodano 5 nowych pozycji", "5 nowych"},
        {12, "Dodano 12 nowych pozycji", "12 nowych"},
        {22, "Dodano 22 nowe pozycje", "22 nowe"},
        {0, "Dodano 0 nowych pozycji", "0 nowych"},
        {114, "Dodano 114 nowych pozycji", "114 nowych"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.Dodane);
        WynikArchiwizacji w;
        w.Dodane = c.Dodane;
        w.Rekordow = c.Dodane + 3;
        w.Nieczytelne = 1;
        EXPECT_EQ(OpisArchiwizacji("WA 1", w), std::string(c.Opis) +
                                                   " do archiwum pojazdu WA 1 (2 już było). "
                                                   "Pominięto nieczytelne: 1.");
        EXPECT_EQ(LiniaArchiwizacji("WA 1", w),
                  std::string("Odczyt zakończony; archiwum WA 1: ") + c.Linia + " (2 już było)");
    }
}

} // namespace
} // namespace trasograf::testy
