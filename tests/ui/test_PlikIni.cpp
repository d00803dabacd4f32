// Rejestrator.ini through SimpleIni: what a write keeps, and what odd files read as.

#include "../MalyDysk.h"
#include "platform/PlikIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trasograf {
namespace {

// Checks PlikIni against real files in a temporary folder that is new for each test. A test
// typically puts raw text on disk with the helper Zapisz, loads it with Wczytaj, reads or changes
// values, and after PlikIni::Zapisz compares what Tresc reads back from the disk. Tresc returns
// "<brak>" for a file it cannot open, so a missing file does not look like an empty one. The later
// tests cover writes that must fail and leave the old file as it was.
std::string Tresc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<brak>");
}

// Opening for writing empties the file, so each call replaces the whole content. The size is
// passed explicitly, so NUL bytes inside the text are written too. A failed ASSERT leaves only
// this helper, not the test that called it.
void Zapisz(const QString& sciezka, const std::string& tresc) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc.data(), static_cast<qint64>(tresc.size()));
}

class PlikIniTest : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    // Built from katalog, so it must stay declared after it. The file itself is not created here:
    // a test that writes nothing starts without one.
    QString sciezka = katalog.filePath(QStringLiteral("Rejestrator.ini"));
};

TEST_F(PlikIniTest, ZapisZachowujeKomentarzeKolejnoscIInneKlucze) {
    Zapisz(sciezka, "; ustawienia rejestratora\n"
                    "[Inna]\n"
                    "Klucz=C:\\sciezka\\z\\ukosnikami\n"
                    "[Polaczenie]\n"
                    "; przejsciowka USB\n"
                    "COM1=/dev/ttyUSB0\n"
                    "Port=COM2\n"
                    "[Raport]\n"
                    "CenaPaliwa=4.5\n");
    PlikIni ini(sciezka.toStdString());
    ini.Wczytaj();
    // Three kinds of change: a new value for a key in the middle of the file, a key whose section
    // is not there yet, and a new value in the last section.
    ini.PiszTekst("Polaczenie", "Port", "COM1");
    ini.PiszLiczbe("Rejestrator", "CzasInterwal", -1);
    ini.PiszTekst("Raport", "CenaPaliwa", "3.8");
    std::string blad;
    ASSERT_TRUE(ini.Zapisz(blad)) << blad;
    const std::string t = Tresc(sciezka);
    EXPECT_NE(t.find("; ustawienia rejestratora"), std::string::npos) << t;
    // One search proves three things: the comment still stands above its key, COM1 still comes
    // before Port, and Port was changed in its place, not added at the end.
    EXPECT_NE(t.find("; przejsciowka USB\nCOM1=/dev/ttyUSB0\nPort=COM1"), std::string::npos) << t;
    EXPECT_NE(t.find("Klucz=C:\\sciezka\\z\\ukosnikami"), std::string::npos) << t;
    EXPECT_LT(t.find("[Inna]"), t.find("[Polaczenie]"));
    EXPECT_LT(t.find("[Polaczenie]"), t.find("[Raport]"));
    EXPECT_NE(t.find("CenaPaliwa=3.8"), std::string::npos) << t;
    EXPECT_NE(t.find("[Rejestrator]\nCzasInterwal=-1"), std::string::npos) << t;
    EXPECT_EQ(t.find("4.5"), std::string::npos);
}

