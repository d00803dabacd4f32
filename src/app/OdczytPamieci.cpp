#include "app/OdczytPamieci.h"

#include "app/PanelRejestratora.h"
#include "app/UstawieniaProgramu.h"
#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Polecenia.h"
#include "app/stan/Teksty.h"
#include "link/KontraktRejestratora.h"
#include "route/Konwersje.h"
#include "route/Liczby.h"

namespace trasograf {

namespace {
constexpr int LimitCiszy = 15; // retries after a silence, for the whole download
// Refusals of one block in a row before the download gives up, as on the 16th silence: a
// line that keeps sending bytes no block check accepts never falls silent.
constexpr int LimitOdmow = LimitCiszy;
// Below this much room in the port's input buffer a byte is not taken as block data.
constexpr std::size_t MinimumWolnegoBufora = 258;

constexpr const char* Wczytuje = "Wczytuję dane z rejestratora ...";
constexpr const char* WczytujeRekord = "Wczytuję dane z rejestratora ... ";
constexpr const char* OdczytZakonczony = "Odczyt danych zakończony";
constexpr const char* OdczytNiekompletny = "Odczytano niekompletne dane!";
constexpr const char* BrakOdpowiedzi =
    "Rejestrator nie odpowiada!\n\n1) Odłącz zasilanie rejestratora.\n2) Sprawdź poprawność "
    "połączenia rejestratora z komputerem.\n3) Podłącz ponownie zasilanie.\n4) Ponów połączenie i "
    "odczyt danych.";
constexpr const char* DaneUszkodzone =
    "Dane z rejestratora wciąż docierają uszkodzone!\n\n1) Sprawdź przewód łączący rejestrator "
    "z komputerem i jego złącza.\n2) Ponów połączenie i odczyt danych.";

std::string BrakPrzyjetych(std::uint32_t odebrane) {
    return "Żadna z odebranych pozycji (" + std::to_string(odebrane) +
           ") nie została przyjęta:\nbłędna data, godzina lub prędkość.\n\nSprawdź offset "
           "czasu UTC w ustawieniach i ponów odczyt.";
}
std::string Odebrano(std::uint32_t odebrane, std::uint32_t zapowiedziane) {
    return "Odebrano " + std::to_string(odebrane) + " z " + std::to_string(zapowiedziane) +
           " pozycji";
}
std::string KoniecPrzedCzasem(std::uint32_t odebrane, std::uint32_t zapowiedziane) {
    return "Rejestrator zakończył przesyłanie danych przed czasem.\n\n" +
           Odebrano(odebrane, zapowiedziane) + " zapowiedzianych przez rejestrator.";
}

// The stored count; what is no recorder's count counts as 0.
std::uint32_t OczekiwanaLiczba(const std::string& tekst) {
    return LiczbaPieciuCyfr(tekst).value_or(0);
}

// received / expected as a percentage, rounded exactly, halves to the even neighbour.
int Procent(std::uint32_t odebrane, std::uint32_t oczekiwane) {
    if (oczekiwane == 0)
        return 0;
    const std::uint64_t licznik = static_cast<std::uint64_t>(odebrane) * 100;
    std::uint64_t q = licznik / oczekiwane;
    const std::uint64_t r2 = 2 * (licznik % oczekiwane);
    if (r2 > oczekiwane || (r2 == oczekiwane && q % 2 != 0))
        ++q;
    return static_cast<int>(q);
}
} // namespace

void OdczytPamieci::WczytajDaneMnClick() {
    k_.Okno.KursorZajety(true);
    // The file first: when it cannot be created the route shown stays the current view.
    const std::string plikOdczytu = k_.Trasa.KatalogRoboczy + teksty::PlikDane;
    if (const KodIO kod = plik_.Utworz(plikOdczytu); kod != IO_OK) {
        k_.BladDostepu(kod);
        k_.Okno.KursorZajety(false);
        return;
    }
    // From now on a crash leaves the records received so far for the next start to offer.
    dataOdczytu_ = k_.Zegar.Teraz();
    ZapiszZnacznik(
        k_.Trasa.KatalogRoboczy,
        ZnacznikZDaty(dataOdczytu_, false, OczekiwanaLiczba(k_.Rejestrator.PamiecZajeta)));
    k_.Trasa.Doczytywanie = false;
    cisze_ = 0;
    zapisane_ = 0;
    bladZapisu_ = false;
    ramka_.Start(OczekiwanaLiczba(k_.Rejestrator.PamiecZajeta));
    raport_.Start(k_, ramka_.Oczekiwane());
    k_.Trasa.DaneFiltrowane = false;
    k_.Okno.UstawPanel(PanelFiltra, {});
    k_.Okno.UstawPanel(PanelUTC, TekstPaneluUTC(k_.Ustaw));
    k_.Trasa.PlikDanych = plikOdczytu;
    k_.Okno.UstawPanel(PanelKomunikatu, Wczytuje);
    k_.Okno.UstawPostep(0);
    k_.Okno.PokazPostep(true);
    k_.Okno.UstawTytul(teksty::TytulAplikacji);
    k_.Okno.UstawTytulTrasy(teksty::TrasaPojazdu);
    WylaczPolecenia(k_);
    k_.UstawPolecenie(Polecenie::Polacz, false);
    widok_.CzyscTabele();
    k_.Port.Wyslij(kontrakt::OdczytPamieci);
    raport_.Wyslano(kontrakt::OdczytPamieci.size());
    k_.Rejestrator.Stan.Przejdz(StanLacza::Odczyt);
    k_.Trasa.TrasaNiezapisana = true;
    k_.Trasa.ImportZPliku.clear();
    k_.Rejestrator.BuforOdpowiedzi.clear();
    niekompletne_ = false;
    odmowy_ = 0;
    trwa_ = true;
    k_.UstawPolecenie(Polecenie::PrzerwijOdczyt, true);
    dekoder_.Start(StrefaOffsetu(k_.Ustaw, k_.Zegar.StrefaSystemu()));
    k_.Timery.DataTimeOutTmr.Start();
}

std::size_t OdczytPamieci::Bajty(std::string_view bajty) {
    if (k_.Rejestrator.Stan != StanLacza::Odczyt || !trwa_)
        return 0;
    if (k_.Port.WolneMiejsce() <= MinimumWolnegoBufora) {
        k_.Timery.DataTimeOutTmr.Start();
        return 0;
    }
    raport_.Odebrano(bajty.size());
    bool zatrzymany = false;
    for (std::size_t i = 0; i < bajty.size(); ++i) {
        if (!zatrzymany && ramka_.Odebrane() <= ramka_.Oczekiwane()) {
            k_.Timery.DataTimeOutTmr.Stop();
            zatrzymany = true;
        }
        const ZdarzenieRamki z = ramka_.Bajt(static_cast<std::uint8_t>(bajty[i]));
        if (z == ZdarzenieRamki::Rekord)
            Rekord();
        else if (z != ZdarzenieRamki::Nic) {
            raport_.Blok(z == ZdarzenieRamki::BlokDobry);
            SprawdzonyBlok(z);
        }
        if (k_.Rejestrator.Stan != StanLacza::Odczyt || !trwa_)
            return i + 1; // the download ended inside this event
    }
    k_.Timery.DataTimeOutTmr.Start();
    return bajty.size();
}

void OdczytPamieci::Odpowiedz(std::uint8_t bajt) {
    const char znak = static_cast<char>(bajt);
    k_.Port.Wyslij(std::string_view(&znak, 1));
    raport_.Wyslano(1);
}

void OdczytPamieci::Rekord() {
    dekoder_.Rekord(ramka_.Rekord(), ramka_.SlotRekordu(), ramka_.Odebrane());
    // The status bar is repainted only when the text changes: after the first record it stays.
    if (k_.Okno.Panel(PanelKomunikatu) != WczytujeRekord) {
        k_.Okno.UstawPanel(PanelKomunikatu, WczytujeRekord);
        k_.Okno.OdswiezPasekStanu();
    }
    k_.Okno.UstawPostep(Procent(ramka_.Odebrane(), ramka_.Oczekiwane()));
}

void OdczytPamieci::SprawdzonyBlok(ZdarzenieRamki z) {
    if (z == ZdarzenieRamki::BlokZly && ++odmowy_ > LimitOdmow) {
        Rezygnacja(KoniecOdczytu::DaneUszkodzone, DaneUszkodzone);
        return;
    }
    if (z == ZdarzenieRamki::BlokDobry) {
        odmowy_ = 0;
        KodIO kod = IO_OK;
        bool blad = false;
        zapisane_ += dekoder_.Akceptuj(
            ramka_.BlokRekordow(),
            [this, &kod](const TPozycja& p) {
                kod = plik_.Zapisz(p);
                return kod == IO_OK;
            },
            blad);
        if (blad) {
            BladZapisu(kod);
            return;
        }
        // Every confirmed block goes to the file at once, so that a crash of the program loses
        // no acknowledged block. A refusal is reported where the file meets it anyway.
        (void)plik_.Utrwal(false);
        Odpowiedz(kontrakt::ACK);
    } else {
        Odpowiedz(kontrakt::NAK);
    }
    k_.Rejestrator.BuforOdpowiedzi.clear();
    dekoder_.PorzucRekord();
    if (ramka_.Koniec())
        ZakonczOdczyt();
}

// The download file refused a record (a full disk): one message, then the download stops
// with what reached the file. The block is not acknowledged, so the link is given up too.
void OdczytPamieci::BladZapisu(KodIO kod) {
    bladZapisu_ = true;
    niekompletne_ = true;
    k_.Timery.DataTimeOutTmr.Stop();
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    k_.Rejestrator.Polaczony = false;
    k_.Port.Zamknij();
    BladDostepu(kod);
    ZakonczOdczyt();
}

void OdczytPamieci::DataTimeOutTmrTimer() {
    if (k_.Rejestrator.Stan != StanLacza::Odczyt || !trwa_) {
        k_.Timery.DataTimeOutTmr.Stop();
        return;
    }
    // The recorder's "OK" or "ERROR" at a block start, followed by silence, was a reply.
    switch (ramka_.OdpowiedzPrzyCiszy()) {
    case OdpowiedzRamki::OK:
        ZakonczOdczyt();
        return;
    case OdpowiedzRamki::Error:
        if (zerwijLacze_)
            zerwijLacze_();
        else
            PrzerwijBledem();
        return;
    case OdpowiedzRamki::Brak:
        break;
    }
    ++cisze_;
    if (cisze_ <= LimitCiszy) {
        ramka_.PonowBlok();
        dekoder_.PorzucRekord();
        k_.Rejestrator.BuforOdpowiedzi.clear();
        k_.Port.Zamknij();
        raport_.Cisza(k_.Port.Otworz() && k_.Port.PodniesDTR());
        Odpowiedz(kontrakt::NAK);
        return; // the timer keeps running: the next silence fires again
    }
    Rezygnacja(KoniecOdczytu::BrakOdpowiedzi, BrakOdpowiedzi);
}

// The recorder does not answer as a recorder: the link is given up, and the download ends as
// incomplete with what was confirmed.
void OdczytPamieci::Rezygnacja(KoniecOdczytu przyczyna, const char* komunikat) {
    raport_.Przyczyna(przyczyna);
    k_.Rejestrator.Polaczony = false;
    k_.UstawPolecenie(Polecenie::Polacz, true);
    k_.Timery.DataTimeOutTmr.Stop();
    k_.Okno.KursorZajety(false);
    k_.Okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Okno.UstawPanel(PanelUTC, {});
    k_.Okno.PokazPostep(false);
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    k_.Trasa.TrasaNiezapisana = false;
    WylaczPolecenia(k_);
    WyczyscPanelRejestratora(k_.Okno);
    k_.Okno.UstawTytul(teksty::TytulAplikacji);
    k_.Okno.UstawTytulTrasy(teksty::TrasaPojazdu);
    k_.Port.Zamknij();
    UstawPolecenia(k_, Zestaw::BezLacza, true);
    for (Polecenie p : {Polecenie::Eksport, Polecenie::Szukaj})
        k_.UstawPolecenie(p, false);
    PozaPomiarem(
        [&] { k_.Okno.Komunikat(teksty::TytulUwaga, komunikat, Ikona::Blad, Przyciski::OK); });
    niekompletne_ = true;
    ZakonczOdczyt();
}

void OdczytPamieci::PrzerwijOdczytMnClick() {
    if (k_.Rejestrator.Stan != StanLacza::Odczyt || !trwa_)
        return;
    // The recorder still waits for its answer to a block: the link goes with the download.
    k_.Timery.DataTimeOutTmr.Stop();
    k_.Rejestrator.Polaczony = false;
    k_.Port.Zamknij();
    niekompletne_ = true;
    ZakonczOdczyt();
}

void OdczytPamieci::PrzerwijBledem() {
    raport_.Przyczyna(KoniecOdczytu::BladRejestratora);
    niekompletne_ = true;
    ZakonczOdczyt();
}

void OdczytPamieci::ZakonczOdczyt() {
    if (!trwa_)
        return; // ended already (a reply seen twice, or a message box let an event through)
    trwa_ = false;
    k_.UstawPolecenie(Polecenie::PrzerwijOdczyt, false);
    k_.Trasa.BrakTrasy = true;
    k_.UstawPolecenie(Polecenie::Polacz, true);
    k_.Okno.PokazPostep(false);
    k_.Timery.DataTimeOutTmr.Stop();
    k_.Rejestrator.Stan.Przejdz(StanLacza::Bezczynny);
    if (plik_.Otwarty()) {
        // On the disk before the route is shown: the recorder's memory may be erased next.
        KodIO kod = plik_.Utrwal(true);
        if (const KodIO z = plik_.Zamknij(); kod == IO_OK)
            kod = z;
        if (kod != IO_OK) {
            BladDostepu(kod);
            // Records buffered for the file were lost: never show a complete download.
            if (!bladZapisu_) {
                bladZapisu_ = true;
                niekompletne_ = true;
                k_.Rejestrator.Polaczony = false;
                k_.Port.Zamknij();
            }
        }
    }
    // The recorder's "OK" before the announced count: whole blocks are kept, but it is no
    // complete download.
    const bool przedCzasem = !niekompletne_ && !ramka_.Koniec();
    k_.Trasa.NazwaZapisu = teksty::NazwaPoOdczycie;
    k_.Trasa.NazwaNiezapisanej = teksty::NazwaPoOdczycie;
    k_.Trasa.NazwaTrasy.clear();
    // A file that cannot be read again ends as a download that stored nothing: no view is
    // left pointing at it, and paging and the cursor come back.
    PlikRekordow plik;
    std::int64_t ilosc = 0;
    if (const KodIO kod = plik.Otworz(k_.Trasa.PlikDanych); kod != IO_OK)
        BladDostepu(kod);
    else if (const KodIO kod = plik.Ilosc(ilosc); kod != IO_OK)
        BladDostepu(kod);
    k_.Trasa.IloscPozycji = static_cast<std::int32_t>(ilosc);
    // After a failed write only the records that reached the file count.
    if (bladZapisu_ && ilosc < static_cast<std::int64_t>(zapisane_))
        zapisane_ = static_cast<std::uint32_t>(ilosc);
    widok_.CzyscTabele();
    WlaczPolecenia(k_);
    if (k_.Trasa.IloscPozycji == 0) {
        // "Brak połączenia!" below: a recorder still sending must meet no open port behind
        // the message that follows.
        k_.Rejestrator.Polaczony = false;
        k_.Port.Zamknij();
        k_.Trasa.BrakTrasy = true;
        WylaczPolecenia(k_);
        k_.Trasa.TrasaNiezapisana = false;
        UstawPolecenia(k_, Zestaw::PoOdczycieBezLacza, true);
        k_.Okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
        k_.Okno.UstawPanel(PanelKomunikatu, {});
        k_.Okno.UstawPanel(PanelUTC, {});
    } else {
        k_.Okno.UstawTytul(teksty::TytulAplikacji);
        widok_.WypelnijWiersze(plik, 1, WierszeStrony);
        k_.Timery.PasStanuTimer.Start();
        UstawPolecenia(k_, Zestaw::WidokTrasy, true);
        k_.UstawRaport(true);
        if (niekompletne_) {
            WylaczPolecenia(k_);
            k_.Okno.UstawPanel(PanelKomunikatu, OdczytNiekompletny);
            k_.Okno.UstawTytulTrasy(teksty::TytulTrasy(zapisane_, false));
            UstawPolecenia(k_, Zestaw::PoOdczycieBezLacza, true);
            k_.Okno.UstawPanel(PanelLacza, teksty::BrakPolaczenia);
            k_.Okno.UstawPanel(PanelUTC, {});
        } else if (przedCzasem) {
            k_.Okno.UstawPanel(PanelKomunikatu,
                               Odebrano(ramka_.Potwierdzone(), ramka_.Oczekiwane()));
            k_.Okno.UstawTytulTrasy(teksty::TytulTrasy(zapisane_, false));
        } else {
            k_.Okno.UstawPanel(PanelKomunikatu, OdczytZakonczony);
            k_.Okno.UstawTytulTrasy(teksty::TytulTrasy(zapisane_));
        }
        k_.Trasa.BrakTrasy = false;
    }
    k_.UstawRaport(k_.Trasa.IloscPozycji >= 2);
    if (plik.Otwarty())
        if (const KodIO kod = plik.Zamknij(); kod != IO_OK)
            BladDostepu(kod);
    k_.Rejestrator.BuforOdpowiedzi.clear();
    if (k_.Trasa.IloscPozycji == 0)
        UsunZnacznik(k_.Trasa.KatalogRoboczy);
    else
        ZapiszZnacznik(
            k_.Trasa.KatalogRoboczy,
            ZnacznikZDaty(dataOdczytu_, !niekompletne_ && !przedCzasem, ramka_.Oczekiwane()));
    k_.Okno.KursorZajety(false);
    k_.Trasa.Doczytywanie = true;
    k_.Okno.Sygnal();
    raport_.Zakoncz(k_, ramka_, dekoder_,
                    {zapisane_, cisze_, LimitCiszy, niekompletne_, przedCzasem, bladZapisu_});
    if (zapisane_ == 0 && ramka_.Potwierdzone() > 0 && !bladZapisu_)
        k_.Okno.Komunikat(teksty::TytulUwaga, BrakPrzyjetych(ramka_.Potwierdzone()),
                          Ikona::Ostrzezenie, Przyciski::OK);
    else if (przedCzasem)
        k_.Okno.Komunikat(teksty::TytulUwaga,
                          KoniecPrzedCzasem(ramka_.Potwierdzone(), ramka_.Oczekiwane()),
                          Ikona::Ostrzezenie, Przyciski::OK);
    // What was shown as complete goes on (into the archive), after the download's own words.
    if (poOdczycie_ && !k_.Trasa.BrakTrasy && !niekompletne_)
        poOdczycie_(k_.Trasa.PlikDanych);
}

void OdczytPamieci::BladDostepu(KodIO kod) {
    PozaPomiarem([&] { k_.BladDostepu(kod); });
}

void OdczytPamieci::PozaPomiarem(const std::function<void()>& komunikat) {
    const double od = k_.Zegar.Teraz();
    komunikat();
    raport_.PominCzas(k_.Zegar.Teraz() - od);
}

void OdczytPamieci::ZamknijPlik() {
    k_.Timery.DataTimeOutTmr.Stop();
    trwa_ = false;
    k_.UstawPolecenie(Polecenie::PrzerwijOdczyt, false);
    if (plik_.Otwarty())
        if (const KodIO kod = plik_.Zamknij(); kod != IO_OK)
            k_.BladDostepu(kod);
}

} // namespace trasograf
