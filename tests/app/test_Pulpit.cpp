// The desktop's habits: the recent routes, the folders the dialogs start in, a route file
// dropped on the window or named on the command line.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "analysis/Rekordy.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "route/PlikSystemowy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace trasograf::testy {
namespace {

namespace fs = std::filesystem;

const char* const NIEZAPISANA =
    "Trasa wczytana z rejestratora nie została zapisana na dysku.\n\nCzy chcesz zapisać trasę?";

std::vector<TPozycja> Trasa(int n) {
    std::vector<TPozycja> t;
    for (int i = 0; i < n; ++i)
        t.push_back(Poz("13/05/02", "08:00:0" + std::to_string(i), std::to_string(50 + i), i == 0));
    return t;
}

// What the window shows of the current route, and which commands it offers.
std::vector<std::string> Widok(Srodowisko& e) {
    std::vector<std::string> w = {e.Okno.Tytul, e.Okno.TytulTrasy, e.K().Trasa.NazwaTrasy,
                                  e.K().Trasa.NazwaZapisu};
    for (std::int64_t r = 0; r < e.Okno.LiczbaWierszy(); ++r)
        for (int c = 0; c < 6; ++c)
            w.push_back(e.Okno.Komorka(r, c));
    for (int i = 0; i < LiczbaKontrolek; ++i)
        w.push_back(e.Okno.Wlaczona(static_cast<Kontrolka>(i)) ? "1" : "0");
    return w;
}

class PulpitTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};

    // A route file of n records in the test folder (or a subfolder of it).
    std::string Plik(const std::string& nazwa, int n = 3) {
        const std::string p = katalog.Plik(nazwa);
        fs::create_directories(fs::path(p).parent_path());
        ZapiszRekordy(p, Trasa(n));
        return p;
    }
    void Otworz(const std::string& plik) {
        s.Okno.Pliki.push_back(plik);
        s.Logika.WczytajTraseMnClick();
    }
    std::string Ini(const std::string& sekcja, const std::string& klucz) {
        return s.Ini.CzytajTekst(sekcja, klucz, "");
    }
    // The state of a download that stored records and is not yet saved.
    void PoOdczycie() {
        ZapiszRekordy(s.K().Trasa.PlikDanych, Trasa(4));
        s.K().Trasa.NazwaTrasy.clear();
        s.K().Trasa.IloscPozycji = 4;
        s.K().Trasa.TrasaNiezapisana = true;
        s.K().Trasa.BrakTrasy = false;
    }
};

TEST_F(PulpitTest, OstatnieTrasyNajnowszePierwszeBezPowtorzenPiecNajwyzej) {
    std::vector<std::string> pliki;
    for (int i = 1; i <= 6; ++i)
        pliki.push_back(Plik("trasa" + std::to_string(i) + ".trs"));
    for (const auto& p : pliki)
        Otworz(p);
    Otworz(pliki[2]); // opened again: back to the top, not twice
    const std::vector<std::string> oczekiwane = {pliki[2], pliki[5], pliki[4], pliki[3], pliki[1]};
    EXPECT_EQ(s.Okno.Ostatnie, oczekiwane);
    for (std::size_t i = 0; i < oczekiwane.size(); ++i)
        EXPECT_EQ(Ini("Ostatnie", "Plik" + std::to_string(i + 1)), oczekiwane[i]);

    // Saved routes join the list too.
    const std::string zapisana = katalog.Plik("kopia.trs");
    s.Okno.Pliki.push_back(zapisana);
    s.Logika.ZapiszTraseJakoMnClick();
    ASSERT_TRUE(fs::exists(zapisana));
    EXPECT_EQ(s.Okno.Ostatnie.front(), zapisana);
    EXPECT_EQ(s.Okno.Ostatnie.size(), 5u);

    // The next start shows the same list, as the settings file keeps it.
    Srodowisko poRestarcie(katalog.Sciezka());
    EXPECT_TRUE(poRestarcie.Okno.Ostatnie.empty());
    poRestarcie.Ini.Wartosci = s.Ini.Wartosci;
    poRestarcie.Logika.FormCreate(katalog.Sciezka());
    EXPECT_EQ(poRestarcie.Okno.Ostatnie.front(), zapisana);
    EXPECT_EQ(poRestarcie.Okno.Ostatnie.size(), 5u);
}

TEST_F(PulpitTest, OdrzuconyPlikNieTrafiaNaListe) {
    const std::string zly = katalog.Plik("zly.trs");
    ZapiszBajty(zly, std::string(44, 'x'));
    Otworz(zly);
    ASSERT_EQ(s.Okno.OstatniKomunikat(), "Błędny format pliku " + zly + "!");
    EXPECT_TRUE(s.Okno.Ostatnie.empty());
}

