#pragma once
// The main window's commands and the menu items and toolbar buttons that give them.

namespace trasograf {

// A command's menu item and toolbar button share a line.
// clang-format off
enum class Kontrolka {
    WczytajTraseMn, OtworzSBtn,
    ZapiszTraseMn, ZapiszSBtn,
    ZapiszTraseJakoMn,
    EksportujDaneMn, ExportSBtn,
    ImportujMn,
    WyszukDanMn, SzukajSBtn,
    RaportMn, RaportSBtn,
    PolaczMn, PolaczSBtn,
    WczytajDaneMn, WczytajDaneSBtn,
    SkasujPamMn, KasujPamSBtn,
    PrzerwijOdczytMn, // shown and enabled only while a download runs
    PrzerwijImportBtn, // the status bar's stop and Esc, there only while an import runs
    UstawieniaMn, UstawSBtn,
    MapaMn, MapaSBtn,
    InfoMn,
    PrzejazdyMn,
    ArchiwumMn, // "Widok": the archive of routes, a view replacing the route as open does
    RaportOdczytuMn, // "Widok": the report of the last download
    DodajDoArchiwumMn, // "Plik": the route shown into a vehicle's archive
    PojazdRejestratoraMn, // "Rejestrator": the vehicle the port's downloads are archived under
    KoniecMn,
};
// clang-format on
inline constexpr int LiczbaKontrolek = static_cast<int>(Kontrolka::KoniecMn) + 1;

// A command of the main window, in the order of the menus; its row in app/stan/TabelaPolecen
// gives its menu item, its button, its handler and the sets it belongs to.
enum class Polecenie {
    OtworzTrase,        // open route
    ZapiszTrase,        // save route
    ZapiszTraseJako,    // save route as
    Eksport,            // export
    Importuj,           // import a GPX, KML or NMEA file
    DodajDoArchiwum,    // the route shown into a vehicle's archive
    Szukaj,             // search
    Raport,             // statistics
    Koniec,             // exit
    Polacz,             // connect
    WczytajDane,        // download
    PrzerwijOdczyt,     // stop the download
    KasujPamiec,        // erase recorder memory
    PojazdRejestratora, // the vehicle the port's downloads are archived under
    RaportOdczytu,      // the report of the last download
    Przejazdy,          // trips and the mileage log
    Mapa,               // the map of the route
    Archiwum,           // the archive of routes
    Ustawienia,         // settings
    Info,               // about
};
inline constexpr int LiczbaPolecen = static_cast<int>(Polecenie::Info) + 1;

// The value labels of the recorder status panel.
enum class Etykieta { SrZasLbl, CzasIntrLbl, SrOkresRejLbl, PojPamLbl, ZajPamLbl };

// Status bar panels.
inline constexpr int PanelLacza = 0;      // link state
inline constexpr int PanelKomunikatu = 1; // message and hint line
inline constexpr int PanelUTC = 2;        // "UTC: " + offset while connected
inline constexpr int PanelFiltra = 3;     // "FILTR" while a search result is shown

} // namespace trasograf
