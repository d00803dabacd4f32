// The mileage log's PDF, read back as text with pdftotext where poppler-utils is installed.

#include "platform/DrukPdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace trasograf {
namespace {

// Writes sample mileage logs to PDF through DrukPdf in a temporary folder and checks the result
// from outside: the file's first bytes, then its text and page size as poppler's tools report
// them. Przyklad builds a log whose totals agree with its rows, and Tekst runs the tool and hands
// back what it printed. Where pdftotext is missing, a test still writes the file and then skips,
// so only the reading is lost.
TabelaEwidencji Przyklad(int wpisow) {
    TabelaEwidencji t;
    t.NrRejestracyjny = "WX 12345";
    t.MarkaModel = "Škoda Octavia";
    t.Okres = "01/05/2024 – 31/05/2024";
    for (int i = 1; i <= wpisow; ++i)
        t.Wpisy.push_back({std::to_string(i), "01/05/2024",
                           "Dostawa do klienta nr " + std::to_string(i),
                           "Magazyn Łódź – Sklep Żółta 7", "12.3", "Jan Kowalski"});
    t.DziesiateWpisow.assign(t.Wpisy.size(), 123);
    t.DziesiateSluzbowe = 123 * wpisow;
    t.DziesiatePrywatne = 54;
    t.LicznikPoczatek = 12000;
    t.LicznikKoniec = 12000 + (t.DziesiateSluzbowe + t.DziesiatePrywatne + 5) / 10;
    return t;
}

// The text of a PDF, or nothing where the tool is missing.
std::optional<QString> Tekst(const QString& pdf, const char* narzedzie = "pdftotext",
                             QStringList argumenty = {}) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(narzedzie));
    if (program.isEmpty())
        return std::nullopt;
    // A tool that does not finish in 30 seconds gives an empty text, not nullopt, so the test
    // fails on its contents instead of skipping.
    QProcess p;
    argumenty << pdf;
    // pdftotext writes to a file unless "-" follows the PDF's name; pdfinfo prints to standard
    // output by itself.
    if (QString::fromLatin1(narzedzie) == QLatin1String("pdftotext"))
        argumenty << QStringLiteral("-");
    p.start(program, argumenty);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DrukPdfTest : public ::testing::Test {
protected:
    // Declared before plik, whose initializer asks it for the path.
    QTemporaryDir katalog;
    QString plik = katalog.filePath(QStringLiteral("ewidencja.pdf"));
    DrukPdf druk;
    std::string blad;
};

TEST_F(DrukPdfTest, PdfNaA4ZPojazdemWpisamiSumamiIPodpisem) {
    ASSERT_TRUE(druk.ZapiszPdf(Przyklad(3), plik.toStdString(), blad)) << blad;
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    const auto tekst = Tekst(plik);
    if (!tekst)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    // The sums follow from Przyklad(3): 3 × 123 = 369 tenths is 36.9 km, with 54 private tenths
    // 423 is 42.3 km, and (423 + 5) / 10 = 42 whole km moves the meter from 12000 to 12042.
    for (const char* t :
         {"Ewidencja przebiegu pojazdu", "Numer rejestracyjny: WX 12345", "Škoda Octavia",
          "Okres: 01/05/2024 – 31/05/2024", "Stan licznika na początku okresu: 12000 km",
          "Cel wyjazdu", "Kierowca", "Dostawa do klienta nr 1", "Dostawa do klienta nr 3",
          "Magazyn Łódź – Sklep Żółta 7", "Jan Kowalski", "Razem przejazdy służbowe: 36.9 km",
          "Przejazdy prywatne, poza ewidencją: 5.4 km", "Razem wszystkie przejazdy: 42.3 km",
          "Różnica stanów licznika: 42 km", "Stan licznika na koniec okresu: 12042 km", "podpis",
          "Strona 1 z 1"})
        EXPECT_TRUE(tekst->contains(QString::fromUtf8(t))) << t << "\n" << tekst->toStdString();
    // pdfinfo comes with pdftotext in poppler-utils, so its absence here is a failure, not a
    // reason to skip.
    const auto info = Tekst(plik, "pdfinfo");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains(QStringLiteral("(A4)"))) << info->toStdString();
}

TEST_F(DrukPdfTest, DlugaEwidencjaMaNaglowekTabeliNaKazdejStronie) {
    ASSERT_TRUE(druk.ZapiszPdf(Przyklad(150), plik.toStdString(), blad)) << blad;
    const auto tekst = Tekst(plik);
    if (!tekst)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    // pdftotext ends each page with a form feed; skipping empty parts drops the piece after the
    // last one, so the list's size is the page count.
    const QStringList strony = tekst->split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(strony.size(), 3);
    for (int i = 0; i < strony.size(); ++i)
        EXPECT_TRUE(
            strony[i].contains(QStringLiteral("Strona %1 z %2").arg(i + 1).arg(strony.size())))
            << strony[i].toStdString();
    for (const QString& strona : strony) {
        // Only pages with entry rows need the column headings; a last page with just the sums and
        // the signature may lack them.
        if (strona.contains(QStringLiteral("Dostawa do klienta"))) {
            EXPECT_TRUE(strona.contains(QStringLiteral("Cel wyjazdu"))) << strona.toStdString();
        }
    }
    EXPECT_TRUE(tekst->contains(QStringLiteral("Dostawa do klienta nr 150")));
}

// An unnamed end keeps its position on one line, the way the table shows it.
TEST_F(DrukPdfTest, PolozenieKoncaWJednejLinii) {
    TabelaEwidencji t = Przyklad(1);
    t.Wpisy[0][3] = "52°13'27\"N 21°00'07\"E – 50°03'41\"N 19°56'18\"E";
    ASSERT_TRUE(druk.ZapiszPdf(t, plik.toStdString(), blad)) << blad;
    // With -layout the text keeps its place on the page, so an end broken over two lines in its
    // cell would not be found whole.
    const auto tekst = Tekst(plik, "pdftotext", {QStringLiteral("-layout")});
    if (!tekst)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    // Each end is looked for by itself, so a break between the two is allowed; its inner space may
    // be read back plain or as a no-break space (U+00A0).
    for (const char* koniec : {"52°13'27\"N 21°00'07\"E", "50°03'41\"N 19°56'18\"E"})
        EXPECT_TRUE(
            tekst->contains(QString::fromUtf8(koniec)) ||
            tekst->contains(QString::fromUtf8(koniec).replace(QLatin1Char(' '), QChar(0xA0))))
            << koniec << "\n"
            << tekst->toStdString();
}

TEST_F(DrukPdfTest, PlikKtoregoNieMoznaZapisacDajeBlad) {
    // The folder "brak" is never created, so the file cannot be opened for writing.
    const QString zly = katalog.filePath(QStringLiteral("brak/ewidencja.pdf"));
    EXPECT_FALSE(druk.ZapiszPdf(Przyklad(1), zly.toStdString(), blad));
    EXPECT_FALSE(blad.empty());
    EXPECT_FALSE(QFile::exists(zly));
}

} // namespace
} // namespace trasograf
