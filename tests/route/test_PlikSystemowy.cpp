// Record files through the system's own file calls: what differs between Linux and Windows
// (offsets past 4 GiB, UTF-8 names, deleting an open file) behaves the same on both.

#include "../app/KatalogTestowy.h"
#include "PozycjeTestowe.h"
#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"
#include "route/ZapisAtomowy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winioctl.h>
#endif

namespace trasograf::testy {
namespace {

class PlikSystemowyTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
};

// An empty file whose unwritten bytes take no room: NTFS would otherwise write the gigabytes
// of zeros before the last record, as a Linux file system never does.
void UtworzRzadki(const std::string& sciezka) {
    std::ofstream(dysk::Sciezka(sciezka), std::ios::binary).close();
#ifdef _WIN32
    const HANDLE h = CreateFileW(dysk::Sciezka(sciezka).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD bajtow = 0;
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &bajtow, nullptr);
    CloseHandle(h);
#endif
}

// 100 million records end at byte 4.5e9: past both 2 GiB (a 32-bit signed offset or st_size,
// as MinGW's struct stat has) and 4 GiB (an unsigned 32-bit one).
TEST_F(PlikSystemowyTest, RekordZaCzteremaGigabajtamiJestZapisanyLiczonyICzytany) {
    const std::string sciezka = katalog.Plik("duza.trs");
    constexpr std::int64_t Ostatni = 99'999'999; // the highest number PozycjaNr keeps
    UtworzRzadki(sciezka);
    {
        PlikRekordow plik;
        ASSERT_EQ(plik.Nadpisz(sciezka), IO_OK);
        ASSERT_EQ(plik.Szukaj(Ostatni), IO_OK);
        ASSERT_EQ(plik.Zapisz(PozycjaNr(Ostatni)), IO_OK);
        ASSERT_EQ(plik.Zamknij(), IO_OK);
    }
    EXPECT_EQ(std::filesystem::file_size(dysk::Sciezka(sciezka)),
              static_cast<std::uintmax_t>(Ostatni + 1) * RozmiarPozycji);
    PlikRekordow plik;
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    std::int64_t ilosc = 0;
    ASSERT_EQ(plik.Ilosc(ilosc), IO_OK);
    EXPECT_EQ(ilosc, Ostatni + 1);
    TPozycja p;
    ASSERT_EQ(plik.CzytajRekord(Ostatni, p), IO_OK);
    EXPECT_EQ(NumerPozycji(p), Ostatni);
    EXPECT_EQ(plik.CzytajRekord(Ostatni + 1, p), IO_BladOdczytu);
    ASSERT_EQ(plik.CzytajRekord(Ostatni - 1, p), IO_OK); // the hole before it reads as zeros
    EXPECT_EQ(p.Data.Dlugosc, 0);
    EXPECT_EQ(plik.Zamknij(), IO_OK);
}

// Paths are UTF-8 (Qt hands them so); Windows would read them in its ANSI code page and
// create or miss a file of another name.
TEST_F(PlikSystemowyTest, NazwaZPolskimiZnakamiToTenSamPlikDlaWszystkich) {
    const std::string nazwa = "Trasa źółć ĄĘŁŃ.trs";
    const std::string sciezka = katalog.Sciezka() + nazwa;
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 3), IO_OK);
    const std::filesystem::path wzor =
        std::filesystem::path(katalog.Sciezka()) / std::u8string(u8"Trasa źółć ĄĘŁŃ.trs");
    EXPECT_TRUE(std::filesystem::exists(wzor));
    EXPECT_EQ(std::filesystem::file_size(wzor), 3 * RozmiarPozycji);
    EXPECT_TRUE(PlikRekordow::Istnieje(sciezka));
    EXPECT_TRUE(dysk::TenSam(sciezka, katalog.Sciezka() + "./" + nazwa));
    PlikRekordow plik;
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    std::int64_t ilosc = 0;
    ASSERT_EQ(plik.Ilosc(ilosc), IO_OK);
    EXPECT_EQ(ilosc, 3);
    ASSERT_EQ(plik.Zamknij(), IO_OK);
    ASSERT_EQ(PlikRekordow::Usun(sciezka), IO_OK);
    EXPECT_FALSE(std::filesystem::exists(wzor));
}

