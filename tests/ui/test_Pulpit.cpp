// The desktop's habits in the real window: a file dropped on it or named at start opens as the
// open command opens it, the recent routes on the "&Plik" menu across restarts, the folder a
// real file dialog starts in, and the route file type for the file manager.

#include "OknoTestowe.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "route/PlikRekordow.h"
#include "ui/ModelTrasy.h"
#include "ui/RTMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace trasograf {
namespace {

namespace fs = std::filesystem;

// Source root, reached from this file's own path: the first parent_path drops the file name and
// leaves tests/ui, the second leaves tests, the third the root. The resources read by the last of
// the checks on the file type must therefore still lie where the tests were compiled.
const fs::path Zrodla = fs::path(__FILE__).parent_path().parent_path().parent_path();

// Writes a route of n records through PlikRekordow itself, so the tests open files in the
// program's own format. The speed grows by one per record (n = 4 gives 40 to 43), which keeps the
// rows distinguishable. A failed ASSERT here leaves only this helper; the calling test runs on,
// already marked as failed.
void ZapiszTrase(const std::string& sciezka, int n) {
    PlikRekordow plik;
    ASSERT_EQ(plik.Utworz(sciezka), IO_OK);
    for (int i = 0; i < n; ++i) {
        TPozycja p;
        p.Data.Ustaw("13/05/02");
        p.Godzina.Ustaw("08:00:0" + std::to_string(i));
        p.Szerokosc.Ustaw("5213.4567N");
        p.Dlugosc.Ustaw("2101.2345E");
        p.Predkosc.Ustaw(std::to_string(40 + i));
        // Only the first record carries the switch-on mark.
        p.Wlaczenie = i == 0 ? 1 : 0;
        ASSERT_EQ(plik.Zapisz(p), IO_OK);
    }
    ASSERT_EQ(plik.Zamknij(), IO_OK);
}

// Each test gets its own temporary folder, which the windows it opens share, so one window can
// find what an earlier one stored. The order of the fields matters: folder is computed from
// katalog, which must be constructed first.
class PulpitQt : public ::testing::Test {
protected:
    QTemporaryDir katalog;
    // Ends with a slash, so tests append a bare file name to it.
    std::string folder = QDir(katalog.path()).absolutePath().toStdString() + "/";
    // Texts of the messages shown by all windows of one test, in order of appearance.
    std::vector<std::string> komunikaty;