TEST_F(PlikIniTest, DziwnePlikiCzytajaSieJakoDomyslne) {
    struct Przypadek {
        const char* Opis;
        std::string Tresc;
        int Interwal; // CzasInterwal read with default 1
        std::string Port;
    };
    // A number counts only if the whole text is one that fits: "7x" gives the default 1, not 7,
    // and 99999999999, too large for a 32-bit int, gives 1 as well. A broken section line or a
    // byte-order mark in the middle must not hide the keys below it.
    const Przypadek tabela[] = {
        {"missing file", "", 1, "COM1"},
        {"garbage", std::string("\x01\xff\xfe garbage\n====\n[\n]]\n"), 1, "COM1"},
        {"not a number", "[Rejestrator]\nCzasInterwal=abc\n", 1, "COM1"},
        {"number with text after it", "[Rejestrator]\nCzasInterwal=7x\n", 1, "COM1"},
        {"huge number", "[Rejestrator]\nCzasInterwal=99999999999\n", 1, "COM1"},
        {"keys without their section", "CzasInterwal=5\nPort=COM3\n", 1, "COM1"},
        {"duplicate keys: the first counts",
         "[Rejestrator]\nCzasInterwal=4\nCzasInterwal=9\n[Polaczenie]\nPort=COM3\nPort=COM4\n", 4,
         "COM3"},
        {"negative", "[Rejestrator]\nCzasInterwal=-1\n", -1, "COM1"},
        {"CR line ends", "[Rejestrator]\rCzasInterwal=4\r[Polaczenie]\rPort=COM3\r", 4, "COM3"},
        {"a section line without its ]", "[Rejestrator\nCzasInterwal=4\n[Polaczenie]\nPort=COM3\n",
         4, "COM3"},
        {"files joined, each with its mark",
         "\xEF\xBB\xBF[Rejestrator]\nCzasInterwal=4\n\xEF\xBB\xBF[Polaczenie]\nPort=COM3\n", 4,
         "COM3"},
    };
    for (const Przypadek& p : tabela) {
        // Removes the file of the row before, so a row with an empty Tresc tests a missing file
        // wherever it stands in the table.
        QFile::remove(sciezka);
        if (!p.Tresc.empty())
            Zapisz(sciezka, p.Tresc);
        PlikIni ini(sciezka.toStdString());
        ini.Wczytaj();
        EXPECT_EQ(ini.CzytajLiczbe("Rejestrator", "CzasInterwal", 1), p.Interwal) << p.Opis;
        EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), p.Port) << p.Opis;
    }
}

// Reading takes the first of two equal keys. A write must replace both, so neither COM3 nor COM4
// may be left in the file.
TEST_F(PlikIniTest, ZapisDuplikatuZostawiaJedenKlucz) {
    Zapisz(sciezka, "[Polaczenie]\nPort=COM3\nPort=COM4\n");
    PlikIni ini(sciezka.toStdString());
    ini.Wczytaj();
    ini.PiszTekst("Polaczenie", "Port", "COM2");
    std::string blad;
    ASSERT_TRUE(ini.Zapisz(blad));
    EXPECT_EQ(Tresc(sciezka).find("COM3"), std::string::npos);
    EXPECT_EQ(Tresc(sciezka).find("COM4"), std::string::npos);
    ini.Wczytaj();
    EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", ""), "COM2");
}

TEST_F(PlikIniTest, BladZapisuNazywaPlik) {
    // The folder "brak" does not exist, so the file cannot be created there.
    const std::string zly = katalog.filePath(QStringLiteral("brak/Rejestrator.ini")).toStdString();
    PlikIni ini(zly);
    ini.PiszTekst("Raport", "CenaPaliwa", "1");
    std::string blad;
    EXPECT_FALSE(ini.Zapisz(blad));
    EXPECT_NE(blad.find(zly), std::string::npos) << blad;
}

// COM1 to COM4 are the system's own ports of those names until the file maps one elsewhere.
TEST_F(PlikIniTest, SciezkiPortow) {
#ifdef _WIN32
    // The empty first entry lets the port number be the index.
    const std::string wlasne[] = {"", "COM1", "COM2", "COM3", "COM4"};
    const std::string inny = "COM7";
#else
    // The device names count from 0 and the ports from 1: port 1 is ttyS0 and port 4 is ttyS3.
    const std::string wlasne[] = {"", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    const std::string inny = "/dev/ttyUSB0";
#endif
    // There is no settings file yet, so these are the defaults.
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 1), wlasne[1]);
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 4), wlasne[4]);
    // COM1 has a path, COM2 is absent and COM3 is empty; an empty value counts as no mapping, so
    // ports 2 and 3 keep the system's names.
    Zapisz(sciezka, "[Polaczenie]\nCOM1=" + inny + "\nCOM3=\n");
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 1), inny);
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 2), wlasne[2]);
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 3), wlasne[3]);
}

