// The real program offscreen: open a route file and search it through the search dialog, as a
// user fills it and presses OK; the table, the captions, the filter mark and the statistics
// command follow.

#include "app/TrasaTestowa.h"
#include "ui/FiltrDan.h"
#include "ui/Kalndrz.h"
#include "ui/Program.h"
#include "ui/RTMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace trasograf::testy {
namespace {

using K = KontrolkaFiltru;

// Fixture holding the whole program with a route already open. The tests fill the search dialog by
// real clicks and text while it is shown, then read the result back from the main window's table,
// title and panel.
class SzukanieE2E : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    // The order of these members matters: the folder's name comes from katalog, the program is
    // built from that name, and the three references below point into the program.
    std::string folder = QDir(katalog.path()).absolutePath().toStdString() + "/";
    Program program{folder};
    TRTKontrlFrm& glowne = program.Glowne;
    TFiltrFrm& filtr = program.Filtr;
    TKalendarzFrm& kalendarz = program.Kalendarz;
    std::vector<std::string> komunikaty;
    std::string plikDoOtwarcia;

    // The replacements are installed before the open command, which would otherwise stop at a real
    // file dialog. The route is written first because that command reads it at once.
    void SetUp() override {
        glowne.PodmianaKomunikatu = [this](const std::string&, const std::string& t, Ikona,
                                           Przyciski) {
            komunikaty.push_back(t);
            return Odpowiedz::OK;
        };
        // The same name is returned each time, so a test can open the route again just by
        // triggering the command.
        glowne.PodmianaDialoguPliku = [this](const OpisDialoguPliku&, bool) {
            return std::optional<std::string>(plikDoOtwarcia);
        };
        glowne.show();
        plikDoOtwarcia = folder + "maj.trs";
        ZapiszTrase(plikDoOtwarcia, TrasaDwuDni());
        glowne.Akcja(Kontrolka::WczytajTraseMn)->trigger();
    }

    // Finds a control by its identifier and casts it to the wanted type; a wrong type gives null.
    template <class T = QWidget> T* W(K k) { return qobject_cast<T*>(filtr.Kontrolka(k)); }
    void Kliknij(K k) { QTest::mouseClick(W(k), Qt::LeftButton); }
    // Clicks the check box when its state differs from the one wanted.
    void Pudelko(K k, bool zaznaczone) {
        // A click toggles the box, so it is sent only when the state differs. Clicking, unlike
        // setting the state directly, goes through the same path as the user.
        if (W<QCheckBox>(k)->isChecked() != zaznaczone)
            Kliknij(k);
    }
    void Wpisz(K k, const char* tekst) {
        // Taking the focus first makes the previously edited field lose it, as it does when a user
        // moves on.
        W<QLineEdit>(k)->setFocus();
        W<QLineEdit>(k)->setText(QString::fromUtf8(tekst));
    }
    // Runs the search command; the user does what `uzytkownik` says in the dialog shown.
    void Szukaj(std::function<void()> uzytkownik) {
        // The queued function refers to local variables. They are still alive when it runs,
        // because the click below returns only after the dialog has closed.
        bool pokazany = false;
        QTimer::singleShot(0, &filtr, [&] {
            pokazany = filtr.isVisible();
            uzytkownik();
            // A dialog still open after the user's steps is cancelled, as otherwise the click that
            // opened it would not return.
            if (filtr.isVisible())
                Kliknij(K::AnulujBtn);
        });
        QTest::mouseClick(glowne.Przycisk(Kontrolka::SzukajSBtn), Qt::LeftButton);
        // Shows that the steps ran while the dialog was on screen.
        EXPECT_TRUE(pokazany);
        EXPECT_FALSE(filtr.isVisible());
    }
    // Collects column 2 from row 1 on, as row 0 is the header. Rows with an empty cell are left
    // out, so a table without results gives an empty list.
    std::vector<std::string> Godziny() {
        std::vector<std::string> g;
        for (std::int64_t w = 1; w < glowne.LiczbaWierszy(); ++w)
            if (!glowne.Komorka(w, 2).empty())
                g.push_back(glowne.Komorka(w, 2));
        return g;
    }
    bool Raport() const { return glowne.Akcja(Kontrolka::RaportMn)->isEnabled(); }
};

