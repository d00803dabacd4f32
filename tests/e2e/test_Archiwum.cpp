// The real program against the simulated recorder, with the real vehicle dialog and the
// working folder's SQLite archive: the port's vehicle chosen once, a download that the locked
// database cannot archive left whole and unsaved, "Dodaj do archiwum" then, and the same
// memory downloaded again adding nothing.

#include "analysis/Rekordy.h"
#include "app/ArchiwizacjaTras.h"
#include "app/DostepTestowy.h"
#include "app/KatalogTestowy.h"
#include "e2e/Symulator.h"
#include "link/BlokiTestowe.h"
#include "platform/BazaSql.h"
#include "ui/Program.h"
#include "ui/RTMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>

namespace trasograf::testy {
namespace {

// Answers the vehicle dialog whenever it stands, with the next action of the test; one that
// stands with no action left is cancelled and counted.
class OdpowiedziPojazdu {
public:
    explicit OdpowiedziPojazdu(TPojazdFrm& okno) : okno_(okno) {
        zegar_.setInterval(20);
        QObject::connect(&zegar_, &QTimer::timeout, [this] {
            if (!okno_.isVisible() || QApplication::activeModalWidget() != &okno_)
                return;
            ++Pytania;
            if (Akcje.empty()) {
                okno_.reject();
                return;
            }
            const auto a = Akcje.front();
            Akcje.pop_front();
            a(okno_);
        });
        zegar_.start();
    }
    std::deque<std::function<void(TPojazdFrm&)>> Akcje;
    int Pytania = 0;

private:
    TPojazdFrm& okno_;
    QTimer zegar_;
};

TEST(ArchiwumE2E, PojazdPortuOdczytZablokowanaBazaDodajDoArchiwumIPonownyOdczyt) {
    KatalogTestowy katalog;
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("300")});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    const std::string urzadzenie = sym.Sciezka().toStdString();
    std::ofstream(katalog.Plik("Rejestrator.ini"))
        << "[Polaczenie]\nPort=COM1\nCOM1=" << urzadzenie << "\n[Rejestrator]\nOffsetUTC=8\n";

