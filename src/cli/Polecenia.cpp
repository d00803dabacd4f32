#include "cli/Polecenia.h"

#include "app/LogikaGlowna.h"
#include "app/PanelRejestratora.h"
#include "app/UstawieniaProgramu.h"
#include "cli/Archiwum.h"
#include "platform/PortSzeregowy.h"
#include "route/Liczby.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace trasograf::cli {

namespace {
// The recorder's replies after the first have no time limit in the program; a script must not
// wait for ever on a recorder that stopped answering.
constexpr int LimitOdpowiedziMs = 10000;
// Erasing a full memory takes the recorder a while.
constexpr int LimitKasowaniaMs = 120000;

// A line of output without the blanks some texts carry at their end.
std::string BezKoncowychOdstepow(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

const char* PodpisEtykiety(Etykieta e) {
    for (const auto& [id, podpis] : PodpisyPanelu)
        if (id == e)
            return podpis;
    return "";
}

// A plain decimal text as a JSON number; null when there is none ("---" in the window).
QJsonValue Liczba(const std::string& tekst) {
    const auto v = LiczbaDziesietna(tekst);
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

void WypiszJson(std::ostream& wy, const QJsonObject& o) {
    wy << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << '\n';
}

// How many errors the window has shown so far: a step failed when the count grew.
class Kontrola {
public:
    explicit Kontrola(const OknoTerminala& okno) : okno_(okno), przed_(okno.LiczbaBledow()) {}
    bool Blad() const { return okno_.LiczbaBledow() > przed_; }

private:
    const OknoTerminala& okno_;
    int przed_;
};

const StanRejestratora& Rejestrator(ProgramTerminala& s) {
    return s.Logika.Stan().Rejestrator;
}

// The link went down without a message of the program (its "ERROR", or the device gone).
void ZerwaneLacze(ProgramTerminala& s) {
    s.Okno.Napisz(s.PortUtracony ? "urządzenie zostało odłączone"
                                 : "rejestrator odmówił wykonania polecenia (ERROR)");
}

// Connects as the connect command does; true once the recorder's status has been read.
bool Polacz(ProgramTerminala& s) {
    s.Okno.UstawPrzedmiot(s.OpisPortu);
    const Kontrola k(s.Okno);
    const StanRejestratora& r = Rejestrator(s);
    s.Logika.PolaczMnClick();
    const bool gotowe = s.Zdarzenia.Czekaj(
        [&] { return r.Polaczony || k.Blad() || r.Stan == StanLacza::Bezczynny; },
        LimitOdpowiedziMs);
    if (r.Polaczony)
        return true;
    if (!k.Blad()) {
        if (gotowe)
            ZerwaneLacze(s);
        else
            s.Okno.Napisz("rejestrator przestał odpowiadać");
    }
    return false;
}

int Stan(ProgramTerminala& s) {
    if (!Polacz(s))
        return KodBlad;
    const StanRejestratora& r = Rejestrator(s);
    const TekstyPanelu t = ObliczPanel(r.KodOkresu, r.PamiecPojemnosc, r.PamiecZajeta);
    if (s.P.Json) {
        QJsonObject o;
        o["pozycje"] = t.Zajete;
        o["pojemnosc"] = t.Pojemnosc;
        o["kod_okresu"] = QString::fromStdString(r.KodOkresu);
        o["okres_s"] = static_cast<double>(t.OkresSekund);
        o["wolna_pamiec_proc"] = t.Wskaznik;
        o["odcinek_km"] = t.OdcinekKm;
        o["zasieg_km"] = static_cast<double>(t.ZasiegKm);
        o["zapelnienie_s"] = t.SekundyDoZapelnienia
                                 ? QJsonValue(static_cast<double>(*t.SekundyDoZapelnienia))
                                 : QJsonValue(QJsonValue::Null);
        WypiszJson(s.T.Wyjscie, o);
        return KodSukces;
    }
    std::ostream& wy = s.T.Wyjscie;
    wy << PodpisEtykiety(Etykieta::ZajPamLbl) << ' ' << t.ZajPam << '\n'
       << PodpisEtykiety(Etykieta::PojPamLbl) << ' ' << t.PojPam << '\n'
       << PodpisEtykiety(Etykieta::CzasIntrLbl) << ' ' << t.CzasIntr << '\n'
       << PodpisWskaznika << ' ' << t.Wskaznik << "%\n"
       << PodpisEtykiety(Etykieta::SrOkresRejLbl) << ' ' << t.SrOkresRej << '\n'
       << PodpisEtykiety(Etykieta::SrZasLbl) << ' ' << t.SrZas << '\n'
       << ZapelnienieTekst(t.SekundyDoZapelnienia) << '\n';
    return KodSukces;
}

int Pobierz(ProgramTerminala& s) {
    if (!Polacz(s))
        return KodBlad;
    if (!s.Okno.Dostepna(Kontrolka::WczytajDaneMn)) {
        s.Okno.Napisz("pamięć rejestratora jest pusta: nie ma czego pobrać");
        return KodBlad;
    }
    const OdczytPamieci& odczyt = s.Logika.Odczyt();
    const StanTrasy& trasa = s.Logika.Stan().Trasa;
    s.Okno.UstawPlik(s.P.Wyjscie);
    if (s.Pasek)
        s.Okno.UstawPasek(s.Pasek, [&odczyt] {
            return std::pair(odczyt.Ramka().Odebrane(), odczyt.Ramka().Oczekiwane());
        });
    // From here until the file carries its name a signal ends the download, not the run.
    s.Sygnal.Lagodnie(true);
    s.Logika.WczytajDaneMnClick();
    const StanRejestratora& r = Rejestrator(s);
    s.Zdarzenia.Czekaj([&] { return r.Stan != StanLacza::Odczyt || s.Sygnal.Odebrany() != 0; }, 0);
    if (r.Stan == StanLacza::Odczyt)
        s.Logika.PrzerwijOdczytMnClick();
    s.Okno.UstawPasek(nullptr, {});

    const bool pelny = !odczyt.Niekompletne() && odczyt.Ramka().Koniec();
    int kod = !pelny ? KodNiepelny : trasa.IloscPozycji > 0 ? KodSukces : KodBlad;
    bool zapisany = false;
    if (s.Okno.BylBladPliku()) {
        // A file the disk refused may end in part of a record: it never takes the name.
        s.Okno.UstawPrzedmiot(s.P.Wyjscie);
        s.Okno.Napisz("plik nie został zapisany");
        kod = KodBlad;
    } else if (trasa.IloscPozycji > 0) {
        std::string blad;
        if (Przenies(trasa.PlikDanych, s.P.Wyjscie, blad)) {
            zapisany = true;
            s.Okno.Napisz("zapisano plik " + s.P.Wyjscie +
                              " (ilość pozycji: " + std::to_string(trasa.IloscPozycji) +
                              (pelny ? ")" : ", dane niekompletne)"),
                          false);
        } else {
            s.Okno.UstawPrzedmiot(s.P.Wyjscie);
            s.Okno.Napisz("nie można zapisać pliku: " + blad);
            kod = KodBlad;
        }
    } else if (!pelny) {
        s.Okno.Napisz("nie zapisano pliku " + s.P.Wyjscie + ": żadna pozycja nie została " +
                      "potwierdzona");
    }
    s.Sygnal.Lagodnie(false);
    if (s.Sygnal.Odebrany() != 0)
        return KodPrzerwania + s.Sygnal.Odebrany();
    // Only a file that took its name goes into the archive, which never changes it.
    if (s.P.Archiwum && zapisany && ArchiwizujPobrane(s.P, s.P.Wyjscie, s.T) != KodSukces)
        return kod == KodSukces ? KodBlad : kod;
    return kod;
}

int Kasuj(ProgramTerminala& s) {
    if (!Polacz(s))
        return KodBlad;
    if (!s.Okno.Dostepna(Kontrolka::SkasujPamMn)) {
        s.Okno.Napisz("pamięć rejestratora jest już pusta", false);
        return KodSukces;
    }
    const Kontrola k(s.Okno);
    const StanRejestratora& r = Rejestrator(s);
    s.Okno.UstawOdpowiedz(Odpowiedz::Tak); // --tak was given: the question is answered
    s.Logika.SkasujPamMnClick();
    const bool gotowe = s.Zdarzenia.Czekaj(
        [&] { return r.Stan != StanLacza::Kasowanie || k.Blad(); }, LimitKasowaniaMs);
    if (!k.Blad() && r.Polaczony && r.Stan == StanLacza::Bezczynny)
        return KodSukces;
    if (!k.Blad()) {
        if (gotowe)
            ZerwaneLacze(s);
        else
            s.Okno.Napisz("rejestrator nie potwierdził skasowania pamięci");
    }
    return KodBlad;
}

int Okres(ProgramTerminala& s) {
    if (!Polacz(s))
        return KodBlad;
    const Kontrola k(s.Okno);
    const StanRejestratora& r = Rejestrator(s);
    // The settings command: saved in Rejestrator.ini, then sent while connected.
    s.Logika.UstawieniaMnClick();
    if (k.Blad())
        return KodBlad;
    const bool gotowe = s.Zdarzenia.Czekaj(
        [&] { return r.Stan != StanLacza::NowyOkres || k.Blad(); }, LimitOdpowiedziMs);
    if (!k.Blad() && r.Polaczony && r.Stan == StanLacza::Bezczynny) {
        const TekstyPanelu t = ObliczPanel(r.KodOkresu, r.PamiecPojemnosc, r.PamiecZajeta);
        s.T.Wyjscie << PodpisEtykiety(Etykieta::CzasIntrLbl) << ' ' << t.CzasIntr << '\n';
        return KodSukces;
    }
    if (!k.Blad()) {
        if (gotowe)
            ZerwaneLacze(s);
        else
            s.Okno.Napisz("rejestrator nie potwierdził okresu rejestracji");
    }
    return KodBlad;
}

// Opens the route file as the open command does; false after its message.
bool OtworzTrase(ProgramTerminala& s) {
    s.Okno.UstawPrzedmiot(s.P.Plik);
    if (const auto powod = SprawdzDoOdczytu(s.P.Plik)) {
        s.Okno.Napisz(*powod);
        return false;
    }
    s.Okno.UstawPlik(s.P.Plik);
    const Kontrola k(s.Okno);
    s.Okno.PodajPlik(s.P.Plik);
    s.Logika.WczytajTraseMnClick();
    return !k.Blad();
}

// Puts the finished output under its name; the exit status.
int Zakoncz(ProgramTerminala& s, const std::string& roboczy, const std::string& co) {
    std::string blad;
    if (!Przenies(roboczy, s.P.Wyjscie, blad)) {
        s.Okno.UstawPrzedmiot(s.P.Wyjscie);
        s.Okno.Napisz("nie można zapisać pliku: " + blad);
        return KodBlad;
    }
    s.Okno.Napisz(co + " " + s.P.Wyjscie + " (ilość pozycji: " +
                      std::to_string(s.Logika.Stan().Trasa.IloscPozycji) + ")",
                  false);
    return KodSukces;
}

// The window's command that writes a file, given a working file named like the output, which
// then goes under the output's name; the exit status.
int ZapiszWynik(ProgramTerminala& s, void (LogikaGlowna::*zapisz)(), const std::string& co) {
    const Kontrola k(s.Okno);
    const std::string roboczy = s.Praca.Plik(NazwaRobocza(s.P.Wyjscie));
    s.Okno.UstawPrzedmiot(s.P.Wyjscie);
    s.Okno.UstawPlik(s.P.Wyjscie);
    s.Okno.PodajPlik(roboczy);
    (s.Logika.*zapisz)();
    if (k.Blad())
        return KodBlad;
    return Zakoncz(s, roboczy, co);
}

// The route of the command, open, with the window's command `kontrolka` enabled for it; false
// after `brak` (or after the file's own message).
bool OtworzTraseDla(ProgramTerminala& s, Kontrolka kontrolka, const char* brak) {
    if (!OtworzTrase(s))
        return false;
    if (s.Okno.Dostepna(kontrolka))
        return true;
    s.Okno.Napisz(brak);
    return false;
}

int Szukaj(ProgramTerminala& s) {
    if (!OtworzTrase(s))
        return KodBlad;
    const Kontrola k(s.Okno);
    s.Logika.SzukajSBtnClick();
    if (!s.Filtr.ZamknietyOK())
        return KodUzycie; // a field's check failed: its message named the option
    if (k.Blad())
        return KodBlad; // nothing found, or the file failed
    return ZapiszWynik(s, &LogikaGlowna::ZapiszTraseJakoMnClick, "zapisano plik");
}

int Statystyka(ProgramTerminala& s) {
    if (!OtworzTraseDla(s, Kontrolka::RaportMn,
                        "statystyka wymaga co najmniej dwóch pozycji trasy"))
        return KodBlad;
    const Kontrola k(s.Okno);
    s.Logika.RaportMnClick();
    if (k.Blad() || !s.Raport.Teksty())
        return KodBlad;
    const TekstyRaportu& t = *s.Raport.Teksty();
    if (s.P.Json) {
        const LiczbyRaportu& l = t.Liczby;
        QJsonObject o;
        o["pozycje"] = s.Logika.Stan().Trasa.IloscPozycji;
        o["od"] = QString::fromStdString(t.StartRprtLbl);
        o["do"] = QString::fromStdString(t.StopRprtLbl);
        o["okres_s"] = static_cast<double>(l.OkresSekund);
        o["droga_km"] = Liczba(l.DlugTrasy);
        o["paliwo_l"] = Liczba(l.ZuzPaliwa);
        o["koszt_zl"] = Liczba(l.KosztPrzej);
        o["predkosc_srednia_kmh"] = Liczba(l.SrPredkZPostoj);
        o["predkosc_maksymalna_kmh"] = Liczba(l.MaxPredk);
        WypiszJson(s.T.Wyjscie, o);
        return KodSukces;
    }
    const std::string* wartosci[] = {&t.DlugOkresuLbl, &t.DlugTrasyLbl,      &t.ZuzPaliwaLbl,
                                     &t.KosztPrzejLbl, &t.SrPredkZPostojLbl, &t.MaxPredkLbl};
    std::ostream& wy = s.T.Wyjscie;
    wy << PodpisOkresuOd << ' ' << t.StartRprtLbl << ' ' << PodpisOkresuDo << ' ' << t.StopRprtLbl
       << '\n';
    for (std::size_t i = 0; i < PodpisyRaportu.size(); ++i)
        wy << BezKoncowychOdstepow(std::string(PodpisyRaportu[i]) + " " + *wartosci[i]) << '\n';
    return KodSukces;
}

int Eksport(ProgramTerminala& s) {
    if (!OtworzTraseDla(s, Kontrolka::EksportujDaneMn, "trasa nie ma pozycji do eksportu"))
        return KodBlad;
    const int kod = ZapiszWynik(s, &LogikaGlowna::EksportujDaneMnClick, "zapisano eksport");
    // The route holds local times: the export says which zone they were taken in.
    if (kod == KodSukces)
        s.Okno.Napisz("czasy eksportu: " + OpisCzasow(s.Logika.Stan().Ustaw), false);
    return kod;
}

int Przejazdy(ProgramTerminala& s) {
    if (!OtworzTraseDla(s, Kontrolka::PrzejazdyMn,
                        "podział na przejazdy wymaga co najmniej dwóch pozycji trasy"))
        return KodBlad;
    // A database that would not open was told; the trips still come, as in the window, with
    // positions for the places.
    s.Logika.PrzejazdyMnClick();
    if (!s.Przejazdy.Tabela())
        return KodBlad; // the file failed while it was read: its message was given
    const TabelaPrzejazdow& t = *s.Przejazdy.Tabela();
    s.T.Wyjscie << (s.P.Csv ? CsvTabeli(t) : TekstTabeli(t, {}));
    if (!t.Uwagi.empty())
        s.Okno.Napisz(t.Uwagi, false);
    return KodSukces;
}
} // namespace

std::string NazwaRobocza(const std::string& wyjscie) {
    const auto ukosnik = wyjscie.find_last_of('/');
    const std::string nazwa = ukosnik == std::string::npos ? wyjscie : wyjscie.substr(ukosnik + 1);
    const auto kropka = nazwa.find_last_of('.');
    return "wynik" +
           (kropka == std::string::npos || kropka == 0 ? std::string() : nazwa.substr(kropka));
}

int WykonajPolecenie(ProgramTerminala& s) {
    switch (s.P.K) {
    case Komenda::Stan:
        return Stan(s);
    case Komenda::Pobierz:
        return Pobierz(s);
    case Komenda::Kasuj:
        return Kasuj(s);
    case Komenda::Okres:
        return Okres(s);
    case Komenda::Szukaj:
        return Szukaj(s);
    case Komenda::Statystyka:
        return Statystyka(s);
    case Komenda::Eksport:
        return Eksport(s);
    case Komenda::Przejazdy:
        return Przejazdy(s);
    case Komenda::ArchiwumDodaj:
    case Komenda::ArchiwumDni:
    case Komenda::ArchiwumTrasa:
        break; // no recorder and no window: cli/Archiwum
    }
    return KodUzycie;
}

} // namespace trasograf::cli
