// A download left unsaved by a crash: the marker beside dane.tmp, and the question at the
// next start.

#include "OdczytTestowy.h"
#include "analysis/Rekordy.h"
#include "app/obliczenia/ZnacznikOdczytu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace trasograf::testy {
namespace {

// The offset of the download, in hours.
const int OFFSET = 2;
const char* const DATA_ZEGARA = "15/03/2023, godz. 12:00"; // FakeZegar's moment

class ZnacznikOdczytuTest : public OdczytTestowy {
protected:
    bool Znacznik() { return CzytajZnacznik(katalog.Sciezka()).has_value(); }
    bool Dane() { return std::filesystem::exists(katalog.Plik("dane.tmp")); }
    // A complete download of `ilosc` positions, not saved.
    void Odczyt(std::uint32_t ilosc) {
        Start(ilosc);
        Nadawaj(BlokiJazdy(ilosc));
        ASSERT_FALSE(Trwa());
        ASSERT_TRUE(s.K().Trasa.TrasaNiezapisana);
    }
};

TEST_F(ZnacznikOdczytuTest, OdczytZaznaczaSieOdStartuAPotwierdzoneBlokiSaJuzWPliku) {
    Start(100);
    auto z = CzytajZnacznik(katalog.Sciezka());
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Data, DATA_ZEGARA);
    EXPECT_FALSE(z->Kompletny);
    EXPECT_EQ(z->Zapowiedziane, 100u);

    // What a crash would leave: every acknowledged block is in the file, not in a buffer.
    const auto bloki = BlokiJazdy(100);
    Podaj(bloki[0]);
    Podaj(bloki[1]);
    ASSERT_TRUE(Trwa());
    EXPECT_EQ(Odpowiedzi(), "AA");
    EXPECT_EQ(std::filesystem::file_size(katalog.Plik("dane.tmp")), 32u * RozmiarPozycji);
    EXPECT_TRUE(TeSameRekordy(Plik(), Akceptowane(RekordyZBlokow({bloki[0], bloki[1]}), OFFSET)));

    Nadawaj({bloki.begin() + 2, bloki.end()});
    ASSERT_FALSE(Trwa());
    z = CzytajZnacznik(katalog.Sciezka());
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->Kompletny);
    EXPECT_EQ(z->Data, DATA_ZEGARA);
}

TEST_F(ZnacznikOdczytuTest, ZapisTrasyUsuwaZnacznik) {
    Odczyt(40);
    s.Okno.Pliki.push_back(katalog.Plik("trasa1.trs"));
    s.Logika.ZapiszTraseMnClick();
    EXPECT_EQ(std::filesystem::file_size(katalog.Plik("trasa1.trs")), 40u * RozmiarPozycji);
    EXPECT_FALSE(Znacznik());
}

// Saving only a search result leaves the rest of the download to be offered after a crash.
TEST_F(ZnacznikOdczytuTest, ZapisWynikuWyszukiwaniaZostawiaZnacznik) {
    Odczyt(40);
    const auto rekordy = Plik();
    ZapiszRekordy(katalog.Plik("danefiltr.tmp"), {rekordy.begin(), rekordy.begin() + 5});
    s.K().Trasa.DaneFiltrowane = true;
    s.Okno.Pliki.push_back(katalog.Plik("wynik.trs"));
    s.Logika.ZapiszTraseJakoMnClick();
    EXPECT_EQ(std::filesystem::file_size(katalog.Plik("wynik.trs")), 5u * RozmiarPozycji);
    EXPECT_TRUE(Znacznik());
}

TEST_F(ZnacznikOdczytuTest, RezygnacjaZTrasyUsuwaZnacznik) {
    Odczyt(40);
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Anuluj);
    s.Logika.WczytajTraseMnClick();
    EXPECT_TRUE(Znacznik()) << "Anuluj keeps the route unsaved";
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    s.Logika.WczytajTraseMnClick();
    EXPECT_FALSE(Znacznik());
    EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
}