TEST_F(PulpitTest, OstatniaTrasaOtwieraSieJakZDialoguAZniknietaZnikaZListy) {
    const std::string a = Plik("a.trs"), b = Plik("b.trs");
    Otworz(a);
    Otworz(b);
    s.Logika.OtworzOstatniaTrase(a);
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - a.trs");
    EXPECT_EQ(s.Okno.DialogiPlikow.size(), 2u) << "no dialog for a recent route";
    EXPECT_EQ(s.Okno.Ostatnie, (std::vector<std::string>{a, b}));

    fs::remove(b);
    s.Logika.OtworzOstatniaTrase(b);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              b + "\nNie można odnaleźć pliku.\nSprawdź, czy podano prawidłową nazwę pliku.\n\n"
                  "Plik usunięto z listy ostatnio używanych tras.");
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Uwaga!");
    EXPECT_EQ(s.Okno.Ostatnie, (std::vector<std::string>{a}));
    EXPECT_EQ(Ini("Ostatnie", "Plik1"), a);
    EXPECT_EQ(Ini("Ostatnie", "Plik2"), "");
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - a.trs") << "the route shown stays";
}

// Where the open command cannot be given (a recorder operation runs), neither a recent route
// nor a dropped file opens.
TEST_F(PulpitTest, BezPoleceniaOtworzNicSieNieOtwiera) {
    const std::string a = Plik("a.trs");
    Otworz(a);
    s.K().UstawPolecenie(Polecenie::OtworzTrase, false);
    s.Okno.Tytul.clear();
    s.Logika.OtworzOstatniaTrase(a);
    s.Logika.UpuszczonePliki({a});
    EXPECT_EQ(s.Okno.Tytul, "");
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST_F(PulpitTest, DialogiZaczynajaWFolderzeOstatniegoPlikuSwojegoRodzaju) {
    const std::string a = Plik("maj/a.trs");
    Otworz(a);
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 1u);
    EXPECT_EQ(s.Okno.DialogiPlikow[0].Katalog, "") << "first: the documents folder";

    s.Okno.Pliki.push_back(katalog.Plik("czerwiec/b.trs"));
    fs::create_directories(katalog.Plik("czerwiec"));
    s.Logika.ZapiszTraseJakoMnClick();
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 2u);
    EXPECT_EQ(s.Okno.DialogiPlikow[1].Katalog, katalog.Plik("maj")) << "save as: a route file";

    s.Logika.EksportujDaneMnClick(); // cancelled
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 3u);
    EXPECT_EQ(s.Okno.DialogiPlikow[2].Katalog, "") << "export: a kind of its own";
    fs::create_directories(katalog.Plik("eksport"));
    s.Okno.Pliki.push_back(katalog.Plik("eksport/b.txt"));
    s.Logika.EksportujDaneMnClick();
    ASSERT_TRUE(fs::exists(katalog.Plik("eksport/b.txt")));

    s.Logika.WczytajTraseMnClick();
    s.Logika.EksportujDaneMnClick();
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 6u);
    EXPECT_EQ(s.Okno.DialogiPlikow[4].Katalog, katalog.Plik("czerwiec"));
    EXPECT_EQ(s.Okno.DialogiPlikow[5].Katalog, katalog.Plik("eksport"));
    EXPECT_EQ(Ini("Katalogi", "Trasy"), katalog.Plik("czerwiec"));
    EXPECT_EQ(Ini("Katalogi", "Eksport"), katalog.Plik("eksport"));
}

// A dropped route file, and one named on the command line, open exactly as the open command
// opens the file its dialog chose.
TEST_F(PulpitTest, UpuszczonyIZArgumentuOtwierajaSieJakZPoleceniaOtworz) {
    const std::string wtorek = Plik("wtorek.trs", 5);
    Otworz(wtorek);
    const auto wzor = Widok(s);
    ASSERT_EQ(s.Okno.Tytul, "Trasograf - wtorek.trs");

    Srodowisko upuszczony(katalog.Sciezka());
    upuszczony.Logika.UpuszczonePliki({wtorek});
    Srodowisko zArgumentu(katalog.Sciezka());
    zArgumentu.Logika.PoStarcie(wtorek);
    for (Srodowisko* e : {&upuszczony, &zArgumentu}) {
        EXPECT_EQ(Widok(*e), wzor);
        EXPECT_TRUE(e->Okno.Komunikaty.empty());
        EXPECT_EQ(e->K().Trasa.PlikDanych, wtorek);
        EXPECT_EQ(e->Okno.Ostatnie.front(), wtorek);
    }
}

TEST_F(PulpitTest, UpuszczenieZapytujeONiezapisanejTrasie) {
    const std::string wtorek = Plik("wtorek.trs");
    PoOdczycie();
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Anuluj);
    s.Logika.UpuszczonePliki({wtorek});
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, NIEZAPISANA);
    EXPECT_TRUE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_NE(s.Okno.Tytul, "Trasograf - wtorek.trs");

    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    s.Logika.UpuszczonePliki({wtorek});
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - wtorek.trs");
    EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
}

