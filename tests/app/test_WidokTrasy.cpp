// The route table: which rows are read from the view file, what each cell shows, the widths.

#include "FakeOkno.h"
#include "KatalogTestowy.h"
#include "route/PozycjeTestowe.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Fills the route table from a position file on disk and checks which rows of the fake window
// received text. PokazTrase writes the file, shows the first page and only then allows reading on
// demand; Przewin afterwards moves the top row and calls the handler that reads the rows now in
// view. Row 0 is the heading, so record n is shown in row n + 1. The expected texts come from
// KomorkiWiersza, which has a test of its own with texts written out.
class WidokTrasyTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    Srodowisko s{katalog.Sciezka()};
    // Built from the context in s, so it has to stay declared after it.
    WidokTrasy widok{s.K()};

    // A route of `ilosc` records (of which `wPliku` are really in the file) shown from the top.
    void PokazTrase(std::int32_t ilosc, std::int64_t wPliku = -1) {
        // A negative wPliku means that the file holds as many records as the route claims; a
        // smaller number makes a file that ends too early.
        ASSERT_EQ(UtworzPlikPozycji(s.K().Trasa.PlikDanych, wPliku < 0 ? ilosc : wPliku), IO_OK);
        s.K().Trasa.IloscPozycji = ilosc;
        widok.CzyscTabele();
        ASSERT_TRUE(widok.PokazPierwszaStrone());
        // Set only after the first page is in place; while it is false, scrolling reads nothing.
        s.K().Trasa.Doczytywanie = true;
    }
    void Przewin(std::int64_t gora) {
        s.Okno.UstawGornyWiersz(gora);
        s.Logika.TrasaStrGridTopLeftChanged();
    }
    // Row r holds the texts of record r - 1.
    void SprawdzWiersz(std::int64_t r) {
        // The table's rows count from 1 and the records from 0, hence r - 1 for the record but r
        // for the number shown in the row.
        const auto oczekiwane = KomorkiWiersza(r, PozycjaNr(r - 1));
        for (int c = 0; c < KolumnyTabeli; ++c)
            ASSERT_EQ(s.Okno.Komorka(r, c), oczekiwane[static_cast<std::size_t>(c)])
                << r << "," << c;
    }
    bool Pusty(std::int64_t r) const {
        for (int c = 0; c < KolumnyTabeli; ++c)
            if (!s.Okno.Komorka(r, c).empty())
                return false;
        return true;
    }
    // Counts the filled cells of the whole table except the heading, so text written to an
    // unexpected row shows up even if no test looks at that row.
    std::size_t WypelnioneKomorki() const {
        std::size_t n = 0;
        for (const auto& [klucz, tekst] : s.Okno.Komorki)
            n += klucz.first > 0 && !tekst.empty();
        return n;
    }
};

// Thirty records fit into the first page of 50 rows, so nothing is left to read later, and
// scrolling to row 12 must neither add cells nor report an error at the end of the file.
TEST_F(WidokTrasyTest, TrasaZ30PozycjiMa31WierszyWypelnionychOdRazu) {
    PokazTrase(30);
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 31);
    for (std::int64_t r = 1; r <= 30; ++r)
        SprawdzWiersz(r);
    EXPECT_EQ(WypelnioneKomorki(), 30u * KolumnyTabeli);
    Przewin(12); // reads from the new top row to the end, nothing past it
    EXPECT_EQ(WypelnioneKomorki(), 30u * KolumnyTabeli);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST_F(WidokTrasyTest, SkokDoWiersza5000CzytaWiersze5000Do5050) {
    PokazTrase(10000);
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 10001);
    // Showing the route reads 50 rows, while a jump reads 51, from the new top row to the fiftieth
    // after it.
    EXPECT_EQ(WypelnioneKomorki(), 50u * KolumnyTabeli);
    Przewin(5000);
    for (std::int64_t r = 1; r <= 50; ++r)
        SprawdzWiersz(r);
    for (std::int64_t r = 5000; r <= 5050; ++r)
        SprawdzWiersz(r);
    // These rows lie just outside the two blocks that were read, or between them: a jump reads
    // only its destination, and the rows read earlier stay filled.
    for (std::int64_t r : {51, 52, 2500, 4999, 5051})
        EXPECT_TRUE(Pusty(r)) << r;
    EXPECT_EQ(WypelnioneKomorki(), (50u + 51u) * KolumnyTabeli);
    // The busy state must have ended once the reading is done.
    EXPECT_FALSE(s.Okno.Zajety);
    // At the end of the route a step reads only the rows that exist.
    Przewin(9990);
    for (std::int64_t r = 9990; r <= 10000; ++r)
        SprawdzWiersz(r);
    // From 9990 only 11 rows are left, and asking for more must not lengthen the table.
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 10001);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