TEST_F(ZnacznikOdczytuTest, OdczytBezPrzyjetychPozycjiNieZostawiaZnacznika) {
    Polaczony(5);
    s.K().Ustaw.Offset = OffsetUTC(); // every record refused for want of an offset
    s.Logika.WczytajDaneMnClick();
    EXPECT_TRUE(Znacznik());
    Podaj(BlokiJazdy(5)[0]);
    ASSERT_FALSE(Trwa());
    EXPECT_EQ(s.K().Trasa.IloscPozycji, 0);
    EXPECT_FALSE(Znacznik());
}

TEST_F(ZnacznikOdczytuTest, ZwykleZamkniecieUsuwaZnacznik) {
    Odczyt(40);
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    s.Logika.FormClose();
    EXPECT_FALSE(Znacznik());
    EXPECT_FALSE(Dane());
}

// Yes to saving at exit, then the save dialog cancelled: the route is kept for the next start
// instead of being erased with the working files.
TEST_F(ZnacznikOdczytuTest, ZamkniecieBezZapisuPoTakZostawiaTraseNaNastepnyStart) {
    Odczyt(40);
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
    s.Okno.Pliki.push_back(std::nullopt);
    s.Logika.FormClose();
    EXPECT_TRUE(Znacznik());
    EXPECT_EQ(std::filesystem::file_size(katalog.Plik("dane.tmp")), 40u * RozmiarPozycji);
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("danefiltr.tmp")));

    Srodowisko nowe(katalog.Sciezka());
    nowe.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
    nowe.Logika.PoStarcie(std::nullopt);
    ASSERT_EQ(nowe.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(nowe.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 40:");
}

// A SIGTERM or the session's end: nothing is asked, the view file goes, the confirmed
// positions stay for the next start's offer, where the gone writer's view and import files
// are removed.
TEST_F(ZnacznikOdczytuTest, ZamkniecieBezPytanZostawiaOdczytDoOdzyskania) {
    Start(100);
    Nadawaj({BlokiJazdy(100)[0]});
    ASSERT_TRUE(Trwa());
    ZapiszBajty(katalog.Plik("danefiltr.tmp"), std::string(90, '\x01'));
    s.Logika.FormClose(false);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    EXPECT_EQ(std::filesystem::file_size(katalog.Plik("dane.tmp")), 16u * RozmiarPozycji);
    EXPECT_TRUE(Znacznik());
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("danefiltr.tmp")));

    ZapiszBajty(katalog.Plik("danefiltr.tmp"), std::string(90, '\x01'));
    ZapiszBajty(katalog.Plik("import.tmp"), std::string(90, '\x01'));
    Srodowisko nowe(katalog.Sciezka());
    nowe.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
    nowe.Logika.PoStarcie(std::nullopt);
    ASSERT_EQ(nowe.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(nowe.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 16 (dane niekompletne):");
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("danefiltr.tmp")));
    EXPECT_FALSE(std::filesystem::exists(katalog.Plik("import.tmp")));
}

// The next start in a working folder that a crash left with a marker and dane.tmp.
class PoAwariiTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    std::vector<TPozycja> rekordy = Rekordy(23);

    static std::vector<TPozycja> Rekordy(int n) {
        std::vector<TPozycja> r;
        for (int i = 0; i < n; ++i)
            r.push_back(Poz("01/05/03",
                            "14:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i % 60),
                            std::to_string(40 + i), i == 0));
        return r;
    }
    // The download as a crash left it: `ogon` bytes of a record cut short at its end.
    void Awaria(bool kompletny, std::size_t ogon = 0, std::uint32_t zapowiedziane = 0) {
        std::string b;
        for (const auto& p : rekordy)
            b += Bajty(p);
        b += std::string(ogon, '\x07');
        ZapiszBajty(katalog.Plik("dane.tmp"), b);
        ZapiszZnacznik(katalog.Sciezka(), {"01/05/2003, godz. 14:05", kompletny, zapowiedziane});
    }
    bool Znacznik() { return CzytajZnacznik(katalog.Sciezka()).has_value(); }
    bool Dane() { return std::filesystem::exists(katalog.Plik("dane.tmp")); }
};

