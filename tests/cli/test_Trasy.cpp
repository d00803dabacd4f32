// The route commands of the real program against golden files: the search with each kind of
// criteria, the statistics as text and as JSON, the trips as text and CSV, the export. Then bad
// route files and files that cannot be written: one line, status 1, and the name asked for never
// half-written.
// TRASOGRAF_NOWE_WZORCE=1 writes the golden files anew: review them.

#include "TestCli.h"

#include "analysis/Rekordy.h"
#include "platform/BazaSql.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace trasograf::testy {
namespace {

std::filesystem::path Wzorce() {
    return DaneTestow() / "cli";
}

// Two days of driving: a start just before midnight, a record at 210 km/h that the view of an
// opened route leaves out, a stop, two more starts, a southern and western position.
const std::vector<TPozycja>& Wtorek() {
    static const std::vector<TPozycja> trasa = {
        Poz("30/04/02", "23:50:00", "0", true, "5200.0000N", "1900.0000E"),
        Poz("30/04/02", "23:55:00", "45", false, "5203.0000N", "1901.0000E"),
        Poz("01/05/02", "00:05:00", "60", false, "5206.0000N", "1902.5000E"),
        Poz("01/05/02", "00:10:00", "210", false, "5207.0000N", "1903.0000E"),
        Poz("01/05/02", "00:20:00", "0", false, "5207.5000N", "1903.0000E"),
        Poz("01/05/02", "08:00:00", "0", true, "5213.4567N", "1902.0000E"),
        Poz("01/05/02", "08:30:00", "50", false, "5220.0000N", "1902.0000E"),
        Poz("01/05/02", "09:00:00", "131", false, "5230.0000N", "1900.0000E"),
        Poz("01/05/02", "09:30:00", "80", false, "5240.0000N", "1859.0000E"),
        Poz("02/05/02", "15:00:00", "0", true, "3352.0000S", "0030.0000W"),
        Poz("02/05/02", "15:30:00", "30", false, "3353.0000S", "0031.0000W"),
    };
    return trasa;
}

// The file must equal its golden file, byte for byte (or becomes it, when asked).
void JakWzorzec(const std::string& plik, const std::string& wzorzec) {
    const std::string wynik = Czytaj(plik);
    if (std::getenv("TRASOGRAF_NOWE_WZORCE"))
        std::ofstream(Wzorce() / wzorzec, std::ios::binary) << wynik;
    EXPECT_EQ(wynik, Czytaj((Wzorce() / wzorzec).string())) << wzorzec;
}

class TrasyCli : public TestCli {
protected:
    void SetUp() override {
        ZapiszRekordy(Plik("wtorek.trs"), Wtorek());
        std::filesystem::copy_file(DaneTestow() / "odczyt_100.trs", Plik("pobrana.trs"));
    }
};

struct Wyszukiwanie {
    const char* Nazwa;
    std::vector<std::string> Kryteria;
    std::vector<std::string> Godziny; // the records found, by their time
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Wyszukiwanie& p, std::ostream* o) {
    *o << p.Nazwa;
}

class SzukajCli : public TrasyCli, public testing::WithParamInterface<Wyszukiwanie> {};

TEST_P(SzukajCli, TeSameRekordyCoOknoWyszukiwania) {
    const Wyszukiwanie& s = GetParam();
    std::vector<std::string> argumenty = {"szukaj", Plik("wtorek.trs"), "-o", Plik("wynik.trs")};
    argumenty.insert(argumenty.end(), s.Kryteria.begin(), s.Kryteria.end());
    const WynikCli w = Cli(argumenty);
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    EXPECT_EQ(w.Wyjscie, "");
    EXPECT_EQ(w.Bledy, "trasograf-cli: zapisano plik " + Plik("wynik.trs") +
                           " (ilość pozycji: " + std::to_string(s.Godziny.size()) + ")\n");
    EXPECT_EQ(Godziny(CzytajRekordy(Plik("wynik.trs"))), s.Godziny);
    JakWzorzec(Plik("wynik.trs"), std::string("szukaj_") + s.Nazwa + ".trs");
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pobrana.trs", "wtorek.trs", "wynik.trs"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kryteria, SzukajCli,
    testing::Values(
        Wyszukiwanie{"wszystko",
                     {},
                     {"23:50:00", "23:55:00", "00:05:00", "00:20:00", "08:00:00", "08:30:00",
                      "09:00:00", "09:30:00", "15:00:00", "15:30:00"}},
        Wyszukiwanie{"dzien",
                     {"--od", "01/05/2002", "--do", "01/05/2002"},
                     {"00:05:00", "00:20:00", "08:00:00", "08:30:00", "09:00:00", "09:30:00"}},
        Wyszukiwanie{"chwile",
                     {"--od", "30/04/2002 23:55", "--do=1/5/2002 08:30:00"},
                     {"23:55:00", "00:05:00", "00:20:00", "08:00:00", "08:30:00"}},
        Wyszukiwanie{"od_dnia", {"--od", "02/05/2002"}, {"15:00:00", "15:30:00"}},
        Wyszukiwanie{
            "noc", {"--godziny", "22:00-06:00"}, {"23:50:00", "23:55:00", "00:05:00", "00:20:00"}},
        Wyszukiwanie{"predkosc",
                     {"--predkosc", "39.5-130.5"}, // rounded to 40 and 130, halves to even
                     {"23:55:00", "00:05:00", "08:30:00", "09:30:00"}},
        Wyszukiwanie{"dzien_godziny_predkosc",
                     {"--do", "01/05/2002", "--godziny", "00:00-09:00", "--predkosc", "1-200"},
                     {"00:05:00", "08:30:00", "09:00:00"}},
        Wyszukiwanie{"momenty",
                     {"--momenty"},
                     {"23:50:00", "00:20:00", "08:00:00", "09:30:00", "15:00:00", "15:30:00"}},
        Wyszukiwanie{"momenty_dnia",
                     {"--momenty", "--od", "01/05/2002", "--do", "01/05/2002"},
                     {"00:20:00", "08:00:00", "09:30:00"}}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(TrasyCli, SzukanieBezWynikuNieRuszaPliku) {
    std::ofstream(Plik("wynik.trs")) << "stary";
    const WynikCli w =
        Cli({"szukaj", Plik("wtorek.trs"), "-o", Plik("wynik.trs"), "--predkosc", "150-160"});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + Plik("wtorek.trs") +
                           ": Brak danych spełniających kryterium wyszukiwania! Określ nowe "
                           "kryterium.\n");
    EXPECT_EQ(Czytaj(Plik("wynik.trs")), "stary");
    EXPECT_EQ(Zawartosc(), (std::vector<std::string>{"pobrana.trs", "wtorek.trs", "wynik.trs"}));
}

// What the statistics and the trips print, as text, JSON and CSV.
TEST_F(TrasyCli, StatystykaIPrzejazdyJakWzorce) {
    struct Przypadek {
        std::vector<std::string> Argumenty;
        const char* Wzorzec;
    };
    const Przypadek przypadki[] = {
        {{"statystyka", Plik("wtorek.trs")}, "statystyka_wtorek.txt"},
        {{"statystyka", Plik("wtorek.trs"), "--json"}, "statystyka_wtorek.json"},
        {{"statystyka", "--norma", "7.5", "--cena=6.49", Plik("pobrana.trs")},
         "statystyka_pobrana.txt"},
        {{"statystyka", Plik("pobrana.trs"), "--json", "--norma", "7.5", "--cena", "6.49"},
         "statystyka_pobrana.json"},
        {{"przejazdy", Plik("wtorek.trs")}, "przejazdy_wtorek.txt"},
        {{"przejazdy", Plik("wtorek.trs"), "--csv", "--norma", "7.5", "--cena", "6.49"},
         "przejazdy_wtorek.csv"},
        {{"przejazdy", "--postoj=1", Plik("pobrana.trs")}, "przejazdy_pobrana.txt"},
    };
    for (const Przypadek& p : przypadki) {
        const WynikCli w = Cli(p.Argumenty);
        EXPECT_EQ(w.Kod, 0) << w.Bledy;
        EXPECT_EQ(w.Bledy, "");
        std::ofstream(Plik("wyjscie"), std::ios::binary) << w.Wyjscie;
        JakWzorzec(Plik("wyjscie"), p.Wzorzec);
    }
    // A terminal command never creates the window's database.
    EXPECT_FALSE(std::filesystem::exists(Dane() + "/Trasograf/" + PlikBazy));
}

// The fuel values of the settings file, unless the options are given.
TEST_F(TrasyCli, StatystykaZUstawienIZOpcji) {
    Ustawienia("[Raport]\nNormaZuzPaliwa=20\nCenaPaliwa=5\n");
    const auto paliwo = [&](std::vector<std::string> a) {
        const WynikCli w = Cli(a);
        const QJsonObject o =
            QJsonDocument::fromJson(QByteArray::fromStdString(w.Wyjscie)).object();
        return std::pair(o["paliwo_l"].toDouble(), o["koszt_zl"].toDouble());
    };
    const std::string plik = Plik("pobrana.trs");
    // 6.0 km: 20 l per 100 km at 5 zł, then 10 l.
    EXPECT_EQ(paliwo({"statystyka", plik, "--json"}), std::pair(1.2, 6.0));
    EXPECT_EQ(paliwo({"statystyka", plik, "--json", "--norma", "10", "--cena", "5"}),
              std::pair(0.6, 3.0));
    // The options never reach the settings file.
    EXPECT_EQ(UstawieniaTeraz(), "[Raport]\nNormaZuzPaliwa=20\nCenaPaliwa=5\n");
}

TEST_F(TrasyCli, EksportTekstowy) {
    for (const char* nazwa : {"wtorek", "pobrana"}) {
        const std::string cel = Plik(std::string(nazwa) + ".TXT"); // the case does not matter
        const WynikCli w = Cli({"eksport", Plik(std::string(nazwa) + ".trs"), "-o", cel});
        EXPECT_EQ(w.Kod, 0) << w.Bledy;
        EXPECT_EQ(w.Wyjscie, "");
        JakWzorzec(cel, std::string("eksport_") + nazwa + ".txt");
    }
    EXPECT_EQ(Zawartosc(),
              (std::vector<std::string>{"pobrana.TXT", "pobrana.trs", "wtorek.TXT", "wtorek.trs"}));
}

// The export says which zone its times carry, and takes it from --offset as the download does.
TEST_F(TrasyCli, EksportMowiJakiOffsetMajaCzasy) {
    const std::string cel = Plik("wtorek.gpx");
    for (const auto& [offset, strefa, znacznik] :
         {std::tuple{"+2", "UTC +2 godziny", "+02:00</time>"},
          {"-6", "UTC -6 godzin", "-06:00</time>"},
          {"systemu", "strefa czasowa systemu", "</time>"}}) {
        const WynikCli w = Cli({"eksport", Plik("wtorek.trs"), "-o", cel, "--offset", offset});
        EXPECT_EQ(w.Kod, 0) << w.Bledy;
        EXPECT_NE(w.Bledy.find("trasograf-cli: czasy eksportu: " + std::string(strefa) + "\n"),
                  std::string::npos)
            << w.Bledy;
        EXPECT_NE(Czytaj(cel).find(znacznik), std::string::npos) << offset;
    }
}

struct ZlyPlik {
    const char* Nazwa;
    std::function<void(const std::string&)> Przygotuj;
    std::string Komunikat; // after the file's name
};
// Its name, so that the case is named the same in every run.
void PrintTo(const ZlyPlik& p, std::ostream* o) {
    *o << p.Nazwa;
}

class ZlePlikiCli : public TrasyCli, public testing::WithParamInterface<ZlyPlik> {};

TEST_P(ZlePlikiCli, JednaLiniaKodJedenINicNowego) {
    const std::string plik = Plik("zly.trs");
    GetParam().Przygotuj(plik);
    const std::vector<std::vector<std::string>> polecenia = {
        {"statystyka", plik},
        {"eksport", plik, "-o", Plik("wynik.txt")},
        {"szukaj", plik, "-o", Plik("wynik.trs")},
        {"przejazdy", plik},
    };
    for (const auto& p : polecenia) {
        const auto przed = Zawartosc();
        const WynikCli w = Cli(p);
        EXPECT_EQ(w.Kod, 1) << p[0];
        const std::string komunikat = GetParam().Komunikat;
        EXPECT_EQ(w.Bledy, "trasograf-cli: " +
                               (komunikat.front() == '!' ? "Błędny format pliku " + plik + "!"
                                                         : plik + ": " + komunikat) +
                               "\n")
            << p[0];
        EXPECT_EQ(w.Wyjscie, "");
        EXPECT_EQ(Zawartosc(), przed) << p[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ZlePlikiCli,
    testing::Values(
        ZlyPlik{"brak", [](const std::string&) {}, "nie ma takiego pliku ani katalogu"},
        ZlyPlik{"katalog", [](const std::string& p) { std::filesystem::create_directory(p); },
                "to jest katalog"},
        // Opened without waiting: a FIFO must not hang the command.
        ZlyPlik{"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
                "to nie jest zwykły plik"},
        ZlyPlik{"pusty", [](const std::string& p) { std::ofstream{p}; }, "!"},
        ZlyPlik{"nie_trasa", [](const std::string& p) { std::ofstream{p} << std::string(90, 'x'); },
                "!"},
        ZlyPlik{"data_ktorej_nie_ma",
                [](const std::string& p) {
                    ZapiszRekordy(p, {Poz("01/05/02", "08:00:00"), Poz("31/02/02", "08:10:00")});
                },
                "!"}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(TrasyCli, StatystykaIPrzejazdyJednejPozycji) {
    ZapiszRekordy(Plik("jedna.trs"), {Poz("01/05/02", "08:00:00")});
    WynikCli w = Cli({"statystyka", Plik("jedna.trs")});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + Plik("jedna.trs") +
                           ": statystyka wymaga co najmniej dwóch pozycji trasy\n");
    w = Cli({"przejazdy", Plik("jedna.trs")});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + Plik("jedna.trs") +
                           ": podział na przejazdy wymaga co najmniej dwóch pozycji trasy\n");
    EXPECT_EQ(w.Wyjscie, "");
}

// The longest stop that keeps a trip whole: the settings file's, unless the option is given.
TEST_F(TrasyCli, PrzejazdyLimitPostojuZUstawienIZOpcji) {
    // Ten minutes standing between two drives.
    ZapiszRekordy(Plik("postoj.trs"),
                  {Poz("01/05/02", "08:00:00", "0", true), Poz("01/05/02", "08:05:00", "50"),
                   Poz("01/05/02", "08:10:00", "0"), Poz("01/05/02", "08:20:00", "0"),
                   Poz("01/05/02", "08:25:00", "40")});
    const auto przejazdy = [&](const std::string& ini, std::vector<std::string> opcje) {
        Ustawienia(ini);
        std::vector<std::string> a = {"przejazdy", Plik("postoj.trs")};
        a.insert(a.end(), opcje.begin(), opcje.end());
        const WynikCli w = Cli(a);
        EXPECT_EQ(w.Kod, 0) << w.Bledy;
        // Less the header and the totals.
        return std::count(w.Wyjscie.begin(), w.Wyjscie.end(), '\n') - 2;
    };
    EXPECT_EQ(przejazdy("", {}), 2);
    EXPECT_EQ(przejazdy("", {"--postoj", "10"}), 1);
    EXPECT_EQ(przejazdy("[Przejazdy]\nPostoj=15\n", {}), 1);
    EXPECT_EQ(przejazdy("[Przejazdy]\nPostoj=15\n", {"--postoj", "9"}), 2);
    EXPECT_EQ(UstawieniaTeraz(), "[Przejazdy]\nPostoj=15\n");
}

// The places kept by the window name the trips' ends, quoted in CSV where the name needs it.
TEST_F(TrasyCli, PrzejazdyZMiejscamiOkna) {
    std::filesystem::create_directories(Dane() + "/Trasograf");
    {
        BazaSql baza(Dane() + "/Trasograf/" + PlikBazy);
        std::string blad;
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
        Miejsce m{0, "Baza; brama \"B\"", 52.0, 19.0, 150};
        ASSERT_TRUE(baza.ZapiszMiejsce(m, blad)) << blad;
    }
    const WynikCli w = Cli({"przejazdy", Plik("wtorek.trs"), "--csv"});
    EXPECT_EQ(w.Kod, 0) << w.Bledy;
    const auto wiersze = [](const std::string& t) {
        std::vector<std::string> w;
        for (std::size_t i = 0, j; (j = t.find("\r\n", i)) != std::string::npos; i = j + 2)
            w.push_back(t.substr(i, j - i));
        return w;
    };
    const auto linie = wiersze(w.Wyjscie);
    ASSERT_EQ(linie.size(), 4u) << w.Wyjscie; // the header, two trips, the totals
    EXPECT_EQ(
        linie[1].rfind("1;30/04/2002 23:50:00;01/05/2002 00:05:00;\"Baza; brama \"\"B\"\"\";", 0),
        0u)
        << linie[1];
}

// A disk that refuses the export half-way: the old file under the name stays whole, and no
// working file is left beside it. Two records: their view fits the limit, their text does not.
TEST_F(TrasyCli, EksportPrzerwanyNieZostawiaPolowyPliku) {
    ZapiszRekordy(Plik("dwie.trs"), {Wtorek()[9], Wtorek()[10]});
    std::ofstream(Plik("wynik.txt")) << "stary";
    const auto przed = Zawartosc();
    OpcjeCli o = Opcje({"eksport", Plik("dwie.trs"), "-o", Plik("wynik.txt")});
    o.LimitPliku = 100;
    const WynikCli w = UruchomCli(o);
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy.rfind("trasograf-cli: " + Plik("wynik.txt") + ": Błąd dostępu do pliku!", 0),
              0u)
        << w.Bledy;
    EXPECT_EQ(w.Bledy.find('\n'), w.Bledy.size() - 1) << w.Bledy; // one line
    EXPECT_EQ(Czytaj(Plik("wynik.txt")), "stary");
    EXPECT_EQ(Zawartosc(), przed);
}

TEST_F(TrasyCli, WynikWKataloguKtoregoNieMaAlboKatalogJakoWynik) {
    std::string cel = Plik("nie/ma/wynik.txt");
    WynikCli w = Cli({"eksport", Plik("wtorek.trs"), "-o", cel});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + cel + ": nie można utworzyć pliku w katalogu " +
                           Plik("nie/ma") + ": nie ma takiego pliku ani katalogu\n");
    std::filesystem::create_directory(Plik("wynik.txt"));
    cel = Plik("wynik.txt");
    w = Cli({"eksport", Plik("wtorek.trs"), "-o", cel});
    EXPECT_EQ(w.Kod, 1);
    EXPECT_EQ(w.Bledy, "trasograf-cli: " + cel + ": to jest katalog\n");
}

} // namespace
} // namespace trasograf::testy
