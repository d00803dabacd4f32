#include "app/Kalendarz.h"

#include "app/stan/Kontekst.h"
#include "route/DataCzas.h"

#include <cmath>

namespace trasograf {

namespace {
constexpr const char* NazwyMiesiecy[12] = {"styczeń",  "luty",        "marzec",   "kwiecień",
                                           "maj",      "czerwiec",    "lipiec",   "sierpień",
                                           "wrzesień", "październik", "listopad", "grudzień"};

double PoraDnia(double data) {
    return data - std::floor(data);
}
} // namespace

SiatkaMiesiaca SiatkaDlaDaty(double data) {
    const RozbitaData d = DekodujDate(data);
    SiatkaMiesiaca siatka{};
    // Empty cells before day 1: a month starting on Wednesday (3) gives 2, so day 31 lands in cell
    // 32, row 4, column 4. The worst case, 6 + 31 - 1 = 36, still fits the 42 cells.
    const int przesuniecie = DzienTygodnia(*KodujDate(d.Rok, d.Miesiac, 1)) - 1;
    const int dni = DniMiesiaca(d.Rok, d.Miesiac);
    for (int dzien = 1; dzien <= dni; ++dzien) {
        const int komorka = przesuniecie + dzien - 1;
        siatka[static_cast<std::size_t>(komorka / 7)][static_cast<std::size_t>(komorka % 7)] =
            dzien;
    }
    return siatka;
}

std::string PierwszaWielka(std::string tekst) {
    if (!tekst.empty() && tekst[0] >= 'a' && tekst[0] <= 'z')
        tekst[0] = static_cast<char>(tekst[0] - 'a' + 'A');
    return tekst;
}

std::string TytulKalendarza(double data) {
    const RozbitaData d = DekodujDate(data);
    return PierwszaWielka(std::string(NazwyMiesiecy[d.Miesiac - 1]) + " " + std::to_string(d.Rok));
}

double PrzesunOMiesiace(double data, int miesiace) {
    const RozbitaData d = DekodujDate(data);
    // Months counted from year 0 carry over the year's end: January 2002 less one is 24023, giving
    // year 2001 and month 12.
    const int indeks = d.Rok * 12 + (d.Miesiac - 1) + miesiace;
    const int rok = indeks / 12;
    const int miesiac = indeks % 12 + 1;
    // 31 January moved on by one month becomes 28 or 29 February.
    const int dzien = std::min(d.Dzien, DniMiesiaca(rok, miesiac));
    const auto nowa = KodujDate(rok, miesiac, dzien);
    return nowa ? *nowa + PoraDnia(data) : data;
}

void Kalendarz::FormCreate() {
    UstawDateKalendarza(k_.Zegar.Teraz());
}

void Kalendarz::UstawDateKalendarza(double data) {
    data_ = data;
    Calendar1Change();
}

bool Kalendarz::Pokaz() {
    // Without a window the answer is false, the same as a cancelled dialog.
    return k_.Okna.Kalendarz && k_.Okna.Kalendarz->PokazModalnie();
}

void Kalendarz::DzisBtnClick() {
    UstawDateKalendarza(k_.Zegar.Teraz());
}

void Kalendarz::Calendar1Click(int dzien) {
    const RozbitaData d = DekodujDate(data_);
    if (const auto nowa = KodujDate(d.Rok, d.Miesiac, dzien))
        UstawDateKalendarza(*nowa + PoraDnia(data_));
}

void Kalendarz::Calendar1Change() {
    if (k_.Okna.Kalendarz)
        k_.Okna.Kalendarz->PokazMiesiac(TytulKalendarza(data_), SiatkaDlaDaty(data_),
                                        DekodujDate(data_).Dzien);
}

} // namespace trasograf
