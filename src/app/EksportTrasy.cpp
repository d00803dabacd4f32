/*
 * Exports the route: it asks for a target file, settles the format and has that format's writer
 * turn the view file into it, then reports positions left out or with an ambiguous time. The
 * chosen name and format stay in nazwa_ and format_, which ZapiszEksport reads, so both must be
 * set before it runs. Two free functions settle what needs no dialog: the format for a path and
 * the title of a document.
 */
#include "app/EksportTrasy.h"

#include "app/OstatnieTrasy.h"
#include "app/PlikiTras.h"
#include "app/PostepOkna.h"
#include "app/UstawieniaProgramu.h"
#include "app/stan/Teksty.h"
#include "link/DekoderRekordu.h"
#include "route/PlikRekordow.h"

#include <algorithm>
#include <cctype>

namespace trasograf {

namespace {
constexpr const char* TytulEksportu = "Eksport danych";
constexpr const char* EksportowanieDanych = "Eksportowanie danych ...";
constexpr const char* PominietePozycje = "Pozycje pominięte w eksporcie: ";
constexpr const char* PowodPominiecia =
    "Data tych pozycji nie istnieje w kalendarzu albo ich godzina lub położenie są błędne.";
constexpr const char* PowtorzonaGodzina = "Pozycje z godziny powtórzonej przy zmianie czasu: ";
constexpr const char* WczesniejszaGodzina =
    "Ich czas odczytano jako wcześniejszy z dwóch (jeszcze czas letni).";

// Works byte by byte and keeps the length, so a position found in the result also fits the
// original text. The parameter is unsigned because toupper is undefined for the negative values a
// plain char may hold.
std::string Wielkie(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
}

bool Konczy(const std::string& t, const char* koniec) {
    const std::string k = koniec;
    // The size test comes first, since for a text shorter than the ending the subtraction would
    // wrap round.
    return t.size() >= k.size() && t.compare(t.size() - k.size(), k.size(), k) == 0;
}
} // namespace

FormatEksportu FormatEksportuPliku(const std::string& sciezka, int filtr) {
    if (const OpisEksportu* f = EksportPoRozszerzeniu(NazwaPliku(sciezka)))
        return f->Format;
    // An index outside the list, such as -1, falls back to the first format instead of reading
    // past the array.
    return filtr >= 0 && filtr < static_cast<int>(FormatyEksportu.size())
               ? FormatyEksportu[static_cast<std::size_t>(filtr)].Format
               : FormatyEksportu.front().Format;
}

std::string NazwaDokumentu(const std::string& nazwaTrasy) {
    std::string nazwa = NazwaPliku(nazwaTrasy);
    // Compared in capitals, so "Trasa1.TRS" and "Trasa1.trs" both give "Trasa1"; a bare ".trs"
    // becomes empty and gets the default name.
    if (Konczy(Wielkie(nazwa), ".TRS"))
        nazwa.resize(nazwa.size() - 4);
    return nazwa.empty() ? "Trasa" : nazwa;
}

void EksportTrasy::EksportujDaneMnClick() {
    const std::string wielkie = Wielkie(k_.Trasa.NazwaTrasy);
    // A route name without the extension leaves nazwa_ as the last export set it.
    if (const auto poz = wielkie.find(".TRS"); poz != std::string::npos)
        nazwa_ = k_.Trasa.NazwaTrasy.substr(0, poz);
    UstawieniaProgramu(k_).CzytajUstawienia();
    // The records hold local times: the title says which zone the exported times will carry.
    std::vector<std::string> inneFiltry;
    // Starts at 1 because the first filter is passed separately, as the main one.
    for (std::size_t i = 1; i < FormatyEksportu.size(); ++i)
        inneFiltry.emplace_back(FormatyEksportu[i].Filtr);
    const auto plik = k_.Okno.WybierzPlikDoZapisu(
        {std::string(TytulEksportu) + " (czasy: " + OpisCzasow(k_.Ustaw) + ")",
         FormatyEksportu.front().Filtr,
         FormatyEksportu.front().Rozszerzenie + 1, // without its dot
         nazwa_, true, KatalogDialogu(k_, RodzajPliku::Eksport), std::move(inneFiltry)});
    if (!plik)
        return;
    ZapamietajKatalog(k_, RodzajPliku::Eksport, *plik);
    nazwa_ = *plik;
    format_ = FormatEksportuPliku(*plik, k_.Okno.WybranyFiltr());
    ZapiszEksport();
}

void EksportTrasy::ZapiszEksport() {
    k_.Okno.KursorZajety(true);
    PostepOkna postep(k_);
    std::int64_t pominiete = 0, dwuznaczne = 0;
    // A FIFO or a device is no file to export into.
    if (const KodIO kod = PlikRekordow::SprawdzZwykly(nazwa_); kod != IO_OK) {
        k_.BladDostepu(kod);
    } else {
        const OpisEksportu& format = Eksport(format_);
        OpcjeEksportuXml o;
        // The records hold local time: a document of UTC times carries the offset of the settings.
        if (format.CzasyUtc)
            o = {NazwaDokumentu(k_.Trasa.NazwaTrasy), UstawieniaProgramu(k_).StrefaUstawien(),
                 k_.Zegar.TerazUtc()};
        const WynikEksportuXml w =
            format.Zapisz(k_.Trasa.PlikWidoku(), nazwa_, o, EksportowanieDanych, postep);
        pominiete = w.Pominiete;
        dwuznaczne = w.Dwuznaczne;
    }
    // Reached on both paths, so a refused file also gets its cursor and progress display put back.
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Okno.KursorZajety(false);
    k_.Okno.PokazPostep(false);
    std::string uwagi;
    if (pominiete > 0)
        uwagi = PominietePozycje + std::to_string(pominiete) + "\n\n" + PowodPominiecia;
    if (dwuznaczne > 0)
        uwagi += (uwagi.empty() ? "" : "\n\n") + std::string(PowtorzonaGodzina) +
                 std::to_string(dwuznaczne) + "\n\n" + WczesniejszaGodzina;
    if (!uwagi.empty())
        k_.Okno.Komunikat(teksty::TytulAplikacji, uwagi, Ikona::Informacja, Przyciski::OK);
}

} // namespace trasograf
