#include "platform/DrukPdf.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace trasograf {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

constexpr int Rozdzielczosc = 300; // dots per inch of the page
// Pixels per millimetre, about 11.81, so 5 mm becomes 59 px after truncation.
constexpr double Milimetr = Rozdzielczosc / 25.4;
// Column widths in per cent of the page: the route and the purpose get the room.
constexpr std::array<double, 6> Szerokosci = {5, 12, 26, 34, 7, 16};

// Lays the log out page by page with a painter: a text document's table layout took two
// seconds for a month of 500 trips, this takes a small part of one. A pass that does not draw
// (`rysuj` false) only counts the pages, for "Strona N z M" on each of them.
class Strony {
public:
    Strony(QPdfWriter& pdf, QPainter& p, bool rysuj, int stron)
        : pdf_(pdf), p_(p), obszar_(pdf.pageLayout().paintRectPixels(Rozdzielczosc)), rysuj_(rysuj),
          stron_(stron) {
        obszar_.moveTo(0, 0);
        y_ = obszar_.top();
        for (std::size_t c = 0, x = 0; c < Szerokosci.size(); ++c) {
            const int w = static_cast<int>(obszar_.width() * Szerokosci[c] / 100.0);
            kolumny_[c] = {static_cast<int>(x), w};
            x += static_cast<std::size_t>(w);
        }
    }

    static QFont Czcionka(int punkty, bool pogrubiona) {
        QFont f;
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setPointSize(punkty);
        f.setBold(pogrubiona);
        return f;
    }

    // A line of text across the page, with space before it in mm.
    void Linia(const QString& tekst, int punkty, bool pogrubiona, Qt::Alignment wyrownanie,
               double przedMm = 0) {
        p_.setFont(Czcionka(punkty, pogrubiona));
        const int wysokosc = p_.fontMetrics().height();
        const int przed = static_cast<int>(przedMm * Milimetr);
        Zmiesc(przed + wysokosc);
        y_ += przed;
        if (rysuj_)
            p_.drawText(QRect(obszar_.left(), y_, obszar_.width(), wysokosc),
                        wyrownanie | Qt::AlignVCenter, tekst);
        y_ += wysokosc;
    }

    void Naglowek(const std::array<QString, 6>& teksty) {
        // Stored before drawing, so that Wiersz can repeat it on later pages.
        naglowek_ = teksty;
        Wiersz(naglowek_, true);
    }

    // A row of the table; a row that does not fit goes to a new page under the header again.
    void Wiersz(const std::array<QString, 6>& teksty, bool naglowek = false) {
        p_.setFont(Czcionka(8, naglowek));
        const int odstep = static_cast<int>(0.8 * Milimetr);
        int wysokosc = 0;
        for (std::size_t c = 0; c < teksty.size(); ++c)
            wysokosc = std::max(
                wysokosc,
                p_.fontMetrics()
                    .boundingRect(QRect(0, 0, kolumny_[c].second - 2 * odstep, obszar_.height()),
                                  Qt::TextWordWrap, teksty[c])
                    .height());
        wysokosc += 2 * odstep;
        if (!naglowek && y_ + wysokosc > Dol()) {
            NowaStrona();
            Wiersz(naglowek_, true);
            p_.setFont(Czcionka(8, false));
        }
        for (std::size_t c = 0; rysuj_ && c < teksty.size(); ++c) {
            const QRect komorka(obszar_.left() + kolumny_[c].first, y_, kolumny_[c].second,
                                wysokosc);
            if (naglowek)
                p_.fillRect(komorka, QColor(230, 230, 230));
            p_.setPen(QPen(QColor(90, 90, 90), 0.25 * Milimetr));
            p_.drawRect(komorka);
            p_.setPen(Qt::black);
            const Qt::Alignment wyrownanie = c == 0 || c == 4 ? Qt::AlignRight : Qt::AlignLeft;
            p_.drawText(komorka.adjusted(odstep, odstep, -odstep, -odstep),
                        static_cast<int>(wyrownanie | Qt::AlignTop) | Qt::TextWordWrap, teksty[c]);
        }
        y_ += wysokosc;
    }

    // Keeps the next `wysokosc` pixels on one page.
    void Zmiesc(int wysokosc) {
        if (y_ + wysokosc > Dol())
            NowaStrona();
    }

    // The number of pages laid out.
    int Zakoncz() {
        NumerStrony();
        return strona_;
    }

private:
    // The lowest point for content. Of the 8 mm kept free, the page number takes the bottom 5 and
    // 3 remain as a gap.
    int Dol() const { return obszar_.bottom() - static_cast<int>(8 * Milimetr); }

    void NumerStrony() {
        if (!rysuj_)
            return;
        p_.setFont(Czcionka(8, false));
        p_.setPen(Qt::black);
        p_.drawText(QRect(obszar_.left(), obszar_.bottom() - static_cast<int>(5 * Milimetr),
                          obszar_.width(), static_cast<int>(5 * Milimetr)),
                    Qt::AlignRight | Qt::AlignBottom,
                    QStringLiteral("Strona %1 z %2").arg(strona_).arg(stron_));
    }

