// Decoding of downloaded records and the acceptance of a confirmed block.

#include "link/BlokiTestowe.h"
#include "link/DekoderRekordu.h"
#include "route/StrefaWarszawy.h"

#include <gtest/gtest.h>

#include <vector>

namespace trasograf {
namespace {

// Checks the two stages that turn 16-byte recorder records into saved positions. Start() sets the
// UTC offset of a download, Rekord() decodes bytes into the text fields of a numbered slot, and
// Akceptuj() goes through the slots in order, smooths the speeds and hands the readable positions
// to a callback. Smoothing and checking depend on a reference position, so the acceptance tests
// first decode a record as number 1 of the download and then overwrite the slots with texts of
// their own. The helpers that shift the hour and date are also tested alone.
const RekordSurowy PrzykladowyRekord = {14, 5, 30, 52, 13, 45, 67, 0, 19, 8, 12, 34, 40, 7, 5, 131};

// The decoded slot as plain strings, so that a table row can spell out the fields it expects. The
// flag is an int so that a failed comparison prints a number.
struct Zdekodowany {
    std::string Data, Godzina, Szerokosc, Dlugosc, Predkosc;
    int Wlaczenie;
};

Zdekodowany Pola(const TPozycja& p) {
    return {p.Data.Tekst(),    p.Godzina.Tekst(),  p.Szerokosc.Tekst(),
            p.Dlugosc.Tekst(), p.Predkosc.Tekst(), p.Wlaczenie};
}

TEST(DekoderRekordu, PrzykladowyRekordZPrzesunieciemPlusDwie) {
    DekoderRekordu d;
    d.Start(2);
    for (int i = 0; i < BajtowRekordu; ++i)
        d.BajtRekordu(i + 1, PrzykladowyRekord[static_cast<std::size_t>(i)]);
    EXPECT_EQ(d.TekstCyfr(), "1405305213456719081234040070503");
    d.Dekoduj(1, 1);
    const auto p = Pola(d.Slot(1));
    EXPECT_EQ(p.Data, "07/05/03");
    EXPECT_EQ(p.Godzina, "16:05:30");
    EXPECT_EQ(p.Szerokosc, "5213.4567N");
    EXPECT_EQ(p.Dlugosc, "1908.1234E");
    EXPECT_EQ(p.Predkosc, "74");
    EXPECT_EQ(p.Wlaczenie, 1);
    EXPECT_TRUE(d.TekstCyfr().empty());
    EXPECT_TRUE(d.Odniesienie());
}

struct PrzypadekRekordu {
    const char* Opis;
    std::optional<StrefaCzasu> Strefa; // none: no offset selected
    RekordSurowy Bajty;
    std::uint32_t Odebrane; // records decoded so far, this one included
    Zdekodowany Wynik;
};
// Its name, so that the case is named the same in every run.
void PrintTo(const PrzypadekRekordu& p, std::ostream* o) {
    *o << p.Opis;
}

class DekodowanieRekordu : public testing::TestWithParam<PrzypadekRekordu> {};

TEST_P(DekodowanieRekordu, DajePolaSlotu) {
    const auto& c = GetParam();
    DekoderRekordu d;
    d.Start(c.Strefa);
    d.Rekord(c.Bajty, 3, c.Odebrane);
    const auto p = Pola(d.Slot(3));
    EXPECT_EQ(p.Data, c.Wynik.Data);
    EXPECT_EQ(p.Godzina, c.Wynik.Godzina);
    EXPECT_EQ(p.Szerokosc, c.Wynik.Szerokosc);
    EXPECT_EQ(p.Dlugosc, c.Wynik.Dlugosc);
    EXPECT_EQ(p.Predkosc, c.Wynik.Predkosc);
    EXPECT_EQ(p.Wlaczenie, c.Wynik.Wlaczenie);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, DekodowanieRekordu,
    testing::Values(
        // legend: offset, bytes (h m s latD latM latF1 latF2 lonH lonD lonM lonF1 lonF2 kn d mo y)
        PrzypadekRekordu{"polnoc do przodu",
                         2,
                         {23, 10, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 10, 31, 12, 3},
                         2,
                         {"01/01/04", "01:10:00", "5200.0000N", "1900.0000E", "19", 0}},
        PrzypadekRekordu{"polnoc do tylu w roku przestepnym",
                         -1,
                         {0, 30, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 0, 1, 3, 4},
                         2,
                         {"29/02/04", "23:30:00", "5200.0000N", "1900.0000E", "0", 0}},
        PrzypadekRekordu{"polnoc do tylu przez rok 2000",
                         -1,
                         {0, 0, 5, 52, 0, 0, 0, 0, 19, 0, 0, 0, 0, 1, 1, 0},
                         2,
                         {"31/12/99", "23:00:05", "5200.0000N", "1900.0000E", "0", 0}},
        PrzypadekRekordu{"zla data przy przeniesieniu daje 300",
                         2,
                         {23, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 10, 31, 2, 3},
                         2,
                         {"31/02/03", "", "5200.0000N", "1900.0000E", "300", 0}},
        PrzypadekRekordu{"zla data bez przeniesienia",
                         0,
                         {23, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 10, 31, 2, 3},
                         2,
                         {"31/02/03", "23:00:00", "5200.0000N", "1900.0000E", "19", 0}},
        PrzypadekRekordu{"poludnie i zachod",
                         0,
                         {8, 0, 0, 180, 1, 2, 3, 1, 5, 4, 5, 6, 0, 2, 3, 4},
                         2,
                         {"02/03/04", "08:00:00", "5201.0203S", "0504.0506W", "0", 0}},
        PrzypadekRekordu{"125 wezlow to 232 km/h",
                         0,
                         {8, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 125, 2, 3, 4},
                         2,
                         {"02/03/04", "08:00:00", "5200.0000N", "1900.0000E", "232", 0}},
        PrzypadekRekordu{"255 wezlow",
                         0,
                         {8, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 255, 2, 3, 4},
                         2,
                         {"02/03/04", "08:00:00", "5200.0000N", "1900.0000E", "472", 0}},
        PrzypadekRekordu{"znacznik wlaczenia z bajtu 16",
                         0,
                         {8, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 0, 2, 3, 132},
                         2,
                         {"02/03/04", "08:00:00", "5200.0000N", "1900.0000E", "0", 1}},
        PrzypadekRekordu{"pierwszy rekord zawsze wlaczenie",
                         0,
                         {8, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 0, 2, 3, 4},
                         1,
                         {"02/03/04", "08:00:00", "5200.0000N", "1900.0000E", "0", 1}},
        // A three-digit value lengthens the digit text; the fields stay at their places.
        PrzypadekRekordu{"wartosc trzycyfrowa przesuwa pola",
                         0,
                         {8, 0, 0, 52, 100, 0, 0, 0, 19, 0, 0, 0, 0, 2, 3, 4},
                         2,
                         {"00/20/30", "08:00:00", "5210.0000N", "0190.0000E", "0", 0}},
        PrzypadekRekordu{"bez wybranego przesuniecia",
                         std::nullopt,
                         {8, 0, 0, 52, 0, 0, 0, 0, 19, 0, 0, 0, 0, 2, 3, 4},
                         2,
                         {"02/03/04", "", "5200.0000N", "1900.0000E", "300", 0}}));

// Wynik is the local hour, or nothing when no local date can be made. DataPo is the date text
// after the call, which must equal Data when the correction fails.
struct PrzypadekKorekty {
    std::string Godzina, Data;
    int Offset;
    std::optional<std::string> Wynik;
    std::string DataPo;
};

TEST(KorektaUTC, PrzenosiDatePrzezPolnoc) {
    // The year wraps within two digits, so 01/01/00 goes back to 31/12/99. 17 + 7 is 24 and
    // becomes hour 00 of the next day. An hour out of range is not rejected: 99 loses 24 once,
    // gives 75 and moves the date on by one day.
    const PrzypadekKorekty tabela[] = {
        {"23", "31/12/03", 2, "01", "01/01/04"},         {"00", "01/03/04", -1, "23", "29/02/04"},
        {"00", "01/03/03", -1, "23", "28/02/03"},        {"12", "31/02/03", 7, "19", "31/02/03"},
        {"23", "31/02/03", 2, std::nullopt, "31/02/03"}, {"05", "01/01/00", -6, "23", "31/12/99"},
        {"17", "31/12/03", 7, "00", "01/01/04"},         {"99", "01/01/03", 0, "75", "02/01/03"},
    };
    for (const auto& c : tabela) {
        // A copy, because KorektaUTC changes the date in place and the row is still needed for the
        // messages.
        std::string data = c.Data;
        EXPECT_EQ(KorektaUTC(c.Godzina, data, c.Offset), c.Wynik) << c.Godzina << " " << c.Data;
        EXPECT_EQ(data, c.DataPo) << c.Godzina << " " << c.Data;
    }
}

// Each record's own date decides its offset in a zone with summer time.
TEST(GodzinaLokalna, StrefaZCzasemLetnimIStalyOffset) {
    const testy::StrefaWarszawy warszawa;
    const StrefaCzasu strefa(warszawa);
    const struct {
        const char* Utc;
        const char* Data;
        StrefaCzasu Strefa;
        const char* Godzina;
        const char* DataLokalna;
    } tablica[] = {
        {"100000", "15/07/21", strefa, "12:00:00", "15/07/21"},
        {"100000", "15/12/21", strefa, "11:00:00", "15/12/21"},
        {"233015", "31/12/21", strefa, "00:30:15", "01/01/22"},
        {"003000", "31/10/21", strefa, "02:30:00", "31/10/21"}, // summer time still
        {"013000", "31/10/21", strefa, "02:30:00", "31/10/21"}, // the same hour again
        {"233000", "31/12/21", StrefaCzasu(2), "01:30:00", "01/01/22"},
        {"100000", "31/02/21", strefa, nullptr, "31/02/21"},
        {"106000", "15/07/21", strefa, nullptr, "15/07/21"},
    };
    for (const auto& c : tablica) {
        std::string data = c.Data;
        const auto g = GodzinaLokalna(c.Utc, data, c.Strefa);
        EXPECT_EQ(g.value_or("brak"), c.Godzina ? c.Godzina : "brak") << c.Utc << " " << c.Data;
        EXPECT_EQ(data, c.DataLokalna) << c.Utc << " " << c.Data;
    }
}

// Acceptance over slots set up directly with km/h speeds.
class Akceptacja : public testing::Test {
protected:
    void SetUp() override { d.Start(0); }
    void Ustaw(int k, const char* predkosc, const char* godzina = "10:00:00",
               const char* szer = "5213.4567N", const char* data = "01/05/03", int wl = 0) {
        TPozycja& s = d.Slot(k);
        s.Data.Ustaw(data);
        s.Godzina.Ustaw(godzina);
        s.Szerokosc.Ustaw(szer);
        s.Dlugosc.Ustaw("1908.1234E");
        s.Predkosc.Ustaw(predkosc);
        s.Wlaczenie = static_cast<std::uint8_t>(wl);
    }
    std::uint32_t Akceptuj(int n) {
        bool blad = false;
        const auto w = d.Akceptuj(
            n,
            [this](const TPozycja& p) {
                zapisane.push_back(p);
                return true;
            },
            blad);
        EXPECT_FALSE(blad);
        return w;
    }
    std::vector<std::string> Predkosci() const {
        std::vector<std::string> v;
        for (const auto& p : zapisane)
            v.push_back(p.Predkosc.Tekst());
        return v;
    }
    DekoderRekordu d;
    std::vector<TPozycja> zapisane;
};

TEST_F(Akceptacja, WygladzaPredkosciIOdrzucaZaSzybkie) {
    d.Rekord(PrzykladowyRekord, 1, 1); // makes the first slot the reference candidate
    Ustaw(1, "50", "10:00:00", "5213.4567N", "01/05/03", 0);
    Ustaw(2, "60", "10:00:10");
    Ustaw(3, "60", "10:00:20");
    Ustaw(4, "201", "10:00:30");
    Ustaw(5, "60", "10:00:40");
    // Each new speed is (10 * v + 7 * previous) / 17, cut to a whole number, where previous is the
    // smoothed value. From 50 and 60 comes 950 / 17 = 55, then 985 / 17 = 57. The rejected 201
    // leaves previous at 57, so the last slot gives 999 / 17 = 58.
    EXPECT_EQ(Akceptuj(5), 4u);
    EXPECT_EQ(Predkosci(), (std::vector<std::string>{"50", "55", "57", "58"}));
    // The slot was set up with 0: acceptance itself marks the reference as a switch-on.
    EXPECT_EQ(zapisane[0].Wlaczenie, 1);
    EXPECT_EQ(zapisane[1].Wlaczenie, 0);
    // Appended and too-fast slots are emptied.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(d.Slot(k).Predkosc.Rozmiar(), 0u) << k;
}

TEST_F(Akceptacja, OdniesienieNieJestSprawdzaneAniWygladzane) {
    d.Rekord(PrzykladowyRekord, 1, 1);
    // The reference has no earlier position to be compared with, so 241 is written unchanged,
    // while the same speed in the next slot is refused.
    Ustaw(1, "241");
    Ustaw(2, "241", "10:00:10");
    EXPECT_EQ(Akceptuj(2), 1u);
    EXPECT_EQ(Predkosci(), std::vector<std::string>{"241"});
}

TEST_F(Akceptacja, WygladzanieToDokladnyIloraz) {
    // 10 * v + 7 * previous a multiple of 17: the floating weights would give one less.
    struct {
        const char *Odniesienie, *V, *Wynik;
    } const tabela[] = {{"17", "17", "17"},
                        {"1", "1", "1"},
                        {"24", "7", "14"},
                        {"200", "200", "200"},
                        {"5", "22", "15"}};
    for (const auto& c : tabela) {
        zapisane.clear();
        d.Start(0);
        d.Rekord(PrzykladowyRekord, 1, 1);
        Ustaw(1, c.Odniesienie);
        Ustaw(2, c.V, "10:00:10");
        Akceptuj(2);
        ASSERT_EQ(zapisane.size(), 2u);
        EXPECT_EQ(zapisane[1].Predkosc.Tekst(), c.Wynik) << c.Odniesienie << " " << c.V;
    }
}

TEST_F(Akceptacja, NieczytelneOdniesienieIDaneSaPomijane) {
    d.Rekord(PrzykladowyRekord, 1, 1);
    Ustaw(1, "50", "10:00:00", "x213.4567N"); // degrees unreadable: next slot is the reference
    Ustaw(2, "70", "10:00:10");
    Ustaw(3, "300", "10:00:20");                          // failure mark: out of range
    Ustaw(4, "70", "25:00:00");                           // time unreadable
    Ustaw(5, "70", "10:00:40", "5213.4567N", "30/02/03"); // no such date
    Ustaw(6, "70", "10:00:50");
    // Slots 2 and 6 remain. Slot 2 takes over as the reference, hence its switch-on flag below,
    // and slot 6 is smoothed to (700 + 490) / 17 = 70.
    EXPECT_EQ(Akceptuj(6), 2u);
    EXPECT_EQ(Predkosci(), (std::vector<std::string>{"70", "70"}));
    EXPECT_EQ(zapisane[0].Godzina.Tekst(), "10:00:10");
    EXPECT_EQ(zapisane[0].Wlaczenie, 1);
    // A slot skipped for a conversion keeps its texts until it is decoded into again.
    EXPECT_EQ(d.Slot(4).Godzina.Tekst(), "25:00:00");
}

TEST_F(Akceptacja, NieudanyZapisZatrzymujeAkceptacje) {
    d.Rekord(PrzykladowyRekord, 1, 1);
    Ustaw(1, "50");
    Ustaw(2, "60", "10:00:10");
    Ustaw(3, "60", "10:00:20");
    int wywolania = 0;
    bool blad = false;
    // The callback accepts the first position and refuses the second. Acceptance must stop there:
    // the refused position is not counted and the third is never offered.
    const auto w = d.Akceptuj(
        3, [&](const TPozycja&) { return ++wywolania < 2; }, blad);
    EXPECT_TRUE(blad);
    EXPECT_EQ(w, 1u);
    EXPECT_EQ(wywolania, 2);
}

} // namespace
} // namespace trasograf

