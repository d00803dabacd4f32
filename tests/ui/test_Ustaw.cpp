// The settings dialog TUstawFrm offscreen: its controls, the copy it shows and returns, and
// the checks of the OK button.

#include "ui/Ustaw.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// The devices of the computer as the test plugs them in and out.
class ListaTestowa : public IListaUrzadzen {
public:
    // Public and changed by the tests at will: clearing it unplugs the devices, and the next
    // reading returns the new state.
    std::vector<UrzadzenieSzeregowe> Obecne;
    // Counts the readings of the list. Mutable because Urzadzenia is const in the interface.
    mutable int Odczyty = 0;
    std::vector<UrzadzenieSzeregowe> Urzadzenia() const override {
        ++Odczyty;
        return Obecne;
    }
    bool Istnieje(const std::string& s) const override {
        return std::any_of(Obecne.begin(), Obecne.end(),
                           [&](const UrzadzenieSzeregowe& u) { return u.Sciezka == s; });
    }
};

// A device with every description filled in and a path too long for the dialog's mapping line,
// used for the full caption and for the shortened path.
const UrzadzenieSzeregowe PoById{"/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_"
                                 "Controller_D-if00-port0",
                                 "ttyUSB0", "USB-Serial Controller D", "Prolific Technology Inc.",
                                 "ABC123"};
// A device without maker and serial number, so its caption must leave those parts out.
const UrzadzenieSzeregowe Acm{"/dev/ttyACM0", "ttyACM0", "GPS Rejestrator", "", ""};

// The items of a combo box in order, as plain strings that a failed comparison prints readably.
std::vector<std::string> Pozycje(const QComboBox* c) {
    std::vector<std::string> p;
    for (int i = 0; i < c->count(); ++i)
        p.push_back(c->itemText(i).toStdString());
    return p;
}

TEST(TUstawFrm, KontrolkiPoUtworzeniu) {
    TUstawFrm d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Ustawienia");
    EXPECT_EQ(d.size(), QSize(456, 444)); // 275, the row of the device list, the database group
    EXPECT_EQ(d.COMGrpBox()->title().toStdString(), "Port szeregowy:");
    EXPECT_EQ(d.COMGrpBox()->toolTip().toStdString(),
              "Port szeregowy komputera, do którego\npodłączony jest rejestrator.");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(d.COMRdBtn(n)->text().toStdString(), "COM" + std::to_string(n));
    // The port checked before any settings are loaded.
    EXPECT_TRUE(d.COMRdBtn(2)->isChecked());
    // Two columns: COM1 above COM2, COM3 above COM4.
    EXPECT_EQ(d.COMRdBtn(1)->x(), d.COMRdBtn(2)->x());
    EXPECT_LT(d.COMRdBtn(1)->y(), d.COMRdBtn(2)->y());
    // Equal heights and a larger x put COM3 in the second column, level with COM1.
    EXPECT_EQ(d.COMRdBtn(1)->y(), d.COMRdBtn(3)->y());
    EXPECT_GT(d.COMRdBtn(3)->x(), d.COMRdBtn(1)->x());

    ASSERT_EQ(d.CzasIntrCCBox()->count(), 18);
    EXPECT_EQ(d.CzasIntrCCBox()->itemText(0).toStdString(), "co 10 sek.");
    EXPECT_EQ(d.CzasIntrCCBox()->itemText(17).toStdString(), "co 30 min.");
    EXPECT_EQ(d.CzasIntrCCBox()->currentIndex(), 1);
    EXPECT_FALSE(d.CzasIntrCCBox()->isEditable());
    EXPECT_EQ(d.CzasIntrCCBox()->toolTip().toStdString(), "Okres rejestracji pozycji pojazdu");
    ASSERT_EQ(d.OffsetUTCCBox()->count(), 15);
    EXPECT_EQ(d.OffsetUTCCBox()->itemText(0).toStdString(), "-6 godzin");
    // The hours are the index less 6: index 0 is -6, 7 is +1, 13 is +7. The last entry, 14, is
    // outside this rule and stands for the system's zone.
    EXPECT_EQ(d.OffsetUTCCBox()->itemText(7).toStdString(), "+1 godzina");
    EXPECT_EQ(d.OffsetUTCCBox()->itemText(13).toStdString(), "+7 godzin");
    EXPECT_EQ(d.OffsetUTCCBox()->itemText(14).toStdString(), "strefa czasowa systemu");
    EXPECT_EQ(d.OffsetUTCCBox()->currentIndex(), 0);
    EXPECT_EQ(d.OffsetUTCCBox()->toolTip().toStdString(), "Przesunięcie względem czasu UTC");
    EXPECT_EQ(d.Uwaga()->text().toStdString(),
              "UWAGA! Na terenie Polski przesunięcie\nwzględem czasu UTC wynosi:\n +1 godzinę "
              "dla czasu zimowego oraz\n +2 godziny dla czasu letniego.");
    EXPECT_TRUE(d.Uwaga()->styleSheet().contains(QStringLiteral("maroon")));
    for (QLineEdit* e : {d.NormZuzPaliwaEdt(), d.CenaPaliwaEdt()}) {
        EXPECT_EQ(e->maxLength(), 6);
        EXPECT_TRUE(e->font().bold());
    }
    EXPECT_EQ(d.OKBtn()->text().toStdString(), "&OK");
    EXPECT_EQ(d.AnulujBtn()->text().toStdString(), "&Anuluj");
    // Every caption of the dialog.
    QStringList napisy;
    for (const QLabel* l : d.findChildren<QLabel*>())
        napisy << l->text();
    for (const QGroupBox* g : d.findChildren<QGroupBox*>())
        napisy << g->title();
    for (const char* t :
         {"Okres rejestracji:", "Rejestrowanie pozycji pojazdu:", "Offset czasu UTC:", "Paliwo:",
          "Norma zużycia:", "litrów / 100 km", "Cena:", "zł za 1 litr"})
        EXPECT_TRUE(napisy.contains(QString::fromUtf8(t))) << t;
}

