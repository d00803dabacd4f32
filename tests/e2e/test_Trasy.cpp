// The real program offscreen: open a route file, search it, save the result as a new route,
// open that, show its statistics and export it; the files written are compared byte for byte.

#include "analysis/Rekordy.h"
#include "app/DostepTestowy.h"
#include "route/DataCzas.h"
#include "ui/Program.h"
#include "ui/RTMain.h"
#include "ui/Raport.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace trasograf::testy {
namespace {

// Stands in for the window's file dialogs and message boxes: each dialog takes the next name of
// `pliki` (or is cancelled when none is left) and is recorded; each message is recorded and
// answered with `odpowiedz`.
struct Dialogi {
    // Both handlers keep `this`, so the object must stay where it is and live as long as the
    // window may still open a dialog. `odpowiedz` is copied into the handler, because the
    // parameter is gone once the constructor ends.
    Dialogi(TRTKontrlFrm& okno, Odpowiedz odpowiedz) {
        okno.PodmianaDialoguPliku = [this](const OpisDialoguPliku& o,
                                           bool) -> std::optional<std::string> {
            // Recorded before the queue is looked at, so a cancelled dialog is listed too.
            dialogi.push_back(o);
            if (pliki.empty())
                return std::nullopt;
            std::string p = pliki.front();
            pliki.pop_front();
            return p;
        };
        okno.PodmianaKomunikatu = [this, odpowiedz](const std::string&, const std::string& t, Ikona,
                                                    Przyciski) {
            komunikaty.push_back(t);
            return odpowiedz;
        };
    }
    std::deque<std::string> pliki;
    std::vector<OpisDialoguPliku> dialogi;
    std::vector<std::string> komunikaty;
};

TEST(TrasyE2E, OtworzSzukajZapiszJakoOtworzStatystykaEksport) {
    QTemporaryDir katalog;
    // An absolute path with a final slash: the names the program proposes are later compared with
    // texts built from this one.
    const std::string folder = QDir(katalog.path()).absolutePath().toStdString() + "/";
    Program program(folder);
    TRTKontrlFrm& glowne = program.Glowne;
    TRaportFrm& raport = program.Raport;

    Dialogi d(glowne, Odpowiedz::OK);
    // These are references to the members of `d`, bound in the order of their declaration. A name
    // pushed into `pliki` is therefore the one the next dialog returns, and reordering the members
    // would silently swap the names here.
    auto& [pliki, dialogi, komunikaty] = d;
    glowne.show();

    // Two hours of driving north, one record at 210 km/h that show-all leaves out.
    const std::vector<TPozycja> trasa = {
        Poz("01/05/02", "08:00:00", "0", true, "5200.0000N", "1900.0000E"),
        Poz("01/05/02", "08:30:00", "50", false, "5210.0000N", "1900.0000E"),
        Poz("01/05/02", "09:00:00", "210", false, "5220.0000N", "1900.0000E"),
        Poz("01/05/02", "09:30:00", "131", false, "5230.0000N", "1900.0000E"),
        Poz("01/05/02", "10:00:00", "40", false, "5240.0000S", "0030.0000W"),
    };
    const std::string zrodlo = folder + "wtorek.trs";
    ZapiszRekordy(zrodlo, trasa);

    pliki.push_back(zrodlo);
    glowne.Akcja(Kontrolka::WczytajTraseMn)->trigger();
    EXPECT_EQ(glowne.windowTitle(), "Trasograf - wtorek.trs");
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 4 z 5:");
    EXPECT_EQ(glowne.Komorka(1, 0), "1 | Wł.");
    // Rows number the positions shown, not the records of the file: with the 210 km/h record left
    // out, row 3 holds the fourth record.
    EXPECT_EQ(glowne.Komorka(3, 5), "131");

    // The search: a range of speeds from 1 to 200 km/h, as the dialog's OK writes it.
    Kontekst& k = DostepTestowy::K(glowne.Logika());
    k.Trasa.Kryteria = KryteriaWszystko();
    k.Trasa.Kryteria.OdV = 1;
    k.Trasa.Tryb = TrybWyszukiwania::Przedzial;
    // The flag is raised only for this one pass of PokazTrase and lowered right after. Of the
    // speeds 0, 50, 210, 131 and 40, the range drops 0 and 210, which gives "3 z 5".
    k.Trasa.Wyszukiwanie = true;
    WidokTrasy widok(k);
    PlikiTras(k, widok).PokazTrase(k.Trasa.PlikDanych);
    k.Trasa.Wyszukiwanie = false;
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 3 z 5:");
    ASSERT_TRUE(glowne.Akcja(Kontrolka::ZapiszTraseJakoMn)->isEnabled());

    const std::string wynik = folder + "wynik.trs";
    pliki.push_back(wynik);
    glowne.Akcja(Kontrolka::ZapiszTraseJakoMn)->trigger();
    EXPECT_EQ(dialogi.back().Nazwa, "#wtorek.trs");
    // The saved route is made of the original records, byte for byte, in their old order.
    EXPECT_EQ(CzytajBajty(wynik), Bajty(trasa[1]) + Bajty(trasa[3]) + Bajty(trasa[4]));
    EXPECT_EQ(glowne.windowTitle(), "Trasograf - wynik.trs");

    pliki.push_back(wynik);
    glowne.Akcja(Kontrolka::WczytajTraseMn)->trigger();
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 3:");
    ASSERT_TRUE(glowne.Akcja(Kontrolka::RaportMn)->isEnabled());

    std::map<std::string, QString> etykiety;
    QColor kolorMaks;
    // Queued before the trigger, as the report runs its own event loop inside it. The labels are
    // read while the report is open and accept() ends it; the locals captured by reference are
    // still alive then.
    QTimer::singleShot(0, &raport, [&] {
        for (const char* n : {"StartRprtLbl", "StopRprtLbl", "DlugOkresuLbl", "DlugTrasyLbl",
                              "ZuzPaliwaLbl", "KosztPrzejLbl", "SrPredkZPostojLbl", "MaxPredkLbl"})
            etykiety[n] = raport.findChild<QLabel*>(QString::fromLatin1(n))->text();
        kolorMaks = raport.MaxPredkLbl->palette().color(QPalette::WindowText);
        raport.accept();
    });
    glowne.Akcja(Kontrolka::RaportMn)->trigger();
    EXPECT_EQ(etykiety["StartRprtLbl"], "01/05/2002 08:30:00");
    EXPECT_EQ(etykiety["StopRprtLbl"], "01/05/2002 10:00:00");
    EXPECT_EQ(etykiety["DlugOkresuLbl"], "0 dni 1 godz. 30 min. ");
    // The hemisphere letters are not used: the last leg jumps from 19 to 0.5 degrees east.
    const QString tysiace = QString::fromStdString(raport.SeparatorTysiecy());
    EXPECT_EQ(etykiety["DlugTrasyLbl"], "1" + tysiace + "283.7 km");
    // The figures hang together: 1283.7 km at 10 litres per 100 km is 128.37 litres, and at 3.80
    // zł a litre that costs 487.8 zł. The rounded 128.4 would give 487.9.
    EXPECT_EQ(etykiety["ZuzPaliwaLbl"], "128.4 litrów");
    EXPECT_EQ(etykiety["KosztPrzejLbl"], "487.8 zł");
    // The distance over the whole period: 1283.7 km in 1.5 h is 855.8, shown as 856.
    EXPECT_EQ(etykiety["SrPredkZPostojLbl"], "856 km/h");
    EXPECT_EQ(etykiety["MaxPredkLbl"], "131 km/h");
    EXPECT_EQ(kolorMaks, QColor(128, 0, 0));

    const std::string eksport = folder + "wynik.txt";
    pliki.push_back(eksport);
    glowne.Akcja(Kontrolka::EksportujDaneMn)->trigger();
    // The export proposes the full path without an extension, whereas saving under a new name
    // proposed a bare file name with "#" in front.
    EXPECT_EQ(dialogi.back().Nazwa, folder + "wynik");
    // The date is turned from day first to year first, so 01/05/02 becomes 02/05/01. Degrees and
    // minutes become decimal degrees, cut and not rounded: 5210.0000 is 52 + 10/60 = 52.1666.
    // Unlike in the report's distance, the hemisphere counts here: S and W give a minus sign.
    EXPECT_EQ(CzytajBajty(eksport), "Name,Name 2,Latitude,Longitude,Information\r\n"
                                    "02/05/01,08:30:00,52.1666,19.0000,50\r\n"
                                    "02/05/01,09:30:00,52.5000,19.0000,131\r\n"
                                    "02/05/01,10:00:00,-52.6666,-00.5000,40\r\n");
    EXPECT_TRUE(komunikaty.empty()) << (komunikaty.empty() ? "" : komunikaty.front());
    EXPECT_FALSE(glowne.Postep()->isVisible());
    // Replaces the recording handler, so a question asked on closing is answered No and no longer
    // reaches `komunikaty`.
    glowne.PodmianaKomunikatu = [](auto&&...) { return Odpowiedz::Nie; };
    glowne.close();
}

// The real window: a route exported as GPX and imported again is the same route, unsaved.
TEST(TrasyE2E, EksportGpxIImportDajaTeSamaTrase) {
    QTemporaryDir katalog;
    const std::string folder = QDir(katalog.path()).absolutePath().toStdString() + "/";
    OknoGlowne calosc(folder);
    TRTKontrlFrm& glowne = calosc.Glowne;
    Dialogi d(glowne, Odpowiedz::Nie);
    auto& [pliki, dialogi, komunikaty] = d;
    glowne.show();

    // Chosen to strain the conversion: the two-digit year passes from 99 to 00 within a minute,
    // and the last position lies south and west, so its signs must survive both ways.
    const std::vector<TPozycja> trasa = {
        Poz("31/12/99", "23:59:30", "0", true, "5200.0000N", "1900.0000E"),
        Poz("01/01/00", "00:00:30", "50", false, "5210.0000N", "1900.0000E"),
        Poz("01/01/00", "10:00:00", "0", true, "5240.0000S", "0030.0000W"),
    };
    ZapiszRekordy(folder + "wtorek.trs", trasa);
    pliki.push_back(folder + "wtorek.trs");
    glowne.Akcja(Kontrolka::WczytajTraseMn)->trigger();
    // The same menu command that wrote the text file in the test above; here the chosen name ends
    // in .gpx.
    pliki.push_back(folder + "wtorek.gpx");
    glowne.Akcja(Kontrolka::EksportujDaneMn)->trigger();
    pliki.push_back(folder + "wtorek.gpx");
    glowne.Akcja(Kontrolka::ImportujMn)->trigger();

    EXPECT_TRUE(komunikaty.empty()) << (komunikaty.empty() ? "" : komunikaty.front());
    // No file name in the title: the imported route sits in dane.tmp and belongs to no route file
    // yet, which is why saving is enabled below.
    EXPECT_EQ(glowne.windowTitle(), "Trasograf");
    EXPECT_EQ(glowne.GrupaTrasy()->title(), "Trasa pojazdu - ilość pozycji: 3:");
    EXPECT_EQ(glowne.Komorka(3, 0), "3 | Wł.");
    EXPECT_EQ(CzytajBajty(folder + "dane.tmp"), CzytajBajty(folder + "wtorek.trs"));
    EXPECT_TRUE(glowne.Akcja(Kontrolka::ZapiszTraseMn)->isEnabled());
    EXPECT_FALSE(glowne.Postep()->isVisible());
    glowne.close();
    ASSERT_EQ(komunikaty.size(), 1u); // the unsaved route's question
}

} // namespace
} // namespace trasograf::testy