// Both files exist and differ: the data holds records 0 to 2 and the filter only record 77, so the
// time in the first row tells which of them was read.
TEST_F(WidokTrasyTest, WidokiemJestPlikFiltruGdyDaneSaFiltrowane) {
    ASSERT_EQ(UtworzPlikPozycji(s.K().Trasa.PlikDanych, 3), IO_OK);
    PlikRekordow plik;
    ASSERT_EQ(plik.Utworz(s.K().Trasa.PlikFiltr), IO_OK);
    ASSERT_EQ(plik.Zapisz(PozycjaNr(77)), IO_OK);
    ASSERT_EQ(plik.Zamknij(), IO_OK);
    s.K().Trasa.DaneFiltrowane = true;
    s.K().Trasa.IloscPozycji = 1;
    ASSERT_TRUE(widok.PokazPierwszaStrone());
    EXPECT_EQ(s.Okno.Komorka(1, 2), PozycjaNr(77).Godzina.Tekst());
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 2);
}

// Two-digit years split at 90: "90" is 1990, but "89" is 2089. Positions arrive as degrees and
// decimal minutes, so in 5213.4567 the .4567 of a minute becomes 27 seconds. Empty fields still
// give a row, with only the signs of the position left, and the flag adds "Wł." after the row
// number.
TEST(KomorkiWiersza, TekstyKomorekRekordu) {
    struct Przypadek {
        std::int64_t Wiersz;
        TPozycja P;
        std::array<std::string, KolumnyTabeli> Komorki;
    } przypadki[] = {
        {1,
         Pozycja("13/05/02", "12:34:56", "5213.4567N", "2101.2345E", "57", true),
         {"1 | Wł.", "13/05/2002", "12:34:56", "52°13'27\"N", "21°01'14\"E", "57"}},
        {17,
         Pozycja("01/01/90", "00:00:00", "5213.0016S", "1913.4567W", "0"),
         {"17", "01/01/1990", "00:00:00", "52°13'00\"S", "19°13'27\"W", "0"}},
        {5000,
         Pozycja("01/01/89", "23:59:59", "0000.0000N", "0000.0000E", "124", true),
         {"5000 | Wł.", "01/01/2089", "23:59:59", "00°00'00\"N", "00°00'00\"E", "124"}},
        {3, Pozycja("29/02/00", "", "", "", ""), {"3", "29/02/2000", "", "°'00\"", "°'00\"", ""}},
        {4,
         Pozycja("31/12/99", "08:00:00", "5213.4567N", "2101.2345E", "200"),
         {"4", "31/12/1999", "08:00:00", "52°13'27\"N", "21°01'14\"E", "200"}},
    };
    for (const auto& c : przypadki)
        EXPECT_EQ(KomorkiWiersza(c.Wiersz, c.P), c.Komorki) << c.Wiersz;
}

// Clearing after a jump must also bring the top row back to 1, as row 5000 no longer exists.
TEST_F(WidokTrasyTest, CzyscTabeleZostawiaNaglowekIJedenPustyWierszNaGorze) {
    PokazTrase(10000);
    Przewin(5000);
    widok.CzyscTabele();
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 2);
    EXPECT_EQ(s.Okno.GornyWiersz(), 1);
    EXPECT_EQ(WypelnioneKomorki(), 0u);
    EXPECT_EQ(s.Okno.Komorka(0, 0), "L.p.");
    EXPECT_EQ(s.Okno.Komorka(0, 3), "Szerokość geogr.");
}

