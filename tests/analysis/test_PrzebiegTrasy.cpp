// The frame every pass over a record file runs in: what the progress sink hears, in order,
// for a whole route, a read failing in its midst and an empty route.

#include "Rekordy.h"
#include "analysis/PrzebiegTrasy.h"
#include "app/KatalogTestowy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace trasograf::testy {
namespace {

// Every call in order: "Start tekst", "Krok i/n", "Koniec", "Blad kod".
class ZapisPostepu final : public IPostep {
public:
    void Start(const char* tekst) override { Zdarzenia.push_back(std::string("Start ") + tekst); }
    void Krok(std::int64_t i, std::int64_t n) override {
        Zdarzenia.push_back("Krok " + std::to_string(i) + "/" + std::to_string(n));
    }
    void Koniec() override { Zdarzenia.push_back("Koniec"); }
    void Blad(KodIO kod) override { Zdarzenia.push_back("Blad " + std::to_string(kod)); }
    std::vector<std::string> Zdarzenia;
};

// Builds n records one second apart from 00:00:00, so a record's time text also tells its index: i
// = 3661 gives "01:01:01". The hours wrap at 24, so the texts repeat only beyond 86400 records.
std::vector<TPozycja> Trasa(int n) {
    std::vector<TPozycja> t;
    for (int i = 0; i < n; ++i) {
        char g[16];
        std::snprintf(g, sizeof g, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
        t.push_back(Poz("01/05/24", g));
    }
    return t;
}

class PrzebiegTrasyTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    std::string plik = katalog.Plik("trasa.trs");
    ZapisPostepu postep;
    std::vector<std::string> przeczytane; // the time texts handed on, in order
    std::vector<std::int64_t> numery;

    // The callback returns nothing, so this pass can end early only on a failed read. Both vectors
    // are appended to and never cleared, so a second call in one test would add to the first one's
    // results.
    bool Przejdz(PrzebiegTrasy<ZapisPostepu>& przebieg) {
        return przebieg.Przejdz([this](std::int64_t nr, const TPozycja& p) {
            numery.push_back(nr);
            przeczytane.push_back(p.Godzina.Tekst());
        });
    }
};

TEST_F(PrzebiegTrasyTest, PostepDlaKazdegoRekorduMiedzyStartemAKoncem) {
    ZapiszRekordy(plik, Trasa(3));
    PrzebiegTrasy przebieg(postep, "Liczenie");
    ASSERT_TRUE(przebieg.Otworz(plik));
    EXPECT_EQ(przebieg.Ilosc(), 3);
    EXPECT_TRUE(postep.Zdarzenia.empty()) << "the bar shows only once the records are read";
    EXPECT_TRUE(Przejdz(przebieg));
    EXPECT_TRUE(przebieg.Zamknij());
    EXPECT_EQ(postep.Zdarzenia, (std::vector<std::string>{"Start Liczenie", "Krok 1/3", "Krok 2/3",
                                                          "Krok 3/3", "Koniec"}));
    EXPECT_EQ(przeczytane, (std::vector<std::string>{"00:00:00", "00:00:01", "00:00:02"}));
    EXPECT_EQ(numery, (std::vector<std::int64_t>{1, 2, 3}));
    // The last record read stays available after the file is closed: index 2 of the route is
    // record 3.
    EXPECT_EQ(Opis(przebieg.Rekord()), Opis(Trasa(3)[2]));

    // Read twice, as the GPX bounds are: one bar over both readings, shown and hidden once.
    postep.Zdarzenia.clear();
    PrzebiegTrasy dwa(postep, "Dwa");
    ASSERT_TRUE(dwa.Otworz(plik));
    // Only the first two of the three records are read from here on, so two passes make the four
    // steps expected below.
    dwa.Ogranicz(2);
    // The last two arguments are the steps already done and the total for both passes: this one
    // reports 1/4 and 2/4, the next starts from 2 and reports 3/4 and 4/4.
    EXPECT_TRUE(dwa.Przejdz([](std::int64_t, const TPozycja&) {}, 0, 4));
    EXPECT_TRUE(dwa.Przejdz([](std::int64_t, const TPozycja&) {}, 2, 4));
    EXPECT_TRUE(dwa.Zamknij());
    EXPECT_EQ(postep.Zdarzenia, (std::vector<std::string>{"Start Dwa", "Krok 1/4", "Krok 2/4",
                                                          "Krok 3/4", "Krok 4/4", "Koniec"}));
}

TEST_F(PrzebiegTrasyTest, BezTekstuNicNiePokazujeAPassMozeSkonczycWczesniej) {
    ZapiszRekordy(plik, Trasa(5));
    PrzebiegTrasy przebieg(postep, nullptr);
    ASSERT_TRUE(przebieg.Otworz(plik));
    // A callback that returns a bool can end the pass. Record 1 gives true; record 2 gives false,
    // but only after it was noted, so both numbers are in the list. The pass then returns false
    // although no error occurred.
    EXPECT_FALSE(przebieg.Przejdz([this](std::int64_t nr, const TPozycja&) {
        numery.push_back(nr);
        return nr < 2;
    }));
    EXPECT_TRUE(przebieg.Zamknij()) << "a pass that stops is no file error";
    EXPECT_EQ(numery, (std::vector<std::int64_t>{1, 2}));
    // The null text silences the whole bar: not only the start but the steps and the end are
    // missing too.
    EXPECT_TRUE(postep.Zdarzenia.empty());
}

TEST_F(PrzebiegTrasyTest, BladOdczytuWSrodkuZglaszanyRazIKonczyPrzebieg) {
    // More records than one buffer of the file holds, then the file cut short under the open
    // pass: the records after the cut fail to read.
    ZapiszRekordy(plik, Trasa(3000));
    PrzebiegTrasy przebieg(postep, "Czytanie");
    ASSERT_TRUE(przebieg.Otworz(plik));
    std::error_code e;
    // The cut falls exactly between records 1000 and 1001, so no half record is left. The count
    // was taken at opening, which is why the steps below still run to 3000.
    std::filesystem::resize_file(dysk::Sciezka(plik), 1000 * RozmiarPozycji, e);
    if (e)
        GTEST_SKIP() << "an open file cannot be cut here: " << e.message();
    EXPECT_FALSE(Przejdz(przebieg));
    ASSERT_EQ(przeczytane.size(), 1000u);
    // The error code outlasts the pass, so a caller can ask for it before or after closing.
    EXPECT_EQ(przebieg.Blad(), IO_BladOdczytu);
    EXPECT_TRUE(przebieg.BladOdczytu());
    TPozycja p;
    EXPECT_FALSE(przebieg.Czytaj(0, p)) << "after a failed read the file is read no more";
    EXPECT_FALSE(przebieg.Zamknij());
    // Step 1001 is announced although that record never reaches the callback. The error follows
    // it, and the bar is still hidden at the end, so a failed pass leaves no bar on the screen.
    const std::vector<std::string> koniec(postep.Zdarzenia.end() - 3, postep.Zdarzenia.end());
    EXPECT_EQ(koniec, (std::vector<std::string>{
                          "Krok 1001/3000", "Blad " + std::to_string(IO_BladOdczytu), "Koniec"}));
    // One start, 1001 steps, then one error and one end. The extra read attempted after the
    // failure must not report the error a second time.
    EXPECT_EQ(postep.Zdarzenia.size(), 1u + 1001u + 2u);
}

TEST_F(PrzebiegTrasyTest, PustaTrasaPokazujeIChowaPasekBezKrokow) {
    ZapiszRekordy(plik, {});
    PrzebiegTrasy przebieg(postep, "Pusta");
    ASSERT_TRUE(przebieg.Otworz(plik));
    EXPECT_EQ(przebieg.Ilosc(), 0);
    // A pass over no records counts as complete, not as failed, and still opens and closes the
    // bar.
    EXPECT_TRUE(Przejdz(przebieg));
    EXPECT_TRUE(przebieg.Zamknij());
    EXPECT_TRUE(przeczytane.empty());
    EXPECT_EQ(postep.Zdarzenia, (std::vector<std::string>{"Start Pusta", "Koniec"}));
}

TEST_F(PrzebiegTrasyTest, PlikKtoregoNieMaZglaszanyBezPaska) {
    PrzebiegTrasy przebieg(postep, "Brak");
    // The error is reported by the opening itself, before any pass has started. As the bar was
    // never shown, closing must not send an end for it, yet it still returns false.
    EXPECT_FALSE(przebieg.Otworz(katalog.Plik("brak.trs")));
    EXPECT_NE(przebieg.Blad(), IO_OK);
    EXPECT_FALSE(przebieg.Zamknij());
    EXPECT_EQ(postep.Zdarzenia,
              (std::vector<std::string>{"Blad " + std::to_string(przebieg.Blad())}));
}

} // namespace
} // namespace trasograf::testy