namespace trasograf {
namespace {

// Every slot of a block is written or counted under one reason: the download report's sums.
TEST_F(Akceptacja, OdrzuconeLiczoneWedlugPowodu) {
    d.Rekord(PrzykladowyRekord, 1, 1);
    Ustaw(1, "50", "10:00:00", "x213.4567N"); // unreadable reference
    Ustaw(2, "70", "10:00:10");
    Ustaw(3, "201", "10:00:20"); // too fast
    Ustaw(4, "70", "25:00:00");  // no such time
    Ustaw(5, "abc", "10:00:40"); // no speed
    Ustaw(6, "70", "10:00:50");
    EXPECT_EQ(Akceptuj(6), 2u);
    EXPECT_EQ(d.OdrzuconePredkosc(), 1u);
    EXPECT_EQ(d.OdrzuconeNieczytelne(), 3u);
    d.Start(0);
    EXPECT_EQ(d.OdrzuconePredkosc() + d.OdrzuconeNieczytelne(), 0u) << "a new download";
}

// Decoded from recorder bytes: a time that cannot be made local is marked with a speed of
// 300 km/h, yet it is an unreadable record, not a fast one.
TEST(DekoderRekordu, ZnakBleduCzasuToNieczytelnyRekord) {
    DekoderRekordu d;
    d.Start(2);
    std::vector<RekordSurowy> r;
    for (std::uint32_t i = 0; i < 5; ++i)
        r.push_back(testy::RekordJazdy(i));
    r[2][12] = 150;                            // 150 knots: 278 km/h
    r[3][0] = 23, r[3][13] = 31, r[3][14] = 2; // 31 February past midnight: no local date
    for (std::size_t k = 0; k < r.size(); ++k)
        d.Rekord(r[k], static_cast<int>(k + 1), static_cast<std::uint32_t>(k + 1));
    EXPECT_EQ(d.Slot(4).Predkosc.Tekst(), "300");
    bool blad = false;
    const auto zapisane = d.Akceptuj(
        5, [](const TPozycja&) { return true; }, blad);
    EXPECT_EQ(zapisane, 3u);
    EXPECT_EQ(d.OdrzuconePredkosc(), 1u);
    EXPECT_EQ(d.OdrzuconeNieczytelne(), 1u);
}

} // namespace
} // namespace trasograf
