// Record files: the operations, their failure codes and the read buffer.

#include "../app/KatalogTestowy.h"
#include "PozycjeTestowe.h"
#include "route/PlikRekordow.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#endif

namespace trasograf::testy {
namespace {

// GoogleTest builds a new fixture object for each test, so the members below are set up afresh and
// tests do not share an open file through them.
class PlikRekordowTest : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    // The initializer uses katalog, so katalog must stay declared above this member: members are
    // initialized in the order of declaration.
    std::string sciezka = katalog.Plik("trasa.trs");

    // Replaces the whole content of the file. The temporary stream is destroyed at the end of the
    // statement, so the bytes are written out before the next line opens the file.
    void Bajty(const std::string& tekst) { std::ofstream(sciezka, std::ios::binary) << tekst; }
};

// The raw bytes of a record, with an explicit length because they may contain zeros. Comparing
// these strings also catches differences that a comparison of the field texts would miss.
std::string Zapisany(const TPozycja& p) {
    return {reinterpret_cast<const char*>(&p), RozmiarPozycji};
}

TEST_F(PlikRekordowTest, ZapisanePozycjeWracajaBajtWBajtINaKoniecPlikZnika) {
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 3000), IO_OK);
    EXPECT_EQ(std::filesystem::file_size(sciezka), 3000u * RozmiarPozycji);
    PlikRekordow plik;
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    // Starting from -1 shows that Ilosc really set the value; a 0 left untouched could pass for an
    // empty file.
    std::int64_t ilosc = -1;
    ASSERT_EQ(plik.Ilosc(ilosc), IO_OK);
    EXPECT_EQ(ilosc, 3000);
    TPozycja p;
    for (std::int64_t i = 0; i < ilosc; ++i) {
        ASSERT_EQ(plik.Czytaj(p), IO_OK) << i;
        ASSERT_EQ(Zapisany(p), Zapisany(PozycjaNr(i))) << i;
    }
    // The loop has consumed the last record, so this sequential read stands at the end and must
    // fail, not repeat the last one.
    EXPECT_EQ(plik.Czytaj(p), IO_BladOdczytu);
    EXPECT_EQ(plik.Zamknij(), IO_OK);
    EXPECT_TRUE(PlikRekordow::Istnieje(sciezka));
    EXPECT_EQ(PlikRekordow::Usun(sciezka), IO_OK);
    EXPECT_FALSE(PlikRekordow::Istnieje(sciezka));
    // The system's own error numbers come back through the same return type as the IO_ codes, so a
    // caller has to expect both kinds.
    EXPECT_EQ(PlikRekordow::Usun(sciezka), ENOENT);
}

TEST_F(PlikRekordowTest, UtworzenieObcinaIstniejacyPlik) {
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 10), IO_OK);
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 2), IO_OK);
    EXPECT_EQ(std::filesystem::file_size(sciezka), 2u * RozmiarPozycji);
}

// Written over in place, a longer file ends as if created anew: closed, destroyed or both.
TEST_F(PlikRekordowTest, NadpisanieKonczySiePlikiemTylkoNowychRekordow) {
    // The first round closes the file explicitly, the second leaves that to the destructor. Either
    // way the 2995 old records behind the 5 new ones must be gone.
    for (const bool zamkniety : {true, false}) {
        ASSERT_EQ(UtworzPlikPozycji(sciezka, 3000), IO_OK);
        {
            PlikRekordow plik;
            ASSERT_EQ(plik.Nadpisz(sciezka), IO_OK);
            for (std::int64_t i = 0; i < 5; ++i)
                ASSERT_EQ(plik.Zapisz(PozycjaNr(1000 + i)), IO_OK);
            if (zamkniety) {
                ASSERT_EQ(plik.Zamknij(), IO_OK);
            }
        }
        // The size is checked only after the block above has ended, because in the second round
        // the file is cut when plik is destroyed.
        ASSERT_EQ(std::filesystem::file_size(sciezka), 5u * RozmiarPozycji) << zamkniety;
        PlikRekordow plik;
        ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
        TPozycja p;
        for (std::int64_t i = 0; i < 5; ++i) {
            ASSERT_EQ(plik.Czytaj(p), IO_OK);
            EXPECT_EQ(NumerPozycji(p), 1000 + i);
        }
    }
    // With nothing written, the 5 records left from the last round must still be cut away, down to
    // an empty file.
    PlikRekordow pusty;
    ASSERT_EQ(pusty.Nadpisz(sciezka), IO_OK);
    ASSERT_EQ(pusty.Zamknij(), IO_OK);
    EXPECT_EQ(std::filesystem::file_size(sciezka), 0u);
}