TEST(TUstawFrm, KopiaWKontrolkachIZPowrotem) {
    TUstawFrm d;
    // The mapping from port number to device path is handed in, so the expected captions do not
    // depend on the computer.
    d.UstawSciezkiPortow([](int n) { return "/dev/ttyUSB" + std::to_string(n); });
    Ustawienia u;
    u.Port = 3;
    u.CzasInterwal = 9;
    // An offset not chosen yet. It must show as index -1, no item selected, and come back as not
    // chosen rather than as the first entry.
    u.Offset = OffsetUTC();
    u.NormaZuzPaliwa = "7.5";
    u.CenaPaliwa = "5.99";
    // Indexed from 0 while ports count from 1: the false in second place disables COM2.
    u.PortDostepny = {true, false, true, true};
    d.Wczytaj(u);
    EXPECT_TRUE(d.COMRdBtn(3)->isChecked());
    EXPECT_FALSE(d.COMRdBtn(2)->isChecked());
    EXPECT_FALSE(d.COMRdBtn(2)->isEnabled());
    EXPECT_TRUE(d.COMRdBtn(1)->isEnabled());
    // The group's hint shows over the buttons; the chosen port's device is shown beside OK.
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(d.COMRdBtn(n)->toolTip().isEmpty()) << n;
    EXPECT_EQ(d.MapowanieLbl()->text().toStdString(), "COM3: /dev/ttyUSB3");
    // A click changes the mapping line at once, before OK. The click on COM3 further down restores
    // the choice that Pobierz is expected to return.
    d.COMRdBtn(4)->click();
    EXPECT_EQ(d.MapowanieLbl()->text().toStdString(), "COM4: /dev/ttyUSB4");
    d.COMRdBtn(3)->click();
    EXPECT_EQ(d.CzasIntrCCBox()->currentIndex(), 9);
    EXPECT_EQ(d.OffsetUTCCBox()->currentIndex(), -1);
    Ustawienia w;
    d.Pobierz(w);
    EXPECT_EQ(w.Port, 3);
    EXPECT_EQ(w.CzasInterwal, 9);
    EXPECT_FALSE(w.Offset.Wybrany());
    EXPECT_EQ(w.NormaZuzPaliwa, "7.5");
    EXPECT_EQ(w.CenaPaliwa, "5.99");

    // Loading 0 over a checked port must clear the whole group; otherwise COM3 would stay checked
    // and be returned.
    u.Port = 0; // none checked
    d.Wczytaj(u);
    d.Pobierz(w);
    EXPECT_EQ(w.Port, 0);
}

// One case for the OK button: the two fuel fields as typed, the messages expected in order, and
// where the focus ends. No messages means that the dialog accepts.
struct Wpis {
    const char* Norma;
    const char* Cena;
    std::vector<std::string> Komunikaty;
    const char* Fokus; // object name of the edit with the focus; empty when the dialog closes
};

