// The simulated recorder's protocol, driven byte by byte with the time handed in.

#include "symulator/Rejestrator.h"

#include <gtest/gtest.h>

#include <string>

using namespace symulator;
using namespace std::chrono_literals;

namespace {

std::string Tekst(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

std::vector<std::uint8_t> Bajty(const std::string& s) {
    return {s.begin(), s.end()};
}

// Sends bytes at time t and takes everything the recorder has to say by then.
std::string Zapytaj(Rejestrator& r, const std::string& polecenie, Czas t = 0s) {
    r.Odbierz(Bajty(polecenie), t);
    return Tekst(r.DoWyslania(t + 1h));
}

// The PC's side of a download: checks every block, answers ACK or NAK, and takes a block cut
// short by silence as a time-out (drops what came, NAK). Records of confirmed blocks only.
struct Pobranie {
    Pamiec rekordy;
    int naki = 0;
    int cisze = 0;
    bool blad = false;    // "ERROR" arrived where a block should be
    std::string koncowka; // bytes after the last block
};

// Plays the PC strictly one block at a time: each pass judges a single answer, then replaces it
// with the reply to ACK or NAK. nr moves on only after a good checksum, so rekordy stays in memory
// order without repeats.
Pobranie Pobierz(Rejestrator& r, long pozycje, int maksCisz = 15) {
    Pobranie p;
    std::string strumien = Zapytaj(r, "#M");
    long nr = 1;
    while (nr <= LiczbaBlokow(pozycje)) {
        // Records take 16 bytes each and the checksum 2. With 35 records, blocks 1 and 2 are 16 *
        // 16 + 2 = 258 bytes and block 3 is 3 * 16 + 2 = 50.
        const auto dlugosc = static_cast<std::size_t>(RekordyBloku(pozycje, nr) * 16 + 2);
        if (strumien.size() < dlugosc) {
            // Looked for only in an answer that is too short, so record bytes in a whole block
            // cannot be mistaken for the text. It may stand anywhere, since the start of the cut
            // block can come before it.
            if (strumien.find(TekstBledu) != std::string::npos) {
                p.blad = true;
                return p;
            }
            // Counted before the comparison: with the default of 15, fifteen silences are answered
            // with NAK and the sixteenth ends the download, leaving cisze at 16.
            if (++p.cisze > maksCisz) {
                return p;
            }
            // Replaces the partial block instead of adding to it, because a NAK makes the recorder
            // send the block again from its first byte.
            strumien = Zapytaj(r, std::string(1, static_cast<char>(NAK)));
            continue;
        }
        unsigned suma = 0;
        for (std::size_t i = 0; i + 2 < dlugosc; ++i) {
            // The cast matters where char is signed: a byte of 0xFF would otherwise lower the sum
            // by 1 instead of raising it by 255.
            suma += static_cast<std::uint8_t>(strumien[i]);
        }
        // The checksum travels low byte first: 0x34 followed by 0x12 reads as 0x1234. The sum of a
        // full block is at most 256 * 255 = 65280, which still fits in its 16 bits.
        const unsigned check = static_cast<std::uint8_t>(strumien[dlugosc - 2]) |
                               (static_cast<std::uint8_t>(strumien[dlugosc - 1]) << 8);
        const bool dobry = (suma & 0xFFFF) == check;
        if (dobry) {
            for (std::size_t i = 0; i + 2 < dlugosc; i += 16) {
                Rekord rek;
                std::copy_n(strumien.begin() + static_cast<long>(i), 16, rek.begin());
                p.rekordy.push_back(rek);
            }
            ++nr;
        } else {
            // Bad sums have no limit here, unlike silences, so the settings under test must let
            // each block through in the end or the loop goes on.
            ++p.naki;
        }
        // The size must match exactly: bytes sent ahead of the answer would be overwritten by the
        // next assignment and go unnoticed.
        EXPECT_EQ(strumien.size(), dlugosc) << "nothing sent before the answer to block " << nr;
        strumien = Zapytaj(r, std::string(1, static_cast<char>(dobry ? ACK : NAK)));
    }
    // The last block is acknowledged inside the loop, so what is left here is the recorder's reply
    // to that final ACK.
    p.koncowka = strumien;
    return p;
}

// Has to give the same records for the same n: tests call it once to fill the recorder and again
// to work out the expected bytes.
Pamiec Trasa(long n) {
    return GenerujTrase(n, 9, 60);
}

TEST(SymPolecenia, OdpowiedziIFormaty) {
    Ustawienia u;
    u.okres = "18";
    Rejestrator r(u, Trasa(123));
    // The steps share one recorder and build on each other: the period set by #P is read back by
    // ?P, and the zero count and the empty download both rely on the #D before them.
    EXPECT_EQ(Zapytaj(r, "?M"), "00123, 16000\r\n");
    EXPECT_EQ(Zapytaj(r, "?P"), "18\r\n");
    EXPECT_EQ(Zapytaj(r, "#P120\r"), "\nOK\r");
    EXPECT_EQ(Zapytaj(r, "?P"), "120\r\n");
    EXPECT_EQ(Zapytaj(r, "#D"), "\nOK\r");
    EXPECT_EQ(Zapytaj(r, "?M"), "00000, 16000\r\n");
    EXPECT_EQ(Zapytaj(r, "#M"), "\nOK\r") << "an empty memory ends the stream at once";
}

TEST(SymPolecenia, LiniaPamieciPiecZnakowPrzecinekZnakPiecZnakow) {
    struct Przypadek {
        long pozycje, pojemnosc;
        const char* linia;
    };
    for (const auto& p :
         {Przypadek{0, 0, "00000, 00000\r\n"}, Przypadek{5, 16000, "00005, 16000\r\n"},
          Przypadek{70000, 99999, "70000, 99999\r\n"}}) {
        EXPECT_EQ(LiniaPamieci(p.pozycje, p.pojemnosc), p.linia);
    }
    Ustawienia u;
    // A capacity of 100 set against 300 records: the reply raises the capacity to the count.
    u.pojemnosc = 100;
    Rejestrator r(u, Trasa(300));
    EXPECT_EQ(Zapytaj(r, "?M"), "00300, 00300\r\n") << "capacity is never below the count";
}

TEST(SymPolecenia, ZakloceniaPomijane) {
    struct Przypadek {
        const char* wejscie;
        const char* odpowiedz;
    };
    // A wrong character drops the command begun so far, and a fresh '?' or '#' starts another. In
    // "?x?P" the x spoils the first '?' and the second one begins a good ?P. A code cut off by a
    // letter gets no reply even when the \r comes, while a missing code or one of six digits gets
    // ERROR.
    const Przypadek przypadki[] = {
        {"xx?M", "00010, 16000\r\n"},
        {"?x?P", "6\r\n"},
        {"\r\n\x06\x15", ""},          // ACK and NAK outside a download mean nothing
        {"#P3x\r", ""},                // not a code: dropped
        {"#P3?M", "00010, 16000\r\n"}, // a new command starts over
        {"#P\r", "ERROR"},             // no code: refused
        {"#P123456\r", "ERROR"},
        {"?m#d", ""}, // commands are upper case
        {"#", ""},
    };
    for (const auto& p : przypadki) {
        // A new recorder for each case, so that a command left half finished, such as the lone
        // "#", cannot run into the next one.
        Rejestrator r(Ustawienia{}, Trasa(10));
        EXPECT_EQ(Zapytaj(r, p.wejscie), p.odpowiedz) << p.wejscie;
        // Whatever the reply, no case may delete records or change the period from its default of
        // "6".
        EXPECT_EQ(r.Pozycje(), 10);
        EXPECT_EQ(r.Okres(), "6");
    }
}

TEST(SymPolecenia, PolecenieWCzesciach) {
    Rejestrator r(Ustawienia{}, Trasa(10));
    // An unfinished command is kept between calls of Odbierz and stays unanswered until its \r:
    // "#", "P4" and "2\r" together set the period 42.
    EXPECT_EQ(Zapytaj(r, "#"), "");
    EXPECT_EQ(Zapytaj(r, "P4"), "");
    EXPECT_EQ(Zapytaj(r, "2\r"), "\nOK\r");
    EXPECT_EQ(r.Okres(), "42");
}

struct Liczby {
    long pozycje;
    int blokow;
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Liczby& p, std::ostream* o) {
    *o << p.pozycje << " pozycji, " << p.blokow << " blokow";
}

class SymOdczytTest : public ::testing::TestWithParam<Liczby> {};

TEST_P(SymOdczytTest, AckPrzesuwaLiczbaWyslanychJakZgloszona) {
    const auto [pozycje, blokow] = GetParam();
    const Pamiec pamiec = Trasa(pozycje);
    Rejestrator r(Ustawienia{}, pamiec);
    const Pobranie p = Pobierz(r, pozycje);
    EXPECT_EQ(p.rekordy, pamiec);
    EXPECT_EQ(p.naki, 0);
    EXPECT_EQ(p.koncowka, "") << "nothing after the last ACK";
    EXPECT_FALSE(r.TrwaOdczyt());
    EXPECT_EQ(LiczbaBlokow(pozycje), blokow);
}

// 35 records make 16 + 16 + 3, so three blocks; 32 make exactly two, with no empty third. 70000 /
// 16 = 4375 also needs a record count that does not fit in 16 bits.
INSTANTIATE_TEST_SUITE_P(SymRozmiary, SymOdczytTest,
                         ::testing::Values(Liczby{35, 3}, Liczby{32, 2}, Liczby{5, 1},
                                           Liczby{16, 1}, Liczby{70000, 4375}));

TEST(SymOdczyt, PierwszyBlok35PozycjiTo258BajtowOstatni50) {
    Rejestrator r(Ustawienia{}, Trasa(35));
    EXPECT_EQ(Zapytaj(r, "#M").size(), 258u);
    EXPECT_EQ(Zapytaj(r, "\x06").size(), 258u);
    const std::string ostatni = Zapytaj(r, "\x06");
    EXPECT_EQ(ostatni.size(), 50u);
    EXPECT_EQ(Tekst(BajtyBloku(Trasa(35), 3)), ostatni);
    EXPECT_EQ(Zapytaj(r, "\x06"), "");
}

TEST(SymOdczyt, NakPowtarzaTenSamBlok) {
    Rejestrator r(Ustawienia{}, Trasa(40));
    const std::string pierwszy = Zapytaj(r, "#M");
    EXPECT_EQ(Zapytaj(r, "\x15"), pierwszy);
    EXPECT_EQ(Zapytaj(r, "\x15"), pierwszy);
    const std::string drugi = Zapytaj(r, "\x06");
    EXPECT_EQ(drugi, Tekst(BajtyBloku(Trasa(40), 2)));
    // NAK refers to the block sent last, so after the ACK it repeats block 2, not block 1.
    EXPECT_EQ(Zapytaj(r, "\x15"), drugi);
}

TEST(SymOdczyt, NakPoRozlaczeniuPowtarzaBlokOdPierwszegoBajtu) {
    Ustawienia u;
    u.tempo = true; // so that part of the block is still waiting when the port closes
    Rejestrator r(u, Trasa(40));
    r.Odbierz(Bajty("#M"), 0s);
    const auto poczatek = r.DoWyslania(10ms); // about 57 bytes fit in 10 ms
    // These two bounds make sure the port closes in the middle of a block; otherwise the repeat
    // from the first byte would prove nothing.
    ASSERT_GT(poczatek.size(), 10u);
    ASSERT_LT(poczatek.size(), 258u);
    r.Rozlaczono();
    EXPECT_FALSE(r.Termin()) << "bytes for a closed port are lost";
    EXPECT_TRUE(r.TrwaOdczyt()) << "the download keeps its place";
    r.Odbierz(Bajty("\x15"), 2s);
    // One second is ample, as 258 bytes take about 45 ms at this speed. The whole block is
    // expected, not just the part lost when the port closed.
    EXPECT_EQ(Tekst(r.DoWyslania(3s)), Tekst(BajtyBloku(Trasa(40), 1)));
}

TEST(SymOdczyt, PolecenieKonczyOdczyt) {
    Rejestrator r(Ustawienia{}, Trasa(40));
    Zapytaj(r, "#M");
    // A command other than ACK or NAK is answered as usual and ends the download, so the later ACK
    // finds nothing to move on.
    EXPECT_EQ(Zapytaj(r, "?M"), "00040, 16000\r\n");
    EXPECT_FALSE(r.TrwaOdczyt());
    EXPECT_EQ(Zapytaj(r, "\x06"), "");
}

TEST(SymOdczyt, OkNaKoncuPoOstatnimAck) {
    Ustawienia u;
    u.okNaKoncu = true;
    Rejestrator r(u, Trasa(20));
    EXPECT_EQ(Pobierz(r, 20).koncowka, "\nOK\r");
}

// Talks on after the download, a line at a time, until the port is closed.
TEST(SymOdczyt, MowiPoOdczycieDoZamknieciaPortu) {
    Ustawienia u;
    u.mowiPoOdczycie = true;
    Rejestrator r(u, Trasa(20));
    EXPECT_FALSE(r.Termin()) << "nothing before the download";
    EXPECT_EQ(Pobierz(r, 20).koncowka, "00020, 16000\r\n");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.Termin());
        // The time handed in stays at 1h, yet each call yields one more line: the talk is given
        // out a line per call, not all at once.
        EXPECT_EQ(Tekst(r.DoWyslania(1h)), "00020, 16000\r\n") << i;
    }
    r.Rozlaczono();
    EXPECT_FALSE(r.Termin());
    EXPECT_EQ(Tekst(r.DoWyslania(2h)), "");
}

