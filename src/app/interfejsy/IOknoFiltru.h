#pragma once
// The search dialog TFiltrFrm as the program's behaviour sees it: its controls by name, their
// texts and states, the focus, and showing and closing it. Message boxes go through IOkno.

#include <string>

namespace trasograf {

enum class KontrolkaFiltru {
    // show all
    WszystkoRBtn,
    // range
    FiltrRBtn,
    WdniachCBox,
    Label1,
    OdDniaEdt,
    OdDniaBtn,
    OdDniaGodzEdt,
    Label2,
    DoDniaEdt,
    DoDniaBtn,
    DoDniaGodzEdt,
    WgodzCBox,
    Label8,
    OdGodzEdt,
    Label9,
    DoGodzEdt,
    DlaVCBox,
    Label5,
    OdVEdt,
    SpinBtnOdV,
    Label4,
    DoVEdt,
    SpinBtnDoV,
    Label3,
    // recording moments
    PowerOnFiltrBtn,
    WdniachPONCBox,
    Label6,
    OdDniaPONEdt,
    OdDniaPONBtn,
    Label7,
    DoDniaPONEdt,
    DoDniaPONBtn,
    // buttons
    OKBtn,
    AnulujBtn,
};
inline constexpr int LiczbaKontrolekFiltru = static_cast<int>(KontrolkaFiltru::AnulujBtn) + 1;

class IOknoFiltru {
public:
    virtual ~IOknoFiltru() = default;

    // Shows the dialog modally until Zamknij; true when it was closed with OK.
    virtual bool PokazModalnie() = 0;
    virtual void Zamknij(bool ok) = 0;

    virtual std::string Tekst(KontrolkaFiltru k) const = 0; // edit fields
    virtual void UstawTekst(KontrolkaFiltru k, const std::string& tekst) = 0;
    // Radio buttons and check boxes; setting the state runs no handler.
    virtual bool Zaznaczona(KontrolkaFiltru k) const = 0;
    virtual void UstawZaznaczenie(KontrolkaFiltru k, bool zaznaczona) = 0;
    virtual void UstawDostepnosc(KontrolkaFiltru k, bool dostepna) = 0;
    virtual bool Dostepna(KontrolkaFiltru k) const = 0;
    virtual void UstawFokus(KontrolkaFiltru k) = 0;
};

} // namespace trasograf
