// The archive window on the real main window over a real SQLite archive in a temporary
// folder: the menu item, the days marked, a span across two downloads opened as the view, and
// the mileage log of a month across three downloads against the log of one route file.
// Its picture goes to /tmp, and to TRASOGRAF_ZRZUTY where it is set.

#include "app/ArchiwumTras.h"
#include "platform/BazaSql.h"
#include "ui/Ewidencja.h"
#include "ui/OdczytyArchiwum.h"
#include "ui/OknoArchiwum.h"
#include "ui/Program.h"
#include "ui/Przejazdy.h"
#include "ui/RTMain.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

using testy::Odczyt;
using testy::Razem;

void Zrzut(QWidget& okno, const QString& nazwa) {
    okno.grab().save(QDir::temp().filePath(QStringLiteral("trasograf-") + nazwa));
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (!folder.isEmpty())
        okno.grab().save(QDir(folder).filePath(nazwa));
}

std::vector<TPozycja> Czesc(const std::vector<TPozycja>& r, std::size_t od, std::size_t n) {
    return {r.begin() + static_cast<std::ptrdiff_t>(od),
            r.begin() + static_cast<std::ptrdiff_t>(od + n)};
}

class OknoArchiwumQt : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    std::string folder = QDir(katalog.path()).filePath("").toStdString() + "/";
    OknoGlowne calosc{folder};
    TRTKontrlFrm& glowne = calosc.Glowne;
    TPrzejazdyFrm przejazdy{&glowne};
    TEwidencjaFrm ewidencja{&przejazdy};
    TArchiwumFrm archiwum{&glowne};
    BazaSql baza{folder + PlikBazy}; // another writer of the program's database file
    Pojazd pojazd{0, "WX 12345", "Skoda Octavia", "Jan Kowalski", 12000};
    std::vector<std::string> komunikaty;
    std::optional<std::string> plikDoZapisu;
    std::string blad;
    // One trip of an hour on 3 November, downloaded in two halves; another on 5 November.
    const std::vector<TPozycja> jazda = Odczyt(2026, 11, 3, 8, 60);
    const std::vector<TPozycja> druga = Odczyt(2026, 11, 5, 7, 40);

    void SetUp() override {
        przejazdy.Podlacz(glowne.Logika().Przejazdy(), ewidencja);
        archiwum.Podlacz(glowne.Logika().Archiwum());
        glowne.PodmianaKomunikatu = [this](const std::string&, const std::string& t, Ikona,
                                           Przyciski p) {
            komunikaty.push_back(t);
            return p == Przyciski::OK ? Odpowiedz::OK : Odpowiedz::Tak;
        };
        glowne.PodmianaDialoguPliku = [this](const OpisDialoguPliku&, bool) {
            return plikDoZapisu;
        };
        ASSERT_TRUE(baza.Otworz(blad)) << blad;
        ASSERT_TRUE(baza.ZapiszPojazd(pojazd, blad)) << blad;
        glowne.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne));
    }
    std::string Trasa(const std::string& nazwa, const std::vector<TPozycja>& rekordy) {
        const std::string plik = folder + nazwa;
        testy::ZapiszRekordy(plik, rekordy);
        return plik;
    }
    void Archiwizuj(const std::string& nazwa, const std::vector<TPozycja>& rekordy) {
        WynikArchiwizacji w;
        ASSERT_TRUE(baza.Archiwizuj(pojazd.Id, Trasa(nazwa, rekordy), w, blad)) << blad;
        ASSERT_EQ(w.Dodane, static_cast<std::int64_t>(rekordy.size()));
    }
    // The window from the menu, turned to November 2026.
    void Otworz() {
        glowne.Akcja(Kontrolka::ArchiwumMn)->trigger();
        ASSERT_TRUE(archiwum.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        archiwum.Kalendarz()->setCurrentPage(2026, 11);
    }
    // The log's CSV as its export writes it.
    std::string Csv(const std::string& nazwa) {
        plikDoZapisu = folder + nazwa;
        ewidencja.findChild<QPushButton*>("EksportCsvBtn")->click();
        QFile f(QString::fromStdString(*plikDoZapisu));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nazwa;
        return f.readAll().toStdString();
    }
};