    void NowaStrona() {
        NumerStrony();
        if (rysuj_)
            pdf_.newPage();
        ++strona_;
        y_ = obszar_.top();
    }

    QPdfWriter& pdf_;
    QPainter& p_;
    QRect obszar_;
    std::array<std::pair<int, int>, 6> kolumny_{};
    std::array<QString, 6> naglowek_;
    int y_ = 0;
    int strona_ = 1;
    bool rysuj_;
    int stron_;
};

// A route's end given by its position stays on one line, as the table shows it, and the
// line breaks after the dash between the two ends.
QString TrasaWJednejLinii(const std::string& trasa) {
    static const QRegularExpression miedzyWspolrzednymi(QStringLiteral("(\"[NS]) (?=\\d)"));
    QString t = Q(trasa);
    t.replace(miedzyWspolrzednymi, QStringLiteral("\\1") + QChar(0x00A0));
    t.replace(QStringLiteral(" – "), QChar(0x00A0) + QStringLiteral("– "));
    return t;
}

QString Km(const std::string& wartosc) {
    return Q(wartosc) + QStringLiteral(" km");
}

// The whole log, on a pass that draws or one that only counts the pages.
int Uloz(Strony& s, const TabelaEwidencji& t) {
    s.Linia(QStringLiteral("Ewidencja przebiegu pojazdu"), 14, true, Qt::AlignHCenter);
    s.Linia(QStringLiteral("Numer rejestracyjny: ") + Q(t.NrRejestracyjny), 10, false,
            Qt::AlignLeft, 5);
    s.Linia(QStringLiteral("Marka i model: ") + Q(t.MarkaModel), 10, false, Qt::AlignLeft);
    s.Linia(QStringLiteral("Okres: ") + Q(t.Okres), 10, false, Qt::AlignLeft);
    s.Linia(QStringLiteral("Stan licznika na początku okresu: ") +
                Km(std::to_string(t.LicznikPoczatek)),
            10, false, Qt::AlignLeft);
    s.Linia(QString(), 4, false, Qt::AlignLeft);
    std::array<QString, 6> naglowek;
    for (std::size_t c = 0; c < naglowek.size(); ++c)
        naglowek[c] = QString::fromUtf8(NaglowkiEwidencji[c]);
    s.Naglowek(naglowek);
    for (const auto& w : t.Wpisy) {
        std::array<QString, 6> teksty;
        for (std::size_t c = 0; c < teksty.size(); ++c)
            teksty[c] = c == 3 ? TrasaWJednejLinii(w[c]) : Q(w[c]);
        s.Wiersz(teksty);
    }
    // The totals, the odometer and the signature stay together.
    s.Zmiesc(static_cast<int>(60 * Milimetr));
    bool pierwsza = true;
    for (const SumaEwidencji& suma : SumyEwidencji(t)) {
        s.Linia(Q(suma.Opis) + QStringLiteral(": ") + Km(suma.Wartosc), 10, pierwsza, Qt::AlignLeft,
                pierwsza ? 4 : 0);
        pierwsza = false;
    }
    s.Linia(QStringLiteral("Stan licznika na koniec okresu: ") +
                Km(std::to_string(t.LicznikKoniec)),
            10, false, Qt::AlignLeft);
    s.Linia(QStringLiteral("........................................"), 10, false, Qt::AlignRight,
            20);
    s.Linia(QStringLiteral("podpis osoby prowadzącej ewidencję"), 8, false, Qt::AlignRight);
    return s.Zakoncz();
}

} // namespace

bool DrukPdf::ZapiszPdf(const TabelaEwidencji& t, const std::string& plik, std::string& blad) {
    // Written beside the target and moved over it only when whole.
    QSaveFile wyjscie(Q(plik));
    if (!wyjscie.open(QIODevice::WriteOnly)) {
        blad = wyjscie.errorString().toStdString();
        return false;
    }
    {
        QPdfWriter pdf(&wyjscie);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 15, 15, 12), QPageLayout::Millimeter));
        pdf.setResolution(Rozdzielczosc);
        pdf.setTitle(QStringLiteral("Ewidencja przebiegu pojazdu ") + Q(t.NrRejestracyjny));
        pdf.setCreator(QStringLiteral("Trasograf"));
        QPainter p;
        if (!p.begin(&pdf)) {
            blad = "Nie można utworzyć dokumentu PDF.";
            return false;
        }
        Strony liczenie(pdf, p, false, 0);
        const int stron = Uloz(liczenie, t);
        Strony s(pdf, p, true, stron);
        Uloz(s, t);
        p.end();
    }
    if (!wyjscie.commit()) {
        blad = wyjscie.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace trasograf
