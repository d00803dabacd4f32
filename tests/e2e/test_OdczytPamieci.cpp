// The download and the erase through the real window, QSerialPort and the simulated recorder
// on a pseudo-terminal mapped to COM1.

#include "OknoTestowe.h"
#include "app/KatalogTestowy.h"
#include "app/interfejsy/IOknoRaportuOdczytu.h"
#include "e2e/Symulator.h"
#include "link/BlokiTestowe.h"
#include "platform/PortSzeregowy.h"
#include "ui/RTMain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace trasograf::testy {
namespace {

const int OFFSET = 2; // hours: OffsetUTC=8 in the settings below

// Cuts the memory dump into raw 16-byte records. The integer division drops an incomplete tail,
// and a file that cannot be opened gives an empty vector.
std::vector<RekordSurowy> RekordyPamieci(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(f), {}};
    std::vector<RekordSurowy> r(b.size() / 16);
    for (std::size_t i = 0; i < r.size(); ++i)
        std::memcpy(r[i].data(), b.data() + 16 * i, 16);
    return r;
}

class OdczytE2E : public testing::Test {
protected:
    // The simulated recorder with these options; its memory saved for the expected file.
    void Uruchom(QStringList opcje) {
        opcje << QStringLiteral("--zapisz") << QString::fromStdString(katalog.Plik("pamiec.bin"));
        sym = std::make_unique<UruchomionySymulator>(opcje);
        ASSERT_FALSE(sym->Sciezka().isEmpty()) << sym->Bledy().toStdString();
        std::ofstream(katalog.Plik("Rejestrator.ini"))
            << "[Polaczenie]\nPort=COM1\nCOM1=" << sym->Sciezka().toStdString()
            << "\n[Rejestrator]\nOffsetUTC=8\n";
        okno = OknoTestowe(katalog.Sciezka());
        okno->PodmianaKomunikatu = [this](const std::string& tytul, const std::string& tekst, Ikona,
                                          Przyciski p) {
            komunikaty.push_back(tytul + "|" + tekst);
            return p == Przyciski::OK ? Odpowiedz::OK : odpowiedz;
        };
        okno->show();
    }
    const StanRejestratora& Rejestrator() const { return okno->Logika().Stan().Rejestrator; }
    bool Polacz() {
        okno->Logika().PolaczMnClick();
        return QTest::qWaitFor([&] { return Rejestrator().Polaczony; }, 5000) &&
               QTest::qWaitFor(
                   [&] { return !okno->EtykietaPanelu(Etykieta::ZajPamLbl)->text().isEmpty(); },
                   2000);
    }
    bool Odczytaj(int ms = 30000) {
        okno->Logika().WczytajDaneMnClick();
        return QTest::qWaitFor([&] { return Rejestrator().Stan != StanLacza::Odczyt; }, ms);
    }
    std::string Tytul() { return okno->GrupaTrasy()->title().toStdString(); }
    std::string Panel(int p) { return okno->PanelPaska(p)->text().toStdString(); }
    std::vector<TPozycja> Plik() { return CzytajPlik(katalog.Plik("dane.tmp")); }
    std::vector<TPozycja> Wzor(std::size_t ile = SIZE_MAX) {
        auto r = RekordyPamieci(katalog.Plik("pamiec.bin"));
        if (ile < r.size())
            r.resize(ile);
        return Akceptowane(r, OFFSET);
    }

    KatalogTestowy katalog;
    std::unique_ptr<UruchomionySymulator> sym;
    OknoTestowe okno;
    std::vector<std::string> komunikaty;
    Odpowiedz odpowiedz = Odpowiedz::Tak; // to the next question
};