// A script of up to four commands with the reply expected to each. A null command ends it, and an
// empty reply means that the recorder stays silent.
struct UsterkaPrzypadek {
    const char* opis;
    UsterkaOdpowiedzi usterka;
    const char* polecenia[4];
    const char* odpowiedzi[4];
};
void PrintTo(const UsterkaPrzypadek& u, std::ostream* os) {
    *os << u.opis;
}

class SymUsterkiOdpowiedziTest : public ::testing::TestWithParam<UsterkaPrzypadek> {};

TEST_P(SymUsterkiOdpowiedziTest, BladLubMilczenie) {
    const auto& p = GetParam();
    Ustawienia u;
    u.usterki = {p.usterka};
    Rejestrator r(u, Trasa(7));
    // One recorder serves the whole script, since the faults depend on which commands came before
    // and how many.
    for (int i = 0; i < 4 && p.polecenia[i]; ++i) {
        EXPECT_EQ(Zapytaj(r, p.polecenia[i]), p.odpowiedzi[i]) << p.opis << ", polecenie " << i;
    }
}

const char* const M = "00007, 16000\r\n";

// In a fault, true answers ERROR and false stays silent; the number picks the occurrence, with 0
// for each one. {OkresUstaw, true, 2} refuses just the second #P, so ?P then reads 3. A ?M
// straight after another ?M counts as the second kind, even the third in a row, and a ?P between
// them makes the next ?M a first one again.
INSTANTIATE_TEST_SUITE_P(SymTabela, SymUsterkiOdpowiedziTest,
                         ::testing::Values(UsterkaPrzypadek{"pierwsze ?M",
                                                            {PamiecPierwsza, true, 0},
                                                            {"?M", "?M", "?P", "?M"},
                                                            {"ERROR", M, "6\r\n", "ERROR"}},
                                           UsterkaPrzypadek{"drugie ?M",
                                                            {PamiecDruga, true, 0},
                                                            {"?M", "?M", "?M", "?P"},
                                                            {M, "ERROR", "ERROR", "6\r\n"}},
                                           UsterkaPrzypadek{"?P milczy",
                                                            {OkresZapytanie, false, 0},
                                                            {"?M", "?P", "?P", nullptr},
                                                            {M, "", "", nullptr}},
                                           UsterkaPrzypadek{"#P tylko za drugim razem",
                                                            {OkresUstaw, true, 2},
                                                            {"#P1\r", "#P2\r", "#P3\r", "?P"},
                                                            {"\nOK\r", "ERROR", "\nOK\r", "3\r\n"}},
                                           UsterkaPrzypadek{"#D odmowa nie kasuje",
                                                            {Kasowanie, true, 0},
                                                            {"#D", "?M", nullptr},
                                                            {"ERROR", M, nullptr}},
                                           UsterkaPrzypadek{"#D milczy i nie kasuje",
                                                            {Kasowanie, false, 1},
                                                            {"#D", "?M", "#D", "?M"},
                                                            {"", M, "\nOK\r", "00000, 16000\r\n"}},
                                           UsterkaPrzypadek{"#M odmowa",
                                                            {Odczyt, true, 0},
                                                            {"#M", "\x06", nullptr},
                                                            {"ERROR", "", nullptr}},
                                           UsterkaPrzypadek{"#M milczy",
                                                            {Odczyt, false, 0},
                                                            {"#M", "\x15", nullptr},
                                                            {"", "", nullptr}}));

