// Qt's own texts in the program's message boxes and file dialogs are Polish, whatever the
// system's language: no text a user reads there is one Qt shows untranslated.

#include "OknoTestowe.h"
#include "ui/Aplikacja.h"
#include "ui/RTMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace trasograf {
namespace {

// Every text of a window a user reads: labels, buttons, group titles, column headers, hints.
QSet<QString> Teksty(const QWidget* okno) {
    QSet<QString> t;
    // Shortcut marks are dropped, so "&Yes" and "Yes" count as one text and can be compared
    // between windows; blank texts are left out.
    const auto dodaj = [&t](QString s) {
        s.remove(QLatin1Char('&'));
        if (!s.trimmed().isEmpty())
            t.insert(s.trimmed());
    };
    // findChildren returns descendants only, so the window itself is put in first.
    QList<const QWidget*> widzety = {okno};
    for (const QWidget* w : okno->findChildren<QWidget*>())
        widzety.push_back(w);
    for (const QWidget* w : widzety) {
        // A child counts as visible only while its window is shown, so this must run before the
        // window is closed.
        if (!w->isVisible())
            continue;
        dodaj(w->toolTip());
        if (const auto* e = qobject_cast<const QLabel*>(w))
            dodaj(e->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            dodaj(b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w))
            dodaj(g->title());
        if (const auto* h = qobject_cast<const QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                dodaj(h->model()->headerData(i, h->orientation()).toString());
    }
    return t;
}

// The texts of the window opened next, read once it shows, then the window closed.
QSet<QString> TekstyNastepnegoOkna(const std::function<void()>& otworz) {
    QSet<QString> t;
    // Armed before otworz() blocks: the timer fires inside the nested event loop of the modal
    // window. Capturing by reference works because that loop ends before this function returns.
    QTimer::singleShot(0, [&] {
        QWidget* okno = QApplication::activeModalWidget();
        ASSERT_NE(okno, nullptr);
        t = Teksty(okno);
        // Rejecting ends the window's exec(), which lets otworz() return. The cast needs the modal
        // window to be a QDialog, as QMessageBox and QFileDialog are.
        static_cast<QDialog*>(okno)->reject();
    });
    otworz();
    return t;
}

// SetUp gathers Qt's untranslated texts into a reference set; each test then reads the program's
// windows and expects no text in common with it.
class PoPolskuQt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(TlumaczenieQt(), nullptr) << "Qt's Polish translation (qtbase_pl.qm) not found";
        ASSERT_TRUE(katalog.isValid());
        okno = OknoTestowe(QDir(katalog.path()).filePath("").toStdString() + "/");
        okno->show();
        // What Qt shows where no translation is loaded: the texts the program must not show.
        auto* tlumaczenie = const_cast<QTranslator*>(TlumaczenieQt());
        // Taken out before the reference windows are built, since they fetch their texts while
        // being set up, and put back below before a test opens the program's own.
        QCoreApplication::removeTranslator(tlumaczenie);
        angielskie = TekstyNastepnegoOkna([] {
            QMessageBox m(QMessageBox::Question, "T", "P",
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            m.exec();
        });
        // Opening and saving label their buttons differently, so the reference needs both modes.
        for (const auto tryb : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave})
            angielskie += TekstyNastepnegoOkna([&] {
                QFileDialog d(nullptr, "T", katalog.path(), "Trasa (*.trs)");
                // A native dialog has no Qt child widgets for Teksty to read.
                d.setOption(QFileDialog::DontUseNativeDialog);
                d.setAcceptMode(tryb);
                d.exec();
            });
        QCoreApplication::installTranslator(tlumaczenie);
        // The same in both languages, or not Qt's words.
        for (const char* wspolny : {"OK", "T", "P", "Trasa (*.trs)"})
            angielskie.remove(QString::fromUtf8(wspolny));
        // The dialogs under test start in this folder too, so its path, in either separator style,
        // must not count as an English text.
        angielskie.remove(katalog.path());
        angielskie.remove(QDir::toNativeSeparators(katalog.path()));
        // With an empty reference the intersections below would be empty too, and the tests would
        // pass without checking anything.
        ASSERT_TRUE(angielskie.contains("Cancel")) << "the English reference was not read";
    }

    // The texts shared with the reference, joined so that a failed comparison with "" prints the
    // offending words.
    QString Angielskie(const QSet<QString>& teksty) {
        return QStringList((teksty & angielskie).values()).join(" | ");
    }

    QTemporaryDir katalog;
    OknoTestowe okno;
    QSet<QString> angielskie;
};

TEST_F(PoPolskuQt, KomunikatyProgramu) {
    for (const Przyciski p : {Przyciski::OK, Przyciski::TakNie, Przyciski::TakNieAnuluj}) {
        const QSet<QString> t = TekstyNastepnegoOkna(
            [&] { okno->Komunikat("Uwaga!", "Pytanie", Ikona::Ostrzezenie, p, Odpowiedz::Tak); });
        EXPECT_EQ(Angielskie(t), "") << static_cast<int>(p);
        if (p == Przyciski::TakNieAnuluj) {
            EXPECT_TRUE(t.contains("Tak") && t.contains("Nie") && t.contains("Anuluj"))
                << QStringList(t.values()).join(" | ").toStdString();
        }
    }
}

TEST_F(PoPolskuQt, DialogiPlikow) {
    // The filter's description is the one the reference dialogs used, which SetUp took out of the
    // set.
    const OpisDialoguPliku opis{
        "Wczytanie pliku trasy pojazdu", "Trasa (*.trs)|*.trs", "trs", "", false,
        katalog.path().toStdString()};
    const QSet<QString> otwarcie = TekstyNastepnegoOkna([&] { okno->WybierzPlikDoOdczytu(opis); });
    const QSet<QString> zapis = TekstyNastepnegoOkna([&] { okno->WybierzPlikDoZapisu(opis); });
    EXPECT_EQ(Angielskie(otwarcie), "");
    EXPECT_EQ(Angielskie(zapis), "");
    // The absence of English alone would also hold for a window whose texts were not read, so
    // known Polish labels are required as well.
    EXPECT_TRUE(otwarcie.contains("Otwórz") && otwarcie.contains("Szukaj w:"))
        << QStringList(otwarcie.values()).join(" | ").toStdString();
    EXPECT_TRUE(zapis.contains("Zapisz") && zapis.contains("Nazwa pliku:"))
        << QStringList(zapis.values()).join(" | ").toStdString();
}

} // namespace
} // namespace trasograf