// One session from download to erase to a new connection; each stage relies on the state left by
// the one before.
TEST_F(OdczytE2E, OdczytStuPozycjiKasowanieIPonownePolaczenie) {
    Uruchom({QStringLiteral("--pozycje"), QStringLiteral("100")});
    ASSERT_TRUE(Polacz()) << Panel(0);
    EXPECT_EQ(okno->EtykietaPanelu(Etykieta::ZajPamLbl)->text().toStdString(), "00100 pozycji");
    ASSERT_TRUE(Odczytaj());
    EXPECT_EQ(Tytul(), "Trasa pojazdu - ilość pozycji: 100:");
    EXPECT_EQ(Panel(1), "Odczyt danych zakończony");
    EXPECT_TRUE(TeSameRekordy(Plik(), Wzor()));
    EXPECT_EQ(Plik().size(), 100u);
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_TRUE(okno->Dostepna(Kontrolka::ZapiszTraseMn));
    EXPECT_TRUE(okno->Dostepna(Kontrolka::SkasujPamMn));

    // The erase asks for confirmation, which gets the default answer Tak.
    okno->Logika().SkasujPamMnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rejestrator().Stan == StanLacza::Bezczynny; }, 5000));
    EXPECT_EQ(Panel(1), "Pamięć rejestratora skasowana!");
    EXPECT_EQ(okno->EtykietaPanelu(Etykieta::ZajPamLbl)->text().toStdString(), "00000 pozycji");
    // The list was empty before the erase, so both entries come from it, and the second reports
    // the result.
    ASSERT_EQ(komunikaty.size(), 2u);
    EXPECT_EQ(komunikaty[1], "Trasograf|Pamięć rejestratora skasowana!");

    // The downloaded route was never saved: connecting asks first; No gives it up.
    odpowiedz = Odpowiedz::Nie;
    ASSERT_TRUE(Polacz());
    ASSERT_EQ(komunikaty.size(), 3u);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // message and leaves its ending open.
    EXPECT_EQ(komunikaty[2].rfind("Uwaga!|Trasa wczytana z rejestratora nie została zapisana", 0),
              0u);
    EXPECT_EQ(okno->EtykietaPanelu(Etykieta::ZajPamLbl)->text().toStdString(), "00000 pozycji");
    // With nothing in the recorder's memory there is nothing to download or erase, so both
    // commands are off although the link is up.
    EXPECT_FALSE(okno->Dostepna(Kontrolka::WczytajDaneMn));
    EXPECT_FALSE(okno->Dostepna(Kontrolka::SkasujPamMn));
}

// Faults on the line: the file holds the accepted decoding of every confirmed record, in order.
struct Usterka {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Nazwa;
    // Added after "--pozycje 200", which all the rows share.
    QStringList Opcje;
    std::size_t Potwierdzone; // records confirmed before the end
    // Selects the expected ending: the title marked as incomplete and the link dropped, or a plain
    // title with the link still up.
    bool Niekompletne;
    const char* Komunikat = ""; // the start of the one message shown, if any
};
// Its name, so that the case is named the same in every run.
void PrintTo(const Usterka& p, std::ostream* o) {
    *o << p.Nazwa;
}

class UsterkiOdczytu : public OdczytE2E, public testing::WithParamInterface<Usterka> {};