TEST(SymUsterkiOdpowiedzi, RozlaczenieZaczynaPolaczenieOdPierwszegoM) {
    Ustawienia u;
    u.usterki = {{PamiecPierwsza, true, 0}};
    Rejestrator r(u, Trasa(7));
    EXPECT_EQ(Zapytaj(r, "?M"), "ERROR");
    EXPECT_EQ(Zapytaj(r, "?M"), M);
    // Closing the port forgets the earlier ?M, so the next one counts as the first and meets the
    // fault again.
    r.Rozlaczono();
    EXPECT_EQ(Zapytaj(r, "?M"), "ERROR");
}

struct UsterkaBloku {
    const char* opis;
    Ustawienia ustawienia;
    int naki;
    int cisze;
};
// Test names show the case's legend, not the bytes of the struct.
void PrintTo(const UsterkaBloku& u, std::ostream* os) {
    *os << u.opis;
}

class SymUsterkiBlokowTest : public ::testing::TestWithParam<UsterkaBloku> {};

TEST_P(SymUsterkiBlokowTest, PotwierdzoneRekordyTeSameCoWPamieci) {
    const auto& p = GetParam();
    // 197 records: twelve full blocks and a thirteenth of 5 records, 82 bytes long, so faults can
    // also be aimed at a short last block.
    const long pozycje = 16 * 12 + 5;
    const Pamiec pamiec = Trasa(pozycje);
    Rejestrator r(p.ustawienia, pamiec);
    const Pobranie wynik = Pobierz(r, pozycje);
    EXPECT_EQ(wynik.rekordy, pamiec) << p.opis;
    EXPECT_EQ(wynik.naki, p.naki) << p.opis;
    EXPECT_EQ(wynik.cisze, p.cisze) << p.opis;
}