// A file is counted in whole records; the bytes of a trailing partial record are never read.
TEST_F(PlikRekordowTest, IloscToCaleRekordyAResztaNieJestCzytana) {
    struct Przypadek {
        std::size_t Bajtow;
        std::int64_t Rekordow;
    } przypadki[] = {{0, 0}, {44, 0}, {45, 1}, {100, 2}, {135, 3}};
    for (const auto& c : przypadki) {
        std::string tresc;
        // Whole records are added while they fit and the rest is filled with X. For 100 bytes that
        // is two records of 45 and a tail of 10; for 44 bytes there is only the tail.
        for (std::size_t i = 0; tresc.size() + RozmiarPozycji <= c.Bajtow; ++i)
            tresc += Zapisany(PozycjaNr(static_cast<std::int64_t>(i)));
        tresc.append(c.Bajtow - tresc.size(), 'X');
        Bajty(tresc);
        PlikRekordow plik;
        ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
        std::int64_t ilosc = -1;
        ASSERT_EQ(plik.Ilosc(ilosc), IO_OK);
        EXPECT_EQ(ilosc, c.Rekordow) << c.Bajtow;
        TPozycja p;
        for (std::int64_t i = 0; i < c.Rekordow; ++i)
            EXPECT_EQ(plik.Czytaj(p), IO_OK) << c.Bajtow;
        EXPECT_EQ(plik.Czytaj(p), IO_BladOdczytu) << c.Bajtow;
        // The end is reached a second time by seeking, as a seek could take another way through
        // the buffer than reading on does.
        ASSERT_EQ(plik.Szukaj(c.Rekordow), IO_OK);
        EXPECT_EQ(plik.Czytaj(p), IO_BladOdczytu) << c.Bajtow;
        EXPECT_EQ(plik.Zamknij(), IO_OK);
    }
}

TEST_F(PlikRekordowTest, CzytaniePozaKoncemZawodziKodem100) {
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 5), IO_OK);
    PlikRekordow plik;
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    TPozycja p;
    // Seeking past the end succeeds and only the read fails. Index 5 is the first one past the
    // last record, so it checks the boundary itself.
    for (std::int64_t indeks : {5, 6, 1000000}) {
        ASSERT_EQ(plik.Szukaj(indeks), IO_OK);
        EXPECT_EQ(plik.Czytaj(p), IO_BladOdczytu) << indeks;
    }
    // A negative index is refused by the seek itself, unlike one past the end.
    EXPECT_EQ(plik.Szukaj(-1), IO_BladOdczytu);
    // After a failed read the file still reads where it is sought to.
    ASSERT_EQ(plik.Szukaj(4), IO_OK);
    ASSERT_EQ(plik.Czytaj(p), IO_OK);
    EXPECT_EQ(NumerPozycji(p), 4);
}

