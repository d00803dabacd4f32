/*
 * Compares the texts of a record with their length limits and returns the message for the first
 * that is too long, or an empty text.
 */
#include "app/obliczenia/DlugosciTekstow.h"

#include "route/Konwersje.h"

#include <initializer_list>
#include <utility>

namespace trasograf {

namespace {
// Takes pointers to the caller's strings, which need to live only for the call. The order of the
// list decides which message wins when several texts are too long.
std::string
Pierwszy(std::initializer_list<std::pair<const char*, std::pair<const std::string*, int>>> pola) {
    for (const auto& [nazwa, pole] : pola)
        if (DlugoscUtf8(*pole.first) > static_cast<std::size_t>(pole.second))
            return std::string(nazwa) + " może mieć najwyżej " + std::to_string(pole.second) +
                   " znaków!";
    return {};
}
} // namespace

std::string ZaDlugiTekst(const Pojazd& p) {
    return Pierwszy({{"Numer rejestracyjny", {&p.NrRejestracyjny, NajdluzszyNumerRejestracyjny}},
                     {"Marka i model", {&p.MarkaModel, NajdluzszaMarkaModel}},
                     {"Kierowca", {&p.Kierowca, NajdluzszyKierowca}}});
}

std::string ZaDlugiTekst(const Miejsce& m) {
    return DlugoscUtf8(m.Nazwa) > static_cast<std::size_t>(NajdluzszaNazwaMiejsca)
               ? ZaDlugaNazwaMiejsca
               : std::string();
}

std::string ZaDlugiTekst(const Adnotacja& a) {
    return Pierwszy({{"Cel przejazdu", {&a.Cel, NajdluzszyCel}},
                     {"Kierowca", {&a.Kierowca, NajdluzszyKierowca}}});
}

} // namespace trasograf