// Maps a block number to how many times its checksum is spoilt: {3, 3} costs three NAKs before
// block 3 passes.
Ustawienia ZleSumy(std::map<long, int> bloki) {
    Ustawienia u;
    u.zleSumy = std::move(bloki);
    return u;
}

// Spoils the checksum of every k-th block once; the repeat is good. Of 13 blocks, k = 5 hits
// blocks 5 and 10, so two NAKs.
Ustawienia Co(long k) {
    Ustawienia u;
    u.zlaSumaCo = k;
    return u;
}

Ustawienia Losowo(int procent) {
    Ustawienia u;
    u.zlaSumaLosowo = procent;
    u.ziarnoBledow = 5;
    return u;
}

// Each Cisza names a block, how many of its bytes go out before the silence, and whether the
// silence is permanent.
Ustawienia Cisze(std::vector<Cisza> c) {
    Ustawienia u;
    u.cisze = std::move(c);
    return u;
}

// A passing silence is used up by one sending, so two entries for a block cost two time-outs. An
// offset of 257 holds back only the last checksum byte. An offset of 200 lies past the 82 bytes of
// block 13 and must still cut it short.
INSTANTIATE_TEST_SUITE_P(
    SymTabela, SymUsterkiBlokowTest,
    ::testing::Values(
        UsterkaBloku{"bez usterek", Ustawienia{}, 0, 0},
        UsterkaBloku{"blok 2 i ostatni", ZleSumy({{2, 1}, {13, 1}}), 2, 0},
        UsterkaBloku{"blok 3 trzy razy", ZleSumy({{3, 3}}), 3, 0},
        UsterkaBloku{"co 5. blok", Co(5), 2, 0}, UsterkaBloku{"co blok", Co(1), 13, 0},
        UsterkaBloku{"przed blokiem 1", Cisze({{1, 0, false}}), 0, 1},
        UsterkaBloku{"wewnątrz bloku 4", Cisze({{4, 100, false}}), 0, 1},
        UsterkaBloku{"na bajtach sumy", Cisze({{2, 257, false}}), 0, 1},
        UsterkaBloku{"w ostatnim krótkim", Cisze({{13, 200, false}}), 0, 1},
        UsterkaBloku{
            "pięć razy",
            Cisze({{2, 0, false}, {2, 10, false}, {5, 3, false}, {5, 3, false}, {9, 250, false}}),
            0, 5}));