TEST(TUstawFrm, SprawdzeniaPrzyciskuOK) {
    // The edges: a consumption of 1 passes and 0.9 does not, a price of 0.01 passes and 0 does
    // not. A leading space is taken, a trailing one refused, and "1e1" is a valid price. With both
    // fields wrong both messages come, and the focus ends in the price.
    const Wpis tabela[] = {
        {"10", "3.8", {}, ""},
        {"0.9", "3.8", {"Błędna wartość normy zużycia paliwa!"}, "NormZuzPaliwaEdt"},
        {"1", "0", {"Błędna wartość ceny paliwa!"}, "CenaPaliwaEdt"},
        {"abc",
         "1,5",
         {"Błędna wartość normy zużycia paliwa!", "Błędna wartość ceny paliwa!"},
         "CenaPaliwaEdt"},
        {" 12", "0.01", {}, ""},
        {"12 ", "1e1", {"Błędna wartość normy zużycia paliwa!"}, "NormZuzPaliwaEdt"},
    };
    for (const Wpis& w : tabela) {
        TUstawFrm d;
        std::vector<std::string> komunikaty;
        // Stands in for the message box, which would block the click on OK, and keeps the texts in
        // order.
        d.PodmianaKomunikatu = [&](const std::string& tytul, const std::string& tekst) {
            EXPECT_EQ(tytul, "Uwaga!");
            komunikaty.push_back(tekst);
        };
        Ustawienia u;
        u.NormaZuzPaliwa = w.Norma;
        u.CenaPaliwa = w.Cena;
        bool wynik = true;
        std::string fokus;
        // Runs inside Pokaz, which blocks until the dialog closes.
        QTimer::singleShot(0, &d, [&] {
            d.OKBtn()->click();
            QWidget* f = d.focusWidget(); // the window may not be active offscreen
            fokus = f ? f->objectName().toStdString() : "";
            // After a refusal the dialog is still open, and rejecting it is what lets Pokaz
            // return, with false. After an accepted OK it is already hidden.
            if (d.isVisible())
                d.reject();
        });
        wynik = d.Pokaz(u);
        EXPECT_EQ(komunikaty, w.Komunikaty) << w.Norma << " " << w.Cena;
        EXPECT_EQ(wynik, w.Komunikaty.empty()) << w.Norma << " " << w.Cena;
        // The focus is compared for refused entries alone; a closed dialog has no field to return
        // to.
        if (*w.Fokus) {
            EXPECT_EQ(fokus, w.Fokus) << w.Norma << " " << w.Cena;
        }
    }
}

// The database group: the copy's [Baza] in the fields and back, the server's fields (and its
// check) only while the server is chosen, and the server's port checked at OK.
TEST(TUstawFrm, BazaWKontrolkachIZPowrotem) {
    TUstawFrm d;
    EXPECT_EQ(d.BazaGrpBox()->title().toStdString(), "Baza danych:");
    EXPECT_EQ(d.SqliteRdBtn()->text().toStdString(), "Plik na tym komputerze (SQLite)");
    EXPECT_EQ(d.SerwerRdBtn()->text().toStdString(), "Serwer PostgreSQL");
    EXPECT_EQ(d.SprawdzBtn()->text().toStdString(), "Sprawdź połączenie");
    // The widgets that make sense for a server alone; they must be enabled and disabled together.
    const std::vector<QWidget*> serwera = {d.SerwerBazyEdt(), d.PortBazyEdt(), d.NazwaBazyEdt(),
                                           d.UzytkownikBazyEdt(), d.SprawdzBtn()};
    Ustawienia u;
    // In order: server chosen, host, port, database name, user.
    u.Baza = {true, "baza.biuro", "6543", "flota", "jan"};
    d.Wczytaj(u);
    EXPECT_TRUE(d.SerwerRdBtn()->isChecked());
    EXPECT_EQ(d.SerwerBazyEdt()->text().toStdString(), "baza.biuro");
    EXPECT_EQ(d.PortBazyEdt()->text().toStdString(), "6543");
    for (QWidget* w : serwera)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    d.SqliteRdBtn()->click();
    for (QWidget* w : serwera)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d.SerwerRdBtn()->click();
    // The spaces around the name must be gone in the copy: " trasy " comes back as "trasy".
    d.NazwaBazyEdt()->setText(QStringLiteral(" trasy "));
    Ustawienia wynik;
    d.Pobierz(wynik);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(wynik.Baza, (UstawieniaBazy{true, "baza.biuro", "6543", "trasy", "jan"}));
    d.SqliteRdBtn()->click();
    d.Pobierz(wynik);
    EXPECT_FALSE(wynik.Baza.NaSerwerze);
    EXPECT_EQ(wynik.Baza.Serwer, "baza.biuro"); // kept for the way back
}

