// The search dialog's widgets: captions, hints, wiring of clicks and of leaving a field.

#include "OknoTestowe.h"
#include "app/DialogFiltru.h"
#include "route/DataCzas.h"
#include "ui/FiltrDan.h"
#include "ui/Kalndrz.h"
#include "ui/RTMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace trasograf {
namespace {

using K = KontrolkaFiltru;

// Drives the search dialog with simulated clicks and keys and checks both its widgets and the
// state kept by the main window's logic. Each test gets a fresh main window on a temporary folder,
// with the search and calendar dialogs tied to its logic in both directions: PodlaczOkna gives the
// logic the dialogs, Podlacz gives each dialog the logic. Messages land in komunikaty instead of
// on the screen, so a test can count them and read their text. Tests that click or move the focus
// call Pokaz first, while those that run the dialog through the logic queue their input
// beforehand.
class FiltrQt : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    OknoTestowe glowne;
    std::unique_ptr<TFiltrFrm> filtr;
    std::unique_ptr<TKalendarzFrm> kalendarz;
    std::vector<std::string> komunikaty;

    void SetUp() override {
        glowne = OknoTestowe(QDir(katalog.path()).filePath("").toStdString() + "/");
        // Answers OK at once, so no message box waits for a user in the middle of a test.
        glowne->PodmianaKomunikatu = [this](const std::string&, const std::string& t, Ikona,
                                            Przyciski) {
            komunikaty.push_back(t);
            return Odpowiedz::OK;
        };
        filtr = std::make_unique<TFiltrFrm>(glowne.get());
        kalendarz = std::make_unique<TKalendarzFrm>(glowne.get());
        glowne->Logika().PodlaczOkna({nullptr, filtr.get(), nullptr, kalendarz.get()});
        filtr->Podlacz(glowne->Logika());
        kalendarz->Podlacz(glowne->Logika());
    }
    // The dialogs go while the main window they were built with still exists.
    void TearDown() override {
        filtr.reset();
        kalendarz.reset();
    }
    // The cast gives null when the control is not a T, so the type asked for must match the widget
    // behind k.
    template <class T = QWidget> T* W(K k) { return qobject_cast<T*>(filtr->Kontrolka(k)); }
    // Focus moves between fields only in the active window, and the checks made on leaving a field
    // depend on that.
    void Pokaz() {
        filtr->show();
        filtr->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(filtr.get()));
    }
};

TEST_F(FiltrQt, NapisyPodpowiedziITekstyPoczatkowe) {
    EXPECT_EQ(filtr->windowTitle(), "Wyszukiwanie określonych danych");
    const std::pair<K, const char*> napisy[] = {
        {K::WszystkoRBtn, "Pokaż wszystkie dane"},
        {K::FiltrRBtn, "Pokaż położenie pojazdu z przedziału:"},
        {K::WdniachCBox, "W dniach:"},
        {K::WgodzCBox, "W godzinach (każdego dnia):"},
        {K::DlaVCBox, "Dla prędkości pojazdu:"},
        {K::PowerOnFiltrBtn, "Pokaż momenty rozpoczęcia oraz zakończenia rejestracji:"},
        {K::WdniachPONCBox, "W dniach:"},
        {K::OKBtn, "&OK"},
        {K::AnulujBtn, "&Anuluj"}};
    for (auto [k, t] : napisy)
        EXPECT_EQ(W<QAbstractButton>(k)->text().toStdString(), t);
    const std::pair<K, const char*> etykiety[] = {
        {K::Label1, "Od:"},  {K::Label2, "Do:"}, {K::Label8, "Od:"},
        {K::Label9, "Do:"},  {K::Label5, "Od:"}, {K::Label4, "do"},
        {K::Label3, "km/h"}, {K::Label6, "Od:"}, {K::Label7, "Do:"}};
    for (auto [k, t] : etykiety)
        EXPECT_EQ(W<QLabel>(k)->text().toStdString(), t);
    for (K k : {K::OdDniaBtn, K::DoDniaBtn, K::OdDniaPONBtn, K::DoDniaPONBtn})
        EXPECT_EQ(W(k)->toolTip(), "Pokaż kalendarz");
    EXPECT_EQ(W<QLineEdit>(K::OdVEdt)->text(), "0");
    EXPECT_EQ(W<QLineEdit>(K::DoVEdt)->text(), "160");
    EXPECT_EQ(W<QLineEdit>(K::OdGodzEdt)->text(), "08:00:00");
    // The clock's value carries the time of day as a fraction; floor leaves the date alone, so the
    // field starts at today.
    EXPECT_EQ(W<QLineEdit>(K::DoDniaEdt)->text().toStdString(),
              DataTekst(std::floor(glowne->Logika().Stan().Zegar.Teraz())));
    EXPECT_TRUE(W<QRadioButton>(K::WszystkoRBtn)->isChecked());
    // One control from several groups: with "all data" chosen, the criteria are disabled, and only
    // the mode buttons can open them.
    for (K k : {K::WdniachCBox, K::OdDniaEdt, K::SpinBtnOdV, K::Label3, K::DoDniaPONBtn})
        EXPECT_FALSE(W(k)->isEnabled()) << static_cast<int>(k);
    EXPECT_TRUE(W(K::FiltrRBtn)->isEnabled());
    EXPECT_TRUE(W<QPushButton>(K::OKBtn)->isDefault());
}