    // Opens a shown window on the test's folder, with its dialogs replaced so that nothing waits
    // for a user. The file dialog answers with plikDialogu, captured by value because the hook is
    // used long after this call returns.
    OknoTestowe Okno(std::optional<std::string> plikDialogu = std::nullopt) {
        auto okno = OknoTestowe(folder);
        okno->PodmianaDialoguPliku = [plikDialogu](const OpisDialoguPliku&, bool) {
            return plikDialogu;
        };
        // Records the text and answers OK at once. The hook writes to the fixture through this, so
        // a window must not outlive its test; the tests keep theirs in local variables.
        okno->PodmianaKomunikatu = [this](const std::string&, const std::string& t, Ikona,
                                          Przyciski) {
            komunikaty.push_back(t);
            return Odpowiedz::OK;
        };
        okno->show();
        return okno;
    }
    // What the window shows of the route and which commands it offers.
    static std::vector<QString> Widok(TRTKontrlFrm& o) {
        // The two titles come first because the tests check them as elements 0 and 1.
        std::vector<QString> w = {o.windowTitle(), o.GrupaTrasy()->title()};
        // Six cells per row, row by row: a route of 4 records adds 24 entries, so a missing row
        // also shows up as a difference in length.
        for (std::int64_t r = 0; r < o.LiczbaWierszy(); ++r)
            for (int c = 0; c < 6; ++c)
                w.push_back(QString::fromStdString(o.Komorka(r, c)));
        for (int i = 0; i < LiczbaKontrolek; ++i)
            w.push_back(o.Dostepna(static_cast<Kontrolka>(i)) ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
        return w;
    }
    // Drags the files over the window and drops them; false when the window refused them.
    static bool Upusc(TRTKontrlFrm& o, const QList<QUrl>& pliki) {
        // The events hold only a pointer to this object, so it has to live until the drop has been
        // fully handled.
        QMimeData dane;
        dane.setUrls(pliki);
        const QPoint punkt = o.rect().center();
        QDragEnterEvent wejscie(punkt, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&o, &wejscie);
        // A refused drag ends here without a drop event, as it would with a real mouse.
        if (!wejscie.isAccepted())
            return false;
        QDropEvent upuszczenie(QPointF(punkt), Qt::CopyAction, &dane, Qt::LeftButton,
                               Qt::NoModifier);
        QApplication::sendEvent(&o, &upuszczenie);
        QApplication::processEvents(); // the drop is handled once it has ended
        // True means only that the drag was accepted; the file itself may still be turned down
        // with a message.
        return true;
    }
    // Texts of the first menu on the bar, in order, with "-" for a separator. Hidden actions are
    // left out, so an unused recent-route entry does not appear; the "&" marks stay in the texts.
    static QStringList Menu(TRTKontrlFrm& o) {
        QStringList pozycje;
        for (QAction* a : o.menuBar()->actions()[0]->menu()->actions())
            if (a->isVisible())
                pozycje << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return pozycje;
    }
};

// Opens one route by the menu command, by a drop and as a start argument, and takes the first
// window as the pattern for the other two.
TEST_F(PulpitQt, UpuszczenieIArgumentOtwierajaJakPolecenieOtworz) {
    const std::string wtorek = folder + "wtorek.trs";
    ZapiszTrase(wtorek, 4);
    auto zMenu = Okno(wtorek);
    zMenu->Akcja(Kontrolka::WczytajTraseMn)->trigger();
    const auto wzor = Widok(*zMenu);
    // The pattern is checked against literal texts first; otherwise three windows that all failed
    // to load would compare as equal.
    ASSERT_EQ(wzor[0], "Trasograf - wtorek.trs");
    ASSERT_EQ(wzor[1], "Trasa pojazdu - ilość pozycji: 4:");
    zMenu.reset();

    auto upuszczony = Okno();
    ASSERT_TRUE(Upusc(*upuszczony, {QUrl::fromLocalFile(QString::fromStdString(wtorek))}));
    EXPECT_EQ(Widok(*upuszczony), wzor);
    upuszczony.reset();

    auto zArgumentu = Okno();
    zArgumentu->Logika().PoStarcie(wtorek);
    EXPECT_EQ(Widok(*zArgumentu), wzor);
    EXPECT_TRUE(komunikaty.empty());
}

// Two kinds of refusal: a wrong file is accepted as a drag and answered with a message, while a
// window with the open command off does not accept the drag at all.
TEST_F(PulpitQt, UpuszczenieOdrzucaInnePlikiIWTrakcieOperacjiRejestratora) {
    auto okno = Okno();
    const QString tekst = QString::fromStdString(folder + "notatki.txt");
    // The file really exists, so the refusal cannot come from a missing file.
    QFile(tekst).open(QIODevice::WriteOnly);
    ASSERT_TRUE(Upusc(*okno, {QUrl::fromLocalFile(tekst)}));
    // The name ends in .trs here, but the address is not a local file.
    ASSERT_TRUE(Upusc(*okno, {QUrl(QStringLiteral("https://example.org/wtorek.trs"))}));
    ASSERT_EQ(komunikaty.size(), 2u);
    for (const auto& k : komunikaty)
        EXPECT_EQ(k, "Na okno programu można upuścić tylko jeden plik trasy pojazdu (*.trs).");
    EXPECT_EQ(okno->windowTitle(), "Trasograf");

    // With the open command off (a download running), the window takes no drop at all.
    okno->UstawDostepnosc(Kontrolka::WczytajTraseMn, false);
    EXPECT_FALSE(Upusc(*okno, {QUrl::fromLocalFile(tekst)}));
}

TEST_F(PulpitQt, OstatnieTrasyWMenuPoPonownymStarcie) {
    // Paths as the user reads them: with '\\' on Windows.
    const auto Natywna = [](const std::string& s) {
        return QDir::toNativeSeparators(QString::fromStdString(s)).toStdString();
    };
    // The "&" in the second name checks the menu text: a single one would mark a shortcut key, so
    // "b&c.trs" has to appear as "b&&c.trs".
    const std::string a = Natywna(folder + "a.trs"), b = Natywna(folder + "b&c.trs");
    ZapiszTrase(a, 2);
    ZapiszTrase(b, 3);
    {
        // This window is gone at the end of the block, so the next one can know the routes only
        // from what was stored.
        auto okno = Okno();
        EXPECT_EQ(Menu(*okno).filter(QStringLiteral(".trs")).size(), 0) << "empty at first";
        okno->Logika().OtworzPlikTrasy(a);
        okno->Logika().OtworzPlikTrasy(b);
    }
    auto okno = Okno();
    const QStringList menu = Menu(*okno);
    // Everything after this item is compared, so the check covers the separators and the closing
    // item as well as the routes; indexOf gives -1 if the item is missing.
    const auto poRaporcie = menu.indexOf(QStringLiteral("S&tatystyka trasy"));
    ASSERT_GE(poRaporcie, 0);
    EXPECT_EQ(menu.mid(poRaporcie + 1),
              (QStringList{"-", "&1 b&&c.trs", "&2 a.trs", "-", "Za&kończ"}));
    EXPECT_EQ(okno->OstatniaTrasa(0)->statusTip(), QString::fromStdString(b)) << "the full path";

    // The hint line shows the full path, as for every menu item.
    QStatusTipEvent podpowiedz(okno->OstatniaTrasa(1)->statusTip());
    QApplication::sendEvent(okno.get(), &podpowiedz);
    EXPECT_EQ(okno->PanelPaska(PanelKomunikatu)->text(), QString::fromStdString(a));

    // Opening entry 1 again moves a.trs to the front without duplicating it, so from here on entry
    // 0 is a.trs and entry 1 is b&c.trs.
    okno->OstatniaTrasa(1)->trigger();
    EXPECT_EQ(okno->windowTitle(), "Trasograf - a.trs");
    EXPECT_EQ(okno->OstatniaTrasa(0)->text(), "&1 a.trs");

    // Off with the open command.
    okno->UstawDostepnosc(Kontrolka::WczytajTraseMn, false);
    EXPECT_FALSE(okno->OstatniaTrasa(0)->isEnabled());
    okno->UstawDostepnosc(Kontrolka::WczytajTraseMn, true);
    EXPECT_TRUE(okno->OstatniaTrasa(0)->isEnabled());

    // A file gone since: a message, and off the list in the menu and in Rejestrator.ini.
    fs::remove(b);
    // Entry 1 is b&c.trs after the reordering above, the file just removed.
    okno->OstatniaTrasa(1)->trigger();
    ASSERT_EQ(komunikaty.size(), 1u);
    // rfind from position 0 that returns 0 means "starts with"; the rest of the message is left
    // open.
    EXPECT_EQ(komunikaty[0].rfind(b + "\nNie można odnaleźć pliku.", 0), 0u);
    EXPECT_FALSE(okno->OstatniaTrasa(1)->isVisible());
    // Read while the window is still open, so the list has to be on disk as soon as the entry is
    // dropped, not only at exit.
    std::ifstream ini(folder + "Rejestrator.ini");
    const std::string tresc{std::istreambuf_iterator<char>(ini), {}};
    // The freed place is written as an empty Plik2 key, so the old path does not linger in the
    // file.
    EXPECT_NE(tresc.find("[Ostatnie]\nPlik1=" + a + "\nPlik2=\n"), std::string::npos) << tresc;
}

// The real dialogs: the folder remembered for their kind, else the documents folder.
TEST_F(PulpitQt, DialogZaczynaWZapamietanymFolderzeAlboWDokumentach) {
    auto okno = Okno();
    // Clears the hook set by Okno, so that a real QFileDialog opens.
    okno->PodmianaDialoguPliku = nullptr;
    const QString zapamietany = QDir(katalog.path()).filePath(QStringLiteral("maj"));
    QDir().mkpath(zapamietany);
    // One case: the remembered folder and suggested name given to the dialog, then the folder and
    // name it should show.
    struct Przypadek {
        QString Katalog;
        std::string Nazwa;
        QString OczekiwanyKatalog;
        QString OczekiwanaNazwa;
    };
    // The expected fallback: the documents folder, or the home folder on a system where that one
    // does not exist.
    const QString dokumenty = [] {
        const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(d).isDir() ? d : QDir::homePath();
    }();
    // A suggested name with a folder and no extension: the dialog should show it as "wtorek.trs",
    // using the default extension passed below.
    const std::string zFolderem = folder + "trasy/wtorek";
    QDir().mkpath(QString::fromStdString(folder + "trasy"));
    // The order of choice: an existing remembered folder wins even over the folder in the
    // suggested name; without one, the name's own folder is used, and failing that the documents
    // folder. A remembered folder that has vanished counts as none.
    for (const Przypadek& p : {
             Przypadek{zapamietany, "trasa1.trs", zapamietany, "trasa1.trs"},
             Przypadek{zapamietany, zFolderem, zapamietany, "wtorek.trs"},
             Przypadek{"", "trasa1.trs", dokumenty, "trasa1.trs"},
             Przypadek{zapamietany + "/zniknal", "trasa1.trs", dokumenty, "trasa1.trs"},
             Przypadek{"", zFolderem, QString::fromStdString(folder + "trasy"), "wtorek.trs"},
         }) {
        QString katalogDialogu, nazwaDialogu;
        // Queued before the dialog opens, because the call below blocks; the timer then fires
        // inside the dialog's own event loop. Capturing by reference works since the dialog closes
        // before these variables go out of scope.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            katalogDialogu = dialog->directory().absolutePath();
            const QStringList wybrane = dialog->selectedFiles();
            nazwaDialogu = wybrane.isEmpty() ? QString() : QFileInfo(wybrane[0]).fileName();
            // Cancelling lets the blocked call return, which is why it is expected to give no
            // file.
            dialog->reject();
        });
        EXPECT_FALSE(okno->WybierzPlikDoZapisu({"Zapisanie trasy pojazdu",
                                                "Pliki tras pojazdów (*.trs)|*.trs", "trs", p.Nazwa,
                                                false, p.Katalog.toStdString()}));
        EXPECT_EQ(katalogDialogu, QDir(p.OczekiwanyKatalog).absolutePath()) << p.Nazwa;
        EXPECT_EQ(nazwaDialogu, p.OczekiwanaNazwa) << p.Nazwa;
    }
}

