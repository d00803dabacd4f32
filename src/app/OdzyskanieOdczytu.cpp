#include "app/OdzyskanieOdczytu.h"

#include "app/obliczenia/ZnacznikOdczytu.h"
#include "app/stan/Polecenia.h"
#include "app/stan/Teksty.h"
#include "route/PlikRekordow.h"
#include "route/PlikSystemowy.h"

#include <filesystem>

namespace trasograf {

namespace {

// A download cut short says how much of what the recorder announced it holds.
std::string PytanieOOdzyskanie(std::int64_t ilosc, const ZnacznikOdczytu& z) {
    const std::string data = z.Data.empty() ? "?" : z.Data;
    const std::string poczatek = "Znaleziono trasę wczytaną z rejestratora, która nie została "
                                 "zapisana (";
    const char* pytanie = "Czy chcesz ją odzyskać?";
    if (z.Kompletny)
        return poczatek + std::to_string(ilosc) + " pozycji, z dnia " + data + "). " + pytanie;
    std::string t = poczatek + "z dnia " + data + "). Odczyt nie został ukończony: trasa zawiera " +
                    std::to_string(ilosc);
    if (z.Zapowiedziane > 0)
        t += " z " + std::to_string(z.Zapowiedziane) + " pozycji zapowiedzianych przez rejestrator";
    else
        t += " pozycji";
    return t + ". " + pytanie;
}
} // namespace

void OdzyskanieOdczytu::PrzyStarcie() {
    const std::string& katalog = k_.Trasa.KatalogRoboczy;
    const auto znacznik = CzytajZnacznik(katalog);
    if (!znacznik)
        return;
    const std::string dane = katalog + teksty::PlikDane;
    std::error_code e;
    if (!std::filesystem::is_regular_file(dysk::Sciezka(dane), e)) {
        UsunZnacznik(katalog);
        return;
    }
    std::int64_t ilosc = 0;
    {
        PlikRekordow plik;
        // A file that cannot be read now is left as it is, with its marker, for a later start.
        if (plik.Otworz(dane) != IO_OK || plik.Ilosc(ilosc) != IO_OK)
            return;
    }
    if (ilosc > 0 && k_.Okno.Komunikat(teksty::TytulUwaga, PytanieOOdzyskanie(ilosc, *znacznik),
                                       Ikona::Ostrzezenie, Przyciski::TakNie) == Odpowiedz::Tak) {
        // The bytes of a record cut short by the crash are no position.
        const auto bajty = static_cast<std::uintmax_t>(ilosc) * RozmiarPozycji;
        if (std::filesystem::file_size(dysk::Sciezka(dane), e) != bajty && !e)
            std::filesystem::resize_file(dysk::Sciezka(dane), bajty, e);
        Pokaz(ilosc, znacznik->Kompletny);
        return;
    }
    std::filesystem::remove(dysk::Sciezka(dane), e);
    UsunZnacznik(katalog);
}

// The route as the end of a download shows it, without the recorder connected.
void OdzyskanieOdczytu::Pokaz(std::int64_t ilosc, bool kompletny) {
    StanTrasy& t = k_.Trasa;
    t.PlikDanych = t.KatalogRoboczy + teksty::PlikDane;
    t.NazwaTrasy.clear();
    t.NazwaZapisu = teksty::NazwaPoOdczycie;
    t.NazwaNiezapisanej = teksty::NazwaPoOdczycie;
    t.DaneFiltrowane = false;
    t.IloscPozycji = static_cast<std::int32_t>(ilosc);
    t.TrasaNiezapisana = true;
    t.ImportZPliku.clear();
    t.Doczytywanie = false;
    k_.Okno.UstawTytul(teksty::TytulAplikacji);
    k_.Okno.UstawPanel(PanelFiltra, {});
    widok_.CzyscTabele();
    if (!widok_.PokazPierwszaStrone()) {
        t.IloscPozycji = 0;
        return; // the access message was shown; the route stays unsaved for the next start
    }
    k_.Okno.UstawTytulTrasy(teksty::TytulTrasy(ilosc, kompletny));
    UstawPolecenia(k_, Zestaw::WidokTrasy, true);
    k_.UstawRaport(ilosc >= 2);
    t.BrakTrasy = false;
    t.Doczytywanie = true;
}

} // namespace trasograf