TEST_F(PlikRekordowTest, ZamknietyPlikDajeKod103) {
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 1), IO_OK);
    PlikRekordow nigdyNieOtwarty, zamkniety;
    ASSERT_EQ(zamkniety.Otworz(sciezka), IO_OK);
    ASSERT_EQ(zamkniety.Zamknij(), IO_OK);
    // An object that was never opened and one already closed must behave alike, so a second
    // Zamknij returns IO_NieOtwarty and does no harm.
    for (PlikRekordow* plik : {&nigdyNieOtwarty, &zamkniety}) {
        std::int64_t ilosc = 0;
        TPozycja p;
        EXPECT_EQ(plik->Ilosc(ilosc), IO_NieOtwarty);
        EXPECT_EQ(plik->Szukaj(0), IO_NieOtwarty);
        EXPECT_EQ(plik->Czytaj(p), IO_NieOtwarty);
        EXPECT_EQ(plik->Zapisz(p), IO_NieOtwarty);
        EXPECT_EQ(plik->Zamknij(), IO_NieOtwarty);
        EXPECT_FALSE(plik->Otwarty());
    }
}

TEST_F(PlikRekordowTest, CzytanieZPlikuDoZapisu104ZapisDoPlikuDoOdczytu105) {
    PlikRekordow plik;
    TPozycja p = PozycjaNr(0);
    ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
    ASSERT_EQ(plik.Zapisz(p), IO_OK);
    // Utworz opens for writing only and Otworz for reading only; the wrong operation gets its own
    // code and leaves the file open, as the successful Zamknij after each one shows.
    EXPECT_EQ(plik.Czytaj(p), IO_NieDoOdczytu);
    ASSERT_EQ(plik.Zamknij(), IO_OK);
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    EXPECT_EQ(plik.Zapisz(p), IO_NieDoZapisu);
    ASSERT_EQ(plik.Zamknij(), IO_OK);
    // Still one record: the refused write added nothing.
    EXPECT_EQ(std::filesystem::file_size(sciezka), RozmiarPozycji);
}

TEST_F(PlikRekordowTest, BrakujacyPlikDajeKodSystemu) {
    PlikRekordow plik;
    EXPECT_EQ(plik.Otworz(katalog.Plik("brak.trs")), ENOENT);
    EXPECT_EQ(plik.Utworz(katalog.Plik("brak/trasa.trs")), ENOENT);
    EXPECT_EQ(plik.Otworz(""), IO_BrakNazwy);
    EXPECT_EQ(plik.Utworz(""), IO_BrakNazwy);
    // On POSIX systems opening a directory for reading succeeds, and only reading from it fails.
    // The directory therefore has to be recognised while opening to give EISDIR here.
    EXPECT_EQ(plik.Otworz(katalog.Sciezka()), EISDIR);
    EXPECT_FALSE(plik.Otwarty());
}

// A FIFO or a socket never blocks an open: refused at once, with or without a peer.
TEST_F(PlikRekordowTest, FifoIGniazdoSaOdrzucaneBezCzekania) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs or Unix sockets in its file system";
#else
    // Opening a FIFO normally waits for the other end. When the 60 seconds run out, SIGALRM ends
    // the whole test process by its default action.
    alarm(60); // a regression would block here for good: end the test instead
    const std::string fifo = katalog.Plik("fifo.trs");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string gniazdo = katalog.Plik("gniazdo.trs");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    // sun_path is a fixed array, and strcpy below does not check its size. The strict comparison
    // leaves room for the terminating zero, so a long directory path fails here instead of
    // overrunning the array.
    ASSERT_LT(gniazdo.size(), sizeof adres.sun_path);
    std::strcpy(adres.sun_path, gniazdo.c_str());
    // Binding is what creates the socket's entry in the file system.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
    // legend: path, a reader held open on the FIFO while the file is created
    const struct {
        const char* Opis;
        std::string Sciezka;
        bool Czytelnik;
    } tabela[] = {
        {"FIFO", fifo, false}, {"FIFO z czytelnikiem", fifo, true}, {"gniazdo", gniazdo, false}};
    for (const auto& c : tabela) {
        // O_NONBLOCK lets the reader open without a writer. With a reader present, a non-blocking
        // open for writing would succeed, and without one it would fail with ENXIO, so the row
        // with a reader shows that the refusal does not depend on that error.
        const int czytelnik = c.Czytelnik ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        PlikRekordow plik;
        EXPECT_EQ(plik.Otworz(c.Sciezka), IO_NieZwyklyPlik) << c.Opis;
        EXPECT_EQ(plik.Utworz(c.Sciezka), IO_NieZwyklyPlik) << c.Opis;
        EXPECT_EQ(plik.Nadpisz(c.Sciezka), IO_NieZwyklyPlik) << c.Opis;
        EXPECT_FALSE(plik.Otwarty()) << c.Opis;
        EXPECT_EQ(PlikRekordow::SprawdzZwykly(c.Sciezka), IO_NieZwyklyPlik) << c.Opis;
        if (czytelnik >= 0)
            ::close(czytelnik);
    }
    ::close(s);
    // Cancels the timer; otherwise it would end the process during a later test.
    alarm(0);