// The dates and hours are typed in short and full forms, "1/5/2024" beside "02/05/2024" and
// "08:00" beside "15:00:00", and both must be understood.
TEST_F(SzukanieE2E, PrzedzialDniIGodzinPokazujePasujaceWierszeFiltrIZ) {
    ASSERT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 8:");
    ASSERT_TRUE(Raport());
    Szukaj([&] {
        Kliknij(K::FiltrRBtn);
        Pudelko(K::WdniachCBox, true);
        Pudelko(K::WgodzCBox, true);
        Wpisz(K::OdDniaEdt, "1/5/2024");
        Wpisz(K::DoDniaEdt, "02/05/2024");
        Wpisz(K::OdGodzEdt, "08:00");
        Wpisz(K::DoGodzEdt, "15:00:00");
        Kliknij(K::OKBtn);
    });
    EXPECT_TRUE(komunikaty.empty());
    // The hours apply to each day separately: two records fit on the first day and two on the
    // second, where the time starts again at 09:00.
    EXPECT_EQ(Godziny(),
              (std::vector<std::string>{"08:00:00", "12:00:00", "09:00:00", "14:59:59"}));
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 4 z 8:");
    EXPECT_EQ(glowne.PanelPaska(PanelFiltra)->text(), "FILTR");
    EXPECT_FALSE(Raport()); // the daily hours leave gaps

    // Days alone give a stretch of the route: statistics are offered.
    Szukaj([&] {
        Pudelko(K::WgodzCBox, false);
        Kliknij(K::OKBtn);
    });
    // The dialog kept the filter choice and the dates from the first search. Dropping the hours
    // alone raises the result from 4 to 7 of 8.
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 7 z 8:");
    EXPECT_TRUE(Raport());
}

// The matches are single moments and not a stretch of the route, so statistics stay off although
// the search succeeded.
TEST_F(SzukanieE2E, MomentyRejestracji) {
    Szukaj([&] {
        Kliknij(K::PowerOnFiltrBtn);
        Kliknij(K::OKBtn);
    });
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Momenty rozpoczęcia i zakończenia rejestracji:");
    EXPECT_EQ(Godziny(),
              (std::vector<std::string>{"07:30:00", "16:00:00", "09:00:00", "10:00:00"}));
    EXPECT_EQ(glowne.PanelPaska(PanelFiltra)->text(), "FILTR");
    EXPECT_FALSE(Raport());
}

TEST_F(SzukanieE2E, NicNieZnalezionoKomunikatISzukanieZostaje) {
    Szukaj([&] {
        Kliknij(K::FiltrRBtn);
        Pudelko(K::DlaVCBox, true);
        Wpisz(K::OdVEdt, "150");
        Kliknij(K::OKBtn);
    });
    // No record reaches 150, so the search ends in a message.
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0],
              "Brak danych spełniających kryterium wyszukiwania!\n\nOkreśl nowe kryterium.");
    EXPECT_TRUE(Godziny().empty());
    // Searching must stay possible with an empty table, or the user could not enter a new
    // criterion.
    EXPECT_TRUE(glowne.Akcja(Kontrolka::WyszukDanMn)->isEnabled());
    EXPECT_TRUE(glowne.Przycisk(Kontrolka::SzukajSBtn)->isEnabled());
    EXPECT_FALSE(Raport());
}

TEST_F(SzukanieE2E, ZlePoleIOtwarcieTrasyWybierajacePokazWszystko) {
    // A wrong speed: its message, its fallback text, and the dialog stays open until Anuluj.
    Szukaj([&] {
        Kliknij(K::FiltrRBtn);
        Pudelko(K::DlaVCBox, true);
        Wpisz(K::DoVEdt, "1e2");
        Kliknij(K::OKBtn);
        EXPECT_TRUE(filtr.isVisible());
        // "1e2" is refused even though it could be read as the number 100. The field falls back to
        // 160 and keeps the focus for a correction.
        EXPECT_EQ(W<QLineEdit>(K::DoVEdt)->text(), "160");
        EXPECT_EQ(filtr.focusWidget(), W(K::DoVEdt));
    });
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0], "Wpisana wartość prędkości jest błędna!");
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 8:"); // no search

    // Opening the route again selects show-all; boxes and texts stay.
    glowne.Akcja(Kontrolka::WczytajTraseMn)->trigger();
    Szukaj([&] {
        EXPECT_TRUE(W<QRadioButton>(K::WszystkoRBtn)->isChecked());
        // The controls are disabled while show-all is selected, but the check mark set earlier is
        // kept for the next search.
        EXPECT_FALSE(W(K::DlaVCBox)->isEnabled());
        EXPECT_FALSE(W(K::OdVEdt)->isEnabled());
        EXPECT_TRUE(W<QCheckBox>(K::DlaVCBox)->isChecked());
    });
}

} // namespace
} // namespace trasograf::testy
