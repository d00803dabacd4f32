// Every fixed text of the windows fits its control in the program's face: a missing font or a
// wider one shows up here before a user sees a cut caption.

#include "app/UstawieniaProgramu.h"
#include "app/obliczenia/Argumenty.h"
#include "app/stan/Teksty.h"
#include "app/stan/Ustawienia.h"
#include "ui/About.h"
#include "ui/Aplikacja.h"
#include "ui/Ewidencja.h"
#include "ui/FiltrDan.h"
#include "ui/HasloBazy.h"
#include "ui/Kalndrz.h"
#include "ui/Mapa.h"
#include "ui/OknoRaportuOdczytu.h"
#include "ui/Program.h"
#include "ui/Przejazdy.h"
#include "ui/RTMain.h"
#include "ui/Raport.h"
#include "ui/TabelaTrasy.h"
#include "ui/Ustaw.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

int SzerokoscTekstu(const QWidget& w, const QString& tekst) {
    int najdluzszy = 0;
    for (const QString& wiersz : tekst.split(QLatin1Char('\n')))
        najdluzszy = std::max(najdluzszy, w.fontMetrics().horizontalAdvance(wiersz));
    return najdluzszy;
}

// The texts of one window that do not fit, with the width they need and the width they have:
// labels, button captions, drop-down items and group box titles.
std::vector<std::string> Obciete(const QWidget& okno) {
    std::vector<std::string> obciete;
    const auto Dodaj = [&obciete](const QString& tekst, int potrzeba, int miejsce) {
        obciete.push_back(tekst.toStdString() + " (" + std::to_string(potrzeba) + " > " +
                          std::to_string(miejsce) + ")");
    };
    for (const QLabel* l : okno.findChildren<QLabel*>()) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
            continue;
        const int miejsce = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
        if (const int potrzeba = SzerokoscTekstu(*l, l->text()); potrzeba > miejsce)
            Dodaj(l->text(), potrzeba, miejsce);
    }
    for (const QAbstractButton* b : okno.findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || qobject_cast<const QToolButton*>(b))
            continue;
        // A push button's size hint has a floor of its own; its text needs the margins only.
        const int potrzeba =
            qobject_cast<const QPushButton*>(b)
                ? SzerokoscTekstu(*b, QString(b->text()).remove(QLatin1Char('&'))) +
                      2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin)
                : b->sizeHint().width();
        if (potrzeba > b->width())
            Dodaj(b->text(), potrzeba, b->width());
    }
    // A fixed-size drop-down shows its longest item whole (its size hint measures them all).
    for (const QComboBox* c : okno.findChildren<QComboBox*>())
        if (c->count() > 0 && c->sizeHint().width() > c->width())
            Dodaj(c->itemText(c->count() - 1), c->sizeHint().width(), c->width());
    for (const QGroupBox* g : okno.findChildren<QGroupBox*>()) {
        // The title starts 7 pixels in, with 2 pixels of padding each side.
        const int potrzeba = SzerokoscTekstu(*g, g->title()) + 11;
        if (!g->title().isEmpty() && potrzeba > g->width())
            Dodaj(g->title(), potrzeba, g->width());
    }
    return obciete;
}

class Czytelnosc : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    OknoGlowne calosc{QDir(katalog.path()).filePath("").toStdString() + "/"};
    TRTKontrlFrm& glowne = calosc.Glowne;
};

// The widths below mean something only in a face the program asks for, not in a fallback.
TEST_F(Czytelnosc, CzcionkaJestJednaZZamowionych) {
    const QString rodzina = QFontInfo(QApplication::font()).family();
    EXPECT_TRUE(RodzinyCzcionki().contains(rodzina))
        << "\"" << rodzina.toStdString() << "\" of " << RodzinyCzcionki().join(", ").toStdString();
}