TEST(TUstawFrm, PortSerweraSprawdzanyPrzyOK) {
    for (const bool serwer : {true, false}) {
        TUstawFrm d;
        std::vector<std::string> komunikaty;
        d.PodmianaKomunikatu = [&](const std::string&, const std::string& tekst) {
            komunikaty.push_back(tekst);
        };
        Ustawienia u;
        // The same wrong port 0 in both passes, so the result depends on the chosen kind of
        // database alone.
        u.Baza = {serwer, "baza.biuro", "0", "flota", "jan"};
        std::string fokus;
        QTimer::singleShot(0, &d, [&] {
            d.OKBtn()->click();
            QWidget* f = d.focusWidget();
            fokus = f ? f->objectName().toStdString() : "";
            if (d.isVisible())
                d.reject();
        });
        // With the server chosen, OK is refused and the timer rejects the dialog, giving false.
        // With the file chosen, OK goes through and gives true.
        EXPECT_EQ(d.Pokaz(u), !serwer);
        if (serwer) {
            EXPECT_EQ(komunikaty,
                      std::vector<std::string>{"Błędna wartość portu serwera bazy danych!"});
            EXPECT_EQ(fokus, "PortBazyEdt");
        } else {
            EXPECT_TRUE(komunikaty.empty()); // the file's choice checks no server field
        }
    }
}