TEST(SymUsterkiBlokow, LosoweSumyPowtarzalneZeZiarnem) {
    const long pozycje = 16 * 50;
    const Pamiec pamiec = Trasa(pozycje);
    Rejestrator a(Losowo(20), pamiec);
    Rejestrator b(Losowo(20), pamiec);
    const Pobranie pa = Pobierz(a, pozycje);
    EXPECT_EQ(pa.rekordy, pamiec);
    // At 20 percent, about 10 of the 50 blocks are expected to fail; the wide bounds only rule out
    // faults that hardly occur or nearly always do. The exact count is compared between two
    // recorders with the same seed.
    EXPECT_GT(pa.naki, 3);
    EXPECT_LT(pa.naki, 30);
    EXPECT_EQ(Pobierz(b, pozycje).naki, pa.naki);
}

TEST(SymUsterkiBlokow, CiszaNaStaleZostajeDoKoncaOdczytu) {
    const long pozycje = 16 * 6;
    Rejestrator r(Cisze({{3, 40, true}}), Trasa(pozycje));
    const Pobranie p = Pobierz(r, pozycje);
    // Blocks 1 and 2 give 2 * 16 = 32 records; block 3 stops after 40 bytes however often it is
    // asked for again.
    EXPECT_EQ(p.rekordy.size(), 32u) << "only the blocks before the silence";
    EXPECT_EQ(p.cisze, 16);
    // A new command is served, and a new download goes silent at the same place.
    EXPECT_EQ(Zapytaj(r, "?M"), "00096, 16000\r\n");
    EXPECT_EQ(Pobierz(r, pozycje).rekordy.size(), 32u);
}

