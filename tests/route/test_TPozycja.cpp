// The byte layout of a route record, its short texts and the century of its dates.

#include "PozycjeTestowe.h"
#include "route/TPozycja.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace trasograf::testy {
namespace {

// Copies the record's raw memory into an array, so a test can check each byte at the offset where
// a file would hold it.
std::array<unsigned char, RozmiarPozycji> Bajty(const TPozycja& p) {
    std::array<unsigned char, RozmiarPozycji> b{};
    std::memcpy(b.data(), &p, RozmiarPozycji);
    return b;
}

// The way back from Bajty: length bytes that no setter would write can be put into a record here,
// as a damaged file would bring them.
TPozycja ZBajtow(const std::array<unsigned char, RozmiarPozycji>& b) {
    TPozycja p;
    std::memcpy(&p, b.data(), RozmiarPozycji);
    return p;
}

TEST(TPozycja, PolaLezaJednoZaDrugimBezWypelnien) {
    const auto b = Bajty(Pozycja("13/05/02", "12:34:56", "5213.4567N", "2101.2345E", "124", true));
    struct Pole {
        std::size_t Przesuniecie;
        const char* Tekst;
    };
    // Each text field is one length byte followed by room for its characters, so every offset is
    // the previous one plus 1 plus the capacity: 0 + 1 + 8 = 9, 9 + 1 + 8 = 18, 18 + 1 + 10 = 29,
    // 29 + 1 + 10 = 40.
    for (const Pole& pole : {Pole{0, "13/05/02"}, Pole{9, "12:34:56"}, Pole{18, "5213.4567N"},
                             Pole{29, "2101.2345E"}, Pole{40, "124"}}) {
        const std::size_t n = std::strlen(pole.Tekst);
        EXPECT_EQ(b[pole.Przesuniecie], n) << pole.Tekst;
        EXPECT_EQ(std::memcmp(b.data() + pole.Przesuniecie + 1, pole.Tekst, n), 0) << pole.Tekst;
    }
    // Speed takes bytes 40 to 43, so the flag passed last to Pozycja follows at once at 44.
    EXPECT_EQ(b[44], 1);
}

TEST(TPozycja, DlugiTekstJestObcinanyAResztaPolaZerowana) {
    TPozycja p;
    p.Predkosc.Ustaw("1234");
    EXPECT_EQ(p.Predkosc.Tekst(), "123");
    // The long text goes in first so that its tail would show if the second Ustaw left it: the
    // length is at 18, "52" at 19 and 20, and bytes 21 to 28 must be zero again.
    p.Szerokosc.Ustaw("5213.4567N");
    p.Szerokosc.Ustaw("52");
    const auto b = Bajty(p);
    EXPECT_EQ(b[18], 2);
    for (std::size_t i = 21; i < 29; ++i)
        EXPECT_EQ(b[i], 0) << i;
}

// Reading a short text from bytes as a file holds them: the length byte rules, whatever follows.
TEST(TPozycja, KrotkiTekstCzytaTyleZnakowIleMowiBajtDlugosci) {
    struct Przypadek {
        const char* Legenda;
        unsigned char Dlugosc;
        const char* Znaki; // the 3 character bytes of Predkosc
        const char* Oczekiwany;
    } przypadki[] = {
        {"dlugosc 0 to pusty tekst", 0, "999", ""},
        {"reszta po tekscie nie jest czytana", 2, "723", "72"},
        {"pelna pojemnosc", 3, "124", "124"},
        {"dlugosc ponad pojemnosc czytana jako pojemnosc", 200, "472", "472"},
        {"dlugosc 4 przy pojemnosci 3", 4, "057", "057"},
    };
    for (const auto& c : przypadki) {
        auto b = Bajty(Pozycja("13/05/02", "12:34:56", "5213.4567N", "2101.2345E", "1"));
        b[40] = c.Dlugosc;
        std::memcpy(b.data() + 41, c.Znaki, 3);
        b[44] = 0xAA; // the byte after the field must never show up in the text
        const TPozycja p = ZBajtow(b);
        EXPECT_EQ(p.Predkosc.Tekst(), c.Oczekiwany) << c.Legenda;
        EXPECT_LE(p.Predkosc.Widok().size(), 3u) << c.Legenda;
    }
}

TEST(TPozycja, DlugoscPonadPojemnoscWKazdymPoluNieWychodziPozaPole) {
    std::array<unsigned char, RozmiarPozycji> b;
    // Every length byte now says 255, so each view has to be cut to the capacity of its own field.
    b.fill(0xFF);
    const TPozycja p = ZBajtow(b);
    EXPECT_EQ(p.Data.Widok().size(), 8u);
    EXPECT_EQ(p.Godzina.Widok().size(), 8u);
    EXPECT_EQ(p.Szerokosc.Widok().size(), 10u);
    EXPECT_EQ(p.Dlugosc.Widok().size(), 10u);
    EXPECT_EQ(p.Predkosc.Widok().size(), 3u);
    // The view points into the record itself, just past the length byte of Data at offset 0, so it
    // is valid only as long as p is.
    EXPECT_EQ(p.Data.Widok().data(), reinterpret_cast<const char*>(&p) + 1);
}

TEST(TPozycja, RokPowyzej89ToXXWiekInaczejXXI) {
    struct Przypadek {
        const char* Data;
        const char* Stulecie;
        const char* ZeStuleciem;
    } przypadki[] = {
        {"01/01/89", "20", "01/01/2089"}, {"01/01/90", "19", "01/01/1990"},
        {"31/12/99", "19", "31/12/1999"}, {"29/02/00", "20", "29/02/2000"},
        {"13/05/02", "20", "13/05/2002"},
    };
    for (const auto& c : przypadki) {
        // Compared as C strings, by content; the pointers themselves may differ.
        EXPECT_STREQ(Stulecie(c.Data), c.Stulecie) << c.Data;
        EXPECT_EQ(DataZeStuleciem(c.Data), c.ZeStuleciem) << c.Data;
    }
}

} // namespace
} // namespace trasograf::testy
