// A PostgreSQL server that asks every connection for its password: the settings dialog's
// "Sprawdź połączenie" and its answers, the password asked at connection (again after a
// refusal, three times at most), the password dialog, and the settings file after OK, which
// holds no password.

#include "SerwerPostgres.h"
#include "app/UstawieniaProgramu.h"
#include "platform/LogowanieSerwera.h"
#include "ui/HasloBazy.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace trasograf {
namespace {

using testy::SerwerPostgres;

constexpr const char* Haslo = "sekret-1234";

// The user at the password dialog: the answers in turn (none: cancelled), and whether each
// question said the one before was refused.
struct Uzytkownik {
    std::deque<std::optional<std::string>> Odpowiedzi;
    std::vector<bool> Ponownie;
    PytanieOHaslo Pytanie() {
        return [this](const SerwerBazy&, bool ponownie) -> std::optional<std::string> {
            Ponownie.push_back(ponownie);
            if (Odpowiedzi.empty())
                return std::nullopt;
            auto o = Odpowiedzi.front();
            Odpowiedzi.pop_front();
            return o;
        };
    }
};

class HasloBazy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serwer_ = new SerwerPostgres(Haslo); }
    static void TearDownTestSuite() {
        delete serwer_;
        serwer_ = nullptr;
    }
    void SetUp() override {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            GTEST_SKIP() << "the Qt driver libqt6sql6-psql is not installed";
        if (!serwer_->Dziala())
            GTEST_SKIP() << serwer_->Powod();
        // libpq's own file gives no password here: only what the user types.
        qputenv("PGPASSFILE", katalog_.filePath(QStringLiteral("brak-pgpass")).toLocal8Bit());
    }
    void TearDown() override { qunsetenv("PGPASSFILE"); }

    static UstawieniaBazy Baza() {
        const SerwerBazy s = serwer_->Polaczenie();
        return {true, s.Serwer, std::to_string(s.Port), s.Nazwa, s.Uzytkownik};
    }

    static SerwerPostgres* serwer_;
    QTemporaryDir katalog_;
};

SerwerPostgres* HasloBazy::serwer_ = nullptr;

struct Sprawdzenie {
    const char* Nazwa;
    std::function<void(UstawieniaBazy&)> Zmiana;
    std::deque<std::optional<std::string>> Odpowiedzi;
    std::string Poczatek; // of the message; where the database is follows
    std::size_t Pytania;
};

TEST_F(HasloBazy, SprawdzeniePolaczeniaMowiCoSieStalo) {
    const std::string gniazdo = Baza().Serwer;
    const std::vector<Sprawdzenie> tabela = {
        {"the right password",
         {},
         {Haslo},
         "Połączono z bazą danych postgres jako użytkownik trasograf.",
         1},
        {"cancelled",
         {},
         {std::nullopt},
         "Serwer wymaga hasła użytkownika trasograf, a nie podano żadnego (hasło może też podać "
         "plik ~/.pgpass lub plik wskazany przez zmienną PGPASSFILE).",
         1},
        {"no such database",
         [](UstawieniaBazy& b) { b.Nazwa = "brak"; },
         {Haslo},
         "Na serwerze nie ma bazy danych brak.",
         1},
        {"three wrong passwords",
         {},
         {"a", "b", "c", Haslo},
         "Serwer odrzucił trzy razy hasło użytkownika trasograf; połączenie zaniechane.",
         3},
        {"no server in the folder",
         [](UstawieniaBazy& b) { b.Serwer += "/brak"; },
         {},
         "W folderze " + gniazdo + "/brak nie działa serwer bazy danych na porcie 5432.",
         0},
        {"refused",
         [](UstawieniaBazy& b) { b.Serwer = "127.0.0.1", b.Port = "1"; },
         {},
         "Serwer 127.0.0.1 nie przyjmuje połączeń na porcie 1 (odmowa albo brak odpowiedzi).",
         0},
        {"no such host",
         [](UstawieniaBazy& b) { b.Serwer = "nieistnieje.invalid"; },
         {},
         "Nie ma serwera o nazwie nieistnieje.invalid.",
         0},
        {"a port that is none",
         [](UstawieniaBazy& b) { b.Port = "70000"; },
         {},
         "Błędna wartość portu serwera bazy danych!",
         0},
    };
    for (const Sprawdzenie& w : tabela) {
        SCOPED_TRACE(w.Nazwa);
        UstawieniaBazy b = Baza();
        if (w.Zmiana)
            w.Zmiana(b);
        Ustawienia u;
        u.Baza = b;
        TUstawFrm d;
        d.Wczytaj(u);
        Uzytkownik uzytkownik{w.Odpowiedzi, {}};
        d.PytanieHasla = uzytkownik.Pytanie();
        std::vector<std::pair<std::string, std::string>> komunikaty;
        d.PodmianaKomunikatu = [&](const std::string& tytul, const std::string& tekst) {
            komunikaty.emplace_back(tytul, tekst);
        };
        d.SprawdzBtn()->click();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].first,
                  w.Pytania || w.Poczatek.front() != 'B' ? "Baza danych" : "Uwaga!");
        EXPECT_EQ(komunikaty[0].second.substr(0, w.Poczatek.size()), w.Poczatek)
            << komunikaty[0].second;
        EXPECT_EQ(uzytkownik.Ponownie.size(), w.Pytania);
    }
}