TEST_F(FiltrQt, KlikniecieTrybuIPudelkaWlaczaGrupe) {
    Pokaz();
    // Two levels of enabling: the mode opens its check boxes, and each box opens its own fields.
    // The hour field therefore stays disabled after the days box is ticked.
    QTest::mouseClick(W(K::FiltrRBtn), Qt::LeftButton);
    EXPECT_TRUE(W(K::WdniachCBox)->isEnabled());
    EXPECT_FALSE(W(K::OdDniaEdt)->isEnabled());
    QTest::mouseClick(W(K::WdniachCBox), Qt::LeftButton);
    EXPECT_TRUE(W(K::OdDniaEdt)->isEnabled());
    EXPECT_TRUE(W(K::OdDniaBtn)->isEnabled());
    EXPECT_FALSE(W(K::OdGodzEdt)->isEnabled());
    // The mode reaches the logic's state at the click, without waiting for OK.
    EXPECT_EQ(glowne->Logika().Stan().Trasa.Tryb, TrybWyszukiwania::Przedzial);
    // The other mode disables the days box but keeps its tick, so the choice is still there on
    // return.
    QTest::mouseClick(W(K::PowerOnFiltrBtn), Qt::LeftButton);
    EXPECT_FALSE(W(K::WdniachCBox)->isEnabled());
    EXPECT_TRUE(W<QCheckBox>(K::WdniachCBox)->isChecked());
    EXPECT_TRUE(W(K::WdniachPONCBox)->isEnabled());
    EXPECT_FALSE(W<QRadioButton>(K::FiltrRBtn)->isChecked());
}

TEST_F(FiltrQt, OpuszczeniePolaZeZlymTekstemWracaDoNiegoZTekstemZastepczym) {
    Pokaz();
    QTest::mouseClick(W(K::FiltrRBtn), Qt::LeftButton);
    QTest::mouseClick(W(K::WgodzCBox), Qt::LeftButton);
    auto* od = W<QLineEdit>(K::OdGodzEdt);
    od->setFocus();
    // Hour 24 is out of range, so the check made on leaving the field fails.
    od->setText(QStringLiteral("24:00:00"));
    // Clicking the other field leaves this one; the click itself is void after the message.
    QTest::mouseClick(W(K::DoGodzEdt), Qt::LeftButton);
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0], "Wpisana godzina jest błędna!");
    // The bad text gives way to a valid one and the focus comes back, so the next attempt to leave
    // can pass.
    EXPECT_EQ(od->text(), "08:00:00");
    EXPECT_EQ(QApplication::focusWidget(), od);
    EXPECT_FALSE(glowne->Logika().Filtr().Poprawne());
    // The title bar's close is refused until a check passes.
    EXPECT_FALSE(filtr->close());
    EXPECT_TRUE(filtr->isVisible());
    // Leaving it now with its good text passes.
    QTest::mouseClick(W(K::DoGodzEdt), Qt::LeftButton);
    // Still the one message from before: the second leave raised none.
    EXPECT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), W(K::DoGodzEdt));
    EXPECT_TRUE(filtr->close());
    // Closing from the title bar counts as cancelling, not as OK.
    EXPECT_EQ(filtr->result(), QDialog::Rejected);
}

