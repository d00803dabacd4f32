// The text export: line form, signs, two-digit degrees and years, CR LF, file errors.

#include "Rekordy.h"
#include "analysis/formaty/Eksport.h"
#include "app/KatalogTestowy.h"
#include "route/Konwersje.h"
#include "route/PlikSystemowy.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace trasograf::testy {
namespace {

// The date is turned to year/month/day, south and west become a minus sign, and degrees are cut,
// not rounded, to four places: 5213.4567 is 52 + 13.4567 / 60 = 52.22428, written 52.2242.
TEST(LiniaEksportu, PolaRekordu) {
    const struct {
        TPozycja Rekord;
        const char* Linia;
    } tablica[] = {
        {Poz("13/05/02", "08:15:30", "57", false, "5213.4567N", "1902.0000E"),
         "02/05/13,08:15:30,52.2242,19.0333,57"},
        {Poz("13/05/02", "08:15:30", "57", false, "5213.4567S", "1902.0000W"),
         "02/05/13,08:15:30,-52.2242,-19.0333,57"},
        {Poz("29/02/00", "23:59:59", "0", true, "5200.0000N", "0030.0000E"),
         "00/02/29,23:59:59,52.0000,00.5000,0"},
        // Not a calendar date: written from its texts as stored.
        {Poz("31/02/03", "10:00:00", "120", false, "5200.0000N", "0030.0000E"),
         "03/02/31,10:00:00,52.0000,00.5000,120"},
    };
    for (const auto& c : tablica)
        EXPECT_EQ(LiniaEksportu(c.Rekord), c.Linia);
}

// Uses StopnieDziesietneTekst as the reference for LiniaEksportu. The steps of 7 minutes and 13
// ten-thousandths give 9 x 770 = 6930 positions besides the five listed.
TEST(LiniaEksportu, WspolrzedneJakZOgolnejKonwersjiDlaKazdychMinut) {
    // Every fraction of a minute of 2 degrees, and the forms the general path handles alone.
    std::vector<std::string> wspolrzedne = {"5959.9999N", "0059.9997E", "1913.4567E", "52.1N", ""};
    for (int m = 0; m < 60; m += 7)
        for (int f = 0; f < 10000; f += 13) {
            char t[16];
            std::snprintf(t, sizeof t, "02%02d.%04dN", m, f);
            wspolrzedne.push_back(t);
        }
    for (const auto& w : wspolrzedne) {
        // One text serves as both latitude and longitude, so a single expected value covers both
        // columns; none of the texts is south or west, so no minus sign comes in.
        const TPozycja p = Poz("01/01/02", "00:00:00", "0", false, w, w);
        std::string oczekiwana = StopnieDziesietneTekst(p.Szerokosc.Widok());
        // The reference ends in one character that the line does not carry. The guard is for an
        // empty reference: pop_back on an empty string is undefined.
        if (!oczekiwana.empty())
            oczekiwana.pop_back();
        const std::string linia = LiniaEksportu(p);
        EXPECT_EQ(linia, "02/01/01,00:00:00," + oczekiwana + "," + oczekiwana + ",0") << w;
    }
}

// katalog has to stay declared first: members are initialised in this order, and both paths are
// built from it.
class PlikEksportu : public ::testing::Test {
protected:
    KatalogTestowy katalog;
    std::string widok = katalog.Plik("widok.trs");
    std::string cel = katalog.Plik("eksport.txt");
    BezPostepu postep;
};

TEST_F(PlikEksportu, NaglowekIWierszeZakonczoneCRLF) {
    ZapiszRekordy(widok, {Poz("13/05/02", "08:15:30", "57", true),
                          Poz("13/05/02", "08:15:50", "60"), Poz("13/05/02", "08:16:10", "0")});
    const auto w = ZapiszEksportDoPliku(widok, cel, nullptr, postep);
    EXPECT_TRUE(w.Pelny);
    EXPECT_EQ(CzytajBajty(cel), "Name,Name 2,Latitude,Longitude,Information\r\n"
                                "02/05/13,08:15:30,52.2242,19.0333,57\r\n"
                                "02/05/13,08:15:50,52.2242,19.0333,60\r\n"
                                "02/05/13,08:16:10,52.2242,19.0333,0\r\n");
}

// The target is the source itself. Opening it for writing would empty the route before it is read,
// so the export must refuse, and the bytes are compared before and after.
TEST_F(PlikEksportu, EksportNaPlikTrasyNieNiszczyTrasy) {
    ZapiszRekordy(widok, {Poz("13/05/02", "08:15:30", "57", true)});
    const std::string przed = CzytajBajty(widok);
    const auto w = ZapiszEksportDoPliku(widok, widok, nullptr, postep);
    EXPECT_FALSE(w.Utworzony);
    EXPECT_NE(postep.OstatniBlad, IO_OK);
    EXPECT_EQ(CzytajBajty(widok), przed);
}

// The same file under another spelling in a folder named "Michał": Windows read such
// std::string paths in its ANSI code page, found no file and let the export empty the route.
TEST_F(PlikEksportu, EksportNaPlikTrasyWFolderzeZPolskaNazwaNieNiszczyTrasy) {
    const std::string folder = katalog.Sciezka() + "Michał";
    ASSERT_TRUE(std::filesystem::create_directory(dysk::Sciezka(folder)));
    const std::string trasa = folder + "/wtorek.trs";
    ASSERT_EQ(UtworzPlikPozycji(trasa, 3), IO_OK);
    // The added "/./" makes the two strings differ while they name one file, so comparing the
    // texts of the paths would not catch it.
    const auto w = ZapiszEksportDoPliku(trasa, folder + "/./wtorek.trs", nullptr, postep);
    EXPECT_FALSE(w.Utworzony);
    EXPECT_EQ(postep.OstatniBlad, EBUSY);
    EXPECT_EQ(std::filesystem::file_size(dysk::Sciezka(trasa)), 3 * RozmiarPozycji);
}

// The target is created and gets its header although the view cannot be opened, hence Utworzony
// without Pelny.
TEST_F(PlikEksportu, BrakWidokuZostawiaSamNaglowek) {
    const auto w = ZapiszEksportDoPliku(katalog.Plik("brak"), cel, nullptr, postep);
    EXPECT_TRUE(w.Utworzony);
    EXPECT_FALSE(w.Pelny);
    EXPECT_EQ(postep.OstatniBlad, ENOENT);
    EXPECT_EQ(CzytajBajty(cel), "Name,Name 2,Latitude,Longitude,Information\r\n");
}

// On /dev/full opening succeeds and writing fails, so the file counts as created but not complete;
// a missing folder fails already at creation.
TEST_F(PlikEksportu, PelnyDyskIFolderBezZapisuToBledyDostepu) {
    ZapiszRekordy(widok, std::vector<TPozycja>(2000, Poz("13/05/02", "08:15:30")));
    if (std::filesystem::exists("/dev/full")) {
        const auto w = ZapiszEksportDoPliku(widok, "/dev/full", nullptr, postep);
        EXPECT_TRUE(w.Utworzony);
        EXPECT_FALSE(w.Pelny);
        EXPECT_EQ(postep.OstatniBlad, IO_BladZapisu);
    }
    const auto w = ZapiszEksportDoPliku(widok, katalog.Plik("brak/eksport.txt"), nullptr, postep);
    EXPECT_FALSE(w.Utworzony);
    EXPECT_EQ(postep.OstatniBlad, ENOENT);
}

// The export writer never waits on a FIFO, with a reader at its other end or without.
TEST_F(PlikEksportu, FifoJestOdrzucaneBezCzekania) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs";
#else
    alarm(60); // a regression would block here for good: end the test instead
    ZapiszRekordy(widok, {Poz("13/05/02", "08:15:30")});
    const std::string fifo = katalog.Plik("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const bool czytelnik : {false, true}) {
        // O_NONBLOCK lets the reader open a FIFO that has no writer yet. With a reader present,
        // opening for writing would succeed, so the refusal must come from the kind of file, with
        // the same code in both rounds.
        const int fd = czytelnik ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const auto w = ZapiszEksportDoPliku(widok, fifo, nullptr, postep);
        EXPECT_FALSE(w.Utworzony) << czytelnik;
        EXPECT_EQ(postep.OstatniBlad, IO_NieZwyklyPlik) << czytelnik;
        if (fd >= 0)
            ::close(fd);
    }
    // Cancels the pending alarm, which would otherwise end the whole test program during a later
    // test.
    alarm(0);
#endif
}

} // namespace
} // namespace trasograf::testy
