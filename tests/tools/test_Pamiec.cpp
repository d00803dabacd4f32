// The recorder's memory: block layout and sums, the generated drive, reply strings in data.

#include "symulator/Pamiec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace symulator;

namespace {

// Czytaj below reads it as 14:05:30 on day 7 of month 5 in year 3, at 40 knots; 131 is 128 + 3, so
// the switch-on bit is set too. Its bytes add up to 482, the number the sum checks rest on.
const Rekord przyklad{14, 5, 30, 52, 13, 45, 67, 0, 19, 8, 12, 34, 40, 7, 5, 131};

Pamiec Kopie(long ile) {
    return Pamiec(static_cast<std::size_t>(ile), przyklad);
}

struct UkladBlokow {
    long pozycje;
    std::vector<int> rekordy; // per block
};
// Its name, so that the case is named the same in every run.
void PrintTo(const UkladBlokow& p, std::ostream* o) {
    *o << p.pozycje << " pozycji";
}

class SymBlokiTest : public ::testing::TestWithParam<UkladBlokow> {};

TEST_P(SymBlokiTest, BlokiPo16IKrotszyOstatni) {
    const auto& p = GetParam();
    const Pamiec pamiec = Kopie(p.pozycje);
    ASSERT_EQ(LiczbaBlokow(p.pozycje), static_cast<long>(p.rekordy.size()));
    for (std::size_t i = 0; i < p.rekordy.size(); ++i) {
        const long nr = static_cast<long>(i) + 1;
        EXPECT_EQ(RekordyBloku(p.pozycje, nr), p.rekordy[i]) << "blok " << nr;
        const auto bajty = BajtyBloku(pamiec, nr);
        ASSERT_EQ(bajty.size(), static_cast<std::size_t>(p.rekordy[i] * 16 + 2));
        // Equal records make the sum 482 times their number. 16 records give 7712 = 30 * 256 + 32,
        // stored low byte first: 32, then 30.
        const unsigned suma = 482u * static_cast<unsigned>(p.rekordy[i]);
        EXPECT_EQ(bajty[bajty.size() - 2], suma & 0xFF);
        EXPECT_EQ(bajty[bajty.size() - 1], (suma >> 8) & 0xFF);
    }
    // One block past the end has no records and is not an error; with an empty memory that is
    // already block 1.
    EXPECT_EQ(RekordyBloku(p.pozycje, LiczbaBlokow(p.pozycje) + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(SymUklady, SymBlokiTest,
                         ::testing::Values(UkladBlokow{1, {1}}, UkladBlokow{5, {5}},
                                           UkladBlokow{32, {16, 16}}, UkladBlokow{35, {16, 16, 3}},
                                           UkladBlokow{0, {}}));

TEST(SymSumaBloku, JedenRekordPrzykladu) {
    const auto bajty = BajtyBloku(Kopie(1), 1);
    ASSERT_EQ(bajty.size(), 18u);
    EXPECT_EQ(bajty[16], 226);
    EXPECT_EQ(bajty[17], 1);
}

TEST(SymSumaBloku, PrzekraczaSzesnascieBitow) {
    Pamiec pamiec(16);
    for (auto& r : pamiec) {
        r.fill(255);
    }
    // 256 bytes of 255: 65280, just under the wrap; one more byte of any record would wrap.
    EXPECT_EQ(SumaBloku(pamiec, 1), 65280);
}

// Fields of a generated record, read as the program reads them.
struct Pola {
    int godz, min, sek, szerSt, szerMin, dlSt, dlMin, wezly, dzien, miesiac, rok;
    bool wlaczenie;
    long long dzienCiagly;
};

// Day number with 1 January 2000 as 1, so that times can be subtracted across months and years. (r
// - 1997) / 4 counts the leap days of earlier years and the if adds the current year's from March
// on: 1 March 2000 gives 59 + 1 + 1 = 61, 1 January 2001 gives 365 + 1 + 1 = 367. The month must
// be 1 to 12, as it indexes przed, and r % 4 is enough up to 2099.
long long DzienCiagly(int r, int m, int d) {
    static const int przed[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long long dni = (r - 2000) * 365LL + (r - 1997) / 4 + przed[m - 1] + d;
    if (m > 2 && r % 4 == 0) {
        ++dni;
    }
    return dni;
}

// Bytes 3 and 15 carry a flag in their top bit, so 127 masks it off the number; in byte 15 it is
// the switch-on, kept in wlaczenie. Years count from 2000. Bytes 5, 6, 7, 10 and 11 are left out
// here and checked in the raw record by the test.
Pola Czytaj(const Rekord& r) {
    Pola p{r[0],  r[1],  r[2],  r[3] & 127,  r[4],         r[8], r[9],
           r[12], r[13], r[14], r[15] & 127, r[15] >= 128, 0};
    p.dzienCiagly = DzienCiagly(2000 + p.rok, p.miesiac, p.dzien);
    return p;
}

class SymGenerowanaTrasaTest : public ::testing::TestWithParam<std::pair<long, int>> {};

TEST_P(SymGenerowanaTrasaTest, WiarygodnaJazda) {
    const auto [pozycje, okres] = GetParam();
    const Pamiec pamiec = GenerujTrase(pozycje, 7, okres);
    ASSERT_EQ(static_cast<long>(pamiec.size()), pozycje);
    int polnoce = 0;
    int wlaczenia = 0;
    int postoje = 0;
    int maksWezly = 0;
    for (std::size_t i = 0; i < pamiec.size(); ++i) {
        const Pola p = Czytaj(pamiec[i]);
        ASSERT_LE(p.godz, 23);
        ASSERT_LE(p.min, 59);
        ASSERT_LE(p.sek, 59);
        ASSERT_GE(p.szerSt, 49);
        ASSERT_LE(p.szerSt, 54);
        ASSERT_LE(p.szerMin, 59);
        ASSERT_GE(p.dlSt, 14);
        ASSERT_LE(p.dlSt, 23);
        ASSERT_LE(p.dlMin, 59);
        for (int b : {4, 5, 6, 10, 11}) {
            ASSERT_LE(pamiec[i][static_cast<std::size_t>(b)], b == 4 ? 59 : 99);
        }
        // Equal only when the top bit of byte 3 is clear, since szerSt has it masked off.
        ASSERT_EQ(pamiec[i][3], p.szerSt) << "northern hemisphere";
        ASSERT_EQ(pamiec[i][7], 0) << "eastern hemisphere";
        ASSERT_GE(p.dzien, 1);
        ASSERT_LE(p.miesiac, 12);
        ASSERT_GE(p.rok, 21);
        maksWezly = std::max(maksWezly, p.wezly);
        wlaczenia += p.wlaczenie;
        if (i == 0) {
            EXPECT_TRUE(p.wlaczenie) << "the memory starts with a switch-on";
            continue;
        }
        const Pola poprzedni = Czytaj(pamiec[i - 1]);
        const long long t = p.dzienCiagly * 86400 + p.godz * 3600 + p.min * 60 + p.sek;
        const long long tp = poprzedni.dzienCiagly * 86400 + poprzedni.godz * 3600 +
                             poprzedni.min * 60 + poprzedni.sek;
        // Within a drive, records are exactly okres seconds apart; only a switch-on may break
        // that, and only with a longer gap.
        if (p.wlaczenie) {
            EXPECT_GT(t - tp, okres) << "a switch-on follows a parking gap";
        } else {
            EXPECT_EQ(t - tp, okres) << "rekord " << i;
            // Counts the step from moving to standing, so a long stop is one stop however many
            // records it has.
            postoje += p.wezly == 0 && poprzedni.wezly > 0;
        }
        polnoce += p.dzienCiagly == poprzedni.dzienCiagly + 1;
    }
    // A midnight is expected even at the smallest size: with two records it must lie between them.
    // A single record could not meet this, as the loop skips the first before counting.
    EXPECT_GE(polnoce, 1);
    // 108 knots is 200 km/h: nothing the program would drop as implausible.
    EXPECT_LT(maksWezly, 108);
    if (pozycje >= 1000) {
        EXPECT_GE(wlaczenia, 2);
        EXPECT_GE(postoje, 2);
        EXPECT_GE(maksWezly, 54) << "some motorway driving";
    }
}

INSTANTIATE_TEST_SUITE_P(SymRozmiary, SymGenerowanaTrasaTest,
                         ::testing::Values(std::pair{2L, 60}, std::pair{5L, 10},
                                           std::pair{100L, 60}, std::pair{3000L, 10},
                                           std::pair{5000L, 1800}));

TEST(SymGenerowanaTrasa, PolnocWsrodkuJazdy) {
    const Pamiec pamiec = GenerujTrase(100, 3, 60);
    // Of 100 records, index 49 is the last before midnight and 50 the first after it, half way
    // through.
    const Pola przed = Czytaj(pamiec[49]);
    const Pola po = Czytaj(pamiec[50]);
    EXPECT_EQ(po.dzienCiagly, przed.dzienCiagly + 1);
    EXPECT_EQ(po.godz, 0);
    EXPECT_EQ(przed.godz, 23);
}

TEST(SymGenerowanaTrasa, ZiarnoWyznaczaTrase) {
    EXPECT_EQ(GenerujTrase(500, 11, 60), GenerujTrase(500, 11, 60));
    EXPECT_NE(GenerujTrase(500, 11, 60), GenerujTrase(500, 12, 60));
}

TEST(SymPlikPamieci, TamIZPowrotem) {
    const Pamiec pamiec = GenerujTrase(37, 5, 60);
    const auto wczytana = PamiecZBajtow(BajtyPamieci(pamiec));
    ASSERT_TRUE(wczytana);
    EXPECT_EQ(*wczytana, pamiec);
    // 17 bytes end inside a record, and 100000 records are too many, as they are for --pozycje. No
    // bytes at all are a valid, empty memory, which the optional tells apart from a refusal.
    EXPECT_FALSE(PamiecZBajtow(std::vector<std::uint8_t>(17)));
    EXPECT_FALSE(PamiecZBajtow(std::vector<std::uint8_t>(16 * 100000)));
    EXPECT_TRUE(PamiecZBajtow({}));
}

// The block stream must carry the string at the offset, and its check bytes must still be
// the sum of its records, so the block is accepted with the string in it.
void SprawdzWzorzec(const Pamiec& pamiec, const Wzorzec& w) {
    const auto bajty = BajtyBloku(pamiec, w.blok);
    ASSERT_LE(w.przesuniecie + w.bajty.size(), bajty.size());
    EXPECT_EQ(std::string(bajty.begin() + w.przesuniecie,
                          bajty.begin() + w.przesuniecie + static_cast<long>(w.bajty.size())),
              w.bajty)
        << "blok " << w.blok << " od " << w.przesuniecie;
}

TEST(SymWzorzec, KazdePrzesuniecieWtymBajtySumy) {
    for (const std::string tekst : {"\nOK\r", "ERROR", "eRrOr"}) {
        for (long pozycje : {35L, 16L, 5L}) {
            const long blok = LiczbaBlokow(pozycje);
            // The last block is the one tried: 35 records leave it 3, a stream of 50 bytes; 16
            // records fill it to 258; 5 give 82. Offsets run up to the one where the text ends on
            // the high check byte.
            const int strumien = RekordyBloku(pozycje, blok) * 16 + 2;
            for (int o = 0; o + static_cast<int>(tekst.size()) <= strumien; ++o) {
                Pamiec pamiec = GenerujTrase(pozycje, 1, 60);
                const Pamiec przed = pamiec;
                const Wzorzec w{blok, o, tekst};
                if (WstawWzorzec(pamiec, w)) {
                    SprawdzWzorzec(pamiec, w);
                    // Blocks other than the chosen one stay as they were.
                    for (long nr = 1; nr < blok; ++nr) {
                        EXPECT_EQ(BajtyBloku(pamiec, nr), BajtyBloku(przed, nr));
                    }
                } else {
                    // A string is put in whole or not at all: after a refusal no byte may differ.
                    EXPECT_EQ(pamiec, przed);
                    // Only a short block can lack the bytes to reach a sum like "OR".
                    EXPECT_LT(strumien, 100) << tekst << " od " << o;
                }
            }
        }
    }
}

TEST(SymWzorzec, PozaBlokiemOdrzucony) {
    Pamiec pamiec = GenerujTrase(20, 1, 60);
    // Block 2 has 4 records: 64 record bytes and 2 check bytes.
    EXPECT_TRUE(WstawWzorzec(pamiec, {2, 62, "\nOK\r"}));
    // A block stream of 66 bytes takes four bytes at 62, since 62 + 4 = 66, but not at 63.
    EXPECT_FALSE(WstawWzorzec(pamiec, {2, 63, "\nOK\r"}));
    // "OR" on the check bytes needs a sum of 21071, more than 64 bytes can hold.
    EXPECT_FALSE(WstawWzorzec(pamiec, {2, 61, "ERROR"}));
    // 20 records make two blocks and numbering starts at 1, so neither 3 nor 0 names a block.
    EXPECT_FALSE(WstawWzorzec(pamiec, {3, 0, "ERROR"}));
    EXPECT_FALSE(WstawWzorzec(pamiec, {0, 0, "ERROR"}));
}

TEST(SymWzorceOdpowiedzi, PierwszeBlokiKrzyzujaSume) {
    Pamiec pamiec = GenerujTrase(16 * 9, 2, 60);
    const Pamiec przed = pamiec;
    EXPECT_EQ(WstawWzorceOdpowiedzi(pamiec), 8);
    EXPECT_EQ(BajtyBloku(pamiec, 1), BajtyBloku(przed, 1)) << "the reference block stays clean";
    // Block 2: LF "OK" CR ends on the high check byte; block 3: "ERROR" does; block 4: one
    // byte earlier, so its last byte is the low check byte.
    SprawdzWzorzec(pamiec, {2, 254, "\nOK\r"});
    SprawdzWzorzec(pamiec, {3, 253, "ERROR"});
    SprawdzWzorzec(pamiec, {4, 253, "\nok\r"});
    // Ends on the low check byte like block 4. Over blocks 2 to 5 the two strings take turns, and
    // the second pair sits one byte lower and in small letters.
    SprawdzWzorzec(pamiec, {5, 252, "error"});
}

TEST(SymWzorceOdpowiedzi, DuzaPamiecObejmujeKazdePrzesuniecie) {
    // A full stream of 258 bytes has 255 places for the four-byte reply and 254 for ERROR, 509
    // together. Of the 520 blocks 519 are open to strings, enough to use each place once.
    Pamiec pamiec = GenerujTrase(16 * 520, 4, 10);
    WstawWzorceOdpowiedzi(pamiec);
    std::set<int> ok;
    std::set<int> blad;
    for (long nr = 2; nr <= LiczbaBlokow(16 * 520); ++nr) {
        const auto b = BajtyBloku(pamiec, nr);
        for (int o = 0; o + 4 <= static_cast<int>(b.size()); ++o) {
            // Setting bit 0x20 folds ASCII capitals to small letters, so OK and ok both count.
            if (b[o] == '\n' && (b[o + 1] | 0x20) == 'o' && (b[o + 2] | 0x20) == 'k' &&
                b[o + 3] == '\r') {
                ok.insert(o);
            }
            std::string piec(b.begin() + o, b.begin() + std::min<int>(o + 5, b.size()));
            std::transform(piec.begin(), piec.end(), piec.begin(), ::toupper);
            if (piec == "ERROR") {
                blad.insert(o);
            }
        }
    }
    EXPECT_EQ(ok.size(), 255u);
    EXPECT_EQ(blad.size(), 254u);
}

TEST(SymRozwinZnaki, Sekwencje) {
    EXPECT_EQ(RozwinZnaki("\\nOK\\r"), std::string("\nOK\r"));
    EXPECT_EQ(RozwinZnaki("a\\x06\\\\"), std::string("a\x06\\"));
    // An unknown escape, a hex escape with one digit and a lone backslash at the end are refused
    // rather than passed on as text.
    EXPECT_FALSE(RozwinZnaki("\\q"));
    EXPECT_FALSE(RozwinZnaki("\\x6"));
    EXPECT_FALSE(RozwinZnaki("a\\"));
}

} // namespace
