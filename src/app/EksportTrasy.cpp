#include "app/EksportTrasy.h"

#include "analysis/Eksport.h"
#include "app/OstatnieTrasy.h"
#include "app/PlikiTras.h"

#include <algorithm>
#include <cctype>

namespace trasograf {

namespace {
constexpr const char* TytulEksportu = "Eksport danych";
constexpr const char* FiltrEksportu = "AutoRoute Express (plik tekstowy)|*.txt";
constexpr const char* EksportowanieDanych = "Eksportowanie danych ...";
} // namespace

void EksportTrasy::EksportujDaneMnClick() {
    std::string wielkie = k_.Trasa.NazwaTrasy;
    std::transform(wielkie.begin(), wielkie.end(), wielkie.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (const auto poz = wielkie.find(".TRS"); poz != std::string::npos)
        nazwa_ = k_.Trasa.NazwaTrasy.substr(0, poz);
    const auto plik = k_.Okno.WybierzPlikDoZapisu({TytulEksportu, FiltrEksportu, "txt", nazwa_,
                                                   true, KatalogDialogu(k_, RodzajPliku::Eksport)});
    if (!plik)
        return;
    ZapamietajKatalog(k_, RodzajPliku::Eksport, *plik);
    nazwa_ = *plik;
    ZapiszEksport();
}

void EksportTrasy::ZapiszEksport() {
    k_.Okno.KursorZajety(true);
    PostepOkna postep(k_);
    (void)ZapiszEksportDoPliku(k_.Trasa.PlikWidoku(), nazwa_, EksportowanieDanych, postep);
    k_.Okno.UstawPanel(PanelKomunikatu, {});
    k_.Okno.KursorZajety(false);
    k_.Okno.PokazPostep(false);
}

} // namespace trasograf