// Written without a byte-order mark, key=value lines ended by LF as before; read the same
// with a mark or without, with LF or CR LF line ends.
TEST_F(PlikIniTest, BezZnacznikaKolejnosciBajtow) {
    PlikIni ini(sciezka.toStdString());
    ini.PiszTekst("Raport", "CenaPaliwa", "3.8");
    ini.PiszLiczbe("Rejestrator", "OffsetUTC", 7);
    std::string blad;
    ASSERT_TRUE(ini.Zapisz(blad)) << blad;
    // The whole content is compared, so a mark at the start, a CR, or a change in the two blank
    // lines between sections would fail here.
    EXPECT_EQ(Tresc(sciezka), "[Raport]\nCenaPaliwa=3.8\n\n\n[Rejestrator]\nOffsetUTC=7\n");
    // legend: how the file was written by someone else
    const struct {
        const char* Opis;
        std::string Tresc;
    } tabela[] = {
        {"UTF-8 BOM", "\xEF\xBB\xBF[Rejestrator]\nOffsetUTC=3\n[Polaczenie]\nPort=COM3\n"},
        {"BOM i CR LF",
         "\xEF\xBB\xBF[Rejestrator]\r\nOffsetUTC=3\r\n[Polaczenie]\r\nPort=COM3\r\n"},
        {"bez BOM, CR LF", "[Rejestrator]\r\nOffsetUTC=3\r\n[Polaczenie]\r\nPort=COM3\r\n"},
    };
    for (const auto& c : tabela) {
        Zapisz(sciezka, c.Tresc);
        // The same object still holds OffsetUTC=7 from above, and 7 is also the default below, so
        // reading 3 shows that the value came from the file.
        ini.Wczytaj();
        EXPECT_EQ(ini.CzytajLiczbe("Rejestrator", "OffsetUTC", 7), 3) << c.Opis;
        EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), "COM3") << c.Opis;
        ini.PiszTekst("Raport", "CenaPaliwa", "4.1");
        ASSERT_TRUE(ini.Zapisz(blad)) << blad;
        const std::string t = Tresc(sciezka);
        // rfind with position 0 matches only at the very start, so a mark left before the first
        // section would fail it.
        EXPECT_EQ(t.rfind("[Rejestrator]\nOffsetUTC=3\n", 0), 0u) << c.Opis << ": " << t;
        EXPECT_EQ(t.find('\r'), std::string::npos) << c.Opis;
    }
}

// A NUL byte is read as absent: no key after it is lost, and a write keeps them all.
TEST_F(PlikIniTest, BajtZerowyNieGubiKluczy) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes in the string; a plain literal would be cut at the first
    // one. They stand before a section, inside the key Port and after a value.
    Zapisz(sciezka, "[Rejestrator]\nCzasInterwal=4\n\0\0[Polaczenie]\nPo\0rt=COM3\n"
                    "[Raport]\nCenaPaliwa=6.49\0\n"s);
    PlikIni ini(sciezka.toStdString());
    ini.Wczytaj();
    EXPECT_EQ(ini.CzytajLiczbe("Rejestrator", "CzasInterwal", 1), 4);
    EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), "COM3");
    EXPECT_EQ(ini.CzytajTekst("Raport", "CenaPaliwa", "3.8"), "6.49");
    ini.PiszTekst("Raport", "NormaZuzPaliwa", "9");
    std::string blad;
    ASSERT_TRUE(ini.Zapisz(blad)) << blad;
    // Loads the rewritten file, so the checks below test what reached the disk and not what was in
    // memory.
    ini.Wczytaj();
    EXPECT_EQ(ini.CzytajLiczbe("Rejestrator", "CzasInterwal", 1), 4);
    EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), "COM3");
    EXPECT_EQ(ini.CzytajTekst("Raport", "CenaPaliwa", "3.8"), "6.49");
    EXPECT_EQ(Tresc(sciezka).find('\0'), std::string::npos);
}