TEST_F(OknoArchiwumQt, PozycjaMenuWidoku) {
    QAction* a = glowne.Akcja(Kontrolka::ArchiwumMn);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "&Archiwum tras");
    EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    EXPECT_TRUE(a->isEnabled());
    for (QAction* inna : glowne.findChildren<QAction*>())
        if (inna != a) {
            EXPECT_NE(inna->shortcut(), a->shortcut()) << inna->text().toStdString();
        }
}

TEST_F(OknoArchiwumQt, DniZaznaczoneIOkresPrzezDwaOdczytyJakoWidok) {
    Archiwizuj("pierwszy.trs", Czesc(jazda, 0, 30));
    Archiwizuj("drugi.trs", Czesc(jazda, 30, 30));
    Otworz();
    EXPECT_EQ(archiwum.Pojazd()->currentText(), "WX 12345");
    EXPECT_EQ(archiwum.Kalendarz()->dateTextFormat(QDate(2026, 11, 3)).fontWeight(), QFont::Bold);
    EXPECT_NE(archiwum.Kalendarz()->dateTextFormat(QDate(2026, 11, 4)).fontWeight(), QFont::Bold);
    ASSERT_EQ(archiwum.Dni()->count(), 1);
    EXPECT_TRUE(archiwum.Dni()->item(0)->text().startsWith("2026-11-03  "));
    EXPECT_TRUE(archiwum.Dni()->item(0)->text().endsWith("  60 poz."));
    EXPECT_FALSE(archiwum.Podpowiedz(QDate(2026, 11, 3)).isEmpty());
    EXPECT_TRUE(archiwum.Podpowiedz(QDate(2026, 11, 4)).isEmpty());
    // The marks of another month go with it.
    archiwum.Kalendarz()->setCurrentPage(2026, 12);
    EXPECT_EQ(archiwum.Dni()->count(), 0);
    EXPECT_NE(archiwum.Kalendarz()->dateTextFormat(QDate(2026, 11, 3)).fontWeight(), QFont::Bold);
    archiwum.Kalendarz()->setCurrentPage(2026, 11);

    archiwum.Dni()->item(0)->setSelected(true);
    EXPECT_EQ(archiwum.Od()->date(), QDate(2026, 11, 3));
    EXPECT_EQ(archiwum.Do()->date(), QDate(2026, 11, 3));
    Zrzut(archiwum, "archiwum.png");
    archiwum.findChild<QPushButton*>("OtworzBtn")->click();
    EXPECT_TRUE(komunikaty.empty()) << (komunikaty.empty() ? "" : komunikaty.back());
    const StanTrasy& t = glowne.Logika().Stan().Trasa;
    EXPECT_EQ(t.IloscPozycji, 60);
    // Both downloads' records, in time order, as they were downloaded.
    std::string oba;
    for (const TPozycja& p : jazda)
        oba += testy::Bajty(p);
    EXPECT_EQ(testy::CzytajBajty(t.PlikWidoku()), oba);
    EXPECT_EQ(glowne.windowTitle(), "Trasograf - archiwum WX 12345, 2026-11-03");
    Zrzut(glowne, "archiwum-widok.png");
    EXPECT_TRUE(glowne.Akcja(Kontrolka::ZapiszTraseJakoMn)->isEnabled());

    // Saved as a route file, it is that file.
    plikDoZapisu = folder + "zapisana.trs";
    glowne.Akcja(Kontrolka::ZapiszTraseJakoMn)->trigger();
    EXPECT_EQ(testy::CzytajBajty(*plikDoZapisu), oba);
    EXPECT_EQ(glowne.windowTitle(), "Trasograf - zapisana.trs");
    archiwum.findChild<QPushButton*>("ZamknijBtn")->click();
    EXPECT_FALSE(archiwum.isVisible());
    EXPECT_FALSE(glowne.Logika().Archiwum().Otwarte());
}