#endif
}

TEST_F(PlikRekordowTest, TylkoZwyklyPlikJestZwykly) {
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 1), IO_OK);
    EXPECT_EQ(PlikRekordow::SprawdzZwykly(sciezka), IO_OK);
#ifndef _WIN32 // a symbolic link needs a privilege on Windows
    std::filesystem::create_symlink(sciezka, katalog.Plik("dowiazanie.trs"));
    // The link is followed, so the type of its target decides.
    EXPECT_EQ(PlikRekordow::SprawdzZwykly(katalog.Plik("dowiazanie.trs")), IO_OK);
#endif
    EXPECT_EQ(PlikRekordow::SprawdzZwykly(katalog.Plik("brak.trs")), IO_OK); // open tells
    EXPECT_EQ(PlikRekordow::SprawdzZwykly(katalog.Sciezka()), IO_NieZwyklyPlik);
    if (std::filesystem::exists("/dev/null")) {
        EXPECT_EQ(PlikRekordow::SprawdzZwykly("/dev/null"), IO_NieZwyklyPlik);
    }
}

TEST_F(PlikRekordowTest, PlikTylkoDoOdczytuOtwieraSieDoCzytania) {
    ASSERT_EQ(UtworzPlikPozycji(sciezka, 2), IO_OK);
    // With write permission removed, an open that also asked for write access would fail for an
    // ordinary user. The superuser is not held to these permission bits, so the test proves less
    // when run as root.
    ASSERT_EQ(::chmod(sciezka.c_str(), 0444), 0);
    PlikRekordow plik;
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    TPozycja p;
    ASSERT_EQ(plik.Szukaj(1), IO_OK);
    ASSERT_EQ(plik.Czytaj(p), IO_OK);
    EXPECT_EQ(NumerPozycji(p), 1);
    EXPECT_EQ(plik.Zamknij(), IO_OK);
}

// Writes are buffered, so a full disk may show at a write or only at close; it must show.
TEST_F(PlikRekordowTest, PelnyDyskJestZglaszanyKodem101) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // One record of 45 bytes can wait in the buffer until the close, while 5000 records make
    // 225000 bytes and give the writes themselves a chance to fail.
    for (std::int64_t rekordow : {1, 5000}) {
        PlikRekordow plik;
        // Creating succeeds on this character device although SprawdzZwykly refuses /dev/null; the
        // test needs that, because the failure must come from the writes.
        ASSERT_EQ(plik.Utworz("/dev/full"), IO_OK);
        KodIO blad = IO_OK;
        for (std::int64_t i = 0; i < rekordow && blad == IO_OK; ++i)
            blad = plik.Zapisz(PozycjaNr(i));
        const KodIO zamkniecie = plik.Zamknij();
        // The first error is kept, and the result of the close counts only if no write failed
        // before it.
        if (blad == IO_OK)
            blad = zamkniecie;
        EXPECT_EQ(blad, IO_BladZapisu) << rekordow;
        // A failed close must still leave the object closed.
        EXPECT_FALSE(plik.Otwarty());
    }
}