// A wrong password asks again, saying the first was refused; the right one connects and is kept
// (in memory) for the calls that follow. Without anyone to ask, the server's want is told.
TEST_F(HasloBazy, ZleHasloPotemDobreLaczy) {
    Uzytkownik uzytkownik{{"zle", Haslo}, {}};
    BazaSql baza(serwer_->Polaczenie());
    baza.UstawPytanieOHaslo(uzytkownik.Pytanie());
    std::string blad;
    ASSERT_TRUE(baza.Otworz(blad)) << blad;
    EXPECT_EQ(uzytkownik.Ponownie, (std::vector<bool>{false, true}));
    EXPECT_EQ(baza.Serwer().Haslo, Haslo);
    std::vector<Pojazd> pojazdy;
    EXPECT_TRUE(baza.Pojazdy(pojazdy, blad)) << blad;

    BazaSql bezPytania(serwer_->Polaczenie());
    EXPECT_FALSE(bezPytania.Otworz(blad));
    EXPECT_EQ(blad.substr(0, blad.find('\n')),
              OpisOdmowy({OdmowaSerwera::PotrzebneHaslo, {}}, serwer_->Polaczenie()));
    // A password given but refused is told as refused, and not kept for the next call.
    SerwerBazy zle = serwer_->Polaczenie();
    zle.Haslo = "zle";
    BazaSql zleBezPytania(zle);
    EXPECT_FALSE(zleBezPytania.Otworz(blad));
    EXPECT_EQ(blad.substr(0, blad.find('\n')),
              "Serwer odrzucił hasło użytkownika trasograf (błędne hasło albo nieznany "
              "użytkownik).");
    EXPECT_EQ(zleBezPytania.Serwer().Haslo, "");
}

// The settings confirmed after a check that asked for the password: Rejestrator.ini names the
// server, and no file of the working folder holds the password.
TEST_F(HasloBazy, PlikUstawienPoOKBezHasla) {
    const std::string folder = katalog_.filePath(QStringLiteral("roboczy/")).toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    Program p(folder);
    Uzytkownik uzytkownik{{Haslo}, {}};
    std::vector<std::string> komunikaty;
    QTimer::singleShot(0, &p.Ustawienia, [&] {
        TUstawFrm& d = p.Ustawienia;
        d.PytanieHasla = uzytkownik.Pytanie();
        d.PodmianaKomunikatu = [&](const std::string&, const std::string& t) {
            komunikaty.push_back(t);
        };
        const UstawieniaBazy b = Baza();
        d.SerwerRdBtn()->click();
        d.SerwerBazyEdt()->setText(QString::fromStdString(b.Serwer));
        d.PortBazyEdt()->setText(QString::fromStdString(b.Port));
        d.NazwaBazyEdt()->setText(QString::fromStdString(b.Nazwa));
        d.UzytkownikBazyEdt()->setText(QString::fromStdString(b.Uzytkownik));
        d.SprawdzBtn()->click();
        d.OKBtn()->click();
        if (d.isVisible())
            d.reject();
    });
    p.Glowne.Logika().UstawieniaMnClick();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].rfind("Połączono", 0), 0u) << komunikaty[0];
    QFile ini(QString::fromStdString(folder + "Rejestrator.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray bajty = ini.readAll();
    EXPECT_TRUE(bajty.contains("Rodzaj=postgresql")) << bajty.toStdString();
    EXPECT_TRUE(bajty.contains(QByteArray::fromStdString("Serwer=" + Baza().Serwer)));
    for (QDirIterator i(QString::fromStdString(folder), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
         i.hasNext();) {
        QFile f(i.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_FALSE(f.readAll().contains(Haslo)) << f.fileName().toStdString();
    }
}

// The password dialog: its question, a field that shows no letters, OK and Anuluj.
TEST(THasloBazyFrm, PytanieIPoleBezEcha) {
    const SerwerBazy s{"baza.biuro", 5432, "flota", "jan", ""};
    for (const bool ok : {true, false}) {
        bool pokazane = false;
        QTimer::singleShot(0, [&] {
            auto* okno = qobject_cast<THasloBazyFrm*>(QApplication::activeModalWidget());
            ASSERT_NE(okno, nullptr);
            pokazane = true;
            EXPECT_EQ(okno->PytanieLbl()->text().toStdString(),
                      "Hasło do bazy danych użytkownika jan na serwerze baza.biuro:");
            EXPECT_EQ(okno->HasloEdt()->echoMode(), QLineEdit::Password);
            EXPECT_EQ(okno->OKBtn()->text().toStdString(), "&OK");
            EXPECT_EQ(okno->AnulujBtn()->text().toStdString(), "&Anuluj");
            EXPECT_NE(okno->findChild<QLabel*>(QStringLiteral("OdmowaLbl")), nullptr);
            okno->HasloEdt()->setText(QStringLiteral("tajne"));
            (ok ? okno->OKBtn() : okno->AnulujBtn())->click();
        });
        const auto haslo = PytanieOknem(nullptr)(s, true);
        EXPECT_TRUE(pokazane);
        EXPECT_EQ(haslo, ok ? std::optional<std::string>("tajne") : std::nullopt);
    }
}

} // namespace
} // namespace trasograf