// A route without records is no error: the first page is shown successfully, with an empty row
// under the heading and no message.
TEST_F(WidokTrasyTest, TrasaBezPozycjiPokazujeNaglowekIJedenPustyWiersz) {
    PokazTrase(0);
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 2);
    EXPECT_EQ(WypelnioneKomorki(), 0u);
    EXPECT_EQ(s.Okno.Komorka(0, 0), "L.p.");
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST_F(WidokTrasyTest, BezDoczytywaniaPrzewijanieNicNieCzyta) {
    // Before any route: no file exists at all, and nothing may be tried.
    Przewin(1);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
    PokazTrase(10000);
    s.K().Trasa.Doczytywanie = false; // an open, save, download or statistics run is going on
    Przewin(5000);
    EXPECT_TRUE(Pusty(5000));
    // Only the first page is there; the jump to 5000 added nothing.
    EXPECT_EQ(WypelnioneKomorki(), 50u * KolumnyTabeli);
    EXPECT_FALSE(s.Okno.Zajety);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

TEST_F(WidokTrasyTest, NiedostepnyPlikWidokuToKomunikatIBezZmianWierszy) {
    PokazTrase(10000);
    // A copy of all the cells, to show that a failed read leaves the table exactly as it was.
    const auto przed = s.Okno.Komorki;
    // The first page has already been read, so the missing file is noticed only when the scroll
    // needs it.
    std::filesystem::remove(s.K().Trasa.PlikDanych);
    Przewin(5000);
    ASSERT_EQ(s.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(s.Okno.Komunikaty[0].Tytul, "Trasograf");
    EXPECT_EQ(s.Okno.Komunikaty[0].Tekst,
              "Błąd dostępu do pliku!\n\n"); // ENOENT has no text of ours
    EXPECT_EQ(s.Okno.Komunikaty[0].Ikona_, Ikona::Blad);
    EXPECT_EQ(s.Okno.Komunikaty[0].Przyciski_, Przyciski::OK);
    EXPECT_EQ(s.Okno.Komorki, przed);
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 10001);
    EXPECT_FALSE(s.Okno.Zajety);
}

// The number of rows follows the route's count, 30, while the text stops with the file after 10
// records. Reaching the end early is not reported, either on the first page or on a later scroll.
TEST_F(WidokTrasyTest, KrotszyPlikKonczyWypelnianieBezKomunikatu) {
    PokazTrase(30, 10);
    EXPECT_EQ(s.Okno.LiczbaWierszy(), 31);
    for (std::int64_t r = 1; r <= 10; ++r)
        SprawdzWiersz(r);
    for (std::int64_t r = 11; r <= 30; ++r)
        EXPECT_TRUE(Pusty(r)) << r;
    Przewin(5);
    EXPECT_EQ(WypelnioneKomorki(), 10u * KolumnyTabeli);
    EXPECT_TRUE(s.Okno.Komunikaty.empty());
}

// From a screen width of 800 the design widths are multiplied by DPI / 96. Halves go to the even
// neighbour, so at 120 DPI 62 becomes 77.5 and then 78, but 74 becomes 92.5 and then 92; rounding
// halves up would give 93.
TEST(SkalowaneSzerokosci, SzerokosciKolumnWedlugEkranuIDpi) {
    using W = std::array<int, KolumnyTabeli>;
    struct Przypadek {
        int Ekran, Dpi;
        W Szerokosci;
    } przypadki[] = {
        {640, 120, {62, 74, 59, 103, 100, 90}}, // narrow: design widths whatever the DPI
        {799, 144, {62, 74, 59, 103, 100, 90}},   {800, 96, {62, 74, 59, 103, 100, 90}},
        {1920, 120, {78, 92, 74, 129, 125, 112}}, // 77.5 -> 78, 92.5 -> 92, 112.5 -> 112
        {800, 144, {93, 111, 88, 154, 150, 135}}, // 88.5 -> 88, 154.5 -> 154
    };
    for (const auto& c : przypadki)
        EXPECT_EQ(SkalowaneSzerokosci(c.Ekran, c.Dpi), c.Szerokosci) << c.Ekran << " " << c.Dpi;
}

} // namespace
} // namespace trasograf::testy