TEST_F(PlikRekordowTest, PozycjeZapisaneBezZamknieciaNieGinaWrazZObiektemPliku) {
    {
        PlikRekordow plik;
        ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(plik.Zapisz(PozycjaNr(i)), IO_OK);
    }
    // The destructor had to write out the buffered records, since nothing called Zamknij.
    EXPECT_EQ(std::filesystem::file_size(sciezka), 3u * RozmiarPozycji);
    PlikRekordow plik;
    ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
    ASSERT_EQ(plik.Zapisz(PozycjaNr(0)), IO_OK);
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK); // reopening closes the written file first
    std::int64_t ilosc = 0;
    ASSERT_EQ(plik.Ilosc(ilosc), IO_OK);
    // One record, not three or none: Utworz emptied the earlier file, and the buffered record
    // reached it before it was opened again for reading.
    EXPECT_EQ(ilosc, 1);
}

// Random seeks inside and across the read buffer against the records' own numbers.
TEST_F(PlikRekordowTest, SkokiWBuforzeIPrzezJegoGraniceCzytajaWlasciwyRekord) {
    // 7000 records of 45 bytes make 315000 bytes.
    constexpr std::int64_t ilosc = 7000; // several buffers
    ASSERT_EQ(UtworzPlikPozycji(sciezka, ilosc), IO_OK);
    PlikRekordow plik;
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    std::mt19937 los(12345);
    std::int64_t indeks = 0;
    TPozycja p;
    for (int krok = 0; krok < 5000; ++krok) {
        switch (los() % 4) {
        case 0:
            indeks = static_cast<std::int64_t>(los() % ilosc);
            break; // anywhere
        case 1:
            // Goes back by 1 to 60 records. The generator's type is unsigned, so the subtraction
            // may wrap around; the explicit int64_t argument of max turns the result back into a
            // negative number, which becomes 0. From index 10 with a draw of 30 the result is -21,
            // hence 0.
            indeks = std::max<std::int64_t>(0, indeks - 1 - los() % 60);
            break; // a little back
        case 2:
            indeks = std::min(ilosc - 1, indeks + static_cast<std::int64_t>(los() % 60));
            break;
        default:
            break; // read on from where the last read left
        }
        ASSERT_EQ(plik.Szukaj(indeks), IO_OK);
        // Up to three records are read after each seek, so a run can start in one buffer and end
        // in the next.
        for (int n = 0; n < 3 && indeks < ilosc; ++n, ++indeks) {
            ASSERT_EQ(plik.Czytaj(p), IO_OK) << "krok " << krok << " indeks " << indeks;
            ASSERT_EQ(Zapisany(p), Zapisany(PozycjaNr(indeks))) << "krok " << krok;
            // Pozycja counts in records and names the one that the next read will return.
            EXPECT_EQ(plik.Pozycja(), indeks + 1);
        }
        // The reads can leave indeks at 7000, one past the last record. Without this limit a
        // following step that only reads on would stay at the end and check nothing.
        indeks = std::min(indeks, ilosc - 1);
    }
    EXPECT_EQ(plik.Zamknij(), IO_OK);
}

TEST_F(PlikRekordowTest, SkokPodczasZapisuZapisujeNaWskazanymMiejscu) {
    PlikRekordow plik;
    ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
    ASSERT_EQ(plik.Zapisz(PozycjaNr(0)), IO_OK);
    // Leaves a gap of two records. The write must land at index 3 and not directly after record 0,
    // which makes the file four records long although only two were written; what the gap holds is
    // not checked.
    ASSERT_EQ(plik.Szukaj(3), IO_OK);
    ASSERT_EQ(plik.Zapisz(PozycjaNr(3)), IO_OK);
    ASSERT_EQ(plik.Zamknij(), IO_OK);
    ASSERT_EQ(plik.Otworz(sciezka), IO_OK);
    std::int64_t ilosc = 0;
    ASSERT_EQ(plik.Ilosc(ilosc), IO_OK);
    EXPECT_EQ(ilosc, 4);
    TPozycja p;
    ASSERT_EQ(plik.Szukaj(3), IO_OK);
    ASSERT_EQ(plik.Czytaj(p), IO_OK);
    EXPECT_EQ(NumerPozycji(p), 3);
}

} // namespace
} // namespace trasograf::testy