TEST_F(FiltrQt, StrzalkiZmieniajaPredkosc) {
    Pokaz();
    QTest::mouseClick(W(K::FiltrRBtn), Qt::LeftButton);
    QTest::mouseClick(W(K::DlaVCBox), Qt::LeftButton);
    // One click moves the speed by 10: 0 to 10 and 160 to 170, and the down arrows bring both back
    // without a message.
    QTest::mouseClick(filtr->StrzalkaGora(K::SpinBtnOdV), Qt::LeftButton);
    EXPECT_EQ(W<QLineEdit>(K::OdVEdt)->text(), "10");
    QTest::mouseClick(filtr->StrzalkaGora(K::SpinBtnDoV), Qt::LeftButton);
    EXPECT_EQ(W<QLineEdit>(K::DoVEdt)->text(), "170");
    QTest::mouseClick(filtr->StrzalkaDol(K::SpinBtnDoV), Qt::LeftButton);
    QTest::mouseClick(filtr->StrzalkaDol(K::SpinBtnOdV), Qt::LeftButton);
    EXPECT_EQ(W<QLineEdit>(K::DoVEdt)->text(), "160");
    EXPECT_EQ(W<QLineEdit>(K::OdVEdt)->text(), "0");
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(FiltrQt, EscZamykaJakAnuluj) {
    bool wynik = true;
    // Pokaz on the logic returns only when the dialog closes, so the key is queued first and
    // delivered by the dialog's own event loop.
    QTimer::singleShot(0, filtr.get(), [this] { QTest::keyClick(filtr.get(), Qt::Key_Escape); });
    wynik = glowne->Logika().Filtr().Pokaz();
    EXPECT_FALSE(wynik);
    EXPECT_FALSE(filtr->isVisible());
}

TEST_F(FiltrQt, OKZamykaZWynikiemOK) {
    QTimer::singleShot(0, filtr.get(), [this] {
        QTest::mouseClick(W(K::FiltrRBtn), Qt::LeftButton);
        QTest::mouseClick(W(K::OKBtn), Qt::LeftButton);
    });
    EXPECT_TRUE(glowne->Logika().Filtr().Pokaz());
    EXPECT_FALSE(glowne->Logika().Stan().Trasa.Kryteria.PowerOnFiltr);
    // The speed box was left unticked, so the criteria get 200 as the upper limit and not the 160
    // that the field shows at the start.
    EXPECT_EQ(glowne->Logika().Stan().Trasa.Kryteria.DoV, 200);
}

TEST_F(FiltrQt, PrzyciskKalendarzaWpisujeWybranaDate) {
    Pokaz();
    // The date field and its calendar button are enabled only after both the mode and its days box
    // are clicked.
    QTest::mouseClick(W(K::PowerOnFiltrBtn), Qt::LeftButton);
    QTest::mouseClick(W(K::WdniachPONCBox), Qt::LeftButton);
    W<QLineEdit>(K::DoDniaPONEdt)->setText(QStringLiteral("31/03/2024"));
    // Queued before the click that opens the calendar, because that click does not return until
    // the calendar closes.
    QTimer::singleShot(0, kalendarz.get(), [this] {
        QTest::mouseClick(kalendarz->PorzedMiesBtn(), Qt::LeftButton);
        QTest::mouseClick(kalendarz->OKBtn(), Qt::LeftButton);
    });
    QTest::mouseClick(W(K::DoDniaPONBtn), Qt::LeftButton);
    // One month back from 31/03/2024 has no 31st, so the day drops to the last of February, the
    // 29th in a leap year.
    EXPECT_EQ(W<QLineEdit>(K::DoDniaPONEdt)->text(), "29/02/2024");
    EXPECT_TRUE(komunikaty.empty());
}

// With TRASOGRAF_ZRZUTY set to a folder, saves pictures of the dialog there.
TEST_F(FiltrQt, Zrzut) {
    // An unset variable and an empty one both read as empty, and both skip the test.
    const QString folder = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (folder.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    Pokaz();
    // Taken before any click, so it shows the criteria disabled; the second picture has the days
    // and speed groups open.
    ASSERT_TRUE(filtr->grab().save(QDir(folder).filePath("filtr-wszystko.png")));
    QTest::mouseClick(W(K::FiltrRBtn), Qt::LeftButton);
    QTest::mouseClick(W(K::WdniachCBox), Qt::LeftButton);
    QTest::mouseClick(W(K::DlaVCBox), Qt::LeftButton);
    ASSERT_TRUE(filtr->grab().save(QDir(folder).filePath("filtr-przedzial.png")));
}

} // namespace
} // namespace trasograf
