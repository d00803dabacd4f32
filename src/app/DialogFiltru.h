#pragma once
// The search dialog's behaviour: its modes, the checks of its fields, the spin and calendar
// buttons, and the criteria it writes at OK.

#include "app/interfejsy/IOknoFiltru.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trasograf {

struct Kontekst;
class Kalendarz;

// The texts the fields accept. Blanks around the text are ignored.
// Date: day and month of one or two digits and a four-digit year, "/" between them.
std::optional<double> CzytajDate(std::string_view tekst);
// Time: hours, minutes and optional seconds of one or two digits each, ":" between them.
std::optional<double> CzytajCzas(std::string_view tekst);
// A speed (LiczbaBezWykladnika) rounded to a whole km/h (halves to even), 0 to 200.
std::optional<int> CzytajPredkosc(std::string_view tekst);
// The shortest decimal text of a number: "150", "12.5".
std::string LiczbaTekst(double liczba);

class DialogFiltru {
public:
    DialogFiltru(Kontekst& k, Kalendarz& kalendarz) : k_(k), kalendarz_(kalendarz) {}

    // The window has been handed over: starting texts, show-all, every criterion disabled.
    void FormCreate();
    // The route's first and last day ("dd/mm/yyyy"): the day fields start there when the span
    // differs from the one they were last given, and keep what the user typed otherwise.
    void UstawDniTrasy(const std::string& pierwszy, const std::string& ostatni);
    // Shows the dialog modally in the mode last selected; true when it was closed with OK.
    bool Pokaz();
    bool Poprawne() const { return poprawne_; }

    // Modes and check boxes.
    void PrzelaczTryb();
    void WszystkoRBtnClick();
    void FiltrRBtnClick();
    void PowerOnFiltrBtnClick();
    void WdniachCBoxClick();
    void WgodzCBoxClick();
    void DlaVCBoxClick();
    void WdniachPONCBoxClick();

    // Field checks, run when a field is left and again at OK; true when the text is good.
    bool OdDniaEdtExit();
    bool DoDniaEdtExit();
    bool OdDniaGodzEdtExit();
    bool DoDniaGodzEdtExit();
    bool OdGodzEdtExit();
    bool DoGodzEdtExit();
    bool OdVEdtExit();
    bool DoVEdtExit();
    bool OdDniaPONEdtExit();
    bool DoDniaPONEdtExit();
    // The check of the field given, or true for a control that is not a checked field.
    bool Wyjscie(KontrolkaFiltru pole);

    // Spin buttons.
    void SpinBtnOdVDownClick();
    void SpinBtnOdVUpClick();
    void SpinBtnDoVDownClick();
    void SpinBtnDoVUpClick();

    // Calendar buttons.
    void OdDniaBtnClick() { PokazKalendarz(KontrolkaFiltru::OdDniaEdt); }
    void DoDniaBtnClick() { PokazKalendarz(KontrolkaFiltru::DoDniaEdt); }
    void OdDniaPONBtnClick() { PokazKalendarz(KontrolkaFiltru::OdDniaPONEdt); }
    void DoDniaPONBtnClick() { PokazKalendarz(KontrolkaFiltru::DoDniaPONEdt); }

    void OKBtnClick();
    void AnulujBtnClick(); // also Esc
    // The title bar's close: allowed only while the last check passed.
    bool FormCloseQuery() const { return poprawne_; }

private:
    IOknoFiltru& Okno() const;
    std::string dniTrasy_; // the span the day fields were last given
    void Wybierz(KontrolkaFiltru radio);
    void UstawGrupe(KontrolkaFiltru pole, bool dostepna);
    bool Kontrola(KontrolkaFiltru pole, const char* komunikat, const std::string& zastepczy,
                  bool przeszla);
    bool KontrolaDaty(KontrolkaFiltru data, std::optional<KontrolkaFiltru> czas,
                      const std::string& zastepczy, double& cel);
    bool KontrolaCzasu(KontrolkaFiltru pole, const char* zastepczy, double* cel);
    bool KontrolaPredkosci(KontrolkaFiltru pole, const char* zastepczy, std::uint16_t& cel);
    void Krok(KontrolkaFiltru pole, const std::optional<std::string>& nowy);
    void PokazKalendarz(KontrolkaFiltru pole);
    std::string DzienTemu(int dni) const; // the date so many days before today

    Kontekst& k_;
    Kalendarz& kalendarz_;
    bool poprawne_ = true;
};

} // namespace trasograf
