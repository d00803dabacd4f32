#pragma once
// The UTC offset the settings select: one entry of one table, read by the settings dialog's
// list, Rejestrator.ini, the status bar, the local times of download, export and import and
// trasograf-cli's --offset.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace trasograf {

struct WpisOffsetuUTC {
    const char* Etykieta; // the settings dialog's list
    const char* Opcja;    // trasograf-cli's --offset
    int Godziny;          // the fixed offset; 0 for the system's zone, which has none
    bool StrefaSystemu;   // the system's rules, summer time included
};

// The dialog's order; an entry's position is what Rejestrator.ini keeps, so a new one goes last.
inline constexpr std::array<WpisOffsetuUTC, 15> TabelaOffsetowUTC = {{
    {"-6 godzin", "-6", -6, false},
    {"-5 godzin", "-5", -5, false},
    {"-4 godziny", "-4", -4, false},
    {"-3 godziny", "-3", -3, false},
    {"-2 godziny", "-2", -2, false},
    {"-1 godzina", "-1", -1, false},
    {"0 godzin", "0", 0, false},
    {"+1 godzina", "+1", 1, false},
    {"+2 godziny", "+2", 2, false},
    {"+3 godziny", "+3", 3, false},
    {"+4 godziny", "+4", 4, false},
    {"+5 godzin", "+5", 5, false},
    {"+6 godzin", "+6", 6, false},
    {"+7 godzin", "+7", 7, false},
    {"strefa czasowa systemu", "systemu", 0, true},
}};

class OffsetUTC {
public:
    // None selected.
    constexpr OffsetUTC() = default;

    // The entry at a position of the table (the dialog's index, the value in Rejestrator.ini);
    // none off the table.
    static constexpr OffsetUTC ZPozycji(int pozycja) {
        return pozycja >= 0 && pozycja < static_cast<int>(TabelaOffsetowUTC.size())
                   ? OffsetUTC(pozycja)
                   : OffsetUTC();
    }
    // The fixed offset of whole hours; none when the table has no such entry.
    static constexpr OffsetUTC ZGodzin(int godziny) {
        for (std::size_t i = 0; i < TabelaOffsetowUTC.size(); ++i)
            if (!TabelaOffsetowUTC[i].StrefaSystemu && TabelaOffsetowUTC[i].Godziny == godziny)
                return OffsetUTC(static_cast<int>(i));
        return OffsetUTC();
    }
    static constexpr OffsetUTC StrefySystemu() {
        for (std::size_t i = 0; i < TabelaOffsetowUTC.size(); ++i)
            if (TabelaOffsetowUTC[i].StrefaSystemu)
                return OffsetUTC(static_cast<int>(i));
        return OffsetUTC();
    }

    constexpr bool Wybrany() const { return pozycja_ >= 0; }
    // The position in the table; -1 when none is selected.
    constexpr int Pozycja() const { return pozycja_; }
    constexpr bool StrefaSystemu() const { return Wybrany() && Wpis().StrefaSystemu; }
    // The fixed offset's hours; none for the system's zone or without a selection.
    constexpr std::optional<int> Godziny() const {
        return Wybrany() && !Wpis().StrefaSystemu ? std::optional<int>(Wpis().Godziny)
                                                  : std::nullopt;
    }
    // The dialog's text, e.g. "+1 godzina"; empty without a selection.
    std::string Etykieta() const { return Wybrany() ? Wpis().Etykieta : std::string(); }
    // The --offset value that selects it, e.g. "+1" or "systemu"; empty without a selection.
    std::string Opcja() const { return Wybrany() ? Wpis().Opcja : std::string(); }

    friend constexpr bool operator==(OffsetUTC, OffsetUTC) = default;

private:
    explicit constexpr OffsetUTC(int pozycja) : pozycja_(pozycja) {}
    constexpr const WpisOffsetuUTC& Wpis() const {
        return TabelaOffsetowUTC[static_cast<std::size_t>(pozycja_)];
    }

    int pozycja_ = -1;
};

} // namespace trasograf
