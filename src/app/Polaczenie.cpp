/*
 * Brings up the link to the recorder and turns its replies into actions, driven by the link state
 * in k_.Rejestrator.Stan. The connect command only prepares; TimerPytanie then opens the link and
 * sends the query that belongs to the current state, and each accepted status line moves the state
 * on and restarts or stops that timer. Received bytes pass through the triggers into a queue, and
 * TrasaOdpowiedzi decides from reply ending and state what each ending means. A missing first
 * answer, an "ERROR" or a lost port ends the attempt or the link.
 */
#include "app/Polaczenie.h"

#include "app/PanelRejestratora.h"
#include "app/stan/Polecenia.h"
#include "app/stan/Teksty.h"
#include "link/KontraktRejestratora.h"
#include "link/LiniePamieci.h"

#include <vector>

namespace trasograf {

namespace {
constexpr const char* NieJestPodlaczony =
    "Rejestrator nie jest podłączony!\n\nSprawdź, czy rejestrator jest dołączony do "
    "właściwego\nportu COM i spróbuj ponownie.";
} // namespace

Reakcja TrasaOdpowiedzi(Wyzwalacz w, StanLacza stan) {
    // Depends on its two arguments alone. "ERROR" counts in every state, the other endings only
    // where they are expected: "OK" during PierwszeZapytanie gives Nic, and Nic leaves the text
    // collected in BuforOdpowiedzi where it is.
    switch (w) {
    case Wyzwalacz::Error:
        return Reakcja::ZerwanieLacza;
    case Wyzwalacz::KoniecLinii:
        switch (stan) {
        case StanLacza::PierwszeZapytanie:
            return Reakcja::PierwszaOdpowiedz;
        case StanLacza::ZapytaniePamieci:
            return Reakcja::LiniaPamieci;
        case StanLacza::ZapytanieOkresu:
            return Reakcja::LiniaOkresu;
        default:
            return Reakcja::Nic;
        }
    case Wyzwalacz::OK:
        switch (stan) {
        case StanLacza::NowyOkres:
            return Reakcja::OkresPrzyjety;
        case StanLacza::Kasowanie:
            return Reakcja::PamiecSkasowana;
        case StanLacza::Odczyt:
            return Reakcja::KoniecOdczytu;
        default:
            return Reakcja::Nic;
        }
    }
    return Reakcja::Nic;
}

void Polaczenie::PolaczMnClick() {
    IOkno& okno = k_.Okno;
    // BrakTrasy, set below, makes WlaczPolecenia keep search and statistics off after the
    // connection, as the table is emptied here.
    k_.Trasa.BrakTrasy = true;
    okno.KursorZajety(true);
    widok_.CzyscTabele();
    k_.Rejestrator.Polaczony = false; // the next connect command ends a connection
    WylaczPolecenia(k_);
    okno.UstawPanel(PanelLacza, teksty::LaczeZRejestratorem);
    okno.UstawPanel(PanelUTC, {});
    okno.UstawPanel(PanelFiltra, {});
    okno.OdswiezPasekStanu();
    WyczyscPanelRejestratora(okno);
    k_.Trasa.Tryb = TrybWyszukiwania::Wszystko;
    okno.UstawTytul(teksty::TytulAplikacji);
    okno.UstawTytulTrasy(teksty::TrasaPojazdu);
    okno.PokazPostep(false);
    k_.UstawPolecenie(Polecenie::Polacz, false);
    okno.UstawOpcjeTabeliPolaczenia();
    // Has to come before the settings are read and the port is opened: the probe leaves the port
    // closed and set to number 4.
    SprawdzPorty();
    ustawienia_.CzytajUstawienia();
    if (!k_.Port.Otworz() || !k_.Port.PodniesDTR())
        k_.Port.Zamknij(); // the link opening reports it
    // The click handler ends without talking to the recorder. The next tick of TimerPytanie finds
    // this state and calls OtworzLacze.
    k_.Rejestrator.Stan.Przejdz(StanLacza::ZadaniePolaczenia);
    k_.Timery.TimerPytanie.Start();
    k_.Timery.DataTimeOutTmr.Stop();
}

void Polaczenie::TimerPytanieTimer() {
    StanRejestratora& r = k_.Rejestrator;
    ITimer& timer = k_.Timery.TimerPytanie;
    // One timer serves several queries, and the state tells which is due. Each handled case stops
    // the timer, so a query goes out once per start and the handler of its reply starts the next.
    switch (r.Stan) {
    case StanLacza::ZadaniePolaczenia:
        // Stopped before OtworzLacze, which may show a message box; further ticks could arrive
        // behind it. Going to Bezczynny first means a failed opening leaves the link idle, while a
        // successful one sets PierwszeZapytanie itself.
        timer.Stop();
        r.Stan.Przejdz(StanLacza::Bezczynny);
        OtworzLacze();
        break;
    case StanLacza::ZapytaniePamieci:
        k_.Port.Wyslij(kontrakt::ZapytaniePamieci);
        timer.Stop();
        break;
    case StanLacza::ZapytanieOkresu:
        k_.Port.Wyslij(kontrakt::ZapytanieOkresu);
        timer.Stop();
        break;
    case StanLacza::NowyOkres: {
        const int pozycja = k_.Ustaw.CzasInterwal;
        // CzasInterwal is a position in ListaOkresow. The sign is tested before the cast, since -1
        // would turn into a huge index. Outside the list the previous KodOkresu stays and is sent
        // again.
        if (pozycja >= 0 && pozycja < static_cast<int>(ListaOkresow.size()))
            r.KodOkresu = ListaOkresow[static_cast<std::size_t>(pozycja)].Kod;
        k_.Port.Wyslij(kontrakt::PolecenieOkresu(r.KodOkresu));
        timer.Stop();
        break;
    }
    default:
        // Started with a state that an "ERROR" or another command has replaced since.
        break;
    }
}

void Polaczenie::TimerPolaczTimer() {
    // Ends an attempt that got no answer. LiniaPamieci also calls it directly for a device whose
    // counts make no sense, so it has to stop the timer itself.
    IOkno& okno = k_.Okno;
    k_.Rejestrator.BuforOdpowiedzi.clear();
    k_.Timery.TimerPolacz.Stop();
    // Closed before the message: a late reply must not connect behind the message box.
    k_.Port.Zamknij();
    okno.KursorZajety(false);
    okno.Sygnal();
    okno.OdswiezPasekStanu();
    okno.Komunikat(teksty::TytulUwaga, NieJestPodlaczony, Ikona::Ostrzezenie, Przyciski::OK);
    okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
    okno.UstawPanel(PanelUTC, {});
    k_.Rejestrator.Polaczony = false;
    for (Etykieta e :
         {Etykieta::CzasIntrLbl, Etykieta::SrOkresRejLbl, Etykieta::PojPamLbl, Etykieta::ZajPamLbl})
        okno.UstawEtykiete(e, {});
    okno.UstawWskaznik(0);
    UstawPolecenia(k_, Zestaw::BezLacza, true);
    // The two save commands are set after the group, so they end up off whatever the group
    // contains.
    k_.UstawPolecenie(Polecenie::ZapiszTrase, false);
    k_.UstawPolecenie(Polecenie::ZapiszTraseJako, false);
    k_.Rejestrator.Stan.Przejdz(StanLacza::PierwszeZapytanie);
    k_.Port.Zamknij();
    k_.Trasa.PlikDanych = k_.Trasa.KatalogRoboczy + teksty::PlikDane;
    k_.Trasa.NazwaTrasy = k_.Trasa.PlikDanych;
}

void Polaczenie::TimerWyswietlTimer() {
    // OkresPrzyjety calls this directly, so a tick may still be pending; stopping the timer keeps
    // the panel from being filled twice.
    k_.Timery.TimerWyswietl.Stop();
    const StanRejestratora& r = k_.Rejestrator;
    const TekstyPanelu t = ObliczPanel(r.KodOkresu, r.PamiecPojemnosc, r.PamiecZajeta);
    PokazPanel(k_.Okno, t);
    // Only the menu item: WlaczPolecenia has already set both controls.
    if (t.PamiecPusta)
        k_.Okno.UstawDostepnosc(Kontrolka::WczytajDaneMn, false);
}

bool Polaczenie::OtworzLacze() {
    IPort& port = k_.Port;
    // The connect command opened the port already; a second opening would only reset it.
    if ((!port.Otwarty() && !port.Otworz()) || !port.PodniesDTR()) {
        BrakPortu();
        return false;
    }
    // Removed before they are added again, so that a second connection does not leave two triggers
    // for the same ending.
    UsunWyzwalacze();
    DodajWyzwalacze();
    wyzwalacze_.Wyczysc();
    // This first query only finds out whether anything answers. PierwszaOdpowiedz throws the text
    // of the reply away, and the same query is sent again for its content.
    port.Wyslij(kontrakt::ZapytaniePamieci);
    k_.Rejestrator.Stan.Przejdz(StanLacza::PierwszeZapytanie);
    k_.Rejestrator.BuforOdpowiedzi.clear();
    // Guards the first answer alone: PierwszaOdpowiedz stops it, and the later status queries do
    // not start it again.
    k_.Timery.TimerPolacz.Start();
    return true;
}

void Polaczenie::BrakPortu() {
    IOkno& okno = k_.Okno;
    const int n = k_.Port.Numer();
    okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
    okno.UstawPanel(PanelUTC, {});
    okno.Sygnal();
    okno.Komunikat(teksty::TytulUwaga, TekstNiedostepnegoPortu(n, k_.Port.PrzyczynaBledu()),
                   Ikona::Ostrzezenie, Przyciski::OK);
    k_.Port.Zamknij();
    UstawPolecenia(k_, Zestaw::BezLacza, true);
    okno.KursorZajety(false);
}

void Polaczenie::SprawdzPorty() {
    k_.Port.Zamknij();
    // Numbers 1 to 4 go to indexes 0 to 3, so port 3 is recorded in PortDostepny[2].
    for (int n = 1; n <= 4; ++n)
        k_.Ustaw.PortDostepny[static_cast<std::size_t>(n - 1)] = PortDostepny(n);
}

bool Polaczenie::PortDostepny(int numer) {
    IPort& port = k_.Port;
    port.UstawNumer(numer);
    // Available means that it opens and accepts DTR at this moment; a port that fails to open
    // counts as missing. The port keeps the probed number afterwards, so the caller has to select
    // the wanted one again.
    const bool dostepny = port.Otworz() && port.PodniesDTR();
    port.Zamknij();
    return dostepny;
}

void Polaczenie::DodajWyzwalacze() {
    TrigKoniecLinii = wyzwalacze_.Dodaj(kontrakt::KoniecLinii);
    TrigOK = wyzwalacze_.Dodaj(kontrakt::OK);
    TrigError = wyzwalacze_.Dodaj(kontrakt::Error);
}

void Polaczenie::UsunWyzwalacze() {
    wyzwalacze_.Usun(TrigError);
    wyzwalacze_.Usun(TrigOK);
    wyzwalacze_.Usun(TrigKoniecLinii);
}

void Polaczenie::Odbierz(std::string_view bajty) {
    // Events are queued in the order they were received and handled one at a time. If a handler
    // shows a message box and more bytes arrive, the inner call only appends them, and the loop of
    // the outer call reaches them after the current event.
    std::vector<ZdarzenieOdbioru> zdarzenia;
    wyzwalacze_.Podaj(bajty, zdarzenia);
    kolejka_.insert(kolejka_.end(), std::make_move_iterator(zdarzenia.begin()),
                    std::make_move_iterator(zdarzenia.end()));
    if (obslugiwanie_)
        return; // the outer call goes on with these
    obslugiwanie_ = true;
    while (!kolejka_.empty()) {
        // Moved out and popped before handling, because a handler can change the queue: a nested
        // Odbierz appends to it and LiniaPamieci may clear it. A reference to the front element
        // would not survive that.
        const ZdarzenieOdbioru z = std::move(kolejka_.front());
        kolejka_.pop_front();
        Obsluz(z);
    }
    obslugiwanie_ = false;
}

void Polaczenie::Obsluz(const ZdarzenieOdbioru& z) {
    StanRejestratora& r = k_.Rejestrator;
    // Text is collected until an ending arrives, so a line handler finds its reply in
    // BuforOdpowiedzi and has to clear it for the next one.
    if (z.Typ == ZdarzenieOdbioru::Rodzaj::Dane) {
        DopiszDoLinii(r.BuforOdpowiedzi, z.Bajty);
        return;
    }
    Wyzwalacz w;
    if (z.Uchwyt == TrigKoniecLinii)
        w = Wyzwalacz::KoniecLinii;
    else if (z.Uchwyt == TrigOK)
        w = Wyzwalacz::OK;
    else if (z.Uchwyt == TrigError)
        w = Wyzwalacz::Error;
    else
        return;
    // The state is read when the event is handled, not when its bytes came. Of two lines received
    // together during PierwszeZapytanie, the second is already judged in ZapytaniePamieci.
    switch (TrasaOdpowiedzi(w, r.Stan)) {
    case Reakcja::Nic:
        break;
    case Reakcja::PierwszaOdpowiedz:
        PierwszaOdpowiedz();
        break;
    case Reakcja::LiniaPamieci:
        LiniaPamieci();
        break;
    case Reakcja::LiniaOkresu:
        LiniaOkresu();
        break;
    case Reakcja::OkresPrzyjety:
        OkresPrzyjety();
        break;
    case Reakcja::PamiecSkasowana:
        kasowanie_.PamiecSkasowana();
        break;
    case Reakcja::KoniecOdczytu:
        odczyt_.ZakonczOdczyt();
        break;
    case Reakcja::ZerwanieLacza:
        ZerwijLacze();
        break;
    }
}

void Polaczenie::PierwszaOdpowiedz() {
    // Available again as soon as something has answered, before the status has been read.
    k_.UstawPolecenie(Polecenie::Polacz, true);
    k_.Rejestrator.BuforOdpowiedzi.clear();
    k_.Timery.TimerPolacz.Stop();
    k_.Timery.TimerPytanie.Start();
    k_.Rejestrator.Stan.Przejdz(StanLacza::ZapytaniePamieci);
}

void Polaczenie::LiniaPamieci() {
    StanRejestratora& r = k_.Rejestrator;
    StanPamieci s = CzytajLiniePamieci(r.BuforOdpowiedzi);
    // Counts that no recorder writes ("1e308", "-0001"): the device is not a recorder.
    if (!LiczbyRejestratora(s)) {
        // Treated like no answer at all, message included. The return skips the state change
        // below, so no interval query follows.
        TimerPolaczTimer();
        kolejka_.clear(); // the rest of what it sent is no reply either
        return;
    }
    r.PamiecZajeta = std::move(s.Zajeta);
    r.PamiecPojemnosc = std::move(s.Pojemnosc);
    r.Stan.Przejdz(StanLacza::ZapytanieOkresu);
    r.BuforOdpowiedzi.clear();
    k_.Timery.TimerPytanie.Start();
}

void Polaczenie::LiniaOkresu() {
    StanRejestratora& r = k_.Rejestrator;
    r.KodOkresu = CzytajLinieOkresu(r.BuforOdpowiedzi);
    r.BuforOdpowiedzi.clear();
    WlaczPolecenia(k_);
    k_.UstawPolecenie(Polecenie::Szukaj, false);
    k_.UstawPolecenie(Polecenie::Raport, false);
    // Set only after both status lines have been read. Together with Bezczynny it marks a working
    // link, which is how PortUtracony knows that there is something to drop.
    r.Polaczony = true;
    k_.Okno.KursorZajety(false);
    k_.Okno.UstawPanel(PanelLacza, teksty::RejestratorPodlaczony);
    k_.Okno.UstawPanel(PanelUTC, TekstPaneluUTC(k_.Ustaw));
    k_.Timery.TimerPytanie.Stop();
    k_.Timery.TimerWyswietl.Start();
    r.Stan.Przejdz(StanLacza::Bezczynny);
}

void Polaczenie::OkresPrzyjety() {
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    k_.Timery.TimerPytanie.Stop();
    k_.Timery.PasStanuTimer.Start();
    WlaczPolecenia(k_);
    // Called directly instead of through the timer. KodOkresu already holds the new code, stored
    // when the command was sent, so the panel shows the new interval at once.
    TimerWyswietlTimer();
    k_.Rejestrator.BuforOdpowiedzi.clear();
    // Unlike after connecting, a route may be on display here, so search and statistics are
    // switched off only when there is none.
    if (k_.Trasa.BrakTrasy) {
        k_.UstawPolecenie(Polecenie::Szukaj, false);
        k_.UstawPolecenie(Polecenie::Raport, false);
    }
}

void Polaczenie::ZerwijLacze() {
    IOkno& okno = k_.Okno;
    k_.Timery.TimerPolacz.Stop();
    // A panel fill still pending would show the status of a link that is gone.
    k_.Timery.TimerWyswietl.Stop();
    okno.Sygnal();
    okno.UstawPanel(PanelLacza, {});
    okno.UstawPanel(PanelUTC, {});
    k_.Rejestrator.Polaczony = false;
    WyczyscPanelRejestratora(okno);
    WylaczPolecenia(k_);
    UstawPolecenia(k_, Zestaw::PoBledzieRejestratora, true);
    // Has to be tested before the state becomes Bezczynny below, or an interrupted download would
    // not be told to stop.
    if (k_.Rejestrator.Stan == StanLacza::Odczyt)
        odczyt_.PrzerwijBledem();
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    k_.Port.Zamknij();
    okno.KursorZajety(false);
}

void Polaczenie::PortUtracony() {
    switch (k_.Rejestrator.Stan) {
    case StanLacza::ZadaniePolaczenia: // the link opening will find the port missing
    case StanLacza::PierwszeZapytanie: // the no-answer timer reports it
        return;
    case StanLacza::Bezczynny:
        // Idle and not connected: there is no link to lose, so the window stays as it is.
        if (!k_.Rejestrator.Polaczony)
            return;
        break;
    default:
        break;
    }
    ZerwijLacze();
    // Written after ZerwijLacze, which blanks the same panel.
    k_.Okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
}

} // namespace trasograf
