// Files replaced whole or not at all, and whole files read without waiting.

#include "../MalyDysk.h"
#include "../app/KatalogTestowy.h"
#include "PozycjeTestowe.h"
#include "route/ZapisAtomowy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

namespace trasograf::testy {
namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// text, the same as an empty file.
std::string Tresc(const std::string& sciezka) {
    std::ifstream f(sciezka, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on. Earlier content is truncated.
void Zapisz(const std::string& sciezka, const std::string& tresc) {
    std::ofstream(sciezka, std::ios::binary) << tresc;
}

// Sorted, because directory_iterator gives the entries in no specified order. The tests compare
// the whole list, so a leftover temporary file shows up as an extra name.
std::vector<std::string> Nazwy(const std::string& folder) {
    std::vector<std::string> n;
    for (const auto& w : std::filesystem::directory_iterator(folder))
        n.push_back(w.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

class ZapisAtomowyTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    // Built from katalog, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::string cel = katalog.Plik("Rejestrator.ini");
};

TEST_F(ZapisAtomowyTest, NowyIStaryPlikZastapionyCaly) {
    ASSERT_EQ(ZapiszAtomowo(cel, "[Raport]\nCenaPaliwa=6.49\n"), IO_OK);
    EXPECT_EQ(Tresc(cel), "[Raport]\nCenaPaliwa=6.49\n");
#ifndef _WIN32 // Windows keeps no POSIX modes
    ::chmod(cel.c_str(), 0640);
#endif
    // Shorter than the text before it, so any old bytes left behind would show in the comparison.
    ASSERT_EQ(ZapiszAtomowo(cel, "x"), IO_OK);
    EXPECT_EQ(Tresc(cel), "x");
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(cel.c_str(), &st), 0);
    // The mask drops the file type from st_mode and keeps only the permission, set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u); // the old file's mode stays
#endif
    EXPECT_EQ(Nazwy(katalog.Sciezka()), std::vector<std::string>{"Rejestrator.ini"});
}

TEST_F(ZapisAtomowyTest, DowiazanieZostajeAZmieniaSiePlikNaKtoryWskazuje) {
#ifdef _WIN32
    GTEST_SKIP() << "a symbolic link needs a privilege on Windows";
#endif
    const std::string plik = katalog.Plik("prawdziwy.ini");
    Zapisz(plik, "stary");
    std::filesystem::create_symlink(plik, cel);
    ASSERT_EQ(ZapiszAtomowo(cel, "nowy"), IO_OK);
    // Renaming a new file over cel itself would put a plain file in place of the link and leave
    // prawdziwy.ini with its old text; both checks together rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(cel));
    EXPECT_EQ(Tresc(plik), "nowy");
}

// legend: what stands at the target; the target and the folder stay as they were
TEST_F(ZapisAtomowyTest, CelKtoryNieJestZwyklymPlikiemJestOdrzucony) {
#ifndef _WIN32 // no FIFOs on Windows
    ASSERT_EQ(::mkfifo(cel.c_str(), 0644), 0);
    EXPECT_EQ(ZapiszAtomowo(cel, "x"), IO_NieZwyklyPlik);
    // Frees the name, so that a folder can stand at the same target next.
    std::filesystem::remove(cel);
#endif
    std::filesystem::create_directory(cel);
    EXPECT_EQ(ZapiszAtomowo(cel, "x"), IO_NieZwyklyPlik);
    // With the parent folder missing, the system's own errno comes back, while the refusals around
    // it use IO_ codes.
    EXPECT_EQ(ZapiszAtomowo(katalog.Plik("brak/plik.ini"), "x"), ENOENT);
    EXPECT_EQ(ZapiszAtomowo("", "x"), IO_BrakNazwy);
    // The one name left is the folder made at cel: none of the refused writes added a file.
    EXPECT_EQ(Nazwy(katalog.Sciezka()), std::vector<std::string>{"Rejestrator.ini"});
    if (TylkoDoOdczytuChroni()) { // root writes through any mode
        std::filesystem::remove(cel);
        Zapisz(cel, "chroniony");
        ::chmod(cel.c_str(), 0444);
        EXPECT_EQ(ZapiszAtomowo(cel, "x"), EACCES);
        EXPECT_EQ(Tresc(cel), "chroniony");
    }
}

TEST_F(ZapisAtomowyTest, PorzuconyZapisNieZostawiaSladu) {
    Zapisz(cel, "stary");
    {
        ZapisAtomowy zapis;
        ASSERT_EQ(zapis.Przygotuj(cel), IO_OK);
        // The temporary file already exists after Przygotuj, in the same folder as the target,
        // which keeps its old content until Zatwierdz.
        EXPECT_EQ(Nazwy(katalog.Sciezka()).size(), 2u);
        Zapisz(zapis.Tymczasowy(), "nowy, lecz nie zatwierdzony");
    } // abandoned with the object
    EXPECT_EQ(Tresc(cel), "stary");
    EXPECT_EQ(Nazwy(katalog.Sciezka()), std::vector<std::string>{"Rejestrator.ini"});
    ZapisAtomowy zapis;
    ASSERT_EQ(zapis.Przygotuj(cel), IO_OK);
    // The caller fills the temporary file by its name and closes it before committing; Zapisz does
    // both.
    Zapisz(zapis.Tymczasowy(), "nowy");
    ASSERT_EQ(zapis.Zatwierdz(), IO_OK);
    EXPECT_EQ(Tresc(cel), "nowy");
    EXPECT_EQ(zapis.Zatwierdz(), IO_NieOtwarty); // committed once
}

// A writer killed between the temporary file and the rename leaves the file behind; the next
// start removes it, but never the temporary file of a writer still at work, nor a user's own
// hidden file.
TEST_F(ZapisAtomowyTest, PorzuconyPrzezZabityProcesUsunietyZywyZostaje) {
#ifdef _WIN32
    GTEST_SKIP() << "a killed writer is made with fork()";
#else
    Zapisz(cel, "stary");
    const pid_t dziecko = fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
        auto* zapis = new ZapisAtomowy; // never destroyed: the process ends as if killed
        if (zapis->Przygotuj(katalog.Plik("trasa.trs")) == IO_OK)
            Zapisz(zapis->Tymczasowy(), "784 pozycje");
        _exit(0);
    }
    int stan = 0;
    ASSERT_EQ(waitpid(dziecko, &stan, 0), dziecko);
    const auto pozostawione = Nazwy(katalog.Sciezka());
    ASSERT_EQ(pozostawione.size(), 2u) << "the killed writer left no temporary file";

    ZapisAtomowy zywy;
    ASSERT_EQ(zywy.Przygotuj(cel), IO_OK);
    Zapisz(zywy.Tymczasowy(), "nowy");
    Zapisz(katalog.Plik(".notatki.0badf00d"), "użytkownika");

    EXPECT_EQ(UsunPorzuconeTymczasowe(katalog.Sciezka()), 1u);
    auto spodziewane =
        std::vector<std::string>{".notatki.0badf00d", "Rejestrator.ini",
                                 std::filesystem::path(zywy.Tymczasowy()).filename().string()};
    std::sort(spodziewane.begin(), spodziewane.end());
    EXPECT_EQ(Nazwy(katalog.Sciezka()), spodziewane);
    ASSERT_EQ(zywy.Zatwierdz(), IO_OK);
    EXPECT_EQ(Tresc(cel), "nowy");
#endif
}

// A full disk: on a small file system where one can be mounted, else under a size limit.
TEST_F(ZapisAtomowyTest, PelnyDyskZostawiaStaryPlikCaly) {
    const std::string stary = "[Raport]\nNormaZuzPaliwa=10\nCenaPaliwa=3.8\n";
    // The padding alone is 65536 bytes, as much as the whole small disk is asked to have and far
    // above the 4096-byte limit used below, so neither place can take the new text.
    const std::string nowy =
        "[Raport]\nNormaZuzPaliwa=10\nCenaPaliwa=6.49\n" + std::string(64 * 1024, ';') + "\n";
    MalyDysk dysk(64 * 1024);
    // Where mounting is not possible this part is passed over and the size limit below still tests
    // a write cut short.
    if (dysk.Zamontowany()) {
        const std::string plik = dysk.Plik("Rejestrator.ini");
        Zapisz(plik, stary);
        dysk.Zapelnij();
        EXPECT_EQ(ZapiszAtomowo(plik, nowy), ENOSPC);
        EXPECT_EQ(Tresc(plik), stary);
        EXPECT_EQ(dysk.Pliki(), std::vector<std::string>{"Rejestrator.ini"});
    }
    Zapisz(cel, stary);
#ifndef _WIN32 // Windows limits no process's file sizes
    {
        // Holds only inside this block. A write past the limit reports EFBIG, unlike the ENOSPC of
        // a full disk.
        LimitZapisu limit(4096);
        EXPECT_EQ(ZapiszAtomowo(cel, nowy), EFBIG);
    }
#endif
    EXPECT_EQ(Tresc(cel), stary);
    EXPECT_EQ(Nazwy(katalog.Sciezka()), std::vector<std::string>{"Rejestrator.ini"});
}

TEST_F(ZapisAtomowyTest, CzytanieCalegoPlikuNieCzekaNaFifo) {
#ifndef _WIN32
    alarm(60); // a regression would block here for good: end the test instead
#endif
    // Filled beforehand to show that a failed read empties the text instead of leaving what the
    // caller had.
    std::string tresc = "bez zmian";
    EXPECT_EQ(CzytajCalyPlik(cel, tresc), ENOENT);
    EXPECT_EQ(tresc, "");
#ifndef _WIN32 // no FIFOs on Windows
    ASSERT_EQ(::mkfifo(cel.c_str(), 0644), 0);
    EXPECT_EQ(CzytajCalyPlik(cel, tresc), IO_NieZwyklyPlik);
    std::filesystem::remove(cel);
#endif
    const std::string duzy(100000, 'a');
    // The explicit length 3 keeps the zero byte, where a plain literal would end at "x". The
    // 100003 bytes in all would reveal a read that stops at a zero or after one short buffer.
    Zapisz(cel, std::string("x\0y", 3) + duzy);
    ASSERT_EQ(CzytajCalyPlik(cel, tresc), IO_OK);
    EXPECT_EQ(tresc, std::string("x\0y", 3) + duzy);
#ifndef _WIN32
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
#endif
}

} // namespace
} // namespace trasograf::testy