TEST_F(PulpitTest, UpuszczoneInnePlikiSaOdrzucane) {
    const std::string wtorek = Plik("wtorek.trs");
    const std::string duze = Plik("SRODA.TRS");
    const std::string tekst = katalog.Plik("notatki.txt");
    ZapiszBajty(tekst, "x");
    struct Przypadek {
        std::vector<std::string> Pliki;
        bool Otwarty;
    };
    for (const Przypadek& p :
         {Przypadek{{tekst}, false}, Przypadek{{wtorek, duze}, false}, Przypadek{{""}, false},
          Przypadek{{}, false}, Przypadek{{duze}, true}}) {
        Srodowisko e(katalog.Sciezka());
        e.Logika.UpuszczonePliki(p.Pliki);
        if (p.Otwarty) {
            EXPECT_EQ(e.Okno.Tytul, "Trasograf - SRODA.TRS");
            EXPECT_TRUE(e.Okno.Komunikaty.empty());
            continue;
        }
        EXPECT_EQ(e.Okno.Tytul, "Trasograf") << p.Pliki.size();
        ASSERT_EQ(e.Okno.Komunikaty.size(), 1u);
        EXPECT_EQ(e.Okno.Komunikaty[0].Tekst,
                  "Na okno programu można upuścić tylko jeden plik trasy pojazdu (*.trs).");
        EXPECT_EQ(e.Okno.Komunikaty[0].Tytul, "Uwaga!");
    }
}

TEST_F(PulpitTest, BrakujacyPlikZArgumentuDajeKomunikatDialogu) {
    const std::string brak = katalog.Plik("brak.trs");
    s.Logika.PoStarcie(brak);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              brak + "\nNie można odnaleźć pliku.\nSprawdź, czy podano prawidłową nazwę pliku.");
    EXPECT_EQ(s.Okno.Tytul, "Trasograf");
    EXPECT_TRUE(s.K().Trasa.BrakTrasy);
    EXPECT_TRUE(s.Okno.Ostatnie.empty());
}

// A relative name is taken from the folder the program was started in.
TEST_F(PulpitTest, WzglednaNazwaZArgumentu) {
    const std::string wtorek = Plik("trasy/wtorek.trs");
    const auto byl = fs::current_path();
    fs::current_path(katalog.Plik("trasy"));
    s.Logika.PoStarcie(std::string("../trasy/./wtorek.trs"));
    fs::current_path(byl);
    // In the system's own separators: on Windows a backslash also where the test wrote "/".
    EXPECT_EQ(s.K().Trasa.NazwaTrasy, fs::path(wtorek).make_preferred().string());
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - wtorek.trs");
}

// A name handed over by the file manager is UTF-8 (Qt's), also in a folder named "Michał":
// the Windows build read such paths in its ANSI code page and found no file.
TEST_F(PulpitTest, NazwaZPolskimiZnakamiZArgumentu) {
    const std::string folder = katalog.Sciezka() + "Michał";
    ASSERT_TRUE(fs::create_directory(dysk::Sciezka(folder)));
    const std::string sroda = folder + "/środa.trs";
    ASSERT_EQ(UtworzPlikPozycji(sroda, 3), IO_OK);
    s.Logika.PoStarcie(sroda);
    EXPECT_TRUE(s.Okno.Komunikaty.empty()) << s.Okno.OstatniKomunikat();
    EXPECT_EQ(s.Okno.Tytul, "Trasograf - środa.trs");
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 3:");
}

// A crash left a download and a file is named at start: the recovery is asked first, and
// opening the file then asks about the recovered, unsaved route.
TEST_F(PulpitTest, OdzyskanieNajpierwPotemPlikZArgumentu) {
    const std::string wtorek = Plik("wtorek.trs");
    ZapiszRekordy(katalog.Plik("dane.tmp"), Trasa(4));
    ZapiszZnacznik(katalog.Sciezka(), {"01/05/2003, godz. 14:05", true});
    Srodowisko e(katalog.Sciezka());
    e.Okno.Odpowiedzi = {Odpowiedz::Tak, Odpowiedz::Anuluj};
    e.Logika.PoStarcie(wtorek);
    ASSERT_EQ(e.Okno.Komunikaty.size(), 2u);
    EXPECT_EQ(e.Okno.Komunikaty[0].Tekst.rfind("Znaleziono trasę wczytaną z rejestratora", 0), 0u);
    EXPECT_EQ(e.Okno.Komunikaty[1].Tekst, NIEZAPISANA);
    EXPECT_EQ(e.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 4:");
    EXPECT_TRUE(e.K().Trasa.TrasaNiezapisana);
}

} // namespace
} // namespace trasograf::testy
