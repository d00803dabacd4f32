#include "platform/DrukPdf.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVector>

#include <memory>

namespace trasograf {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Column widths in per cent of the page: the route and the purpose get the room.
constexpr std::array<double, 6> Szerokosci = {5, 13, 25, 34, 7, 16};

// The writer's resolution; the document itself is laid out at 96 units per inch and scaled.
constexpr int Rozdzielczosc = 300;
constexpr double Milimetr = 96 / 25.4;

void Akapit(QTextCursor& k, const QString& tekst, int punkty, bool pogrubiony,
            Qt::Alignment wyrownanie = Qt::AlignLeft, double odstepPrzedMm = 0) {
    QTextBlockFormat blok;
    blok.setAlignment(wyrownanie);
    blok.setTopMargin(odstepPrzedMm * Milimetr);
    QTextCharFormat znaki;
    znaki.setFontPointSize(punkty);
    znaki.setFontWeight(pogrubiony ? QFont::Bold : QFont::Normal);
    k.insertBlock(blok, znaki);
    k.insertText(tekst, znaki);
}

void Komorka(QTextTable* t, int wiersz, int kolumna, const QString& tekst, bool naglowek) {
    QTextCursor k = t->cellAt(wiersz, kolumna).firstCursorPosition();
    QTextBlockFormat blok;
    blok.setAlignment(kolumna == 0 || kolumna == 4 ? Qt::AlignRight : Qt::AlignLeft);
    k.setBlockFormat(blok);
    QTextCharFormat znaki;
    znaki.setFontPointSize(8);
    znaki.setFontWeight(naglowek ? QFont::Bold : QFont::Normal);
    k.insertText(tekst, znaki);
    if (naglowek) {
        QTextTableCellFormat tlo;
        tlo.setBackground(QColor(230, 230, 230));
        t->cellAt(wiersz, kolumna).setFormat(tlo);
    }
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
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pdf.setResolution(Rozdzielczosc);
        pdf.setTitle(QStringLiteral("Ewidencja przebiegu pojazdu ") + Q(t.NrRejestracyjny));
        pdf.setCreator(QStringLiteral("Trasograf"));

        QTextDocument dokument;
        QFont czcionka(QStringLiteral("Liberation Sans"));
        czcionka.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        czcionka.setPointSize(9);
        dokument.setDefaultFont(czcionka);
        QTextCursor k(&dokument);
        QTextBlockFormat tytul;
        tytul.setAlignment(Qt::AlignHCenter);
        QTextCharFormat duze;
        duze.setFontPointSize(14);
        duze.setFontWeight(QFont::Bold);
        k.setBlockFormat(tytul);
        k.insertText(QStringLiteral("Ewidencja przebiegu pojazdu"), duze);
        Akapit(k, QStringLiteral("Numer rejestracyjny: ") + Q(t.NrRejestracyjny), 10, false,
               Qt::AlignLeft, 6);
        Akapit(k, QStringLiteral("Marka i model: ") + Q(t.MarkaModel), 10, false);
        Akapit(k, QStringLiteral("Okres: ") + Q(t.Okres), 10, false);
        Akapit(k, QStringLiteral("Stan licznika na początku okresu: ") + Q(t.LicznikPoczatek), 10,
               false);
        Akapit(k, QString(), 6, false);

        QTextTableFormat format;
        format.setHeaderRowCount(1);
        format.setCellPadding(0.8 * Milimetr);
        format.setCellSpacing(0);
        format.setBorder(0.3 * Milimetr);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(90, 90, 90));
        format.setBorderCollapse(true);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QVector<QTextLength> szerokosci;
        for (double s : Szerokosci)
            szerokosci.push_back(QTextLength(QTextLength::PercentageLength, s));
        format.setColumnWidthConstraints(szerokosci);
        const int wiersze = static_cast<int>(t.Wpisy.size()) + 1;
        QTextTable* tabela = k.insertTable(wiersze, 6, format);
        for (int c = 0; c < 6; ++c)
            Komorka(tabela, 0, c, QString::fromUtf8(NaglowkiEwidencji[static_cast<std::size_t>(c)]),
                    true);
        for (int r = 1; r < wiersze; ++r)
            for (int c = 0; c < 6; ++c)
                Komorka(tabela, r, c,
                        Q(t.Wpisy[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]),
                        false);
        k.movePosition(QTextCursor::End);

        Akapit(k, QStringLiteral("Razem: ") + Q(t.Razem), 10, true, Qt::AlignLeft, 4);
        Akapit(k, QStringLiteral("Stan licznika na koniec okresu: ") + Q(t.LicznikKoniec), 10,
               false);
        Akapit(k, QStringLiteral("........................................"), 10, false,
               Qt::AlignRight, 20);
        Akapit(k, QStringLiteral("podpis osoby prowadzącej ewidencję"), 8, false, Qt::AlignRight);
        dokument.print(&pdf);
    }
    if (!wyjscie.commit()) {
        blad = wyjscie.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace trasograf