TEST_F(PoAwariiTest, PytanieITakPokazujaTraseJakPoOdczycie) {
    Awaria(true, 30);
    Srodowisko s(katalog.Sciezka());
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
    s.Logika.PoStarcie(std::nullopt);

    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    const auto& k = s.Okno.Komunikaty[0];
    EXPECT_EQ(k.Tekst, "Znaleziono trasę wczytaną z rejestratora, która nie została zapisana "
                       "(23 pozycji, z dnia 01/05/2003, godz. 14:05). Czy chcesz ją odzyskać?");
    EXPECT_EQ(k.Tytul, "Uwaga!");
    EXPECT_EQ(k.Przyciski_, Przyciski::TakNie);
    EXPECT_EQ(k.Domyslna, Odpowiedz::Tak);

    // Recovered up to its last whole record.
    EXPECT_EQ(std::filesystem::file_size(katalog.Plik("dane.tmp")), 23u * RozmiarPozycji);
    EXPECT_EQ(s.Okno.Tytul, "Trasograf");
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 23:");
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 24);
    EXPECT_EQ(s.Okno.Komorka(1, 0), "1 | Wł.");
    EXPECT_EQ(s.Okno.Komorka(23, 5), "62");
    const auto& t = s.K().Trasa;
    EXPECT_TRUE(t.TrasaNiezapisana);
    EXPECT_TRUE(t.NazwaTrasy.empty());
    EXPECT_EQ(t.PlikDanych, katalog.Plik("dane.tmp"));
    EXPECT_EQ(t.NazwaZapisu, "trasa1.trs");
    EXPECT_EQ(t.IloscPozycji, 23);
    EXPECT_FALSE(t.BrakTrasy);
    EXPECT_TRUE(t.Doczytywanie);
    for (auto p :
         {Polecenie::ZapiszTrase, Polecenie::ZapiszTraseJako, Polecenie::Szukaj, Polecenie::Eksport,
          Polecenie::Raport, Polecenie::OtworzTrase, Polecenie::Polacz, Polecenie::Ustawienia})
        EXPECT_TRUE(s.Okno.Polecenie(p, true)) << static_cast<int>(p);
    for (auto p : {Polecenie::WczytajDane, Polecenie::KasujPamiec})
        EXPECT_TRUE(s.Okno.Polecenie(p, false)) << static_cast<int>(p);
    EXPECT_TRUE(Znacznik()) << "still unsaved";

    // Saved as after a download: "trasa1.trs" proposed, the marker gone with it.
    s.Okno.Pliki.push_back(katalog.Plik("trasa1.trs"));
    s.Logika.ZapiszTraseMnClick();
    ASSERT_EQ(s.Okno.DialogiPlikow.size(), 1u);
    EXPECT_EQ(s.Okno.DialogiPlikow[0].Nazwa, "trasa1.trs");
    EXPECT_TRUE(TeSameRekordy(CzytajPlik(katalog.Plik("trasa1.trs")), rekordy));
    EXPECT_FALSE(Znacznik());
}

TEST_F(PoAwariiTest, NieUsuwaTraseIZnacznik) {
    Awaria(true);
    Srodowisko s(katalog.Sciezka());
    s.Okno.Odpowiedzi.push_back(Odpowiedz::Nie);
    s.Logika.PoStarcie(std::nullopt);
    EXPECT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_FALSE(Dane());
    EXPECT_FALSE(Znacznik());
    EXPECT_FALSE(s.K().Trasa.TrasaNiezapisana);
    EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu:");
    EXPECT_TRUE(s.Okno.Polecenie(Polecenie::ZapiszTraseJako, false));

    // Nothing is asked again.
    Srodowisko nowe(katalog.Sciezka());
    nowe.Logika.PoStarcie(std::nullopt);
    EXPECT_TRUE(nowe.Okno.Komunikaty.empty());
}