// A full disk: the old file stays whole and the write reports the file; on a small file
// system where one can be mounted, else under a file size limit.
TEST_F(PlikIniTest, PelnyDyskZostawiaStaryPlikCaly) {
    const std::string stary = "[Raport]\nNormaZuzPaliwa=10\nCenaPaliwa=3.8\n";
    // Expects a file already holding stary, tries a write that cannot fit, and checks that the old
    // content is still there byte for byte.
    const auto Sprawdz = [&](const std::string& plik) {
        PlikIni ini(plik);
        ini.Wczytaj();
        ini.PiszTekst("Raport", "CenaPaliwa", "6.49");
        // These 65,536 bytes alone exceed the 4096 of the file size limit below.
        ini.PiszTekst("Raport", "Notatka", std::string(64 * 1024, 'x'));
        std::string blad;
        EXPECT_FALSE(ini.Zapisz(blad)) << plik;
        // Only the start of the message is fixed; the reason after the colon comes from the
        // system.
        EXPECT_EQ(blad.rfind("Nie można zapisać pliku " + plik + ": ", 0), 0u) << blad;
        EXPECT_EQ(Tresc(QString::fromStdString(plik)), stary) << plik;
    };
    testy::MalyDysk dysk(64 * 1024);
    if (dysk.Zamontowany()) {
        // The old file has to be written before the disk is filled, while there is still room for
        // it.
        Zapisz(QString::fromStdString(dysk.Plik("Rejestrator.ini")), stary);
        dysk.Zapelnij();
        Sprawdz(dysk.Plik("Rejestrator.ini"));
        // No partly written file may be left beside the old one.
        EXPECT_EQ(dysk.Pliki(), std::vector<std::string>{"Rejestrator.ini"});
    }
#ifndef _WIN32 // Windows limits no process's file sizes
    // Written before the limit is set; the inner block then ends the limit object before the
    // folder is listed.
    Zapisz(sciezka, stary);
    {
        testy::LimitZapisu limit(4096);
        Sprawdz(sciezka.toStdString());
    }
    // Hidden files are listed too, so a leftover temporary file with a dot name would also be
    // found.
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Rejestrator.ini")});
#endif
}

// A FIFO in the settings file's place reads as no file and is not written; a link is
// followed to the file it names.
TEST_F(PlikIniTest, FifoIDowiazanie) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs, and a symbolic link needs a privilege there";
#else
    alarm(60); // a regression would block here for good: end the test instead
    ASSERT_EQ(::mkfifo(sciezka.toLocal8Bit().constData(), 0644), 0);
    PlikIni ini(sciezka.toStdString());
    ini.Wczytaj();
    EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), "COM1");
    ini.PiszTekst("Polaczenie", "Port", "COM2");
    std::string blad;
    EXPECT_FALSE(ini.Zapisz(blad));
    EXPECT_EQ(blad,
              "Nie można zapisać pliku " + sciezka.toStdString() + ": To nie jest zwykły plik.");
    // Cancels the alarm, or its signal would end the process during some later test.
    alarm(0);
    // The FIFO has to go before the link can take its name.
    QFile::remove(sciezka);
    const QString prawdziwy = katalog.filePath(QStringLiteral("prawdziwy.ini"));
    Zapisz(prawdziwy, "[Polaczenie]\nPort=COM3\n");
    std::filesystem::create_symlink(prawdziwy.toStdString(), sciezka.toStdString());
    // The object still holds COM2 from the refused write; loading must replace it with the COM3 of
    // the linked file.
    ini.Wczytaj();
    EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), "COM3");
    ini.PiszTekst("Polaczenie", "Port", "COM4");
    ASSERT_TRUE(ini.Zapisz(blad)) << blad;
    // A write that put a new file over this path would replace the link and leave prawdziwy.ini
    // with COM3; the link must stay and its target change.
    EXPECT_TRUE(std::filesystem::is_symlink(sciezka.toStdString()));
    EXPECT_EQ(Tresc(prawdziwy), "[Polaczenie]\nPort=COM4\n");
#endif
}

} // namespace
} // namespace trasograf