// With TRASOGRAF_ZRZUTY set to a folder, saves pictures of the dialog there: the file chosen,
// and a server.
TEST(TUstawFrm, Zrzut) {
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (folder.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    TUstawFrm d;
    Ustawienia u;
    d.Wczytaj(u);
    d.show();
    // Lets the dialog lay itself out and paint before the picture is taken.
    QApplication::processEvents();
    ASSERT_TRUE(d.grab().save(QDir(folder).filePath("ustawienia.png")));
    u.Baza = {true, "baza.biuro.example", "5432", "trasograf", "kierownik"};
    d.Wczytaj(u);
    ASSERT_TRUE(d.grab().save(QDir(folder).filePath("ustawienia-serwer.png")));
}

TEST(TUstawFrm, AnulujZostawiaKopie) {
    TUstawFrm d;
    Ustawienia u;
    u.Offset = OffsetUTC::ZGodzin(1);
    QTimer::singleShot(0, &d, [&] {
        // Changes a control before Escape, so that the test would catch a copy written back on
        // cancelling.
        d.OffsetUTCCBox()->setCurrentIndex(0);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(d.Pokaz(u));
    EXPECT_EQ(u.Offset, OffsetUTC::ZGodzin(1));
}

} // namespace
} // namespace trasograf

namespace trasograf {
namespace {

TEST(TUstawFrm, BrakUrzadzenZostawiaDomyslne) {
    TUstawFrm d;
    ListaTestowa lista;
    // The dialog keeps a pointer to the list, so what a test puts into Obecne later is seen at the
    // next reading.
    d.UstawListeUrzadzen(&lista);
    d.UstawSciezkiPortow([](int n) { return "/dev/ttyS" + std::to_string(n - 1); });
    Ustawienia u;
    u.Port = 1;
    d.Wczytaj(u);
    EXPECT_EQ(Pozycje(d.UrzadzenieCBox()), std::vector<std::string>{"(domyślne)"});
    EXPECT_EQ(d.UrzadzenieCBox()->currentIndex(), 0);
    EXPECT_EQ(d.MapowanieLbl()->text().toStdString(), "COM1: /dev/ttyS0");
    EXPECT_EQ(d.OdswiezBtn()->text().toStdString(), "Odśwież");
    u.Port = 0; // no port chosen: nothing to map
    d.Wczytaj(u);
    EXPECT_FALSE(d.UrzadzenieCBox()->isEnabled());
}

// A device chosen for COM2 maps COM2 alone, under its stable by-id name, and reaches the copy.
TEST(TUstawFrm, WybraneUrzadzenieMapujeWybranyPort) {
    TUstawFrm d;
    ListaTestowa lista;
    lista.Obecne = {PoById, Acm};
    d.UstawListeUrzadzen(&lista);
    d.UstawSciezkiPortow([](int n) { return "/dev/ttyS" + std::to_string(n - 1); });
    Ustawienia u;
    u.Port = 2;
    // One entry for each port, COM1 first; empty means the default mapping.
    u.Urzadzenia = {"/dev/ttyACM0", "", "", ""};
    d.Wczytaj(u);
    EXPECT_EQ(
        Pozycje(d.UrzadzenieCBox()),
        (std::vector<std::string>{
            "(domyślne)", "ttyUSB0: USB-Serial Controller D, Prolific Technology Inc., nr ABC123",
            "ttyACM0: GPS Rejestrator"}));
    EXPECT_EQ(d.UrzadzenieCBox()->currentIndex(), 0) << "COM2 has the plain mapping";
    d.UrzadzenieCBox()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to set off the dialog's handler.
    emit d.UrzadzenieCBox()->activated(1); // as the user's choice
    // The tool tip holds the whole path, because the text beside OK is shortened.
    EXPECT_EQ(d.MapowanieLbl()->toolTip().toStdString(), "COM2: " + PoById.Sciezka);
    EXPECT_TRUE(d.MapowanieLbl()->text().contains(QStringLiteral("…"))) << "elided to fit";
    // Changing the port must show that port's own device, index 2, and leave the choice just made
    // for COM2 in place.
    d.COMRdBtn(1)->click();
    EXPECT_EQ(d.UrzadzenieCBox()->currentIndex(), 2) << "COM1 shows its own device";
    EXPECT_EQ(d.MapowanieLbl()->text().toStdString(), "COM1: /dev/ttyACM0");
    d.COMRdBtn(2)->click();
    Ustawienia w;
    d.Pobierz(w);
    // Both mappings are in the copy, each in its own port's place: the loaded one for COM1 and the
    // chosen one for COM2.
    EXPECT_EQ(w.Urzadzenia, (std::array<std::string, 4>{"/dev/ttyACM0", PoById.Sciezka, "", ""}));
    d.UrzadzenieCBox()->setCurrentIndex(0);
    emit d.UrzadzenieCBox()->activated(0);
    d.Pobierz(w);
    EXPECT_EQ(w.Urzadzenia[1], "") << "(domyślne) takes the mapping away";
}

// Unplugged and plugged in while the dialog is shown: the list follows within the timer's
// interval, and a mapped device that went away stays chosen, marked as not connected.
TEST(TUstawFrm, ListaNadazaZaPodlaczaniem) {
    TUstawFrm d;
    ListaTestowa lista;
    lista.Obecne = {Acm};
    d.UstawListeUrzadzen(&lista);
    Ustawienia u;
    u.Port = 1;
    u.Urzadzenia = {"/dev/ttyACM0", "", "", ""};
    std::vector<std::string> poOdlaczeniu, poPodlaczeniu;
    bool timerDzialal = false, timerOdswiezyl = false;
    // Everything in here happens while Pokaz runs, since the dialog's timer is expected to work
    // only then.
    QTimer::singleShot(0, &d, [&] {
        timerDzialal = d.TimerUrzadzen()->isActive();
        // Nothing tells the dialog of the change; the wait below keeps the event loop going, so
        // the dialog's own timer has to notice it.
        lista.Obecne.clear();
        // The timer's next round, whenever it comes.
        timerOdswiezyl = QTest::qWaitFor(
            [&] { return d.UrzadzenieCBox()->itemText(1).contains(QStringLiteral("niepod")); },
            10000);
        poOdlaczeniu = Pozycje(d.UrzadzenieCBox());
        lista.Obecne = {Acm, PoById};
        // The button reads the list at once, so no waiting is needed before the items are taken.
        d.OdswiezBtn()->click();
        poPodlaczeniu = Pozycje(d.UrzadzenieCBox());
        // Closes the dialog as accepted, so that Pokaz returns true and the copy is written back
        // to u.
        d.accept();
    });
    ASSERT_TRUE(d.Pokaz(u));
    EXPECT_TRUE(timerDzialal);
    EXPECT_TRUE(timerOdswiezyl);
    EXPECT_FALSE(d.TimerUrzadzen()->isActive()) << "no reading while the dialog is hidden";
    EXPECT_EQ(poOdlaczeniu,
              (std::vector<std::string>{"(domyślne)", "/dev/ttyACM0 (niepodłączone)"}));
    // The default and the two devices: the returned device takes its normal caption again and
    // leaves no second entry marked as not connected.
    EXPECT_EQ(poPodlaczeniu.size(), 3u);
    EXPECT_EQ(poPodlaczeniu[1], "ttyACM0: GPS Rejestrator");
    EXPECT_EQ(u.Urzadzenia[0], "/dev/ttyACM0") << "the choice survived the unplugging";
    // The timer reads the system; the items change only when the devices did.
    const int odczyty = lista.Odczyty;
    // The timer stopped with the dialog, so the count can grow by this call alone, and one refresh
    // must read the system exactly once.
    d.OdswiezUrzadzenia();
    EXPECT_EQ(lista.Odczyty, odczyty + 1);
}

} // namespace
} // namespace trasograf
