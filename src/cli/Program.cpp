#include "cli/Program.h"

#include "app/LogikaGlowna.h"
#include "app/obliczenia/BladPortu.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Teksty.h"
#include "app/stan/Ustawienia.h"
#include "cli/Archiwum.h"
#include "cli/UstawieniaTerminala.h"
#include "cli/WyjscieSprawdzane.h"
#include "platform/BazaSql.h"
#include "platform/KatalogRoboczy.h"
#include "platform/PlikIni.h"
#include "platform/PortSzeregowy.h"
#include "platform/TimerQt.h"
#include "platform/WlasnoscPlikow.h"
#include "route/PlikSystemowy.h"

#include <QDir>

#include <cerrno>
#include <chrono>
#include <variant>

namespace trasograf::cli {

namespace {
constexpr const char* NazwyPortow[] = {"COM1", "COM2", "COM3", "COM4"};

struct Port {
    int Numer = 1;
    std::string Sciezka;
    std::string Opis; // for the messages
};

// The port the options or the settings file name; the usage error when the file names none.
std::variant<Port, std::string> WybierzPort(const Parametry& p, const IPlikUstawien& ini,
                                            const std::string& plikIni) {
    Port port;
    if (p.Port.Sciezka) {
        port.Sciezka = *p.Port.Sciezka;
        port.Opis = port.Sciezka;
        return port;
    }
    if (p.Port.Numer) {
        port.Numer = *p.Port.Numer;
    } else {
        const std::string nazwa =
            ini.CzytajTekst(klucze::SekcjaPolaczenie, klucze::Port, klucze::DomyslnyPort);
        port.Numer = 0;
        for (int n = 1; n <= 4; ++n)
            if (nazwa == NazwyPortow[n - 1])
                port.Numer = n;
        if (port.Numer == 0)
            return BladUzycia(p.K, plikIni + ": [Polaczenie] Port=" + nazwa +
                                       " nie jest żadnym z COM1-COM4; podaj --port");
    }
    port.Sciezka = SciezkaPortu(plikIni, port.Numer);
    port.Opis = OpisPortu(port.Numer, port.Sciezka);
    return port;
}

// The results must have reached standard output whole: a run whose output went missing
// failed, whatever its command did.
int ZWyjsciem(Terminal& t, int kod) {
    const int blad = ZapiszDoKonca(t.Wyjscie);
    if (blad == 0)
        return kod;
    t.Bledy << "trasograf-cli: standardowe wyjście: " << BladDostepuDoPliku(blad) << '\n';
    return kod == KodSukces ? KodBlad : kod;
}

// The places database the window keeps, when there is one; a database that cannot even be
// examined is told, and the trips come without its places.
bool JestBaza(const std::string& plikBazy, OknoTerminala& okno) {
    dysk::Stan st;
    errno = 0;
    if (dysk::StanSciezki(plikBazy, st))
        return st.Zwykly;
    if (errno != ENOENT && errno != ENOTDIR) {
        okno.UstawPrzedmiot(plikBazy);
        okno.Napisz(BladDostepuDoPliku(errno));
        okno.UstawPrzedmiot({});
    }
    return false;
}

double Sekundy() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int UruchomTrasografCli(const std::vector<std::string>& argumenty, Terminal& t) {
    const WynikWywolania w = CzytajWywolanie(argumenty);
    if (w.R == WynikWywolania::Rodzaj::Pomoc || w.R == WynikWywolania::Rodzaj::Wersja) {
        t.Wyjscie << w.Tekst;
        return ZWyjsciem(t, KodSukces);
    }
    if (w.R == WynikWywolania::Rodzaj::Blad) {
        t.Bledy << "trasograf-cli: " << w.Tekst << '\n';
        return KodUzycie;
    }
    const auto sprawdzone = SprawdzWywolanie(w.W);
    if (const auto* blad = std::get_if<std::string>(&sprawdzone)) {
        t.Bledy << "trasograf-cli: " << *blad << '\n';
        return KodUzycie;
    }
    return ZWyjsciem(t, UruchomPolecenie(std::get<Parametry>(sprawdzone), t));
}

// The composition root of the command line, beside the window's: the same behaviour, with a
// terminal for the window and its dialogs, and the options over the settings file.
int UruchomPolecenie(const Parametry& p, Terminal& t) {
    const std::string plikIni = KatalogRoboczy() + klucze::PlikUstawien;
    PlikIni ini(plikIni);
    ini.Wczytaj();
    if (KomendaArchiwum(p.K))
        return PolecenieArchiwum(p, ini, t);
    UstawieniaTerminala ustawienia(ini);
    const auto wybor = WybierzPort(p, ustawienia, plikIni);
    if (const auto* blad = std::get_if<std::string>(&wybor)) {
        t.Bledy << "trasograf-cli: " << *blad << '\n';
        return KodUzycie;
    }
    const Port port = std::get<Port>(wybor);
    ustawienia.Nadpisz(klucze::SekcjaPolaczenie, klucze::Port, NazwyPortow[port.Numer - 1]);
    if (p.Offset.Wybrany())
        ustawienia.Nadpisz(klucze::SekcjaRejestrator, klucze::OffsetUTC,
                           std::to_string(p.Offset.Pozycja()));
    if (p.Postoj)
        ustawienia.Nadpisz(klucze::SekcjaPrzejazdy, klucze::Postoj, std::to_string(*p.Postoj));
    if (p.Norma)
        ustawienia.Nadpisz(klucze::SekcjaRaport, klucze::NormaZuzPaliwa, *p.Norma);
    if (p.Cena)
        ustawienia.Nadpisz(klucze::SekcjaRaport, klucze::CenaPaliwa, *p.Cena);

    // A name the result may not take is found before a download of minutes, not at its end.
    if (const auto powod = p.Wyjscie.empty() ? std::nullopt : SprawdzDoZapisu(p.Wyjscie)) {
        t.Bledy << "trasograf-cli: " << p.Wyjscie << ": " << *powod << '\n';
        return KodBlad;
    }
    // The working files of this run only, beside the file it writes (the one a link names) so
    // that the finished file is renamed onto it; never the window's own working folder.
    std::string blad;
    const std::string folder =
        p.Wyjscie.empty() ? QDir::tempPath().toStdString() : FolderPliku(CelZapisu(p.Wyjscie));
    const auto praca = KatalogPracy::Utworz(folder, blad);
    if (!praca) {
        t.Bledy << "trasograf-cli: " << (p.Wyjscie.empty() ? folder : p.Wyjscie)
                << ": nie można utworzyć pliku w katalogu " << folder << ": " << blad << '\n';
        return KodBlad;
    }

    // Held and named in the window's working folder while the run lasts: what a killed run
    // leaves there (a download's confirmed positions) is found by the window's next start.
    const PrzebiegTerminala przebieg(KatalogRoboczy(), praca->Plik(""));

    Petla zdarzenia;
    // From here on a signal never leaves the working folder behind.
    Sygnaly sygnaly([&] { zdarzenia.PoZdarzeniu(); });
    for (const std::string& plik :
         {praca->Plik(teksty::PlikDane), praca->Plik(teksty::PlikDaneFiltr),
          praca->Plik(NazwaRobocza(p.Wyjscie)), praca->Plik(PlikZnacznika), przebieg.PlikBlokady(),
          przebieg.Wskaznik(), praca->Plik("")})
        if (!plik.empty())
            sygnaly.UsunPrzyPrzerwaniu(plik);

    OknoTerminala okno(t.Bledy);
    LogikaGlowna* logika = nullptr;
    bool utracony = false;
    // Only the port in use is opened: the connection's probe of COM1-COM4 finds the others
    // absent instead of touching devices the command was not given.
    PortSzeregowy portSzeregowy(
        [&port](int n) { return n == port.Numer ? port.Sciezka : std::string(); },
        [&](std::string_view bajty) {
            logika->ComPortDane(bajty);
            zdarzenia.PoZdarzeniu();
        },
        [&] {
            utracony = true;
            logika->ComPortUtracony();
            zdarzenia.PoZdarzeniu();
        });
    const auto timer = [&](int interwal, void (LogikaGlowna::*obsluga)()) {
        return std::make_unique<TimerQt>(interwal, [&, obsluga] {
            (logika->*obsluga)();
            zdarzenia.PoZdarzeniu();
        });
    };
    const auto wyswietl = timer(InterwalTimerWyswietl, &LogikaGlowna::TimerWyswietlTimer);
    const auto polacz = timer(InterwalTimerPolacz, &LogikaGlowna::TimerPolaczTimer);
    const auto pytanie = timer(InterwalTimerPytanie, &LogikaGlowna::TimerPytanieTimer);
    const auto pasekStanu = timer(InterwalPasStanuTimer, &LogikaGlowna::PasStanuTimerTimer);
    const auto cisza = timer(InterwalDataTimeOutTmr, &LogikaGlowna::DataTimeOutTmrTimer);
    ZegarSystemowy zegar;
    LogikaGlowna program(okno, Zegary{*wyswietl, *polacz, *pytanie, *pasekStanu, *cisza},
                         portSzeregowy, ustawienia, zegar);
    logika = &program;

    OknoRaportuTerminala raport;
    OknoUstawienTerminala oknoUstawien(p.Okres);
    OknoFiltruTerminala filtr(program.Filtr(), okno, p.Szukanie);
    program.PodlaczOkna({&oknoUstawien, &filtr, &raport});
    OknoPrzejazdowTerminala przejazdy;
    program.Przejazdy().Podlacz(&przejazdy, nullptr);
    // The places the window keeps name the trips' ends; a terminal only reads them, and never
    // creates the database where the window has none.
    std::optional<BazaSql> baza;
    if (const std::string plikBazy = KatalogRoboczy() + PlikBazy;
        p.K == Komenda::Przejazdy && JestBaza(plikBazy, okno))
        baza.emplace(plikBazy);
    program.Przejazdy().UstawBaze(baza ? &*baza : nullptr, nullptr);
    program.FormCreate(praca->Sciezka());
    program.Filtr().FormCreate();

    // A port that would not open is told by its cause, not by the window's general words.
    okno.Zamiana = [&]() -> std::optional<std::string> {
        if (portSzeregowy.Otwarty() || portSzeregowy.BladOtwarcia() == QSerialPort::NoError)
            return std::nullopt;
        return "nie można otworzyć portu: " +
               OpisBleduPortu(portSzeregowy.PrzyczynaBledu(), portSzeregowy.OpisBleduOtwarcia());
    };

    PasekPostepu pasek(t.Bledy, Sekundy);

    ProgramTerminala s{p,         t,       program,   okno,
                       filtr,     raport,  przejazdy, portSzeregowy,
                       zdarzenia, sygnaly, *praca,    t.BledyNaTerminalu ? &pasek : nullptr,
                       port.Opis, utracony};
    const int kod = WykonajPolecenie(s);
    // The last answer to the recorder (the ACK of the last block) must leave before the port
    // closes.
    portSzeregowy.CzekajNaWyslanie(1000);
    portSzeregowy.Zamknij();
    return kod;
}

} // namespace trasograf::cli
