#pragma once
// The main window's commands and the menu items and toolbar buttons that give them.

#include <array>
#include <optional>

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
    KoniecMn,
};
// clang-format on
inline constexpr int LiczbaKontrolek = static_cast<int>(Kontrolka::KoniecMn) + 1;

enum class Polecenie {
    OtworzTrase,     // open route
    ZapiszTrase,     // save route
    ZapiszTraseJako, // save route as
    Eksport,         // export
    Szukaj,          // search
    Raport,          // statistics
    Polacz,          // connect
    WczytajDane,     // download
    KasujPamiec,     // erase recorder memory
    Ustawienia,      // settings
    Info,            // about
    Przejazdy,       // trips and the mileage log
    Koniec,          // exit
};
inline constexpr int LiczbaPolecen = static_cast<int>(Polecenie::Koniec) + 1;

struct KontrolkiPolecenia {
    Kontrolka Menu;
    std::optional<Kontrolka> Przycisk;
};

inline constexpr KontrolkiPolecenia KontrolkiDla(Polecenie p) {
    switch (p) {
    case Polecenie::OtworzTrase:
        return {Kontrolka::WczytajTraseMn, Kontrolka::OtworzSBtn};
    case Polecenie::ZapiszTrase:
        return {Kontrolka::ZapiszTraseMn, Kontrolka::ZapiszSBtn};
    case Polecenie::ZapiszTraseJako:
        return {Kontrolka::ZapiszTraseJakoMn, std::nullopt};
    case Polecenie::Eksport:
        return {Kontrolka::EksportujDaneMn, Kontrolka::ExportSBtn};
    case Polecenie::Szukaj:
        return {Kontrolka::WyszukDanMn, Kontrolka::SzukajSBtn};
    case Polecenie::Raport:
        return {Kontrolka::RaportMn, Kontrolka::RaportSBtn};
    case Polecenie::Polacz:
        return {Kontrolka::PolaczMn, Kontrolka::PolaczSBtn};
    case Polecenie::WczytajDane:
        return {Kontrolka::WczytajDaneMn, Kontrolka::WczytajDaneSBtn};
    case Polecenie::KasujPamiec:
        return {Kontrolka::SkasujPamMn, Kontrolka::KasujPamSBtn};
    case Polecenie::Ustawienia:
        return {Kontrolka::UstawieniaMn, Kontrolka::UstawSBtn};
    case Polecenie::Info:
        return {Kontrolka::InfoMn, std::nullopt};
    case Polecenie::Przejazdy:
        return {Kontrolka::PrzejazdyMn, std::nullopt};
    case Polecenie::Koniec:
        return {Kontrolka::KoniecMn, std::nullopt};
    }
    return {Kontrolka::KoniecMn, std::nullopt};
}

// The value labels of the recorder status panel.
enum class Etykieta { SrZasLbl, CzasIntrLbl, SrOkresRejLbl, PojPamLbl, ZajPamLbl };

// Status bar panels.
inline constexpr int PanelLacza = 0;      // link state
inline constexpr int PanelKomunikatu = 1; // message and hint line
inline constexpr int PanelUTC = 2;        // "UTC: " + offset while connected
inline constexpr int PanelFiltra = 3;     // "FILTR" while a search result is shown

} // namespace trasograf