// Value of xml:lang, looked up by the namespace that the xml prefix always stands for. An element
// without it gives an empty string, the key under which the untranslated text is kept.
QString Jezyk(const QXmlStreamAttributes& atrybuty) {
    return atrybuty
        .value(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("lang"))
        .toString();
}

// The type is read by the real shared-mime-info tool, and the desktop entry names it.
TEST(TypPlikuTrasy, MimeIWpisPulpitu) {
    QFile xml(QString::fromStdString((Zrodla / "resources" / "trasograf.xml").string()));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&xml);
    QString typ, glob;
    std::map<QString, QString> opisy;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("mime-info"))
            EXPECT_EQ(r.namespaceUri().toString(),
                      "http://www.freedesktop.org/standards/shared-mime-info");
        else if (r.name() == QLatin1String("mime-type"))
            typ = r.attributes().value(QLatin1String("type")).toString();
        else if (r.name() == QLatin1String("glob"))
            glob = r.attributes().value(QLatin1String("pattern")).toString();
        else if (r.name() == QLatin1String("comment")) {
            // Taken before the text, since readElementText moves the reader on to the end of the
            // element.
            const QString jezyk = Jezyk(r.attributes());
            opisy[jezyk] = r.readElementText();
        }
    }
    // The loop also ends on malformed XML, so only this check tells a complete read from a broken
    // one.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(typ, "application/x-trasograf-trasa");
    EXPECT_EQ(glob, "*.trs");
    EXPECT_EQ(opisy[QString()], "Trasograf vehicle route");
    EXPECT_EQ(opisy[QStringLiteral("pl")], "Trasa pojazdu programu Trasograf");

    std::ifstream wpis(Zrodla / "resources" / "trasograf.desktop");
    std::map<std::string, std::string> klucze;
    // Splits at the first "=": "Exec=trasograf %f" gives key "Exec" and value "trasograf %f".
    // Lines without one, such as group headings, are skipped.
    for (std::string w; std::getline(wpis, w);)
        if (const auto r = w.find('='); r != std::string::npos)
            klucze[w.substr(0, r)] = w.substr(r + 1);
    EXPECT_EQ(klucze["Exec"], "trasograf %f");
    // Must name the same type as the XML above, or the file manager would not link route files to
    // the program. The semicolon ends the list entry.
    EXPECT_EQ(klucze["MimeType"], "application/x-trasograf-trasa;");

    const QString narzedzie =
        QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // Only the run of the tool is skipped; the checks of both resource files have been made by
    // now.
    if (narzedzie.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    // A private database, so the user's or system's own is not touched. The tool reads its sources
    // from the packages folder below the one it is given, and copy does not create folders, hence
    // mkpath.
    QTemporaryDir baza;
    QDir(baza.path()).mkpath(QStringLiteral("mime/packages"));
    ASSERT_TRUE(xml.copy(baza.filePath(QStringLiteral("mime/packages/trasograf.xml"))));
    QProcess p;
    p.start(narzedzie, {baza.filePath(QStringLiteral("mime"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile globy(baza.filePath(QStringLiteral("mime/globs2")));
    ASSERT_TRUE(globy.open(QIODevice::ReadOnly));
    // Lines of globs2 begin with a weight, so the type and pattern are looked for inside the
    // content rather than as a whole line.
    EXPECT_TRUE(globy.readAll().contains("application/x-trasograf-trasa:*.trs"));
}

} // namespace
} // namespace trasograf

namespace trasograf {
namespace {

// With TRASOGRAF_ZRZUTY set to a folder, saves the "&Plik" menu with recent routes and the
// recovery question there.
TEST_F(PulpitQt, Zrzut) {
    const QString zrzuty = qEnvironmentVariable("TRASOGRAF_ZRZUTY");
    if (zrzuty.isEmpty())
        GTEST_SKIP() << "TRASOGRAF_ZRZUTY not set";
    for (const char* nazwa : {"poniedziałek.trs", "wtorek.trs", "trasa do Gdańska.trs"})
        ZapiszTrase(folder + nazwa, 3);
    auto okno = Okno();
    for (const char* nazwa : {"poniedziałek.trs", "wtorek.trs", "trasa do Gdańska.trs"})
        okno->Logika().OtworzPlikTrasy(folder + nazwa);
    QMenu* plik = okno->menuBar()->actions()[0]->menu();
    plik->popup(okno->mapToGlobal(QPoint(0, 0)));
    // popup returns at once, so the picture has to wait until the menu is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plik));
    plik->grab().save(QDir(zrzuty).filePath(QStringLiteral("menu-ostatnie.png")));
    plik->close();

    // The leftover data file and the marker are both put in place before PoStarcie runs, to bring
    // up the recovery question.
    ZapiszTrase(folder + "dane.tmp", 120);
    ZapiszZnacznik(folder, ZnacznikZDaty(45000.5, true));
    // The real message box is needed for the picture, not the recorded answer.
    okno->PodmianaKomunikatu = nullptr;
    // Set before PoStarcie, which the question holds up; closing the box lets it return. If no
    // modal window is open after 300 ms, nothing is saved.
    QTimer::singleShot(300, [&] {
        if (QWidget* pytanie = QApplication::activeModalWidget()) {
            pytanie->grab().save(QDir(zrzuty).filePath(QStringLiteral("odzyskanie.png")));
            pytanie->close();
        }
    });
    okno->Logika().PoStarcie(std::nullopt);
}

} // namespace
} // namespace trasograf
