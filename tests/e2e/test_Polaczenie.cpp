// The connection end to end: the real main window offscreen, the real serial port and the
// simulated recorder on a pseudo-terminal mapped as COM1.

#include "OknoTestowe.h"
#include "e2e/Symulator.h"

#include "app/stan/Teksty.h"
#include "platform/PortSzeregowy.h"
#include "ui/RTMain.h"
#include "ui/Ustaw.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace trasograf {
namespace {

// Keeps the Qt event loop turning until `warunek` holds or `ms` runs out, and returns whether it
// held. The port, the timers and the window all work on that loop, so a plain sleep would stall
// what is being waited for. The 15 s is a ceiling, not a delay: the wait ends as soon as the
// condition is true.
bool Czekaj(const std::function<bool()>& warunek, int ms = 15000) {
    return QTest::qWaitFor(warunek, ms);
}

// Each test brings up the simulator first, because Start needs its device path for the ini file,
// then calls Polacz() and waits for the outcome. `dialog` is declared after `okno`, so it is
// destroyed before the window it was built with; keep that order.
class PolaczenieE2E : public ::testing::Test {
protected:
    // Writes Rejestrator.ini mapping COM1 to `com1`; the other ports go nowhere.
    void Start(const QString& com1, const QByteArray& dalszeWiersze = {}) {
        ASSERT_TRUE(katalog.isValid());
        QFile ini(katalog.filePath(QStringLiteral("Rejestrator.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // `dalszeWiersze` lands straight after the COM4 line, still inside [Polaczenie], so
        // settings of another section must bring their own header, as
        // "[Rejestrator]\nCzasInterwal=1\n" does.
        ini.write("; test\n[Polaczenie]\nPort=COM1\nCOM1=" + com1.toUtf8() +
                  "\nCOM2=/nonexistent/ttyA\nCOM3=/nonexistent/ttyB\nCOM4=/nonexistent/ttyC\n" +
                  dalszeWiersze);
        // Closing flushes the text to disk before the window is built on this folder.
        ini.close();
        // QTemporaryDir gives its path without a final slash, and the window's folder is passed
        // with one.
        okno = OknoTestowe(katalog.path().toStdString() + "/");
        // No message box opens, so nothing blocks the test: each message is kept as "title|text"
        // and answered OK at once.
        okno->PodmianaKomunikatu = [this](const std::string& tytul, const std::string& tekst, Ikona,
                                          Przyciski) {
            komunikaty.push_back(tytul + "|" + tekst);
            return Odpowiedz::OK;
        };
        dialog = std::make_unique<TUstawFrm>(okno.get());
        // Hands the logic the same dialog object that PotwierdzUstawienia changes and confirms.
        okno->Logika().PodlaczOkna({dialog.get()});
        okno->show();
    }
    std::string Panel(int n) { return okno->PanelPaska(n)->text().toStdString(); }
    // The trailing underscore keeps the name apart from the enum Etykieta, which a member of the
    // same name would hide inside this class.
    std::string Etykieta_(Etykieta e) { return okno->EtykietaPanelu(e)->text().toStdString(); }
    bool Wlaczone(Kontrolka k) { return okno->Akcja(k)->isEnabled(); }
    void Polacz() { okno->Akcja(Kontrolka::PolaczMn)->trigger(); }
    // Waits for the status text and for a filled SrZasLbl together, so the tests can read the
    // recorder's values right after it without a wait of their own.
    bool Podlaczony() {
        return Czekaj([this] {
            return Panel(0) == teksty::RejestratorPodlaczony &&
                   !Etykieta_(Etykieta::SrZasLbl).empty();
        });
    }
    // Opens the settings, lets `zmien` change the dialog, and confirms it.
    void PotwierdzUstawienia(const std::function<void(TUstawFrm&)>& zmien) {
        // Queued before the trigger, because the dialog runs its own event loop inside trigger()
        // and the code after it resumes only once the dialog is closed. The timer fires in that
        // inner loop, makes the change and clicks OK; queued afterwards it would never get the
        // chance.
        QTimer::singleShot(0, dialog.get(), [this, zmien] {
            zmien(*dialog);
            dialog->OKBtn()->click();
        });
        okno->Akcja(Kontrolka::UstawieniaMn)->trigger();
    }

    QTemporaryDir katalog;
    OknoTestowe okno;
    std::unique_ptr<TUstawFrm> dialog;
    std::vector<std::string> komunikaty;
};

TEST_F(PolaczenieE2E, PolaczeniePokazujeStanRejestratoraIUstawieniaWysylajaOkres) {
    UruchomionySymulator sym({QStringLiteral("--pozycje"), QStringLiteral("120")});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    Start(sym.Sciezka());
    Polacz();
    ASSERT_TRUE(Podlaczony()) << Panel(0);
    EXPECT_EQ(Etykieta_(Etykieta::CzasIntrLbl), "1 min.");
    EXPECT_EQ(Etykieta_(Etykieta::SrOkresRejLbl), "co 1 km");
    EXPECT_EQ(Etykieta_(Etykieta::PojPamLbl), "16000 pozycji");
    EXPECT_EQ(Etykieta_(Etykieta::ZajPamLbl), "00120 pozycji");
    // The range is counted over the whole memory, not over what is left: 16000 positions at 1 km
    // each give 16000 km although 120 are taken.
    EXPECT_EQ(Etykieta_(Etykieta::SrZasLbl), "16000 km");
    // 120 of 16000 positions are used, which leaves 99.25 % free, in line with the 99 expected
    // here.
    EXPECT_EQ(okno->Wskaznik()->value(), 99);
    EXPECT_EQ(Panel(2), "UTC: +1 godzina");
    EXPECT_TRUE(Wlaczone(Kontrolka::WczytajDaneMn));
    EXPECT_TRUE(Wlaczone(Kontrolka::SkasujPamMn));
    EXPECT_FALSE(Wlaczone(Kontrolka::WyszukDanMn));
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_TRUE(okno.Calosc().Port.Otwarty());
    // With TRASOGRAF_ZRZUTY set to a folder, a picture of the connected window goes there.
    if (const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY"); !folder.isEmpty()) {
        EXPECT_TRUE(okno->grab().save(QDir(folder).filePath("polaczenie.png")));
        // The settings have not been opened yet in this test, so the dialog is filled by hand
        // before its picture is taken.
        dialog->Wczytaj(okno->Logika().Stan().Ustaw);
        EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("ustawienia.png")));
    }

    // "co 5 min.": the recorder takes "#P30" and its "OK" refreshes the panel.
    PotwierdzUstawienia([](TUstawFrm& d) { d.CzasIntrCCBox()->setCurrentIndex(9); });
    ASSERT_TRUE(Czekaj([this] { return Etykieta_(Etykieta::CzasIntrLbl) == "5 min."; }))
        << Etykieta_(Etykieta::CzasIntrLbl);
    // The same arithmetic as before with five times the interval: 5 km per position, and 16000
    // positions make 80000 km.
    EXPECT_EQ(Etykieta_(Etykieta::SrOkresRejLbl), "co 5 km");
    EXPECT_EQ(Etykieta_(Etykieta::SrZasLbl), "80000 km");
    EXPECT_EQ(okno->Logika().Stan().Rejestrator.Stan, StanLacza::Bezczynny);
    EXPECT_EQ(Panel(0), teksty::RejestratorPodlaczony);

    // The recorder kept it: a new connection reads the new interval back.
    Polacz();
    ASSERT_TRUE(Czekaj([this] {
        return Panel(0) == teksty::RejestratorPodlaczony &&
               Etykieta_(Etykieta::CzasIntrLbl) == "5 min.";
    }));
    EXPECT_TRUE(komunikaty.empty());
}

// The file says "co 20 sek.", the recorder logs every minute: OK after changing only the fuel
// price sends the recorder its own interval back.
TEST_F(PolaczenieE2E, UstawieniaBezZmianyOkresuZostawiajaOkresRejestratora) {
    // The recorder's interval counts in tens of seconds: 6 is one minute, just as the "#P30" of
    // the test above is 300 s, or 5 minutes.
    UruchomionySymulator sym({QStringLiteral("--okres"), QStringLiteral("6")});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    Start(sym.Sciezka(), "[Rejestrator]\nCzasInterwal=1\n");
    Polacz();
    ASSERT_TRUE(Podlaczony()) << Panel(0);
    // The check runs while the dialog is open and shows that the list was set from the connected
    // recorder, not from the CzasInterwal of the file.
    PotwierdzUstawienia([](TUstawFrm& d) {
        EXPECT_EQ(d.CzasIntrCCBox()->currentText().toStdString(), "co 1 min.");
        d.CenaPaliwaEdt()->setText(QStringLiteral("6.10"));
    });
    // Read without waiting: the command is out, but its answer can only be handled once the event
    // loop turns again, which the wait below does.
    EXPECT_EQ(okno->Logika().Stan().Rejestrator.Stan, StanLacza::NowyOkres);
    // The recorder's "OK" shows the interval it now has.
    ASSERT_TRUE(
        Czekaj([this] { return okno->Logika().Stan().Rejestrator.Stan == StanLacza::Bezczynny; }));
    EXPECT_EQ(Etykieta_(Etykieta::CzasIntrLbl), "1 min.");
    EXPECT_EQ(okno->Logika().Stan().Ustaw.CenaPaliwa, "6.10");
    EXPECT_TRUE(komunikaty.empty());
}

// The recorder answers "#P" with an error. Confirming the dialog unchanged is enough to provoke
// it, since OK sends the interval anyway. The link is then closed quietly: the status panel ends
// up empty rather than showing BrakPolaczenia, and no message appears.
TEST_F(PolaczenieE2E, ErrorNaNowyOkresZrywaLacze) {
    UruchomionySymulator sym({QStringLiteral("--blad"), QStringLiteral("#P")});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    Start(sym.Sciezka());
    Polacz();
    ASSERT_TRUE(Podlaczony());
    PotwierdzUstawienia([](TUstawFrm&) {});
    ASSERT_TRUE(Czekaj([this] { return !okno.Calosc().Port.Otwarty(); }));
    EXPECT_EQ(Panel(0), "");
    EXPECT_EQ(Panel(2), "");
    EXPECT_EQ(Etykieta_(Etykieta::SrZasLbl), "");
    EXPECT_EQ(okno->Wskaznik()->value(), 0);
    EXPECT_FALSE(Wlaczone(Kontrolka::WczytajDaneMn));
    EXPECT_FALSE(Wlaczone(Kontrolka::SkasujPamMn));
    EXPECT_TRUE(Wlaczone(Kontrolka::UstawieniaMn));
    EXPECT_TRUE(Wlaczone(Kontrolka::PolaczMn));
    EXPECT_FALSE(okno->Logika().Stan().Rejestrator.Polaczony);
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(PolaczenieE2E, MilczacyRejestrator) {
    UruchomionySymulator sym({QStringLiteral("--milcz"), QStringLiteral("?M1")});
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    Start(sym.Sciezka());
    Polacz();
    // The condition is tested between rounds of the event loop and the replaced message box
    // returns at once, so the handler that raised the message has finished before the panel and
    // the port are checked.
    ASSERT_TRUE(Czekaj([this] { return !komunikaty.empty(); }));
    EXPECT_EQ(komunikaty[0],
              "Uwaga!|Rejestrator nie jest podłączony!\n\nSprawdź, czy rejestrator jest dołączony "
              "do właściwego\nportu COM i spróbuj ponownie.");
    EXPECT_EQ(Panel(0), teksty::BrakPolaczenia);
    EXPECT_FALSE(okno.Calosc().Port.Otwarty());
    EXPECT_TRUE(Wlaczone(Kontrolka::PolaczMn));
}

TEST_F(PolaczenieE2E, BrakujacyPort) {
    // A name inside the fresh temporary folder, so it is certain that no such device exists. No
    // simulator is needed.
    const QString brak = katalog.filePath(QStringLiteral("brak-urzadzenia"));
    Start(brak);
    Polacz();
    ASSERT_TRUE(Czekaj([this] { return !komunikaty.empty(); }));
    // The device is known to be missing: the message says so in place of the plain one.
    EXPECT_EQ(komunikaty[0], "Uwaga!|Urządzenie portu COM1 (" + brak.toStdString() +
                                 ") nie istnieje!\n\nPodłącz rejestrator do komputera albo "
                                 "wybierz jego urządzenie w ustawieniach i spróbuj ponownie.");
    EXPECT_EQ(Panel(0), teksty::BrakPolaczenia);
    EXPECT_TRUE(Wlaczone(Kontrolka::PolaczMn));
    EXPECT_TRUE(Wlaczone(Kontrolka::UstawieniaMn));
    // Index 0 is COM1.
    EXPECT_FALSE(okno->Logika().Stan().Ustaw.PortDostepny[0]);
}

// Another program holds the recorder's device: the message names it (here this test program,
// through a second port of its own).
TEST_F(PolaczenieE2E, PortZajetyPrzezInnyProgram) {
    UruchomionySymulator sym;
    ASSERT_FALSE(sym.Sciezka().isEmpty()) << sym.Bledy().toStdString();
    // The lookup ignores the port number and leads straight to the simulator's device. It has to
    // be open before the window tries to connect, otherwise the window would get the device first.
    PortSzeregowy inny([&](int) { return sym.Sciezka().toStdString(); }, nullptr, nullptr);
    ASSERT_TRUE(inny.Otworz());
    Start(sym.Sciezka());
    Polacz();
    ASSERT_TRUE(Czekaj([this] { return !komunikaty.empty(); }));
    const std::string poczatek =
        "Uwaga!|Port COM1 (" + sym.Sciezka().toStdString() + ") jest używany przez program ";
    EXPECT_EQ(komunikaty[0].rfind(poczatek, 0), 0u) << komunikaty[0];
    // Both ports live in this process, so the PID expected is our own. The program's name between
    // the two checked parts is left open, as it depends on the test binary.
    EXPECT_NE(komunikaty[0].find("(PID " + std::to_string(QCoreApplication::applicationPid()) +
                                 ")!\n\nZamknij ten program i spróbuj ponownie."),
              std::string::npos)
        << komunikaty[0];
    EXPECT_EQ(Panel(0), teksty::BrakPolaczenia);
    EXPECT_FALSE(okno->Logika().Stan().Ustaw.PortDostepny[0]);
    // With the device released, the same menu command must connect, although the failed attempt
    // left the port marked as unavailable. The old message is cleared so that only new ones would
    // be recorded.
    inny.Zamknij();
    komunikaty.clear();
    Polacz();
    EXPECT_TRUE(Podlaczony()) << "free again: " << Panel(0);
}

TEST_F(PolaczenieE2E, ZnikniecieUrzadzeniaZrywaLacze) {
    // Held by pointer, unlike in the other tests, so that it can be destroyed in the middle of the
    // test.
    auto sym = std::make_unique<UruchomionySymulator>();
    ASSERT_FALSE(sym->Sciezka().isEmpty()) << sym->Bledy().toStdString();
    Start(sym->Sciezka());
    Polacz();
    ASSERT_TRUE(Podlaczony());
    sym.reset(); // the recorder goes away
    // No command is under way when the device vanishes, so the loss must be noticed on an idle
    // link. It shows in the status panel alone, without the message that a failed connection
    // attempt brings.
    ASSERT_TRUE(Czekaj([this] { return !okno->Logika().Stan().Rejestrator.Polaczony; }));
    EXPECT_EQ(Panel(0), teksty::BrakPolaczenia);
    EXPECT_FALSE(okno.Calosc().Port.Otwarty());
    EXPECT_TRUE(Wlaczone(Kontrolka::PolaczMn));
    EXPECT_TRUE(komunikaty.empty());
}

} // namespace
} // namespace trasograf
