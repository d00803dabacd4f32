/*
 * Builds a fixed-size modal dialog of captions and bold values, and fills it from ready-made
 * texts. The constructor creates the labels once and stores them in the public pointers; Pokaz
 * passes the texts to Wypelnij and then runs the dialog. Nothing is calculated or formatted here:
 * the texts arrive finished, together with the flag that colours the top speed.
 */
#include "ui/Raport.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <array>

namespace trasograf {

namespace {
const QColor Granatowy(0, 0, 128);
const QColor Bordowy(128, 0, 0);

// The palette is changed as a copy and set back, so the label's other colours stay as they were.
void UstawKolor(QLabel* l, const QColor& kolor) {
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, kolor);
    l->setPalette(paleta);
}
} // namespace

TRaportFrm::TRaportFrm(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName(QStringLiteral("RaportFrm"));
    setWindowTitle(QStringLiteral("Statystyka trasy"));
    // CustomizeWindowHint drops the default decorations, so only the title is asked for and no
    // close button; the button below or Esc ends the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(468, 261);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 452, 206);

    const auto Podpis = [panel](const char* tekst, int x, int y, int szer) {
        auto* l = new QLabel(QString::fromUtf8(tekst), panel);
        l->setGeometry(x, y, szer, 18);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto Wartosc = [panel](const char* nazwa, int x, int y, int szer) {
        auto* l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setGeometry(x, y, szer, 18);
        QFont pogrubiona = l->font();
        pogrubiona.setBold(true);
        l->setFont(pogrubiona);
        UstawKolor(l, Granatowy);
        return l;
    };
    // The two moments share the first line; the other rows put their captions in one column.
    Podpis(PodpisOkresuOd, 4, 14, 84);
    StartRprtLbl = Wartosc("StartRprtLbl", 92, 14, 140);
    Podpis(PodpisOkresuDo, 232, 14, 24);
    StopRprtLbl = Wartosc("StopRprtLbl", 260, 14, 140);
    // Addresses of the member pointers, so that the loop can assign them. The order must match
    // nazwy and PodpisyRaportu, or values land beside the wrong captions.
    const std::array<QLabel**, 6> wiersze = {&DlugOkresuLbl, &DlugTrasyLbl,      &ZuzPaliwaLbl,
                                             &KosztPrzejLbl, &SrPredkZPostojLbl, &MaxPredkLbl};
    static constexpr std::array<const char*, 6> nazwy = {"DlugOkresuLbl",     "DlugTrasyLbl",
                                                         "ZuzPaliwaLbl",      "KosztPrzejLbl",
                                                         "SrPredkZPostojLbl", "MaxPredkLbl"};
    // Rows are 25 apart: 44, 69 and so on to 169, where the last label ends at 187, inside the
    // 206-high panel.
    int y = 44;
    for (std::size_t i = 0; i < nazwy.size(); ++i, y += 25) {
        Podpis(PodpisyRaportu[i], 4, y, 176);
        *wiersze[i] = Wartosc(nazwy[i], 186, y, 260);
    }
    // The trips' average runs over the driving time only; this one over the whole period.
    SrPredkZPostojLbl->setToolTip(
        QStringLiteral("Długość trasy podzielona przez długość okresu, z postojami"));

    auto* zamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    zamknij->setObjectName(QStringLiteral("ZamknijBtn"));
    zamknij->setGeometry(196, 226, 75, 25);
    zamknij->setDefault(true);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
}

// The user's regional grouping; the program fixes only the decimal separator, to ".".
std::string TRaportFrm::SeparatorTysiecy() const {
    // The result is UTF-8 and can be longer than one byte, as with a no-break space.
    return QLocale::system().groupSeparator().toStdString();
}

void TRaportFrm::Wypelnij(const TekstyRaportu& t) {
    const auto Q = [](const std::string& s) { return QString::fromStdString(s); };
    StartRprtLbl->setText(Q(t.StartRprtLbl));
    StopRprtLbl->setText(Q(t.StopRprtLbl));
    DlugOkresuLbl->setText(Q(t.DlugOkresuLbl));
    DlugTrasyLbl->setText(Q(t.DlugTrasyLbl));
    ZuzPaliwaLbl->setText(Q(t.ZuzPaliwaLbl));
    KosztPrzejLbl->setText(Q(t.KosztPrzejLbl));
    SrPredkZPostojLbl->setText(Q(t.SrPredkZPostojLbl));
    MaxPredkLbl->setText(Q(t.MaxPredkLbl));
    // Set in both cases, since the same dialog can be filled again and must lose an earlier dark
    // red.
    UstawKolor(MaxPredkLbl, t.MaxPredkPonadLimit ? Bordowy : Granatowy);
}

// exec blocks until the dialog is closed, so the labels have to be filled first.
void TRaportFrm::Pokaz(const TekstyRaportu& teksty) {
    Wypelnij(teksty);
    exec();
}

} // namespace trasograf