TEST(SymUsterkiBlokow, CiszaWBlokuWysylaTylkoPoczatek) {
    Rejestrator r(Cisze({{1, 100, false}}), Trasa(20));
    const std::string poczatek = Zapytaj(r, "#M");
    EXPECT_EQ(poczatek, Tekst(BajtyBloku(Trasa(20), 1)).substr(0, 100));
    EXPECT_EQ(Zapytaj(r, "\x06"), "") << "no ACK can move on from a block cut short";
    // The ignored ACK has not lost the place: NAK brings block 1 again, whole this time because
    // the silence was passing.
    EXPECT_EQ(Zapytaj(r, "\x15"), Tekst(BajtyBloku(Trasa(20), 1)));
}

TEST(SymUsterkiBlokow, BladWOdczycie) {
    Ustawienia u;
    u.bledyWOdczycie = {{2, 30}};
    const Pamiec pamiec = Trasa(40);
    Rejestrator r(u, pamiec);
    Zapytaj(r, "#M");
    // Block 2 breaks off after 30 bytes and ERROR follows directly. That ends the download, so the
    // NAK after it has nothing to repeat.
    EXPECT_EQ(Zapytaj(r, "\x06"), Tekst(BajtyBloku(pamiec, 2)).substr(0, 30) + "ERROR");
    EXPECT_FALSE(r.TrwaOdczyt());
    EXPECT_EQ(Zapytaj(r, "\x15"), "");
    // Once only: the next download goes through.
    EXPECT_EQ(Pobierz(r, 40).rekordy, pamiec);
}