// A route file open in the program may still be deleted by another one (a file manager, the
// exit of a second window): on Windows only when the file was opened sharing deletion.
TEST_F(PlikSystemowyTest, OtwartyPlikMoznaUsunac) {
    const std::string sciezka = katalog.Plik("otwarta.trs");
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 2), IO_OK);
    for (const bool doZapisu : {false, true}) {
        PlikRekordow plik;
        ASSERT_EQ(doZapisu ? plik.Nadpisz(sciezka) : plik.Otworz(sciezka), IO_OK);
        EXPECT_EQ(PlikRekordow::Usun(sciezka), IO_OK) << doZapisu;
        (void)plik.Zamknij();
        EXPECT_FALSE(PlikRekordow::Istnieje(sciezka)) << doZapisu;
        ASSERT_EQ(UtworzPlikPozycji(sciezka, 2), IO_OK);
    }
}

// A working folder of its own for every caller, under a UTF-8 name too; never one that exists,
// and no folder made where its parent is missing.
TEST_F(PlikSystemowyTest, NowyFolderZawszeInnyIZawszeNowy) {
    const std::string przedrostek = katalog.Sciezka() + "żółw-";
    std::string a, b;
    ASSERT_TRUE(dysk::NowyFolder(przedrostek, a));
    ASSERT_TRUE(dysk::NowyFolder(przedrostek, b));
    EXPECT_NE(a, b);
    for (const std::string& f : {a, b}) {
        EXPECT_EQ(f.rfind(przedrostek, 0), 0u) << f;
        EXPECT_EQ(f.size(), przedrostek.size() + 6) << f;
        EXPECT_TRUE(std::filesystem::is_directory(dysk::Sciezka(f))) << f;
    }
    std::string c = "bez zmian";
    errno = 0;
    EXPECT_FALSE(dysk::NowyFolder(katalog.Sciezka() + "brak/x-", c));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(c, "bez zmian");
}

// A log two copies of the program add to at once: each write lands at the end as it is then,
// whatever either descriptor's offset, and none overwrites the other's line.
TEST_F(PlikSystemowyTest, DopisywanieZawszeNaKoncuPliku) {
    const std::string sciezka = katalog.Plik("dziennik odczytów.txt");
    const int a = dysk::Otworz(sciezka, dysk::Dostep::Dopisywanie);
    ASSERT_GE(a, 0) << "a missing file is created";
    const int b = dysk::Otworz(sciezka, dysk::Dostep::Dopisywanie);
    ASSERT_GE(b, 0);
    EXPECT_EQ(dysk::PiszWszystko(a, "1a\n", 3), 3u);
    EXPECT_EQ(dysk::PiszWszystko(b, "2b\n", 3), 3u);
    ASSERT_TRUE(dysk::Przesun(a, 0));
    EXPECT_EQ(dysk::PiszWszystko(a, "3a\n", 3), 3u);
    EXPECT_TRUE(dysk::Zamknij(a));
    EXPECT_TRUE(dysk::Zamknij(b));
    std::string tresc;
    ASSERT_EQ(CzytajCalyPlik(sciezka, tresc), IO_OK);
    EXPECT_EQ(tresc, "1a\n2b\n3a\n");
}

// A pass's spill file: read back what was written, and no name of it left in the temporary
// folder at any moment, so that a killed run leaves nothing there.
TEST_F(PlikSystemowyTest, TymczasowyBezNazwyCzytaToCoZapisano) {
#ifndef _WIN32
    const char* dawny = std::getenv("TMPDIR");
    const std::string przywroc = dawny ? dawny : "";
    ::setenv("TMPDIR", katalog.Sciezka().c_str(), 1);
#endif
    const int fd = dysk::OtworzTymczasowy();
#ifndef _WIN32
    if (dawny)
        ::setenv("TMPDIR", przywroc.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
#endif
    ASSERT_GE(fd, 0);
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_empty(dysk::Sciezka(katalog.Sciezka())));
#endif
    const std::string tresc(100'000, 'x');
    EXPECT_EQ(dysk::PiszWszystko(fd, tresc.data(), tresc.size()), tresc.size());
    ASSERT_TRUE(dysk::Przesun(fd, 0));
    std::string przeczytane(tresc.size() + 10, '\0');
    EXPECT_EQ(dysk::CzytajWszystko(fd, przeczytane.data(), przeczytane.size()), tresc.size());
    przeczytane.resize(tresc.size());
    EXPECT_EQ(przeczytane, tresc);
    EXPECT_TRUE(dysk::Zamknij(fd));
}

} // namespace
} // namespace trasograf::testy