TEST_F(Czytelnosc, NapisyOkienMieszczaSieWKontrolkach) {
    TUstawFrm ustawienia;
    TRaportFrm raport;
    TFiltrFrm filtr;
    TKalendarzFrm kalendarz;
    TPrzejazdyFrm przejazdy;
    TEwidencjaFrm ewidencja;
    TNoweMiejsceFrm noweMiejsce({"52°13'27\"N 21°00'07\"E", "52°15'00\"N 21°03'00\"E", false});
    TMiejscaFrm miejsca({{1, "Magazyn", 52.2, 21.0, 150}}, {});
    TMapaFrm mapa;
    TRaportOdczytuFrm raportOdczytu;
    TAboutBox oProgramie;
    THasloBazyFrm haslo({"/var/run/postgresql", 5432, "trasograf", "kierownik.floty", ""}, true);
    // It names the version --version prints.
    const QLabel* wersja = oProgramie.findChild<QLabel*>(QStringLiteral("WersjaLbl"));
    ASSERT_NE(wersja, nullptr);
    EXPECT_EQ(QStringLiteral("Trasograf ") + wersja->text().section(QLatin1Char(' '), 1) + "\n",
              QString::fromStdString(TekstWersji()));
    RaportOdczytu r; // the longest texts a download gives
    r.Port = 4;
    r.Urzadzenie = "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00";
    r.Zakonczenie = KoniecOdczytu::PrzedCzasem;
    r.Zapowiedziane = r.Odebrane = r.Zapisane = 65535;
    r.BajtyOdebrane = 4294967295u;
    r.Prognoza = "Pamięć zapełni się po ok. 32768 godz. jazdy";
    raportOdczytu.Wypelnij(r);
    for (QWidget* okno : std::initializer_list<QWidget*>{
             &glowne, &ustawienia, &raport, &filtr, &kalendarz, &przejazdy, &ewidencja,
             &noweMiejsce, &miejsca, &raportOdczytu, &mapa, &oProgramie, &haslo}) {
        okno->show(); // lays out the dialogs built with layouts
        QApplication::processEvents();
        EXPECT_EQ(Obciete(*okno), std::vector<std::string>()) << okno->objectName().toStdString();
    }
}

TEST_F(Czytelnosc, NaglowkiTabeliMieszczaSieWKolumnach) {
    const QHeaderView* naglowek = glowne.Tabela()->Widok()->horizontalHeader();
    const int margines = 2 * glowne.style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int k = 0; k < naglowek->count(); ++k) {
        const QString tekst = naglowek->model()->headerData(k, Qt::Horizontal).toString();
        EXPECT_LE(naglowek->fontMetrics().horizontalAdvance(tekst) + margines,
                  naglowek->sectionSize(k))
            << tekst.toStdString();
    }
}

TEST_F(Czytelnosc, NaglowkiTabelPrzejazdowIEwidencjiMieszczaSieWKolumnach) {
    TPrzejazdyFrm przejazdy;
    TEwidencjaFrm ewidencja;
    for (const QTableWidget* t : {przejazdy.Tabela(), ewidencja.Tabela()}) {
        const QHeaderView* naglowek = t->horizontalHeader();
        const int margines = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin);
        // The sort indicator takes room of its own in a sorting header.
        const int strzalka = t->isSortingEnabled() ? 16 : 0;
        for (int k = 0; k < naglowek->count(); ++k) {
            const QString tekst = t->horizontalHeaderItem(k)->text();
            EXPECT_LE(naglowek->fontMetrics().horizontalAdvance(tekst) + margines + strzalka,
                      naglowek->sectionSize(k))
                << tekst.toStdString();
        }
    }
}

TEST_F(Czytelnosc, TekstyPaskaStanuMieszczaSieWPanelach) {
    std::vector<std::pair<int, std::string>> teksty = {
        {PanelLacza, teksty::BrakPolaczenia},
        {PanelLacza, teksty::LaczeZRejestratorem},
        {PanelLacza, teksty::RejestratorPodlaczony},
        {PanelFiltra, "FILTR"},
    };
    for (int i = 0; i < static_cast<int>(TabelaOffsetowUTC.size()); ++i) {
        Ustawienia u;
        u.Offset = OffsetUTC::ZPozycji(i);
        teksty.emplace_back(PanelUTC, TekstPaneluUTC(u));
    }
    for (const auto& [panel, tekst] : teksty) {
        glowne.UstawPanel(panel, tekst);
        const QLabel* l = glowne.PanelPaska(panel);
        EXPECT_LE(SzerokoscTekstu(*l, l->text()), l->contentsRect().width()) << tekst;
    }
}

} // namespace
} // namespace trasograf