// A download cut short says so in the question, with how much of what was announced it holds.
TEST_F(PoAwariiTest, PrzerwanyOdczytJestNiekompletny) {
    const struct {
        std::uint32_t Zapowiedziane; // 0: a marker that does not tell
        const char* Pytanie;
    } przypadki[] = {
        {50, "Znaleziono trasę wczytaną z rejestratora, która nie została zapisana (z dnia "
             "01/05/2003, godz. 14:05). Odczyt nie został ukończony: trasa zawiera 23 z 50 "
             "pozycji zapowiedzianych przez rejestrator. Czy chcesz ją odzyskać?"},
        {0, "Znaleziono trasę wczytaną z rejestratora, która nie została zapisana (z dnia "
            "01/05/2003, godz. 14:05). Odczyt nie został ukończony: trasa zawiera 23 pozycji. "
            "Czy chcesz ją odzyskać?"},
    };
    for (const auto& p : przypadki) {
        Awaria(false, 0, p.Zapowiedziane);
        Srodowisko s(katalog.Sciezka());
        s.Okno.Odpowiedzi.push_back(Odpowiedz::Tak);
        s.Logika.PoStarcie(std::nullopt);
        ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
        EXPECT_EQ(s.Okno.Komunikaty[0].Tekst, p.Pytanie);
        EXPECT_EQ(s.Okno.TytulTrasy, "Trasa pojazdu - ilość pozycji: 23 (dane niekompletne):");
    }
}

// The announced count outlives the end of a download cut short, for a crash after it.
TEST_F(ZnacznikOdczytuTest, OdczytPrzedCzasemZostawiaZapowiedzianaLiczbe) {
    Start(100);
    const auto bloki = BlokiJazdy(100);
    Podaj(bloki[0]);
    Podaj("\nOK\r");
    s.Logika.DataTimeOutTmrTimer(); // the silence after it ends the download
    ASSERT_FALSE(Trwa());
    const auto z = CzytajZnacznik(katalog.Sciezka());
    ASSERT_TRUE(z);
    EXPECT_FALSE(z->Kompletny);
    EXPECT_EQ(z->Zapowiedziane, 100u);
}

// Without a marker, or with nothing whole to recover, the start is as it always was.
TEST_F(PoAwariiTest, BezZnacznikaLubBezCalychPozycjiNicNiePyta) {
    struct Przypadek {
        const char* Opis;
        bool ZZnacznikiem;
        std::size_t Bajtow; // of dane.tmp; SIZE_MAX for none
    };
    for (const Przypadek& p : {Przypadek{"dane.tmp without a marker", false, 90},
                               Przypadek{"a marker without dane.tmp", true, SIZE_MAX},
                               Przypadek{"a marker and an empty dane.tmp", true, 0},
                               Przypadek{"a marker and a record cut short", true, 44}}) {
        KatalogTestowy k;
        if (p.Bajtow != SIZE_MAX)
            ZapiszBajty(k.Plik("dane.tmp"), std::string(p.Bajtow, '\x01'));
        if (p.ZZnacznikiem)
            ZapiszZnacznik(k.Sciezka(), {"01/05/2003, godz. 14:05", true});
        Srodowisko s(k.Sciezka());
        s.Logika.PoStarcie(std::nullopt);
        EXPECT_TRUE(s.Okno.Komunikaty.empty()) << p.Opis;
        EXPECT_FALSE(CzytajZnacznik(k.Sciezka())) << p.Opis;
        EXPECT_TRUE(s.K().Trasa.BrakTrasy) << p.Opis;
        EXPECT_EQ(s.Okno.Tytul, "Trasograf") << p.Opis;
        if (!p.ZZnacznikiem) {
            EXPECT_EQ(std::filesystem::file_size(k.Plik("dane.tmp")), 90u) << "left alone";
        }
    }
}

} // namespace
} // namespace trasograf::testy
