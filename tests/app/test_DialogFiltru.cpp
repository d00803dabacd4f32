// The search dialog's behaviour: modes, field checks, spin and calendar buttons, OK and Anuluj.

#include "FakeOknoFiltru.h"
#include "route/DataCzas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace trasograf::testy {
namespace {

using K = KontrolkaFiltru;

// Exercises the logic of the search dialog without a real window: tests set texts and ticks in a
// fake, call the handlers, and look at the controls, the messages and the search criteria that
// result. Leaving a field checks its text. A good text is stored as a criterion; a bad one brings
// a message, a fallback text and the focus back to the field, and marks the dialog as not correct.
// That mark blocks OK and closing until a check passes, Anuluj is clicked or the dialog is shown
// again. Each scenario starts from a new SrodowiskoFiltru, so no state leaks between them.
constexpr const char* Dzis = "15/03/2023";        // the fake clock's day
// February 2023 has 28 days: 15 days back from 15 March is 28 February, and 15 more is 13
// February.
constexpr const char* MiesiacTemu = "13/02/2023"; // 30 days before it

// The mode buttons are left out of the checks of enabled controls, as the dialog logic is not
// expected to switch them on or off.
const std::initializer_list<K> Radia = {K::WszystkoRBtn, K::FiltrRBtn, K::PowerOnFiltrBtn};
// The first three boxes belong to the FiltrRBtn mode and the last one to the PowerOnFiltrBtn mode.
// A box is enabled only in its own mode.
const std::initializer_list<K> Pudelka = {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox,
                                          K::WdniachPONCBox};
// Controls that are enabled and disabled together by WdniachCBox. A control added to this group in
// the dialog must be added here as well, or the mode tests will report it as wrongly enabled.
const std::initializer_list<K> GrupaDni = {K::Label1,    K::Label2,        K::OdDniaEdt,
                                           K::DoDniaEdt, K::OdDniaGodzEdt, K::DoDniaGodzEdt,
                                           K::OdDniaBtn, K::DoDniaBtn};
const std::initializer_list<K> GrupaGodzin = {K::Label8, K::Label9, K::OdGodzEdt, K::DoGodzEdt};
const std::initializer_list<K> GrupaV = {K::Label5, K::Label4,     K::Label3,    K::OdVEdt,
                                         K::DoVEdt, K::SpinBtnOdV, K::SpinBtnDoV};
const std::initializer_list<K> GrupaPON = {K::Label6,       K::Label7,       K::OdDniaPONEdt,
                                           K::DoDniaPONEdt, K::OdDniaPONBtn, K::DoDniaPONBtn};

bool W(std::initializer_list<K> lista, K k) {
    return std::find(lista.begin(), lista.end(), k) != lista.end();
}

// Joins the lists in the order given and keeps duplicates. The elements are copied into the
// vector, so the result does not depend on the temporary lists in the call.
std::vector<K> Razem(std::initializer_list<std::initializer_list<K>> listy) {
    std::vector<K> wynik;
    for (auto l : listy)
        wynik.insert(wynik.end(), l.begin(), l.end());
    return wynik;
}

// Both results are dereferenced unchecked, so pass only dates and times that exist. Leaving out
// the time gives midnight, which adds 0.0 to the date.
double Data(int r, int m, int d, int h = 0, int n = 0, int s = 0) {
    return *KodujDate(r, m, d) + *KodujCzas(h, n, s);
}

// Compares doubles exactly, which works because expected values come from the same KodujDate and
// KodujCzas calls or are plain copies. A field added to TKryteria has to be added here too,
// otherwise a change to it goes unnoticed.
bool TeSameKryteria(const TKryteria& a, const TKryteria& b) {
    return a.OdDnia == b.OdDnia && a.DoDnia == b.DoDnia && a.OdGodz == b.OdGodz &&
           a.DoGodz == b.DoGodz && a.OdV == b.OdV && a.DoV == b.DoV &&
           a.PowerOnFiltr == b.PowerOnFiltr && a.DataBezGodziny == b.DataBezGodziny;
}

TEST(DialogFiltru, StanPoczatkowyTekstyIWylaczoneKryteria) {
    SrodowiskoFiltru f;
    const std::pair<K, const char*> teksty[] = {
        {K::OdDniaEdt, MiesiacTemu}, {K::OdDniaPONEdt, MiesiacTemu}, {K::DoDniaEdt, Dzis},
        {K::DoDniaPONEdt, Dzis},     {K::OdDniaGodzEdt, "00:00:00"}, {K::DoDniaGodzEdt, "23:59:59"},
        {K::OdGodzEdt, "08:00:00"},  {K::DoGodzEdt, "15:00:00"},     {K::OdVEdt, "0"},
        {K::DoVEdt, "160"}};
    for (auto [k, t] : teksty)
        EXPECT_EQ(f.Filtr.Tekst(k), t) << static_cast<int>(k);
    // Walks the controls by casting the index, so the enum values must run from 0 without gaps up
    // to LiczbaKontrolekFiltru.
    for (int i = 0; i < LiczbaKontrolekFiltru; ++i) {
        const auto k = static_cast<K>(i);
        const bool zawsze = W(Radia, k) || k == K::OKBtn || k == K::AnulujBtn;
        // Radio buttons and OK/Anuluj belong to the window; the fake starts them disabled.
        if (!zawsze) {
            EXPECT_FALSE(f.Filtr.Dostepna(k)) << i;
        }
    }
    EXPECT_TRUE(f.Filtr.Zaznaczona(K::WszystkoRBtn));
    for (K k : Pudelka)
        EXPECT_FALSE(f.Filtr.Zaznaczona(k));
    EXPECT_EQ(f.S.K().Trasa.Tryb, TrybWyszukiwania::Wszystko);
}

// Which criteria controls each mode leaves enabled, for given check boxes.
struct PrzypadekTrybu {
    const char* Opis;
    // Ticked before the mode is chosen. Boxes of the other mode may be listed too: their tick must
    // survive, but their group must stay disabled.
    std::vector<K> Zaznaczone;
    K Tryb;
    std::vector<K> Wlaczone; // check boxes and groups
    TrybWyszukiwania Stan;
};
// Its name, so that the case is named the same in every run.
void PrintTo(const PrzypadekTrybu& p, std::ostream* o) {
    *o << p.Opis;
}

class TrybyFiltru : public ::testing::TestWithParam<PrzypadekTrybu> {};

TEST_P(TrybyFiltru, WlaczaTylkoSwojePudelkaIGrupyZaznaczonych) {
    const auto& p = GetParam();
    SrodowiskoFiltru f;
    // Start from everything enabled, so that the mode handler has to disable the rest.
    f.Filtr.Dostepnosc.fill(true);
    for (K k : p.Zaznaczone)
        f.Filtr.UstawZaznaczenie(k, true);
    // The mode handler has to work out the whole set of enabled controls from the ticks already
    // present, as no box is clicked afterwards.
    f.Kliknij(p.Tryb);
    for (int i = 0; i < LiczbaKontrolekFiltru; ++i) {
        const auto k = static_cast<K>(i);
        if (W(Radia, k) || k == K::OKBtn || k == K::AnulujBtn)
            continue;
        // A control missing from the row's list must be disabled, so the check catches extra
        // enabled controls as well as missing ones.
        const bool wlaczona =
            std::find(p.Wlaczone.begin(), p.Wlaczone.end(), k) != p.Wlaczone.end();
        EXPECT_EQ(f.Filtr.Dostepna(k), wlaczona) << p.Opis << ", kontrolka " << i;
    }
    for (K k : p.Zaznaczone)
        EXPECT_TRUE(f.Filtr.Zaznaczona(k)) << p.Opis << ": boxes keep their state";
    EXPECT_EQ(f.S.K().Trasa.Tryb, p.Stan);
}

// The boxes that the FiltrRBtn mode enables whether or not they are ticked; a tick only decides
// about the group behind the box.
const K Pudelka3[] = {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox};

// No name generator is given, so the cases are numbered and Opis may hold spaces and commas. In
// "momenty bez dni" the ticked WdniachCBox belongs to the other mode: only WdniachPONCBox becomes
// enabled, and no group does. In "momenty w dniach" WdniachPONCBox is ticked, so GrupaPON joins
// it, while the ticked DlaVCBox brings nothing.
INSTANTIATE_TEST_SUITE_P(
    Tryby, TrybyFiltru,
    ::testing::Values(PrzypadekTrybu{"wszystko",
                                     {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox, K::WdniachPONCBox},
                                     K::WszystkoRBtn,
                                     {},
                                     TrybWyszukiwania::Wszystko},
                      PrzypadekTrybu{"przedzial bez pudelek",
                                     {},
                                     K::FiltrRBtn,
                                     {std::begin(Pudelka3), std::end(Pudelka3)},
                                     TrybWyszukiwania::Przedzial},
                      PrzypadekTrybu{"przedzial, dni",
                                     {K::WdniachCBox, K::WdniachPONCBox},
                                     K::FiltrRBtn,
                                     Razem({{K::WdniachCBox, K::WgodzCBox, K::DlaVCBox}, GrupaDni}),
                                     TrybWyszukiwania::Przedzial},
                      PrzypadekTrybu{
                          "przedzial, godziny i predkosc",
                          {K::WgodzCBox, K::DlaVCBox},
                          K::FiltrRBtn,
                          Razem({{K::WdniachCBox, K::WgodzCBox, K::DlaVCBox}, GrupaGodzin, GrupaV}),
                          TrybWyszukiwania::Przedzial},
                      PrzypadekTrybu{"momenty bez dni",
                                     {K::WdniachCBox},
                                     K::PowerOnFiltrBtn,
                                     {K::WdniachPONCBox},
                                     TrybWyszukiwania::Momenty},
                      PrzypadekTrybu{"momenty w dniach",
                                     {K::WdniachPONCBox, K::DlaVCBox},
                                     K::PowerOnFiltrBtn,
                                     Razem({{K::WdniachPONCBox}, GrupaPON}),
                                     TrybWyszukiwania::Momenty}));

TEST(DialogFiltru, PudelkoWlaczaIWylaczaTylkoSwojaGrupe) {
    SrodowiskoFiltru f;
    f.Kliknij(K::FiltrRBtn);
    // Taken after the mode click, when the three boxes are enabled and their groups are not. This
    // is the state each box has to return to.
    const auto przed = f.Filtr.Dostepnosc;
    // Copying an initializer_list copies only a view. That is enough here, because the elements
    // belong to the namespace-level lists, which live as long as the program.
    const std::pair<K, std::initializer_list<K>> pudelka[] = {
        {K::WdniachCBox, GrupaDni}, {K::WgodzCBox, GrupaGodzin}, {K::DlaVCBox, GrupaV}};
    for (auto [pudelko, grupa] : pudelka) {
        f.Kliknij(pudelko);
        for (int i = 0; i < LiczbaKontrolekFiltru; ++i) {
            const auto k = static_cast<K>(i);
            // Controls inside the box's group must now be enabled, and the others must equal the
            // snapshot, so a box that touches a foreign group fails.
            EXPECT_EQ(f.Filtr.Dostepna(k), W(grupa, k) ? true : przed[static_cast<std::size_t>(i)])
                << static_cast<int>(pudelko) << " " << i;
        }
        // The second click removes the tick. It also restores the starting state for the next box
        // in the loop.
        f.Kliknij(pudelko);
        EXPECT_EQ(f.Filtr.Dostepnosc, przed);
    }
}

// Each checked field, its message and its fallback text.
struct Pole {
    K Id;
    const char* Komunikat;
    const char* Zastepczy;
    // True for the two speed fields. They accept decimal numbers that the date and time fields
    // must refuse, so those texts are tried only where this is false.
    bool Predkosc;
};
constexpr const char* ZlaData = "Wpisana data jest błędna!";
constexpr const char* ZlaGodzina = "Wpisana godzina jest błędna!";
constexpr const char* ZlaV = "Wpisana wartość prędkości jest błędna!";
// The fallbacks equal the texts the dialog starts with, so a rejected entry puts the field back to
// its initial value.
const Pole Pola[] = {
    {K::OdDniaEdt, ZlaData, MiesiacTemu, false},
    {K::DoDniaEdt, ZlaData, Dzis, false},
    {K::OdDniaGodzEdt, ZlaGodzina, "00:00:00", false},
    {K::DoDniaGodzEdt, ZlaGodzina, "23:59:59", false},
    {K::OdGodzEdt, ZlaGodzina, "08:00:00", false},
    {K::DoGodzEdt, ZlaGodzina, "15:00:00", false},
    {K::OdVEdt, ZlaV, "0", true},
    {K::DoVEdt, ZlaV, "160", true},
    {K::OdDniaPONEdt, ZlaData, MiesiacTemu, false},
    {K::DoDniaPONEdt, ZlaData, Dzis, false},
};

// Runs 18 bad texts through ten fields and three more through the eight that are not speeds, 204
// cases in all. Beyond the message, each case proves that nothing else moved: other texts, ticks,
// enabled controls, criteria and the dialog's result.
TEST(DialogFiltru, ZlyTekstDajeKomunikatPolaTekstZastepczyIFokusINicWiecej) {
    const std::string dlugi(10000, '7');
    const std::string dlugiZnak(10000, 'x');
    // Each entry must be wrong as a date, as a time and as a speed at once, because every field
    // gets it. For instance "31/04/2024" names a day that April lacks, "12/03" has no year, "201"
    // is just above the speed limit of 200, and the 10000 digits must be refused as out of range.
    // A text such as "8:05" cannot be added, since the time fields accept it.
    const std::vector<std::string> zawszeZle = {
        "",           "abc",         "31/04/2024", "29/02/2023", "24:00:00",  "12:60:00",
        "201",        "-1",          "1e2",        dlugi,        dlugiZnak,   "12/03",
        "1/2/3/2024", "12:00:00:00", " : ",        "13/13/2023", "0/01/2024", "-0:10:00"};
    const std::vector<std::string> dobrePredkosci = {"200.4", "12.5", "13.5"};
    for (const Pole& pole : Pola) {
        std::vector<std::string> zle = zawszeZle;
        if (!pole.Predkosc)
            zle.insert(zle.end(), dobrePredkosci.begin(), dobrePredkosci.end());
        for (const std::string& tekst : zle) {
            SrodowiskoFiltru f;
            f.Kryteria().OdV = 7; // a value no check writes on failure
            const TKryteria przed = f.Kryteria();
            f.Filtr.UstawTekst(pole.Id, tekst);
            // Not const, unlike the two snapshots below: the one entry that should change is
            // patched in later, and then the whole array is compared.
            auto teksty = f.Filtr.Teksty;
            const auto zaznaczenie = f.Filtr.Zaznaczenie;
            const auto dostepnosc = f.Filtr.Dostepnosc;

            const std::string opis =
                std::to_string(static_cast<int>(pole.Id)) + " \"" + tekst.substr(0, 20) + "\"";
            EXPECT_FALSE(f.D().Wyjscie(pole.Id)) << opis;
            // Stops the test if there is no message, as the next lines read element 0.
            ASSERT_EQ(f.S.Okno.Komunikaty.size(), 1u) << opis;
            EXPECT_EQ(f.S.Okno.Komunikaty[0].Tekst, pole.Komunikat) << opis;
            EXPECT_EQ(f.S.Okno.Komunikaty[0].Tytul, "Uwaga!");
            EXPECT_EQ(f.S.Okno.Komunikaty[0].Ikona_, Ikona::Blad);
            EXPECT_EQ(f.S.Okno.Komunikaty[0].Przyciski_, Przyciski::OK);
            EXPECT_EQ(f.Filtr.Fokus, pole.Id) << opis;
            EXPECT_FALSE(f.D().Poprawne());
            // Puts the fallback into the snapshot at the checked field only, so the comparison
            // that follows also shows that no other field was rewritten.
            teksty[static_cast<std::size_t>(pole.Id)] = pole.Zastepczy;
            EXPECT_EQ(f.Filtr.Teksty, teksty) << opis;
            EXPECT_EQ(f.Filtr.Zaznaczenie, zaznaczenie);
            EXPECT_EQ(f.Filtr.Dostepnosc, dostepnosc);
            EXPECT_TRUE(TeSameKryteria(f.Kryteria(), przed)) << opis;
            // The result stays empty until the dialog closes, so a failed check has neither
            // accepted nor cancelled it.
            EXPECT_FALSE(f.Filtr.Wynik.has_value());
            // The fallback text passes its own check.
            EXPECT_TRUE(f.D().Wyjscie(pole.Id)) << opis;
            EXPECT_TRUE(f.D().Poprawne());
        }
    }
}

// Checking a date also reads the hour beside it. With "01/05/2024" and "25:00:00" the date itself
// is good, yet the date field gets the message, the focus and the fallback, while the wrong hour
// stays as typed.
TEST(DialogFiltru, ZlaGodzinaPrzyKontroliDatyToBladDaty) {
    for (auto [data, godzina] :
         {std::pair{K::OdDniaEdt, K::OdDniaGodzEdt}, std::pair{K::DoDniaEdt, K::DoDniaGodzEdt}}) {
        SrodowiskoFiltru f;
        f.Filtr.UstawTekst(data, "01/05/2024");
        f.Filtr.UstawTekst(godzina, "25:00:00");
        EXPECT_FALSE(f.D().Wyjscie(data));
        EXPECT_EQ(f.S.Okno.OstatniKomunikat(), ZlaData);
        EXPECT_EQ(f.Filtr.Fokus, data);
        EXPECT_EQ(f.Filtr.Tekst(data), data == K::OdDniaEdt ? MiesiacTemu : Dzis);
        EXPECT_EQ(f.Filtr.Tekst(godzina), "25:00:00");
    }
}

// A good text: the value the check stores, and no message.
struct DobryTekst {
    K Id;
    const char* Tekst;
    // Exactly one of Pole and PoleV is set in a row, depending on whether the criterion is a
    // double or a 16-bit speed. The test picks its comparison by whether Pole is null.
    double TKryteria::*Pole;
    std::uint16_t TKryteria::*PoleV;
    // Holds speeds as well; whole numbers this small are exact in a double, so they can be
    // compared for equality.
    double Oczekiwana;
};

// A date check combines the day with the hour field of its group. DoDniaEdt therefore stores
// 31/12/2099 at 23:59:59, taken from the initial text of DoDniaGodzEdt, whereas DoDniaPONEdt has
// no hour field and stores midnight. The text stays as typed, even with spaces or without leading
// zeros.
TEST(DialogFiltru, DobryTekstZapisujeKryteriumBezKomunikatu) {
    // Speeds are rounded before the range check, and halves go to the even neighbour: "12.5" gives
    // 12, "13.5" gives 14. Hence "200.5" becomes 200 and "-0.5" becomes 0, and both pass. Missing
    // seconds count as zero, so "8:05" is 08:05:00, and a long run of leading zeros does no harm:
    // the 25-digit text is simply 99.
    const DobryTekst dobre[] = {
        {K::OdDniaEdt, "01/05/2024", &TKryteria::OdDnia, nullptr, Data(2024, 5, 1)},
        {K::OdDniaEdt, "1/5/2024", &TKryteria::OdDnia, nullptr, Data(2024, 5, 1)},
        {K::OdDniaEdt, " 29/02/2024 ", &TKryteria::OdDnia, nullptr, Data(2024, 2, 29)},
        {K::DoDniaEdt, "31/12/2099", &TKryteria::DoDnia, nullptr, Data(2099, 12, 31, 23, 59, 59)},
        {K::OdDniaPONEdt, "30/04/2024", &TKryteria::OdDnia, nullptr, Data(2024, 4, 30)},
        {K::DoDniaPONEdt, "7/1/2025", &TKryteria::DoDnia, nullptr, Data(2025, 1, 7)},
        {K::OdGodzEdt, "23:59:59", &TKryteria::OdGodz, nullptr, *KodujCzas(23, 59, 59)},
        {K::OdGodzEdt, "8:05", &TKryteria::OdGodz, nullptr, *KodujCzas(8, 5, 0)},
        {K::DoGodzEdt, "00:00:00", &TKryteria::DoGodz, nullptr, 0.0},
        {K::DoGodzEdt, "7:3:9", &TKryteria::DoGodz, nullptr, *KodujCzas(7, 3, 9)},
        {K::OdVEdt, "200.4", nullptr, &TKryteria::OdV, 200},
        {K::OdVEdt, "12.5", nullptr, &TKryteria::OdV, 12},
        {K::OdVEdt, "13.5", nullptr, &TKryteria::OdV, 14},
        {K::OdVEdt, "-0.4", nullptr, &TKryteria::OdV, 0},
        {K::OdVEdt, "-0.5", nullptr, &TKryteria::OdV, 0},
        {K::OdVEdt, "200.5", nullptr, &TKryteria::OdV, 200},
        {K::DoVEdt, "200", nullptr, &TKryteria::DoV, 200},
        {K::DoVEdt, " 0 ", nullptr, &TKryteria::DoV, 0},
        {K::DoVEdt, "+55", nullptr, &TKryteria::DoV, 55},
        {K::DoVEdt, "0000000000000000000000099", nullptr, &TKryteria::DoV, 99},
    };
    for (const DobryTekst& d : dobre) {
        SrodowiskoFiltru f;
        f.Filtr.UstawTekst(d.Id, d.Tekst);
        EXPECT_TRUE(f.D().Wyjscie(d.Id)) << d.Tekst;
        EXPECT_TRUE(f.D().Poprawne());
        EXPECT_TRUE(f.S.Okno.Komunikaty.empty()) << d.Tekst;
        EXPECT_EQ(f.Filtr.Tekst(d.Id), d.Tekst);
        if (d.Pole) {
            EXPECT_DOUBLE_EQ(f.Kryteria().*d.Pole, d.Oczekiwana) << d.Tekst;
        } else {
            EXPECT_EQ(f.Kryteria().*d.PoleV, d.Oczekiwana) << d.Tekst;
        }
    }
    // Just past the rounding limits: "200.6" rounds to 201 and "-0.6" to -1, both outside 0 to
    // 200. The text "1e2" would be 100, but the exponent form is not accepted.
    for (const char* zla : {"200.6", "-0.6", "201", "1e2"}) {
        SrodowiskoFiltru f;
        f.Filtr.UstawTekst(K::OdVEdt, zla);
        EXPECT_FALSE(f.D().OdVEdtExit()) << zla;
    }
}

// Spin arrows: field texts before, arrow, texts after, and whether a check failed.
struct Krok {
    const char* OdV;
    const char* DoV;
    void (DialogFiltru::*Strzalka)();
    const char* NoweOdV;
    const char* NoweDoV;
    bool Komunikat;
};

// Both fields are filled before the arrow is called, because an arrow looks at the other limit
// too. The stepped text then goes through the field's usual check, which is why some rows end with
// a fallback and a message.
TEST(DialogFiltru, StrzalkiPredkosciKrokiemDziesiec) {
    const auto odDol = &DialogFiltru::SpinBtnOdVDownClick;
    const auto odGora = &DialogFiltru::SpinBtnOdVUpClick;
    const auto doDol = &DialogFiltru::SpinBtnDoVDownClick;
    const auto doGora = &DialogFiltru::SpinBtnDoVUpClick;
    // OdV stops at zero, as "0" down stays "0", and is not raised once it equals DoV, as 160/160
    // shows. From 195/200 it would reach 205, which fails the check and falls back to "0". DoV is
    // capped, so 195 up gives 200. With 50/40, DoV down is lifted to OdV and becomes 50, but with
    // 0/5 the step gives -5, which fails and falls back to "160". Decimals survive: "12.5" up is
    // "22.5".
    const Krok kroki[] = {
        {"10", "160", odDol, "0", "160", false},     {"15", "160", odDol, "5", "160", false},
        {"11", "160", odDol, "1", "160", false},     {"0", "160", odDol, "0", "160", false},
        {"0", "160", odGora, "10", "160", false},    {"150", "160", odGora, "160", "160", false},
        {"160", "160", odGora, "160", "160", false}, {"12.5", "160", odGora, "22.5", "160", false},
        {"195", "200", odGora, "0", "200", true},    {"0", "160", doDol, "0", "150", false},
        {"10", "15", doDol, "10", "5", false},       {"50", "40", doDol, "50", "50", false},
        {"0", "5", doDol, "0", "160", true},         {"0", "195", doGora, "0", "200", false},
        {"0", "190", doGora, "0", "200", false},     {"0", "185", doGora, "0", "195", false},
        {"0", "160", doGora, "0", "170", false},
    };
    for (const Krok& k : kroki) {
        SrodowiskoFiltru f;
        f.Filtr.UstawTekst(K::OdVEdt, k.OdV);
        f.Filtr.UstawTekst(K::DoVEdt, k.DoV);
        (f.D().*k.Strzalka)();
        const std::string opis = std::string(k.OdV) + "/" + k.DoV;
        EXPECT_EQ(f.Filtr.Tekst(K::OdVEdt), k.NoweOdV) << opis;
        EXPECT_EQ(f.Filtr.Tekst(K::DoVEdt), k.NoweDoV) << opis;
        EXPECT_EQ(f.S.Okno.Komunikaty.size(), k.Komunikat ? 1u : 0u) << opis;
        EXPECT_EQ(f.D().Poprawne(), !k.Komunikat) << opis;
    }
}

// The step is not added to the fallback: the field ends as "0", not "10".
TEST(DialogFiltru, StrzalkaPrzyTekscieNieLiczbieDajeKomunikatPola) {
    SrodowiskoFiltru f;
    f.Filtr.UstawTekst(K::OdVEdt, "abc");
    f.D().SpinBtnOdVUpClick();
    EXPECT_EQ(f.S.Okno.OstatniKomunikat(), ZlaV);
    EXPECT_EQ(f.Filtr.Tekst(K::OdVEdt), "0");
}

TEST(DialogFiltru, OKWpisujeKryteriaWedlugTrybu) {
    struct Przypadek {
        const char* Opis;
        K Tryb;
        std::vector<K> Zaznaczone;
        TKryteria Oczekiwane;
    };
    const TKryteria wszystko = KryteriaWszystko();
    // Earlier criteria that differ from the show-all values, so the comparison can tell a field
    // that OK reset from one it left alone.
    const TKryteria wczesniej{1, 2, 0.25, 0.5, 33, 44, false, true};
    // Built on the show-all values, because in the FiltrRBtn mode the criteria of unticked groups
    // are reset to them instead of keeping their earlier values.
    auto zDniami = wszystko;
    zDniami.OdDnia = Data(2024, 5, 1, 6, 30, 0);
    zDniami.DoDnia = Data(2024, 5, 3, 22, 0, 0);
    auto wszystkieTrzy = zDniami;
    // From 22:00 to 06:00 runs over midnight. Such a range is stored as entered, without a message
    // and without swapping the ends.
    wszystkieTrzy.OdGodz = *KodujCzas(22, 0, 0);
    wszystkieTrzy.DoGodz = *KodujCzas(6, 0, 0);
    wszystkieTrzy.OdV = 12;
    wszystkieTrzy.DoV = 90;
    // Starts from the earlier criteria, not from show-all: in the PowerOnFiltrBtn mode OK leaves
    // the hours and speeds as they were and writes only the days and the two flags.
    auto momenty = wczesniej;
    momenty.OdDnia = wszystko.OdDnia;
    momenty.DoDnia = wszystko.DoDnia;
    momenty.PowerOnFiltr = true;
    momenty.DataBezGodziny = false;
    auto momentyWDniach = momenty;
    momentyWDniach.OdDnia = Data(2024, 6, 1);
    momentyWDniach.DoDnia = Data(2024, 6, 2);
    // Set only when the days are limited. The end is then 2 June at midnight, with no hour of its
    // own.
    momentyWDniach.DataBezGodziny = true;
    // Some rows tick boxes that their mode does not use, such as WdniachCBox with WszystkoRBtn.
    // Those ticks must have no effect on the criteria.
    const Przypadek przypadki[] = {
        {"wszystko", K::WszystkoRBtn, {K::WdniachCBox, K::WgodzCBox}, wszystko},
        {"przedzial bez pudelek", K::FiltrRBtn, {}, wszystko},
        {"przedzial w dniach", K::FiltrRBtn, {K::WdniachCBox}, zDniami},
        {"przedzial wszystkie",
         K::FiltrRBtn,
         {K::WdniachCBox, K::WgodzCBox, K::DlaVCBox},
         wszystkieTrzy},
        {"momenty", K::PowerOnFiltrBtn, {K::WdniachCBox, K::DlaVCBox}, momenty},
        {"momenty w dniach", K::PowerOnFiltrBtn, {K::WdniachPONCBox}, momentyWDniach},
    };
    for (const Przypadek& p : przypadki) {
        SrodowiskoFiltru f;
        f.Kryteria() = wczesniej;
        // All ten fields get a good text that differs from the expected untouched values, so
        // reading a field of an unticked group would show in the result. The first pair fixes the
        // element type and the braces after it convert to that type.
        for (auto [k, t] : {std::pair{K::OdDniaEdt, "01/05/2024"},
                            {K::OdDniaGodzEdt, "06:30:00"},
                            {K::DoDniaEdt, "03/05/2024"},
                            {K::DoDniaGodzEdt, "22:00"},
                            {K::OdGodzEdt, "22:00:00"},
                            {K::DoGodzEdt, "06:00:00"},
                            {K::OdVEdt, "12"},
                            {K::DoVEdt, "90"},
                            {K::OdDniaPONEdt, "01/06/2024"},
                            {K::DoDniaPONEdt, "02/06/2024"}})
            f.Filtr.UstawTekst(k, t);
        for (K k : p.Zaznaczone)
            f.Filtr.UstawZaznaczenie(k, true);
        f.Kliknij(p.Tryb);
        f.D().OKBtnClick();
        EXPECT_EQ(f.Filtr.Wynik, std::optional(true)) << p.Opis;
        EXPECT_TRUE(TeSameKryteria(f.Kryteria(), p.Oczekiwane)) << p.Opis;
        EXPECT_TRUE(f.S.Okno.Komunikaty.empty()) << p.Opis;
    }
}

// Three fields are wrong, but OK stops at the first one, so the user sees one message at a time.
// That failed check has already put the fallback into OdDniaEdt, which is why leaving the field
// passes later and the next OK moves on to DoDniaEdt.
TEST(DialogFiltru, OKZeZlymPolemZostawiaOknoOtwarteZJednymKomunikatem) {
    SrodowiskoFiltru f;
    f.Filtr.UstawZaznaczenie(K::WdniachCBox, true);
    f.Filtr.UstawZaznaczenie(K::DlaVCBox, true);
    f.Kliknij(K::FiltrRBtn);
    f.Filtr.UstawTekst(K::OdDniaEdt, "31/04/2024");
    f.Filtr.UstawTekst(K::DoDniaEdt, "29/02/2023");
    f.Filtr.UstawTekst(K::OdVEdt, "201");
    f.D().OKBtnClick();
    EXPECT_FALSE(f.Filtr.Wynik.has_value());
    ASSERT_EQ(f.S.Okno.Komunikaty.size(), 1u);
    EXPECT_EQ(f.Filtr.Fokus, K::OdDniaEdt);
    EXPECT_FALSE(f.D().FormCloseQuery()); // the title bar's close is refused now
    // OK again does nothing until a check passes.
    f.D().OKBtnClick();
    EXPECT_EQ(f.S.Okno.Komunikaty.size(), 1u);
    EXPECT_FALSE(f.Filtr.Wynik.has_value());
    // Leaving the field with its fallback text passes; OK now finds the next wrong field.
    EXPECT_TRUE(f.D().OdDniaEdtExit());
    f.D().OKBtnClick();
    EXPECT_EQ(f.S.Okno.Komunikaty.size(), 2u);
    EXPECT_EQ(f.Filtr.Fokus, K::DoDniaEdt);
    EXPECT_FALSE(f.Filtr.Wynik.has_value());
}

// Only WgodzCBox is ticked, so OK checks the hours alone and "abc" in the speed and PON date
// fields does not stop it. Checking hidden groups would block the user with a message about a
// disabled field.
TEST(DialogFiltru, ZlePoleNiezaznaczonejGrupyNieJestSprawdzanePrzyOK) {
    SrodowiskoFiltru f;
    f.Filtr.UstawZaznaczenie(K::WgodzCBox, true);
    f.Kliknij(K::FiltrRBtn);
    f.Filtr.UstawTekst(K::OdVEdt, "abc");
    f.Filtr.UstawTekst(K::OdDniaPONEdt, "abc");
    f.D().OKBtnClick();
    EXPECT_EQ(f.Filtr.Wynik, std::optional(true));
    EXPECT_TRUE(f.S.Okno.Komunikaty.empty());
}

TEST(DialogFiltru, AnulujIPokazPrzywracajaPoprawne) {
    SrodowiskoFiltru f;
    f.Filtr.UstawTekst(K::OdGodzEdt, "24:00:00");
    f.D().OdGodzEdtExit();
    EXPECT_FALSE(f.D().FormCloseQuery());
    f.D().AnulujBtnClick();
    EXPECT_EQ(f.Filtr.Wynik, std::optional(false));
    EXPECT_TRUE(f.D().FormCloseQuery());

    // Makes the dialog incorrect a second time, so that the next part shows Pokaz itself clearing
    // the mark and not Anuluj.
    f.Filtr.UstawTekst(K::OdGodzEdt, "24:00:00");
    f.D().OdGodzEdtExit();
    bool poprawneWOknie = false;
    // The callback stands for the user and runs while the dialog is shown, which is the only
    // moment to see the state Pokaz prepared. It does not click OK, so Pokaz returns false.
    f.Filtr.Uzytkownik = [&] { poprawneWOknie = f.D().Poprawne(); };
    EXPECT_FALSE(f.D().Pokaz()); // closed without OK
    EXPECT_TRUE(poprawneWOknie);
}

// Opening a route changes the mode in the state while the radio buttons still show the old one.
// Pokaz has to bring the buttons and the enabled controls back in line with the state, without
// losing what the user ticked or typed.
TEST(DialogFiltru, PokazPoOtwarciuTrasyWybieraWszystkoIZachowujePudelkaITeksty) {
    SrodowiskoFiltru f;
    f.Filtr.UstawZaznaczenie(K::WdniachCBox, true);
    f.Filtr.UstawZaznaczenie(K::DlaVCBox, true);
    f.Kliknij(K::FiltrRBtn);
    f.Filtr.UstawTekst(K::OdVEdt, "40");
    // Opening a route selects show-all in the state only.
    f.S.K().Trasa.Tryb = TrybWyszukiwania::Wszystko;
    std::array<bool, LiczbaKontrolekFiltru> dostepnosc{};
    // Copies the enabled flags during the showing, so the loop below judges what the user would
    // see and not what remains afterwards.
    f.Filtr.Uzytkownik = [&] { dostepnosc = f.Filtr.Dostepnosc; };
    f.D().Pokaz();
    EXPECT_TRUE(f.Filtr.Zaznaczona(K::WszystkoRBtn));
    EXPECT_FALSE(f.Filtr.Zaznaczona(K::FiltrRBtn));
    for (int i = 0; i < LiczbaKontrolekFiltru; ++i) {
        const auto k = static_cast<K>(i);
        if (!W(Radia, k) && k != K::OKBtn && k != K::AnulujBtn) {
            EXPECT_FALSE(dostepnosc[static_cast<std::size_t>(i)]) << i;
        }
    }
    EXPECT_TRUE(f.Filtr.Zaznaczona(K::WdniachCBox));
    EXPECT_TRUE(f.Filtr.Zaznaczona(K::DlaVCBox));
    EXPECT_EQ(f.Filtr.Tekst(K::OdVEdt), "40");
}

// Each button has to read and write its own field. The calendar opens on the field's date, and the
// chosen date replaces the text only if the calendar was accepted.
TEST(DialogFiltru, PrzyciskiKalendarzaOtwierajaGoNaDaciePolaIZwracajaWybranaDate) {
    const std::pair<void (DialogFiltru::*)(), K> przyciski[] = {
        {&DialogFiltru::OdDniaBtnClick, K::OdDniaEdt},
        {&DialogFiltru::DoDniaBtnClick, K::DoDniaEdt},
        {&DialogFiltru::OdDniaPONBtnClick, K::OdDniaPONEdt},
        {&DialogFiltru::DoDniaPONBtnClick, K::DoDniaPONEdt}};
    for (auto [przycisk, pole] : przyciski) {
        SrodowiskoFiltru f;
        f.Filtr.UstawTekst(pole, "5/7/2021");
        double naStarcie = 0;
        // Notes the opening date before moving a month ahead, then returns true to accept.
        // "5/7/2021" is read as 5 July, so the field ends as 5 August, written with leading zeros.
        f.Kal.Uzytkownik = [&] {
            naStarcie = f.Kalend().DataKalendarza();
            f.Kalend().NastMiesBtnClick();
            return true;
        };
        (f.D().*przycisk)();
        EXPECT_EQ(naStarcie, Data(2021, 7, 5));
        EXPECT_EQ(f.Filtr.Tekst(pole), "05/08/2021");
        EXPECT_TRUE(f.S.Okno.Komunikaty.empty());

        // Cancel leaves the field; a field without a date opens the calendar on today.
        f.Filtr.UstawTekst(pole, "zle");
        // Moves a month ahead again but returns false, so the move must be dropped and the field
        // keep "zle". The opening date is now the fake clock's day, since the text is not a date.
        f.Kal.Uzytkownik = [&] {
            naStarcie = f.Kalend().DataKalendarza();
            f.Kalend().NastMiesBtnClick();
            return false;
        };
        (f.D().*przycisk)();
        EXPECT_EQ(naStarcie, Data(2023, 3, 15));
        EXPECT_EQ(f.Filtr.Tekst(pole), "zle");
        // The count covers one pass of the loop, as the environment is new for each button: one
        // accepted and one cancelled showing.
        EXPECT_EQ(f.Kal.Pokazania, 2);
    }
}

} // namespace
} // namespace trasograf::testy
