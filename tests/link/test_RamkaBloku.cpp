// The block framer: block lengths, check bytes, rejection and the replies at a block start.

#include "BlokiTestowe.h"
#include "link/RamkaBloku.h"

#include <gtest/gtest.h>

namespace trasograf::testy {
namespace {

// Feeds a byte stream to RamkaBloku one byte at a time and checks where it ends blocks and what it
// counts. Start() takes the number of positions, from which the framer works out each block: up to
// 16 records of 16 bytes, then two check bytes. A good sum confirms the records; a bad sum or
// PonowBlok() takes the count back to the last confirmed block, which is then sent again in full.
// A reply such as OK is told from data only when the line falls silent.
const RekordSurowy PrzykladowyRekord = {14, 5, 30, 52, 13, 45, 67, 0, 19, 8, 12, 34, 40, 7, 5, 131};

// Block events with the offset of the byte that raised them, counted from the start of the string
// given to Podaj() and not from the start of the download. Records are only counted.
struct Przebieg {
    std::vector<std::pair<std::size_t, ZdarzenieRamki>> Zdarzenia; // byte offset, event
    std::size_t Rekordy = 0;
};

// The framer keeps its state between calls, so a test may pass a download in pieces, cut anywhere.
Przebieg Podaj(RamkaBloku& r, const std::string& bajty) {
    Przebieg p;
    for (std::size_t i = 0; i < bajty.size(); ++i) {
        const auto z = r.Bajt(static_cast<std::uint8_t>(bajty[i]));
        if (z == ZdarzenieRamki::Rekord)
            ++p.Rekordy;
        else if (z != ZdarzenieRamki::Nic)
            p.Zdarzenia.push_back({i, z});
    }
    return p;
}

TEST(RamkaBloku, SumaBlokuToSumaBajtowRekordow) {
    const std::string blok = Blok({PrzykladowyRekord});
    ASSERT_EQ(blok.size(), 18u);
    // The record bytes add up to 482, which is 256 + 226; the low byte comes first.
    EXPECT_EQ(static_cast<std::uint8_t>(blok[16]), 226);
    EXPECT_EQ(static_cast<std::uint8_t>(blok[17]), 1);
    // Deviations of 1 and -1 change the low check byte; 256 changes only the high one, so both
    // bytes must be compared.
    const struct {
        int Odchylenie;
        ZdarzenieRamki Wynik;
    } tabela[] = {{0, ZdarzenieRamki::BlokDobry},
                  {1, ZdarzenieRamki::BlokZly},
                  {-1, ZdarzenieRamki::BlokZly},
                  {256, ZdarzenieRamki::BlokZly}};
    for (const auto& c : tabela) {
        RamkaBloku r;
        r.Start(1);
        const auto p = Podaj(r, Blok({PrzykladowyRekord}, c.Odchylenie));
        ASSERT_EQ(p.Zdarzenia.size(), 1u) << c.Odchylenie;
        // The verdict comes with the second check byte, at offset 17, and not before.
        EXPECT_EQ(p.Zdarzenia[0], std::make_pair(std::size_t{17}, c.Wynik)) << c.Odchylenie;
        EXPECT_EQ(r.Potwierdzone(), c.Wynik == ZdarzenieRamki::BlokDobry ? 1u : 0u);
    }
}

TEST(RamkaBloku, KrotkiOstatniBlok) {
    // The last block carries only what remains: 35 positions are 16 + 16 + 3, and 3 * 16 + 2 gives
    // 50 bytes. An exact multiple such as 32 has no short or empty block after it.
    const struct {
        std::uint32_t Pozycje;
        std::vector<std::size_t> DlugosciBlokow;
    } tabela[] = {{35, {258, 258, 50}}, {32, {258, 258}}, {5, {82}},
                  {16, {258}},          {1, {18}},        {17, {258, 18}}};
    for (const auto& c : tabela) {
        RamkaBloku r;
        r.Start(c.Pozycje);
        // The blocks are joined into one stream, so the framer has to find the borders from the
        // position count alone.
        std::string wszystko;
        for (const auto& b : BlokiJazdy(c.Pozycje))
            wszystko += b;
        const auto p = Podaj(r, wszystko);
        std::vector<std::size_t> dlugosci;
        std::size_t poprzedni = 0;
        for (const auto& [i, z] : p.Zdarzenia) {
            EXPECT_EQ(z, ZdarzenieRamki::BlokDobry) << c.Pozycje;
            // An event stands on the last byte of its block, so for 35 positions the offsets 257,
            // 515 and 565 give lengths 258, 258 and 50.
            dlugosci.push_back(i + 1 - poprzedni);
            poprzedni = i + 1;
        }
        EXPECT_EQ(dlugosci, c.DlugosciBlokow) << c.Pozycje;
        EXPECT_EQ(p.Rekordy, c.Pozycje);
        EXPECT_TRUE(r.Koniec()) << c.Pozycje;
    }
}

TEST(RamkaBloku, OdrzuconyBlokCofaLicznikIWracaCaly) {
    RamkaBloku r;
    r.Start(35);
    const auto bloki = BlokiJazdy(35);
    Podaj(r, bloki[0]);
    ASSERT_EQ(r.Potwierdzone(), 16u);
    std::string zly = bloki[1];
    // One changed record byte puts the sum off by 1 while the block length stays right.
    zly[40] = static_cast<char>(zly[40] + 1);
    auto p = Podaj(r, zly);
    EXPECT_EQ(p.Zdarzenia.back().second, ZdarzenieRamki::BlokZly);
    // The 16 records of the bad block were received but are taken back, otherwise the resent block
    // would count them twice.
    EXPECT_EQ(r.Odebrane(), 16u);
    EXPECT_EQ(r.Potwierdzone(), 16u);
    p = Podaj(r, bloki[1]);
    EXPECT_EQ(p.Zdarzenia.back().second, ZdarzenieRamki::BlokDobry);
    EXPECT_EQ(r.Potwierdzone(), 32u);
    // A rejected short block keeps its short length when it comes back.
    std::string zlyKrotki = bloki[2];
    zlyKrotki.back() = static_cast<char>(zlyKrotki.back() ^ 1);
    p = Podaj(r, zlyKrotki);
    EXPECT_EQ(p.Zdarzenia, (decltype(p.Zdarzenia){{49, ZdarzenieRamki::BlokZly}}));
    p = Podaj(r, bloki[2]);
    EXPECT_EQ(p.Zdarzenia, (decltype(p.Zdarzenia){{49, ZdarzenieRamki::BlokDobry}}));
    EXPECT_TRUE(r.Koniec());
}

TEST(RamkaBloku, CiszaZaczynaBlokOdPierwszegoBajtu) {
    // The cuts fall after one byte, after one whole record, inside a record and just before the
    // last check byte.
    for (std::size_t przerwa :
         {std::size_t{1}, std::size_t{16}, std::size_t{100}, std::size_t{257}}) {
        RamkaBloku r;
        r.Start(32);
        const auto bloki = BlokiJazdy(32);
        Podaj(r, bloki[0]);
        Podaj(r, bloki[1].substr(0, przerwa));
        // Without this call the resent bytes would be taken as the rest of the broken block.
        r.PonowBlok();
        EXPECT_EQ(r.Odebrane(), 16u) << przerwa;
        const auto p = Podaj(r, bloki[1]);
        ASSERT_EQ(p.Zdarzenia.size(), 1u) << przerwa;
        EXPECT_EQ(p.Zdarzenia[0].second, ZdarzenieRamki::BlokDobry) << przerwa;
        EXPECT_EQ(p.Rekordy, 16u);
        EXPECT_TRUE(r.Koniec());
    }
}

TEST(RamkaBloku, OdpowiedzNaPoczatkuBlokuRozpoznanaDopieroPrzyCiszy) {
    const struct {
        std::string Bajty;
        OdpowiedzRamki Wynik;
    } tabela[] = {{"\nOK\r", OdpowiedzRamki::OK},    {"\nok\r", OdpowiedzRamki::OK},
                  {"ERROR", OdpowiedzRamki::Error},  {"eRrOr", OdpowiedzRamki::Error},
                  {"\nOK", OdpowiedzRamki::Brak},    {"ERRO", OdpowiedzRamki::Brak},
                  {"\nOK\rx", OdpowiedzRamki::Brak}, {"ERRORE", OdpowiedzRamki::Brak},
                  {"\nOX\r", OdpowiedzRamki::Brak}};
    // Each reply is sent right after a good block. Only the complete text, in either letter case,
    // counts: one byte missing or one byte extra gives Brak, as it may be the start of the next
    // block.
    for (const auto& c : tabela) {
        RamkaBloku r;
        r.Start(32);
        Podaj(r, BlokiJazdy(32)[0]);
        const auto p = Podaj(r, c.Bajty);
        EXPECT_TRUE(p.Zdarzenia.empty());
        EXPECT_EQ(r.OdpowiedzPrzyCiszy(), c.Wynik) << c.Bajty;
    }
    // In the middle of a block the same bytes are data.
    RamkaBloku r;
    r.Start(32);
    Podaj(r, BlokiJazdy(32)[0].substr(0, 3));
    Podaj(r, "\nOK\r");
    EXPECT_EQ(r.OdpowiedzPrzyCiszy(), OdpowiedzRamki::Brak);
}

// Records whose bytes spell a reply at every offset of a block, the check bytes included:
// every block is still framed, checked and counted.
TEST(RamkaBloku, NapisyOdpowiedziWDanychNaKazdymPrzesunieciu) {
    for (const std::string napis : {"\nOK\r", "ERROR", "error", "\nok\r"}) {
        // The last offset puts the end of the reply on the final check byte, so the sum itself
        // spells part of it.
        for (std::size_t przes = 0; przes + napis.size() <= 258; ++przes) {
            auto bloki = BlokiJazdy(48);
            // The middle block is changed, so a framer misled by the reply would also lose its
            // place in the third.
            ASSERT_TRUE(WpiszNapis(bloki[1], przes, napis)) << przes;
            ASSERT_EQ(bloki[1].substr(przes, napis.size()), napis);
            RamkaBloku r;
            r.Start(48);
            std::size_t dobre = 0;
            for (const auto& blok : bloki)
                for (const auto& [i, z] : Podaj(r, blok).Zdarzenia)
                    dobre += z == ZdarzenieRamki::BlokDobry;
            EXPECT_EQ(dobre, 3u) << "przesuniecie " << przes;
            EXPECT_TRUE(r.Koniec()) << "przesuniecie " << przes;
        }
    }
}

// 70000 does not fit in 16 bits, where it would wrap to 4464, so this shows that the counters are
// wider.
TEST(RamkaBloku, PonadSzescdziesiatPiecTysiecyPozycji) {
    RamkaBloku r;
    r.Start(70000);
    std::size_t dobre = 0, rekordy = 0;
    for (std::uint32_t i = 0; i < 70000; i += RekordowBloku) {
        // One record is repeated through the block, since only the counts matter here.
        std::vector<RekordSurowy> rek(std::min<std::uint32_t>(16, 70000 - i), RekordJazdy(i));
        const auto p = Podaj(r, Blok(rek));
        rekordy += p.Rekordy;
        dobre += p.Zdarzenia.size();
    }
    EXPECT_EQ(rekordy, 70000u);
    // 70000 / 16 is exactly 4375, with no short block. This counts block events of either kind;
    // Koniec() below shows that the blocks were confirmed.
    EXPECT_EQ(dobre, 4375u);
    EXPECT_TRUE(r.Koniec());
}

} // namespace
} // namespace trasograf::testy