// The 200 records travel as 12 blocks of 16 and one of 8. Whatever the fault, a repeated block
// must not add its records twice, and a block that was not confirmed must not add any.
TEST_P(UsterkiOdczytu, PlikMaKazdyPotwierdzonyRekordRaz) {
    const auto& u = GetParam();
    Uruchom(QStringList{QStringLiteral("--pozycje"), QStringLiteral("200")} + u.Opcje);
    ASSERT_TRUE(Polacz()) << Panel(0);
    ASSERT_TRUE(Odczytaj(40000));
    // The titles below use the size of this decoded list and not Potwierdzone, since the window
    // counts accepted records.
    const auto wzor = Wzor(u.Potwierdzone);
    EXPECT_TRUE(TeSameRekordy(Plik(), wzor)) << Plik().size() << " " << wzor.size();
    if (u.Niekompletne) {
        EXPECT_EQ(Tytul(), "Trasa pojazdu - ilość pozycji: " + std::to_string(wzor.size()) +
                               " (dane niekompletne):");
        EXPECT_EQ(Panel(0), "Brak połączenia!");
        EXPECT_FALSE(Rejestrator().Polaczony);
    } else {
        EXPECT_EQ(Tytul(), "Trasa pojazdu - ilość pozycji: " + std::to_string(wzor.size()) + ":");
        EXPECT_EQ(Panel(1), "Odczyt danych zakończony");
    }
    // The default is an empty string, whose first character is the terminating zero, so such a row
    // expects no message at all. An incomplete download alone does not imply one:
    // blad_miedzy_blokami ends early in silence.
    if (*u.Komunikat) {
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].rfind(u.Komunikat, 0), 0u) << komunikaty[0];
    } else {
        EXPECT_TRUE(komunikaty.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, UsterkiOdczytu,
    testing::Values(
        Usterka{"co_dziesiaty_blok_uszkodzony", {"--zla-suma-co", "10"}, 200, false},
        Usterka{"piec_cisz",
                {"--cisza", "1:0", "--cisza", "3:100", "--cisza", "5:256", "--cisza", "7:257",
                 "--cisza", "9:16"},
                200,
                false},
        Usterka{"napisy_odpowiedzi_w_danych", {"--odpowiedzi-w-danych"}, 200, false},
        Usterka{"blad_miedzy_blokami", {"--blad-w-odczycie", "5:0"}, 64, true},
        // Refused again and again, never silent: given up at the 16th refusal.
        Usterka{"blok_zawsze_zly",
                {"--zla-suma", "3x100"},
                32,
                true,
                "Uwaga!|Dane z rejestratora wciąż docierają uszkodzone!\n\n1) Sprawdź przewód"},
        Usterka{"cisza_na_stale",
                {"--cisza-na-stale", "6:40"},
                80,
                true,
                "Uwaga!|Rejestrator nie odpowiada!\n\n1) Odłącz zasilanie rejestratora."}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

} // namespace
} // namespace trasograf::testy

namespace trasograf::testy {
namespace {

// The download report against the simulated recorder: two damaged blocks, a silence and two
// records at 150 knots, counted as the recorder sent them and logged in the working folder.
TEST_F(OdczytE2E, RaportOdczytuZUsterkami) {
    // The doubled backslash passes the four characters \x96 to the simulator, which stand for 150.
    // Positions 28 and 108 are the same place in a record: 28 = 16 + 12 and 108 = 6 x 16 + 12.
    Uruchom({QStringLiteral("--pozycje"), QStringLiteral("200"), QStringLiteral("--zla-suma-co"),
             QStringLiteral("5"), QStringLiteral("--cisza"), QStringLiteral("3:100"),
             QStringLiteral("--wzorzec"), QStringLiteral("2:28:\\x96"), QStringLiteral("--wzorzec"),
             QStringLiteral("9:108:\\x96")});
    ASSERT_TRUE(Polacz()) << Panel(0);
    // There is nothing to report until a download has run.
    EXPECT_FALSE(okno->Dostepna(Kontrolka::RaportOdczytuMn));
    ASSERT_TRUE(Odczytaj(40000));
    ASSERT_TRUE(okno->Dostepna(Kontrolka::RaportOdczytuMn));
    // The window as the menu command meets it.
    struct Okno : IOknoRaportuOdczytu {
        std::optional<RaportOdczytu> Raport;
        void Pokaz(const RaportOdczytu& x) override { Raport = x; }
    } raport;
    // The current set of windows is copied and one entry replaced, so the others stay connected as
    // they were.
    Dialogi okna = okno->Logika().Stan().Okna;
    okna.RaportOdczytu = &raport;
    okno->Logika().PodlaczOkna(okna);
    okno->Logika().RaportOdczytuMnClick();
    ASSERT_TRUE(raport.Raport);
    const RaportOdczytu& w = *raport.Raport;
    EXPECT_EQ(w.Zakonczenie, KoniecOdczytu::Kompletny);
    EXPECT_EQ(w.Zapowiedziane, 200u);
    EXPECT_EQ(w.Odebrane, 200u);
    EXPECT_EQ(w.OdrzuconePredkosc, 2u);
    // Each record ends in exactly one of three counts: saved, refused for its speed or unreadable.
    EXPECT_EQ(w.Zapisane + w.OdrzuconePredkosc + w.OdrzuconeNieczytelne, 200u);
    EXPECT_EQ(w.Zapisane, Plik().size());
    EXPECT_EQ(w.BlokiPrzyjete, 13u); // 12 of 16 and one of 8
    EXPECT_EQ(w.BlokiOdrzucone, 2u); // the 5th and the 10th
    EXPECT_EQ(w.Cisze, 1);
    EXPECT_EQ(w.PonowneOtwarcia, 1);
    // Two bytes of "#M", one answer for each of the 13 accepted blocks, one for each of the 2
    // refused blocks and one more for the silence: 18 in all.
    EXPECT_EQ(w.BajtyWyslane, 2u + 13 + 2 + 1);
    // A lower bound, since the part of a block that came before the silence may add to it: 3096 +
    // 130 + 516 = 3742 bytes.
    EXPECT_GE(w.BajtyOdebrane, 12u * 258 + 8 * 16 + 2 + 2 * 258);
    EXPECT_GT(w.Koniec, w.Poczatek);
    std::ifstream dziennik(katalog.Plik("odczyty.log"));
    const std::string tekst{std::istreambuf_iterator<char>(dziennik), {}};
    // The folder is new for this test, so the log must hold this one report and nothing else.
    EXPECT_EQ(tekst, TekstRaportu(w));
}

// A recorder that talks on after a download that stored nothing (every record unreadable):
// the port is closed before the message, and while the message stays open the port layer
// holds no more than its bounded buffer.
TEST_F(OdczytE2E, RejestratorMowiacyPoOdczycieBezPozycji) {
    std::ofstream(katalog.Plik("zera.bin"), std::ios::binary) << std::string(20 * 16, '\0');
    Uruchom({QStringLiteral("--plik"), QString::fromStdString(katalog.Plik("zera.bin")),
             QStringLiteral("--mowi-po-odczycie")});
    ASSERT_TRUE(Polacz()) << Panel(0);
    bool otwartyPrzyKomunikacie = false;
    std::size_t najwiecejZaleglych = 0;
    okno->PodmianaKomunikatu = [&](const std::string& tytul, const std::string& tekst, Ikona,
                                   Przyciski) {
        komunikaty.push_back(tytul + "|" + tekst);
        // The message stays open for 200 rounds of the event loop while the recorder talks.
        for (int i = 0; i < 200; ++i) {
            QTest::qWait(2);
            otwartyPrzyKomunikacie = otwartyPrzyKomunikacie || okno.Calosc().Port.Otwarty();
            najwiecejZaleglych = std::max(najwiecejZaleglych, okno.Calosc().Port.Zalegle());
        }
        return Odpowiedz::OK;
    };
    ASSERT_TRUE(Odczytaj());
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].rfind("Uwaga!|Żadna z odebranych pozycji (20)", 0), 0u)
        << komunikaty[0];
    EXPECT_FALSE(otwartyPrzyKomunikacie);
    EXPECT_LE(najwiecejZaleglych, 4096u);
    EXPECT_EQ(Panel(0), "Brak połączenia!");
    EXPECT_FALSE(Rejestrator().Polaczony);
}

// The full memory paced at the line's real speed; run by bench/odczyt_tempo.sh, which sets
// TRASOGRAF_TEMPO. Prints the wire time, the time taken and the CPU time per record.
TEST_F(OdczytE2E, TempoLaczaPelnaPamiec) {
    if (!qEnvironmentVariableIsSet("TRASOGRAF_TEMPO"))
        GTEST_SKIP() << "a benchmark: bench/odczyt_tempo.sh";
    // A positive number in the variable sets the record count. Zero or text that is not a number
    // reads as 0 and selects 65535.
    const std::uint32_t pozycje =
        qEnvironmentVariableIntValue("TRASOGRAF_TEMPO") > 0
            ? static_cast<std::uint32_t>(qEnvironmentVariableIntValue("TRASOGRAF_TEMPO"))
            : 65535;
    Uruchom({QStringLiteral("--pozycje"), QString::number(pozycje), QStringLiteral("--tempo")});
    ASSERT_TRUE(Polacz());
    rusage przed{}, po{};
    // RUSAGE_SELF counts this process alone, so the time of a simulator run as a separate program
    // stays out of the result.
    getrusage(RUSAGE_SELF, &przed);
    QElapsedTimer zegar;
    zegar.start();
    // The event loop itself, as in the program: waiting with qWaitFor would sleep between
    // its rounds and add that to every block.
    okno->Logika().WczytajDaneMnClick();
    QEventLoop petla;
    QTimer sprawdz;
    QObject::connect(&sprawdz, &QTimer::timeout, [&] {
        if (Rejestrator().Stan != StanLacza::Odczyt)
            petla.quit();
    });
    // The state is polled every 100 ms, so the measured time can exceed the download by about that
    // much.
    sprawdz.start(100);
    petla.exec();
    const double sekundy = static_cast<double>(zegar.nsecsElapsed()) * 1e-9;
    getrusage(RUSAGE_SELF, &po);
    // User and system time together, in seconds.
    const auto cpu = [](const rusage& r) {
        return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
    };
    // For 65535 records this gives 4095 full blocks and 15 records over. A full block is 16 x 16 +
    // 2 = 258 bytes and the last one 15 x 16 + 2 = 242, together 1056752 bytes.
    const std::uint32_t pelne = pozycje / 16, reszta = pozycje % 16;
    const double odRejestratora = pelne * 258.0 + (reszta ? reszta * 16.0 + 2 : 0);
    const double odProgramu = 2.0 + pelne + (reszta ? 1 : 0); // "#M" and one ACK per block
    // A byte takes ten bit times on the line, with its start and stop bits. For 65535 records,
    // (1056752 + 4098) x 10 / 57600 is about 184.2 s.
    const double wire = (odRejestratora + odProgramu) * 10.0 / 57600.0;
    std::printf("pozycje %u\nczas lacza %.3f s\nczas zmierzony %.3f s\nstosunek %.4f\n"
                "CPU programu %.3f s, %.2f us na rekord\n",
                pozycje, wire, sekundy, sekundy / wire, cpu(po) - cpu(przed),
                (cpu(po) - cpu(przed)) * 1e6 / pozycje);
    // The count must match exactly, so a record lost or refused at full speed fails the test.
    EXPECT_EQ(Plik().size(), pozycje);
    EXPECT_EQ(Tytul(), "Trasa pojazdu - ilość pozycji: " + std::to_string(pozycje) + ":");
}

} // namespace
} // namespace trasograf::testy