    Program program(katalog.Sciezka());
    TRTKontrlFrm& glowne = program.Glowne;
    std::vector<std::string> komunikaty;
    glowne.PodmianaKomunikatu = [&](const std::string&, const std::string& t, Ikona, Przyciski p) {
        komunikaty.push_back(t);
        return p == Przyciski::TakNie ? Odpowiedz::Nie : Odpowiedz::OK;
    };
    glowne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne));
    OdpowiedziPojazdu pojazd(program.Pojazd);
    const auto linia = [&] { return glowne.Panel(PanelKomunikatu); };
    const auto pobierz = [&] {
        glowne.Akcja(Kontrolka::WczytajDaneMn)->trigger();
        return QTest::qWaitFor(
            [&] { return glowne.Logika().Stan().Rejestrator.Stan != StanLacza::Odczyt; }, 30000);
    };

    glowne.Logika().PolaczMnClick();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return glowne.Logika().Stan().Rejestrator.Polaczony; }, 5000));

    // A new vehicle: typed, and added by Return in its field, which does not end the dialog.
    pojazd.Akcje.push_back([](TPojazdFrm& o) {
        EXPECT_EQ(o.Pojazdy()->count(), 0);
        EXPECT_FALSE(o.Ok()->isEnabled());
        EXPECT_TRUE(o.Zapamietaj()->isVisible());
        QTest::keyClicks(o.Nowy(), "WA 1234");
        EXPECT_FALSE(o.Ok()->isEnabled()); // a number merely typed is no vehicle
        QTest::keyClick(o.Nowy(), Qt::Key_Return);
        EXPECT_TRUE(o.isVisible());
        EXPECT_EQ(o.Pojazdy()->currentText(), "WA 1234");
        EXPECT_TRUE(o.Nowy()->text().isEmpty());
        QTest::mouseClick(o.Ok(), Qt::LeftButton);
    });
    glowne.Akcja(Kontrolka::PojazdRejestratoraMn)->trigger();
    EXPECT_EQ(pojazd.Pytania, 1);
    ASSERT_TRUE(komunikaty.empty()) << komunikaty.front();

    // Another desk holds the database through the whole download.
    const std::string plikBazy = katalog.Plik(PlikBazy);
    {
        QSqlDatabase obca = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "obca");
        obca.setDatabaseName(QString::fromStdString(plikBazy));
        ASSERT_TRUE(obca.open());
        QSqlQuery q(obca);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(pobierz());
        ASSERT_TRUE(q.exec("COMMIT"));
    }
    QSqlDatabase::removeDatabase("obca");
    EXPECT_EQ(pojazd.Pytania, 1); // remembered for the port
    const auto& trasa = glowne.Logika().Stan().Trasa;
    ASSERT_EQ(trasa.IloscPozycji, 300);
    const std::string dane = katalog.Plik("dane.tmp");
    const auto pobrane = CzytajPlik(dane);
    EXPECT_EQ(pobrane.size(), 300u);
    EXPECT_TRUE(trasa.TrasaNiezapisana);
    EXPECT_EQ(linia(), std::string("Odczyt danych zakończony") + OdczytNieArchiwizowany);
    ASSERT_FALSE(komunikaty.empty());
    const std::string& ostatni = komunikaty.back();
    EXPECT_EQ(ostatni.rfind("Nie udało się dodać trasy do archiwum pojazdu WA 1234.\n\n", 0), 0u)
        << ostatni;
    EXPECT_NE(ostatni.find(BazaSql::ZajetaTekst), std::string::npos) << ostatni;
    EXPECT_NE(ostatni.find(TrasaNietknieta), std::string::npos) << ostatni;

    // Tried again from the menu, with the port's vehicle preselected.
    ASSERT_TRUE(glowne.Akcja(Kontrolka::DodajDoArchiwumMn)->isEnabled());
    pojazd.Akcje.push_back([](TPojazdFrm& o) {
        EXPECT_EQ(o.Pojazdy()->currentText(), "WA 1234");
        EXPECT_FALSE(o.Zapamietaj()->isVisible());
        QTest::mouseClick(o.Ok(), Qt::LeftButton);
    });
    komunikaty.clear();
    glowne.Akcja(Kontrolka::DodajDoArchiwumMn)->trigger();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0], "Dodano 300 nowych pozycji do archiwum pojazdu WA 1234 (0 już było).");
    EXPECT_TRUE(TeSameRekordy(CzytajPlik(dane), pobrane));
    EXPECT_TRUE(trasa.TrasaNiezapisana);

    // The same memory again: nothing new, and nothing asked.
    ASSERT_TRUE(pobierz());
    EXPECT_EQ(pojazd.Pytania, 2);
    EXPECT_EQ(linia(), "Odczyt zakończony; archiwum WA 1234: 0 nowych (300 już było)");

    // What the command line reads: the vehicle's days hold the download's records.
    BazaSql baza(plikBazy);
    std::string blad;
    std::vector<Pojazd> pojazdy;
    ASSERT_TRUE(baza.Otworz(blad) && baza.Pojazdy(pojazdy, blad)) << blad;
    ASSERT_EQ(pojazdy.size(), 1u);
    std::vector<DzienTrasy> dni;
    ASSERT_TRUE(baza.DniArchiwum(pojazdy[0].Id, 19000101, 29991231, dni, blad)) << blad;
    std::int64_t rekordow = 0;
    for (const DzienTrasy& d : dni)
        rekordow += d.Rekordow;
    EXPECT_EQ(rekordow, 300);
    glowne.Logika().KoniecMnClick();
    glowne.close();
}

} // namespace
} // namespace trasograf::testy