// The log of a month across three downloads, a trip running on from the first into the
// second, is the log of one route file holding the same records.
TEST_F(OknoArchiwumQt, EwidencjaMiesiacaZTrzechOdczytowJakZJednegoPliku) {
    Archiwizuj("pierwszy.trs", Czesc(jazda, 0, 25));
    Archiwizuj("drugi.trs", Czesc(jazda, 25, 35));
    Archiwizuj("trzeci.trs", druga);
    Otworz();
    archiwum.Od()->setDate(QDate(2026, 11, 1));
    archiwum.Do()->setDate(QDate(2026, 11, 30));
    archiwum.findChild<QPushButton*>("EwidencjaBtn")->click();
    ASSERT_TRUE(przejazdy.isVisible());
    ASSERT_TRUE(ewidencja.isVisible());
    EXPECT_EQ(przejazdy.Tabela()->rowCount(), 2); // the trip across two downloads is one
    EXPECT_EQ(ewidencja.Pojazd()->currentText(), "WX 12345");
    EXPECT_EQ(ewidencja.Od()->date(), QDate(2026, 11, 1));
    EXPECT_EQ(ewidencja.Do()->date(), QDate(2026, 11, 30));
    ASSERT_EQ(ewidencja.Tabela()->rowCount(), 2);
    const QString razem = ewidencja.Razem()->text();
    Zrzut(ewidencja, "archiwum-ewidencja.png");
    const std::string zArchiwum = Csv("z-archiwum.csv");
    przejazdy.findChild<QPushButton*>("ZamknijBtn")->click();

    glowne.Logika().OtworzPlikTrasy(Trasa("jeden.trs", Razem(jazda, druga)));
    glowne.Akcja(Kontrolka::PrzejazdyMn)->trigger();
    przejazdy.findChild<QPushButton*>("EwidencjaBtn")->click();
    ASSERT_TRUE(ewidencja.isVisible());
    EXPECT_EQ(ewidencja.Pojazd()->currentText(), "WX 12345");
    EXPECT_EQ(ewidencja.Od()->date(), QDate(2026, 11, 1));
    EXPECT_EQ(ewidencja.Razem()->text(), razem);
    EXPECT_EQ(Csv("z-pliku.csv"), zArchiwum);
    EXPECT_NE(zArchiwum.find("WX 12345"), std::string::npos);
    przejazdy.findChild<QPushButton*>("ZamknijBtn")->click();
}

TEST_F(OknoArchiwumQt, BazaNieDoOtwarciaArchiwumNiedostepne) {
    // A file that is no database: the program works on with its trips in memory.
    QFile(QString::fromStdString(folder + PlikBazy)).remove();
    {
        QFile f(QString::fromStdString(folder + PlikBazy));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    OknoGlowne drugiProgram{folder};
    TRTKontrlFrm& inne = drugiProgram.Glowne;
    TArchiwumFrm okno{&inne};
    okno.Podlacz(inne.Logika().Archiwum());
    inne.PodmianaKomunikatu = glowne.PodmianaKomunikatu;
    inne.Akcja(Kontrolka::ArchiwumMn)->trigger();
    ASSERT_TRUE(okno.isVisible());
    EXPECT_TRUE(okno.Powod()->isVisible());
    EXPECT_EQ(okno.Powod()->text().toStdString(), ArchiwumNiedostepne);
    EXPECT_FALSE(okno.findChild<QPushButton*>("OtworzBtn")->isEnabled());
    ASSERT_FALSE(komunikaty.empty());
    Zrzut(okno, "archiwum-niedostepne.png");
    okno.close();
}

} // namespace
} // namespace trasograf
