#pragma once
// The behaviour of the main window TRTKontrlFrm: every command, timer and port event arrives
// here and goes to the concern that handles it. The Qt window only forwards to these handlers.

#include "app/ArchiwizacjaTras.h"
#include "app/ArchiwumTras.h"
#include "app/EksportTrasy.h"
#include "app/ImportTrasy.h"
#include "app/KasowaniePamieci.h"
#include "app/MapaTrasy.h"
#include "app/OdczytPamieci.h"
#include "app/OdzyskanieOdczytu.h"
#include "app/PlikiTras.h"
#include "app/Polaczenie.h"
#include "app/PrzejazdyTrasy.h"
#include "app/RaportTrasy.h"
#include "app/Szukanie.h"
#include "app/UstawieniaProgramu.h"
#include "app/WidokTrasy.h"
#include "app/stan/Kontekst.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasograf {

class LogikaGlowna {
public:
    LogikaGlowna(IOkno& okno, Zegary timery, IPort& port, IPlikUstawien& plikUstawien,
                 IZegar& zegar);

    // Window creation: this copy's own folder of working files (with its trailing separator).
    void FormCreate(const std::string& katalogRoboczy);
    // The window closes. `pytaj` false (a SIGTERM, the end of the desktop session): nothing is
    // asked, and an unsaved download stays in the working folder for the next start's offer.
    void FormClose(bool pytaj = true);
    // Once the window is shown: what killed writers left is removed (the view and import
    // files of this copy's folder, hidden temporary files of a save or of the settings in
    // the route folders), a download left unsaved is offered back, then the route file named
    // on the command line is opened.
    void PoStarcie(const std::optional<std::string>& plik);

    // Commands.
    void WczytajTraseMnClick() { pliki_.WczytajTraseMnClick(); }
    void ZapiszTraseMnClick() { pliki_.ZapiszTraseMnClick(); }
    void ZapiszTraseJakoMnClick() { pliki_.ZapiszTraseJakoMnClick(); }
    void EksportujDaneMnClick() { eksport_.EksportujDaneMnClick(); }
    void ImportujMnClick() { import_.ImportujMnClick(); }
    void PrzerwijImportBtnClick() { import_.PrzerwijImportBtnClick(); }
    void SzukajSBtnClick() { szukanie_.SzukajSBtnClick(); }
    void RaportMnClick() { raport_.RaportMnClick(); }
    void PrzejazdyMnClick() { przejazdy_.PrzejazdyMnClick(); }
    void ArchiwumMnClick() { archiwum_.ArchiwumMnClick(); }
    void PolaczMnClick();
    void WczytajDaneMnClick();
    void PrzerwijOdczytMnClick() { odczyt_.PrzerwijOdczytMnClick(); }
    void SkasujPamMnClick() { kasowanie_.SkasujPamMnClick(); }
    void UstawieniaMnClick() { ustawienia_.UstawieniaMnClick(); }
    void RaportOdczytuMnClick();
    void MapaMnClick() { mapa_.MapaMnClick(); }
    void DodajDoArchiwumMnClick() { archiwizacja_.DodajDoArchiwumMnClick(); }
    void PojazdRejestratoraMnClick() { archiwizacja_.PojazdRejestratoraMnClick(); }
    void InfoMnClick() { k_.Okno.PokazOProgramie(); }
    // Closes the port, then the window, whose closing runs FormClose.
    void KoniecMnClick() {
        k_.Port.Zamknij();
        k_.Okno.Zamknij();
    }
    // A route file named without the open dialog goes the open command's way.
    void OtworzPlikTrasy(const std::string& plik) { pliki_.OtworzPlikTrasy(plik); }
    // Files dropped on the window: one route file is opened, anything else refused. What is
    // no local file comes as an empty name.
    void UpuszczonePliki(const std::vector<std::string>& pliki);
    // An entry of the recent list; one that is gone is taken off the list.
    void OtworzOstatniaTrase(const std::string& plik);

    // Timers.
    void TimerWyswietlTimer() { polaczenie_.TimerWyswietlTimer(); }
    void TimerPolaczTimer() { polaczenie_.TimerPolaczTimer(); }
    void TimerPytanieTimer() { polaczenie_.TimerPytanieTimer(); }
    void PasStanuTimerTimer();
    void DataTimeOutTmrTimer() { odczyt_.DataTimeOutTmrTimer(); }

    // Port events: received bytes in order, and the device gone.
    void ComPortDane(std::string_view bajty);
    void ComPortUtracony() { polaczenie_.PortUtracony(); }

    // Table and hint line.
    void TrasaStrGridTopLeftChanged() { widok_.TrasaStrGridTopLeftChanged(); }
    // The user selected a row of the table (grid rows count from 1).
    void TrasaStrGridZaznaczenie(std::int64_t wiersz) { mapa_.ZaznaczonoWiersz(wiersz); }
    void PokazPodpowiedz(const std::string& podpowiedz);

    // The dialogs, created after the main window, handed over once by the composition root.
    void PodlaczOkna(const Dialogi& okna) { k_.Okna = okna; }

    // What the windows may read of the state; they change it only through the handlers.
    const Kontekst& Stan() const { return k_; }
    // The search dialog's and the calendar's behaviour, for their windows.
    DialogFiltru& Filtr() { return szukanie_.Dialog(); }
    Kalendarz& KalendarzFiltru() { return szukanie_.KalendarzDialogu(); }
    // The download's counts and outcome, for a face that reports them itself.
    const OdczytPamieci& Odczyt() const { return odczyt_; }
    // The trips window's and the mileage log's behaviour, for their windows.
    PrzejazdyTrasy& Przejazdy() { return przejazdy_; }
    // The archive window's behaviour, for its window.
    ArchiwumTras& Archiwum() { return archiwum_; }
    // The map window's behaviour, and the table's, whose view changes it follows.
    MapaTrasy& Mapa() { return mapa_; }
    WidokTrasy& Tabela() { return widok_; }
    // Routes into the vehicles' archive: its question window and database are handed to it.
    ArchiwizacjaTras& Archiwizacja() { return archiwizacja_; }
    // Set by the composition root: the database object is replaced by the one [Baza] of the
    // settings names now (after the settings dialog changed it).
    std::function<void()> NowaBaza;

private:
    friend class DostepTestowy; // tests set up situations directly in the state

    void UsunPorzucone();

    Kontekst k_;
    WidokTrasy widok_;
    MapaTrasy mapa_;
    UstawieniaProgramu ustawienia_;
    PlikiTras pliki_;
    RaportTrasy raport_;
    PrzejazdyTrasy przejazdy_;
    ArchiwumTras archiwum_;
    EksportTrasy eksport_;
    ImportTrasy import_;
    Szukanie szukanie_;
    OdczytPamieci odczyt_;
    KasowaniePamieci kasowanie_;
    Polaczenie polaczenie_;
    OdzyskanieOdczytu odzyskanie_;
    ArchiwizacjaTras archiwizacja_;
};

} // namespace trasograf