TEST(SymTempo, BajtyWTempieLaczaBezNarastaniaBledu) {
    Ustawienia u;
    u.tempo = true;
    Rejestrator r(u, Trasa(16 * 300));
    const Linia wzor(57600);
    // "?M" arrives at 0: its two bytes take two byte times on the line before the reply
    // can start; the 14 reply bytes follow back to back.
    r.Odbierz(Bajty("?M"), 0s);
    // Termin is when the first reply byte has fully crossed the line: two byte times for "?M" and
    // one for the byte itself.
    EXPECT_EQ(r.Termin(), wzor.CzasBajtow(3));
    EXPECT_EQ(r.DoWyslania(wzor.CzasBajtow(3)).size(), 1u);
    // A nanosecond before the 16th byte time, reply bytes 2 to 13 are through, which makes 12. The
    // 14th ends exactly at 2 + 14 = 16 and comes with the next call.
    EXPECT_EQ(r.DoWyslania(wzor.CzasBajtow(16) - 1ns).size(), 12u);
    EXPECT_EQ(r.DoWyslania(wzor.CzasBajtow(16)).size(), 1u);
    EXPECT_FALSE(r.Termin());

    // A whole download answered at once: each block starts one ACK after the last byte of
    // the one before, so the total is exactly the wire time of every byte both ways.
    const Czas start = 10s;
    r.Odbierz(Bajty("#M"), start);
    Czas teraz = start;
    // Counts bytes in both directions since start, beginning with the two of "#M". Times are
    // worked out from this total rather than added up block by block, so rounding cannot pile up.
    long long bajty = 2;
    for (int blok = 0; blok < 300; ++blok) {
        // Integer rounding of the two anchors can differ by a nanosecond, never more.
        ASSERT_TRUE(r.Termin());
        EXPECT_NEAR(r.Termin()->count(), (start + wzor.CzasBajtow(bajty + 1)).count(), 2);
        // Taking the block with a far later time must not shift the schedule: the next block is
        // timed from when its ACK arrives.
        const auto dane = r.DoWyslania(start + 1h);
        ASSERT_EQ(dane.size(), 258u);
        bajty += 258;
        teraz = start + wzor.CzasBajtow(bajty);
        r.Odbierz(Bajty("\x06"), teraz);
        // The ACK is counted only after being handed in, because teraz is the moment its
        // transmission begins; its own byte time delays the next block.
        ++bajty;
    }
    EXPECT_FALSE(r.Termin());
}

} // namespace
