// The real program killed in the middle of a download, then started again in the same working
// folder: it offers the route back; Yes shows it unsaved and saves it as "trasa1.trs", No
// removes it. The program runs on a virtual X display, and the test types on it.

#include "app/KatalogTestowy.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "e2e/Program.h"
#include "e2e/Symulator.h"
#include "link/BlokiTestowe.h"

#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace trasograf::testy {
namespace {

namespace fs = std::filesystem;

std::vector<RekordSurowy> RekordyPamieci(const std::string& plik, std::size_t ile) {
    std::ifstream f(plik, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(f), {}};
    std::vector<RekordSurowy> r(std::min(b.size() / 16, ile));
    for (std::size_t i = 0; i < r.size(); ++i)
        std::memcpy(r[i].data(), b.data() + 16 * i, 16);
    return r;
}

// Presses the keys again and again until the condition holds (the program may still be
// starting, or the command not yet enabled).
bool NaciskajAz(const EkranX& k, std::uint32_t klawisz, std::uint32_t zKlawiszem,
                const std::function<bool()>& warunek, int ms = 15000, int coMs = 1500) {
    QDeadlineTimer termin(ms);
    while (!termin.hasExpired()) {
        k.Nacisnij(klawisz, zKlawiszem);
        if (QTest::qWaitFor(warunek, coMs))
            return true;
    }
    return false;
}

TEST(AwariaE2E, ZabityWCzasieOdczytuOdzyskujeTrasePoPonownymStarcie) {
    if (!fs::exists(Program::Sciezka().toStdString()))
        GTEST_SKIP() << "the program is not built";
    KatalogTestowy glowny;
    const std::string xdg = glowny.Plik("dane");
    const std::string katalog = xdg + "/Trasograf/";
    const std::string dom = glowny.Plik("dom");
    fs::create_directories(katalog);
    fs::create_directories(dom);

    // Four blocks arrive, then the recorder falls silent for good: a download that runs on.
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("200"),
                              QStringLiteral("--cisza-na-stale"), QStringLiteral("5"),
                              QStringLiteral("--dziennik"), QStringLiteral("--zapisz"),
                              QString::fromStdString(glowny.Plik("pamiec.bin"))});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    std::ofstream(katalog + "Rejestrator.ini")
        << "[Polaczenie]\nPort=COM1\nCOM1=" << sym.Sciezka().toStdString()
        << "\n[Rejestrator]\nOffsetUTC=8\n"
        // The recorder's vehicle known, so that the download starts without its question.
        << "[PojazdyPortow]\n"
        << sym.Sciezka().toStdString() << "=WX 1\n";
    const auto wzor = Akceptowane(RekordyPamieci(glowny.Plik("pamiec.bin"), 64), 2);
    ASSERT_EQ(wzor.size(), 64u);
    const auto dziennik = [&](const char* zdarzenie) {
        return sym.Bledy().contains(QString::fromUtf8(zdarzenie));
    };
    const auto daneTmp = katalog + "dane.tmp";

    {
        Program p(QString::fromStdString(xdg), QString::fromStdString(dom));
        if (!p.Uruchomiony())
            GTEST_SKIP() << "no display for the program: " << p.Blad().toStdString();
        ASSERT_TRUE(
            NaciskajAz(p.Klawiatura(), 'n', KlawiszCtrl, [&] { return dziennik("polecenie ?M"); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dziennik("polecenie ?P"); }, 5000));
        ASSERT_TRUE(
            NaciskajAz(p.Klawiatura(), 'w', KlawiszCtrl, [&] { return dziennik("polecenie #M"); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dziennik("blok 5: cisza"); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return fs::exists(daneTmp) && fs::file_size(daneTmp) == 64 * RozmiarPozycji; },
            5000));
        p.Zabij();
    }
    // What the crash left: the four acknowledged blocks and the marker of a running download.
    EXPECT_TRUE(TeSameRekordy(CzytajPlik(daneTmp), wzor));
    const auto znacznik = CzytajZnacznik(katalog);
    ASSERT_TRUE(znacznik);
    EXPECT_FALSE(znacznik->Kompletny);
    // A copy of the same crash for the answer No.
    const std::string xdgNie = glowny.Plik("dane-nie");
    fs::create_directories(xdgNie);
    fs::copy(xdg + "/Trasograf", xdgNie + "/Trasograf", fs::copy_options::recursive);

    // Yes: the route is shown unsaved; the save command offers "trasa1.trs" and writes it.
    {
        Program p(QString::fromStdString(xdg), QString::fromStdString(dom));
        ASSERT_TRUE(p.Uruchomiony()) << p.Blad().toStdString();
        const std::string zapisana = dom + "/trasa1.trs";
        // Return answers Yes once the question stands; Ctrl+S then opens the save dialog,
        // which Return confirms with its proposed name. Keys that come too early are lost
        // on the main window, or ignored while a modal box stands, so the round repeats.
        QDeadlineTimer termin(20000);
        while (!fs::exists(zapisana) && !termin.hasExpired()) {
            p.Klawiatura().Nacisnij(KlawiszEnter);
            QTest::qWait(500);
            p.Klawiatura().Nacisnij('s', KlawiszCtrl);
            QTest::qWait(700);
            p.Klawiatura().Nacisnij(KlawiszEnter);
            (void)QTest::qWaitFor([&] { return fs::exists(zapisana); }, 700);
        }
        ASSERT_TRUE(fs::exists(zapisana)) << "the route was not saved";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !CzytajZnacznik(katalog); }, 5000));
        EXPECT_TRUE(TeSameRekordy(CzytajPlik(zapisana), wzor));
        // Saved: closing asks nothing and removes the working files.
        p.Klawiatura().Nacisnij(KlawiszF4, KlawiszAlt);
        ASSERT_TRUE(p.Zakonczony(5000));
        EXPECT_EQ(p.KodWyjscia(), 0) << p.Wyjscie().toStdString();
        EXPECT_FALSE(fs::exists(daneTmp));
    }

    // No (its mnemonic N): the route and its marker are removed while the program runs on.
    {
        Program p(QString::fromStdString(xdgNie), QString::fromStdString(dom));
        ASSERT_TRUE(p.Uruchomiony()) << p.Blad().toStdString();
        const std::string katalogNie = xdgNie + "/Trasograf/";
        ASSERT_TRUE(NaciskajAz(p.Klawiatura(), 'n', 0, [&] {
            return !fs::exists(katalogNie + "dane.tmp") && !CzytajZnacznik(katalogNie);
        }));
        EXPECT_FALSE(p.Zakonczony(200));
    }
}

} // namespace
} // namespace trasograf::testy
