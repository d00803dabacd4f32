// Rejestrator.ini through SimpleIni: what a write keeps, and what odd files read as.

#include "platform/PlikIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

std::string Tresc(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<brak>");
}

void Zapisz(const QString& sciezka, const std::string& tresc) {
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc.data(), static_cast<qint64>(tresc.size()));
}

class PlikIniTest : public ::testing::Test {
protected:
    QTemporaryDir katalog;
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
    ini.PiszTekst("Polaczenie", "Port", "COM1");
    ini.PiszLiczbe("Rejestrator", "CzasInterwal", -1);
    ini.PiszTekst("Raport", "CenaPaliwa", "3.8");
    std::string blad;
    ASSERT_TRUE(ini.Zapisz(blad)) << blad;
    const std::string t = Tresc(sciezka);
    EXPECT_NE(t.find("; ustawienia rejestratora"), std::string::npos) << t;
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
    };
    for (const Przypadek& p : tabela) {
        QFile::remove(sciezka);
        if (!p.Tresc.empty())
            Zapisz(sciezka, p.Tresc);
        PlikIni ini(sciezka.toStdString());
        ini.Wczytaj();
        EXPECT_EQ(ini.CzytajLiczbe("Rejestrator", "CzasInterwal", 1), p.Interwal) << p.Opis;
        EXPECT_EQ(ini.CzytajTekst("Polaczenie", "Port", "COM1"), p.Port) << p.Opis;
    }
}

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
    const std::string zly = katalog.filePath(QStringLiteral("brak/Rejestrator.ini")).toStdString();
    PlikIni ini(zly);
    ini.PiszTekst("Raport", "CenaPaliwa", "1");
    std::string blad;
    EXPECT_FALSE(ini.Zapisz(blad));
    EXPECT_NE(blad.find(zly), std::string::npos) << blad;
}

TEST_F(PlikIniTest, SciezkiPortow) {
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 1), "/dev/ttyS0");
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 4), "/dev/ttyS3");
    Zapisz(sciezka, "[Polaczenie]\nCOM1=/dev/ttyUSB0\nCOM3=\n");
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 1), "/dev/ttyUSB0");
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 2), "/dev/ttyS1");
    EXPECT_EQ(SciezkaPortu(sciezka.toStdString(), 3), "/dev/ttyS2");
}

} // namespace
} // namespace trasograf
