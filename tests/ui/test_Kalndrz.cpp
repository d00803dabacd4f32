// The calendar dialog's widgets: title, month grid, month buttons, today, OK and Anuluj.

#include "OknoTestowe.h"
#include "app/Kalendarz.h"
#include "route/DataCzas.h"
#include "ui/Kalndrz.h"
#include "ui/RTMain.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace trasograf {
namespace {

// Drives the calendar dialog against the real application logic: a fixture builds the main window
// on a temporary folder, creates the dialog on it and connects the two. Tests then either set the
// date in the logic and read the widgets, or click the widgets and read the date back from the
// logic, so both directions of the link are covered. The members' order matters: the dialog is
// destroyed before the main window it was built on, and the folder last.
class KalendarzQt : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    OknoTestowe glowne;
    std::unique_ptr<TKalendarzFrm> okno;

    void SetUp() override {
        glowne = OknoTestowe(QDir(katalog.path()).filePath("").toStdString() + "/");
        okno = std::make_unique<TKalendarzFrm>(glowne.get());
        glowne->Logika().PodlaczOkna({nullptr, nullptr, nullptr, okno.get()});
        okno->Podlacz(glowne->Logika());
    }
    Kalendarz& K() { return glowne->Logika().KalendarzFiltru(); }
    // Row 0 holds the weekday headings, so the days start in row 1. The cell must have an item, as
    // the pointer is used unchecked.
    QString Komorka(int w, int c) { return okno->Calendar1()->item(w, c)->text(); }
};

TEST_F(KalendarzQt, MiesiacDatyZTytulemIZaznaczonymDniem) {
    EXPECT_EQ(okno->windowTitle(), "Kalendarz");
    K().UstawDateKalendarza(*KodujDate(2002, 5, 15));
    EXPECT_EQ(okno->DataLbl()->text(), "Maj 2002");
    EXPECT_TRUE(okno->DataLbl()->font().bold());
    EXPECT_EQ(Komorka(0, 0), "Pn");
    EXPECT_EQ(Komorka(0, 6), "Nd");
    EXPECT_EQ(Komorka(1, 1), ""); // 1 May 2002 was a Wednesday
    EXPECT_EQ(Komorka(1, 2), "1");
    // Two blank cells precede the 1st, so the 31st has offset 2 + 30 = 32: four full weeks and 4
    // days, hence row 5, column 4.
    EXPECT_EQ(Komorka(5, 4), "31");
    ASSERT_NE(okno->Calendar1()->currentItem(), nullptr);
    EXPECT_EQ(okno->Calendar1()->currentItem()->text(), "15");
    EXPECT_TRUE(okno->Calendar1()->font().bold());
    EXPECT_EQ(okno->PorzedMiesBtn()->toolTip(), "Poprzedni miesiąc");
    EXPECT_EQ(okno->NastMiesBtn()->toolTip(), "Następny miesiąc");
    EXPECT_EQ(okno->DzisBtn()->toolTip(), "Przejdź do dnia dzisiejszego");
    EXPECT_EQ(okno->DzisBtn()->text(), "&Dzisiaj");
    const QImage obraz = okno->Calendar1()->viewport()->grab().toImage();
    const QRect pusta = okno->Calendar1()->visualItemRect(okno->Calendar1()->item(1, 0));
    // A blank cell has no text at its centre, so the pixel there is pure background.
    EXPECT_EQ(obraz.pixelColor(pusta.center()), QColor(201, 252, 202));
}

TEST_F(KalendarzQt, PrzyciskiMiesiecyKlikniecieDniaIDzisiaj) {
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    K().UstawDateKalendarza(*KodujDate(2024, 3, 31));
    QTest::mouseClick(okno->PorzedMiesBtn(), Qt::LeftButton);
    // February has no 31st, so the day drops to the last one, the 29th of a leap year.
    EXPECT_EQ(K().DataKalendarza(), *KodujDate(2024, 2, 29));
    EXPECT_EQ(okno->DataLbl()->text(), "Luty 2024");
    QTest::mouseClick(okno->NastMiesBtn(), Qt::LeftButton);
    EXPECT_EQ(okno->DataLbl()->text(), "Marzec 2024");
    // The shortened day stays: going forward again gives the 29th, not the 31st it started from.
    EXPECT_EQ(K().DataKalendarza(), *KodujDate(2024, 3, 29));

    QTableWidget* siatka = okno->Calendar1();
    const QRect dzien = siatka->visualItemRect(siatka->item(2, 0)); // Monday 4 March 2024
    // visualItemRect gives viewport coordinates, so the click goes to the viewport, not the table.
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, dzien.center());
    EXPECT_EQ(K().DataKalendarza(), *KodujDate(2024, 3, 4));
    const QRect pusta = siatka->visualItemRect(siatka->item(1, 0)); // before the 1st
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, pusta.center());
    EXPECT_EQ(K().DataKalendarza(), *KodujDate(2024, 3, 4));
    EXPECT_EQ(siatka->currentItem()->text(), "4");

    QTest::mouseClick(okno->DzisBtn(), Qt::LeftButton);
    // The fraction of the value is the time of day; floor leaves whole days to compare.
    EXPECT_EQ(std::floor(K().DataKalendarza()), std::floor(glowne->Logika().Stan().Zegar.Teraz()));
}

TEST_F(KalendarzQt, OKIAnulujDajaWynikOkna) {
    // Queued beforehand because Pokaz returns only once the dialog is closed; the click runs from
    // the event loop inside it.
    QTimer::singleShot(0, okno.get(), [this] { QTest::mouseClick(okno->OKBtn(), Qt::LeftButton); });
    EXPECT_TRUE(K().Pokaz());
    QTimer::singleShot(0, okno.get(),
                       [this] { QTest::mouseClick(okno->AnulujBtn(), Qt::LeftButton); });
    EXPECT_FALSE(K().Pokaz());
    // Closing the window without a button counts as Anuluj.
    QTimer::singleShot(0, okno.get(), [this] { okno->close(); });
    EXPECT_FALSE(K().Pokaz());
}

// With TRASOGRAF_ZRZUTY set to a folder, saves a picture of the dialog there.
TEST_F(KalendarzQt, Zrzut) {
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (folder.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    K().UstawDateKalendarza(*KodujDate(2002, 5, 15));
    okno->show();
    ASSERT_TRUE(okno->grab().save(QDir(folder).filePath("kalendarz.png")));
}

} // namespace
} // namespace trasograf
