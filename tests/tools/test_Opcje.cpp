// The command line of the simulated recorder.

#include "symulator/Opcje.h"

#include <gtest/gtest.h>

using namespace symulator;

namespace {

// CzytajOpcje gives either the parsed options or a message. On a message the helper records a
// failure that does not stop the test and returns default options, so later expectations may fail
// too; the recorded message is the one to read first.
Opcje Dobre(std::vector<std::string> a) {
    auto w = CzytajOpcje(a);
    if (auto* blad = std::get_if<std::string>(&w)) {
        ADD_FAILURE() << *blad;
        return {};
    }
    return std::get<Opcje>(w);
}

TEST(SymOpcje, Domyslne) {
    Opcje o = Dobre({});
    EXPECT_EQ(o.pozycje, 100);
    EXPECT_EQ(o.ustawienia.okres, "6");
    EXPECT_FALSE(o.ustawienia.tempo);
    auto p = PrzygotujPamiec(o, nullptr);
    ASSERT_TRUE(std::holds_alternative<Pamiec>(p));
    EXPECT_EQ(std::get<Pamiec>(p).size(), 100u);
    EXPECT_EQ(o.ustawienia.pojemnosc, 16000);
}

TEST(SymOpcje, PamiecIPojemnosc) {
    struct Przypadek {
        std::vector<std::string> argumenty;
        std::size_t pozycje;
        long pojemnosc;
    };
    // The capacity is 16000 unless given, and is raised to the number of records when that is
    // larger: 70000 records give 70000, and 500 records with a capacity of 10 give 500. Zero
    // records are a valid, empty memory.
    const Przypadek przypadki[] = {
        {{"--pozycje", "35"}, 35, 16000},
        {{"--pozycje=70000"}, 70000, 70000},
        {{"--pozycje", "500", "--pojemnosc", "600"}, 500, 600},
        {{"--pozycje", "500", "--pojemnosc", "10"}, 500, 500},
        {{"--pozycje", "0"}, 0, 16000},
    };
    for (const auto& p : przypadki) {
        Opcje o = Dobre(p.argumenty);
        auto pamiec = PrzygotujPamiec(o, nullptr);
        ASSERT_TRUE(std::holds_alternative<Pamiec>(pamiec));
        EXPECT_EQ(std::get<Pamiec>(pamiec).size(), p.pozycje);
        // PrzygotujPamiec can still raise the capacity in o, so it is compared only after that
        // call.
        EXPECT_EQ(o.ustawienia.pojemnosc, p.pojemnosc);
    }
}

TEST(SymOpcje, ZPliku) {
    Opcje o = Dobre({"--plik", "x.bin", "--pojemnosc", "1"});
    // 48 bytes are 3 records of 16, more than the given capacity of 1, so the capacity becomes 3.
    // The contents are handed over as bytes; the test makes no x.bin.
    const std::vector<std::uint8_t> bajty(48, 7);
    auto pamiec = PrzygotujPamiec(o, &bajty);
    ASSERT_TRUE(std::holds_alternative<Pamiec>(pamiec));
    EXPECT_EQ(std::get<Pamiec>(pamiec).size(), 3u);
    EXPECT_EQ(o.ustawienia.pojemnosc, 3);
    // 47 is no multiple of 16, so the last record would be cut short and the answer is a message.
    const std::vector<std::uint8_t> zle(47, 7);
    EXPECT_TRUE(std::holds_alternative<std::string>(PrzygotujPamiec(o, &zle)));
}

TEST(SymOpcje, Usterki) {
    Opcje o = Dobre({"--blad",
                     "?M2",
                     "--milcz=#D@3",
                     "--blad",
                     "pamiec",
                     "--tempo",
                     "--bod",
                     "9600",
                     "--zla-suma",
                     "3,7x2",
                     "--zla-suma",
                     "3",
                     "--zla-suma-co",
                     "10",
                     "--zla-suma-losowo",
                     "5",
                     "--ziarno",
                     "4",
                     "--cisza",
                     "2",
                     "--cisza",
                     "2:100",
                     "--cisza-na-stale",
                     "8:257",
                     "--blad-w-odczycie",
                     "4:16",
                     "--ok-na-koncu",
                     "--mowi-po-odczycie"});
    const auto& u = o.ustawienia;
    // --blad and --milcz fill one list in the order given, told apart by the flag blad. ?M2 has no
    // @, so ktora is 0; #D@3 gives 3; the word pamiec covers both memory replies in one entry.
    ASSERT_EQ(u.usterki.size(), 3u);
    EXPECT_EQ(u.usterki[0].odpowiedzi, PamiecDruga);
    EXPECT_TRUE(u.usterki[0].blad);
    EXPECT_EQ(u.usterki[0].ktora, 0);
    EXPECT_EQ(u.usterki[1].odpowiedzi, Kasowanie);
    EXPECT_FALSE(u.usterki[1].blad);
    EXPECT_EQ(u.usterki[1].ktora, 3);
    EXPECT_EQ(u.usterki[2].odpowiedzi, PamiecPierwsza | PamiecDruga);
    EXPECT_TRUE(u.tempo);
    EXPECT_EQ(u.bod, 9600);
    EXPECT_EQ(u.zleSumy, (std::map<long, int>{{3, 2}, {7, 2}}));
    EXPECT_EQ(u.zlaSumaCo, 10);
    EXPECT_EQ(u.zlaSumaLosowo, 5);
    EXPECT_EQ(u.ziarnoBledow, 4u) << "the drive's seed unless given";
    ASSERT_EQ(u.cisze.size(), 3u);
    EXPECT_EQ(u.cisze[1].blok, 2);
    EXPECT_EQ(u.cisze[1].przesuniecie, 100);
    EXPECT_FALSE(u.cisze[1].naStale);
    EXPECT_TRUE(u.cisze[2].naStale);
    // A full block is 16 * 16 + 2 = 258 bytes long, so 257 is its last offset; 258 is refused in
    // BledneOdrzucone.
    EXPECT_EQ(u.cisze[2].przesuniecie, 257);
    ASSERT_EQ(u.bledyWOdczycie.size(), 1u);
    EXPECT_EQ(u.bledyWOdczycie[0].przesuniecie, 16);
    EXPECT_TRUE(u.okNaKoncu);
    EXPECT_TRUE(u.mowiPoOdczycie);
}

TEST(SymOpcje, Wzorce) {
    Opcje o = Dobre({"--pozycje", "40", "--wzorzec", "2:254:\\nOK\\r", "--wzorzec", "3:0:ERROR"});
    auto p = PrzygotujPamiec(o, nullptr);
    ASSERT_TRUE(std::holds_alternative<Pamiec>(p));
    // Of 40 records block 2 holds 16, so a four-byte string at 254 covers the last two record
    // bytes and both check bytes. K and CR on the check bytes mean a sum of 13 * 256 + 75 = 3403.
    const auto blok = BajtyBloku(std::get<Pamiec>(p), 2);
    EXPECT_EQ(std::string(blok.end() - 4, blok.end()), "\nOK\r");
    // Block 2 of 20 records has 4 * 16 + 2 = 66 bytes, so offset 70 is outside it. Parsing still
    // accepts the option; the refusal comes from PrzygotujPamiec, where the memory is known.
    Opcje zle = Dobre({"--pozycje", "20", "--wzorzec", "2:70:ERROR"});
    EXPECT_TRUE(std::holds_alternative<std::string>(PrzygotujPamiec(zle, nullptr)));
}

TEST(SymOpcje, BledneOdrzucone) {
    const std::vector<std::vector<std::string>> przypadki = {
        {"--pozycje", "100000"},
        {"--pozycje", "-1"},
        {"--pozycje", "12a"},
        {"--pozycje"},
        {"--pojemnosc", "100000"},
        {"--okres", "abc"},
        {"--okres", "123456"},
        {"--blad", "?X"},
        {"--blad", "?M@0"},
        {"--milcz", "#P@x"},
        {"--zla-suma", "3,"},
        {"--zla-suma", "0"},
        {"--zla-suma-losowo", "100"},
        {"--cisza", "0"},
        {"--cisza", "2:258"},
        {"--wzorzec", "2:3"},
        {"--wzorzec", "2:3:\\q"},
        {"--tempo=1"},
        {"--nieznana"},
        {"--plik", "a", "--pozycje", "3"},
        {"--bod", "0"},
    };
    for (const auto& a : przypadki) {
        EXPECT_TRUE(std::holds_alternative<std::string>(CzytajOpcje(a))) << a[0];
    }
}

TEST(SymOpcje, PomocWymieniaKazdaOpcje) {
    const std::string u = Uzycie();
    // The space after --blad, --zla-suma and --cisza matters: each also begins a longer option,
    // such as --blad-w-odczycie, and without the space finding the longer one would pass for the
    // short one.
    for (const char* nazwa : {"--pozycje",         "--ziarno",          "--plik",
                              "--pojemnosc",       "--okres",           "--symlink",
                              "--zapisz",          "--dziennik",        "--blad ",
                              "--milcz",           "--tempo",           "--bod",
                              "--zla-suma ",       "--zla-suma-co",     "--zla-suma-losowo",
                              "--ziarno-bledow",   "--cisza ",          "--cisza-na-stale",
                              "--blad-w-odczycie", "--wzorzec",         "--odpowiedzi-w-danych",
                              "--ok-na-koncu",     "--mowi-po-odczycie"}) {
        EXPECT_NE(u.find(nazwa), std::string::npos) << nazwa;
    }
}

} // namespace
