#pragma once
// The archive window's behaviour: a vehicle's days in the archive, a month at a time; a span
// of them chosen by days or by dates and opened as the current view, as a route file is
// opened; and the mileage log of that span, made from the view as the trips window makes it.

#include "analysis/Kryteria.h"
#include "app/interfejsy/IArchiwumTras.h"
#include "app/interfejsy/IBazaPrzejazdow.h"
#include "app/interfejsy/IOknoArchiwum.h"
#include "app/stan/Kontekst.h"

#include <string>
#include <vector>

namespace trasograf {

class PlikiTras;
class PrzejazdyTrasy;

inline constexpr const char* ArchiwumNiedostepne =
    "Archiwum tras jest niedostępne: nie można otworzyć bazy danych.";
inline constexpr const char* BrakPojazdowArchiwum =
    "W bazie nie ma jeszcze pojazdów: pojazd dodaje się w ewidencji przebiegu.";
inline constexpr const char* BladArchiwum = "Błąd archiwum tras.\n\n";
inline constexpr const char* PustyMiesiacArchiwum = "Brak zapisów w archiwum w tym miesiącu.";
inline constexpr const char* BlednyOkresArchiwum = "Błędny okres: początek po końcu!";
inline constexpr const char* ArchiwumWCzasiePracy =
    "Trasy z archiwum nie można otworzyć w czasie pracy z rejestratorem.";

// A day as "yyyy-mm-dd".
std::string DzienTekst(TDataCzas dzien);
// How the main window's caption names a span of the archive: "WX 12345, 2026-11-01 –
// 2026-11-30", or one day alone.
std::string OpisArchiwum(const std::string& nr, TDataCzas od, TDataCzas doDnia);
// The name an archive view is saved, exported and mapped under: "WX 12345 2026-11-01 -
// 2026-11-30.trs", with no character a file name may not hold.
std::string NazwaZapisuArchiwum(const std::string& nr, TDataCzas od, TDataCzas doDnia);
// The month's list and hints from the archive's days (yyyymmdd).
MiesiacArchiwum OpiszMiesiac(int rok, int miesiac, const std::vector<DzienTrasy>& dni);

class ArchiwumTras {
public:
    ArchiwumTras(Kontekst& k, PlikiTras& pliki, PrzejazdyTrasy& przejazdy)
        : k_(k), pliki_(pliki), przejazdy_(przejazdy) {}

    void Podlacz(IOknoArchiwum* okno) { okno_ = okno; }
    // The database of vehicles and its archive, the same object; without them the window says
    // the archive is not available.
    void UstawBaze(IBazaPrzejazdow* baza, IArchiwumTras* archiwum) {
        baza_ = baza;
        archiwum_ = archiwum;
    }

    // The command: the window opens beside the main one without blocking it, or an open one
    // comes to the front. Its close box; the program closing.
    void ArchiwumMnClick();
    void OknoZamkniete() { otwarte_ = false; }
    // Records went into the archive (a download, "Dodaj do archiwum"): the month shown is
    // read again, so that the window shows them.
    void ArchiwumZmienione();
    void FormClose();
    bool Otwarte() const { return otwarte_; }

    // Events of the window.
    void WybranoPojazd(std::size_t pojazd);
    // The calendar turned to another month: its days are read once.
    void ZmienionoMiesiac(int rok, int miesiac);
    // Rows of the month's list selected: the span runs from the first to the last of them.
    void ZaznaczonoDni(const std::vector<std::size_t>& wiersze);
    // The date fields, as the user set them.
    void ZmienionoOkres(TDataCzas od, TDataCzas doDnia);
    // The span as the current view.
    void OtworzClick();
    // The span as the view, then its trips and its mileage log for the vehicle and the span.
    void EwidencjaClick();

    TDataCzas Od() const { return od_; }
    TDataCzas Do() const { return do_; }

private:
    std::string Niedostepnosc();
    void CzytajMiesiac(int rok, int miesiac);
    bool OtworzOkres();
    const Pojazd* Wybrany() const;

    Kontekst& k_;
    PlikiTras& pliki_;
    PrzejazdyTrasy& przejazdy_;
    IOknoArchiwum* okno_ = nullptr;
    IBazaPrzejazdow* baza_ = nullptr;
    IArchiwumTras* archiwum_ = nullptr;
    std::vector<Pojazd> pojazdy_;
    std::size_t wybrany_ = 0;
    MiesiacArchiwum miesiac_;
    TDataCzas od_ = 0, do_ = 0;
    bool otwarte_ = false;
};

} // namespace trasograf
