// What outlives the program: records handed to the system while the file is still open, and a
// small file replaced whole.

#include "../MalyDysk.h"
#include "../app/KatalogTestowy.h"
#include "PozycjeTestowe.h"
#include "route/PlikRekordow.h"
#include "route/ZapisAtomowy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace trasograf::testy {
namespace {

namespace fs = std::filesystem;

std::int64_t Rekordow(const std::string& sciezka) {
    return static_cast<std::int64_t>(fs::file_size(sciezka) / RozmiarPozycji);
}

TEST(Utrwalanie, RekordyTrafiajaDoPlikuPrzedZamknieciem) {
    KatalogTestowy katalog;
    const std::string sciezka = katalog.Plik("dane.tmp");
    PlikRekordow plik;
    ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
    for (std::int64_t i = 0; i < 16; ++i)
        ASSERT_EQ(plik.Zapisz(PozycjaNr(i)), IO_OK);
    EXPECT_EQ(Rekordow(sciezka), 0) << "buffered until handed over";
    ASSERT_EQ(plik.Utrwal(false), IO_OK);
    EXPECT_EQ(Rekordow(sciezka), 16);
    for (std::int64_t i = 16; i < 20; ++i)
        ASSERT_EQ(plik.Zapisz(PozycjaNr(i)), IO_OK);
    ASSERT_EQ(plik.Utrwal(true), IO_OK);
    EXPECT_EQ(Rekordow(sciezka), 20);
    ASSERT_EQ(plik.Zamknij(), IO_OK);

    PlikRekordow odczyt;
    ASSERT_EQ(odczyt.Otworz(sciezka), IO_OK);
    TPozycja p;
    for (std::int64_t i = 0; i < 20; ++i) {
        ASSERT_EQ(odczyt.CzytajRekord(i, p), IO_OK);
        EXPECT_EQ(NumerPozycji(p), i);
    }
    EXPECT_EQ(odczyt.Utrwal(false), IO_NieDoZapisu);
}

// A device that takes nothing: the refused records stay buffered, so the error shows again
// where the file meets it anyway (the close), and a later hand-over still has them.
TEST(Utrwalanie, OdmowaZostawiaRekordyWBuforze) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    KatalogTestowy katalog;
    const std::string sciezka = katalog.Plik("pelny");
    fs::create_symlink("/dev/full", sciezka);
    PlikRekordow plik;
    ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
    ASSERT_EQ(plik.Zapisz(PozycjaNr(0)), IO_OK);
    EXPECT_EQ(plik.Utrwal(false), IO_BladZapisu);
    EXPECT_EQ(plik.Utrwal(true), IO_BladZapisu);
    EXPECT_EQ(plik.Pozycja(), 1);
    EXPECT_EQ(plik.Zamknij(), IO_BladZapisu);
}

// A write that stops inside a record (a file size limit, as a disk that fills up half-way):
// the hand-over keeps the records that did not reach the file and writes them later; a full
// buffer written that way keeps the whole records that reached it and gives up the rest.
TEST(Utrwalanie, ZapisUrwanyWRekordzie) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows limits no process's file sizes";
#else
    constexpr std::size_t Limit = 10 * RozmiarPozycji + 20;
    for (const bool przekazanie : {true, false}) {
        KatalogTestowy katalog;
        const std::string sciezka = katalog.Plik("dane.tmp");
        PlikRekordow plik;
        ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
        for (std::int64_t i = 0; i < 16; ++i)
            ASSERT_EQ(plik.Zapisz(PozycjaNr(i)), IO_OK);
        {
            LimitZapisu limit(Limit);
            EXPECT_EQ(przekazanie ? plik.Utrwal(false) : plik.Zamknij(), IO_BladZapisu)
                << przekazanie;
        }
        if (przekazanie) {
            ASSERT_EQ(plik.Zamknij(), IO_OK);
            EXPECT_EQ(Rekordow(sciezka), 16);
        } else {
            EXPECT_EQ(fs::file_size(sciezka), Limit);
            EXPECT_EQ(Rekordow(sciezka), 10);
        }
        PlikRekordow odczyt;
        ASSERT_EQ(odczyt.Otworz(sciezka), IO_OK);
        TPozycja p;
        for (std::int64_t i = 0; i < Rekordow(sciezka); ++i) {
            ASSERT_EQ(odczyt.CzytajRekord(i, p), IO_OK);
            EXPECT_EQ(NumerPozycji(p), i) << przekazanie;
        }
    }
#endif
}

TEST(Utrwalanie, MalyPlikZastepowanyWCalosci) {
    KatalogTestowy katalog;
    const std::string sciezka = katalog.Plik("dane.znacznik");
    const auto tresc = [&] {
        std::ifstream f(sciezka);
        return std::string{std::istreambuf_iterator<char>(f), {}};
    };
    const auto nazwy = [&] {
        std::vector<std::string> w;
        for (const auto& e : fs::directory_iterator(katalog.Sciezka()))
            w.push_back(e.path().filename().string());
        std::sort(w.begin(), w.end());
        return w;
    };
    ASSERT_EQ(ZapiszAtomowo(sciezka, "Data=1\nKompletny=0\n"), IO_OK);
    EXPECT_EQ(tresc(), "Data=1\nKompletny=0\n");
    ASSERT_EQ(ZapiszAtomowo(sciezka, "Data=2\n"), IO_OK);
    EXPECT_EQ(tresc(), "Data=2\n");
    EXPECT_EQ(nazwy(), std::vector<std::string>{"dane.znacznik"}) << "no temporary file left";

    // What cannot be replaced (here a folder holding a file) keeps what it held, and no
    // temporary file is left behind.
    const std::string folder = katalog.Plik("folder");
    fs::create_directories(folder + "/w");
    EXPECT_NE(ZapiszAtomowo(folder, "Data=3\n"), IO_OK);
    EXPECT_TRUE(fs::exists(folder + "/w"));
    EXPECT_EQ(nazwy(), (std::vector<std::string>{"dane.znacznik", "folder"}));
    EXPECT_EQ(ZapiszAtomowo("", "x"), IO_BrakNazwy);
}

} // namespace
} // namespace trasograf::testy
