#include "app/ImportTrasy.h"

#include "analysis/formaty/Formaty.h"
#include "analysis/formaty/Import.h"
#include "app/PostepOkna.h"
#include "app/UstawieniaProgramu.h"
#include "app/stan/Polecenia.h"
#include "app/stan/Teksty.h"
#include "link/DekoderRekordu.h"
#include "route/DataCzas.h"
#include "route/PlikSystemowy.h"

#include <filesystem>
#include <system_error>

namespace trasograf {

namespace {
constexpr const char* TytulImportu = "Import trasy";
constexpr const char* ImportowanieDanych = "Importowanie danych ...";
constexpr const char* ImportZakonczony = "Import danych zakończony";
constexpr const char* ImportPrzerwany = "Import danych przerwany";

// One line per reason that counted something.
class ListaPowodow {
public:
    void Linia(std::int64_t n, const char* powod) {
        if (n == 0)
            return;
        if (!t_.empty())
            t_ += '\n';
        t_ += powod;
        t_ += std::to_string(n);
    }
    std::string Tekst() && { return std::move(t_); }

private:
    std::string t_;
};

std::string Powody(const PominietePunkty& p) {
    ListaPowodow t;
    t.Linia(p.Polozenie, "bez poprawnego położenia: ");
    t.Linia(p.Dlugosc, "z długością geograficzną 100° lub większą: ");
    t.Linia(p.BezCzasu, "bez daty i godziny: ");
    t.Linia(p.Rok, "z rokiem spoza lat 1990–2089: ");
    t.Linia(p.Predkosc, "z prędkością powyżej 255 km/h: ");
    return std::move(t).Tekst();
}

// A moment as the route shows it: local date and time in the zone.
std::string CzasLokalny(std::int64_t utc, const StrefaCzasu& strefa) {
    const double dni =
        static_cast<double>(utc + strefa.PrzesuniecieSekund(utc)) / 86400.0 + 25569.0;
    return DataTekst(dni) + " " + CzasTekst(dni);
}

// The notice after an import that left lines or points out or had to give times; empty when
// there is nothing to tell.
std::string OpisPominietych(const WynikImportu& w, const StrefaCzasu& strefa) {
    std::string t;
    if (w.Rozlozone.Punkty > 0)
        t = "Punkty linii KML bez własnych czasów: " + std::to_string(w.Rozlozone.Punkty) +
            "\nczasy rozłożone równo w przedziale " + CzasLokalny(w.Rozlozone.Od, strefa) + " – " +
            CzasLokalny(w.Rozlozone.Do, strefa) + ".";
    if (w.Wiersze.Suma() > 0) {
        if (!t.empty())
            t += "\n\n";
        ListaPowodow l;
        l.Linia(w.Wiersze.SumaKontrolna, "z błędną lub urwaną sumą kontrolną: ");
        l.Linia(w.Wiersze.Obce, "niebędące zdaniem NMEA 0183: ");
        t += "Wiersze pominięte przy imporcie: " + std::to_string(w.Wiersze.Suma()) + "\n\n" +
             std::move(l).Tekst();
    }
    if (w.Pominiete.Suma() > 0) {
        if (!t.empty())
            t += "\n\n";
        t += "Punkty pominięte przy imporcie: " + std::to_string(w.Pominiete.Suma()) + "\n\n" +
             Powody(w.Pominiete);
    }
    return t;
}

// The message for an import that left the route as it was; empty when it was told already.
std::string OpisBledu(const WynikImportu& w, const std::string& plik) {
    const std::string wiersz =
        "Błąd w pliku " + plik + ", wiersz " + std::to_string(w.Linia) + ":\n\n";
    switch (w.Blad) {
    case BladImportu::NieRozpoznany:
        return "Plik " + plik + " nie jest plikiem GPX, KML ani NMEA!";
    case BladImportu::InnyXml:
        return "Plik " + plik + " nie jest plikiem GPX ani KML!";
    case BladImportu::SkladniaXml:
        return wiersz + w.Opis + ".";
    case BladImportu::RozwinieciaEncji:
        return "Plik " + plik +
               " odrzucony: zbyt wiele rozwinięć encji XML (możliwy atak „billion laughs”).";
    case BladImportu::EncjaZewnetrzna:
        return "Plik " + plik +
               " odrzucony: encja XML odwołuje się do zewnętrznego pliku lub adresu "
               "(możliwy atak XXE).";
    case BladImportu::ZdanieNmea:
        return wiersz + "to nie jest zdanie NMEA 0183.";
    case BladImportu::SumaKontrolna:
        return wiersz + "błędna suma kontrolna zdania NMEA.";
    case BladImportu::BrakPunktow:
        return "Plik " + plik + " nie zawiera żadnego punktu trasy!";
    case BladImportu::BrakZapisanych:
        return "Żadnego punktu trasy z pliku " + plik + " nie można zapisać jako pozycji:\n\n" +
               Powody(w.Pominiete);
    case BladImportu::Dostep:
    case BladImportu::Przerwany:
    case BladImportu::Brak:
        break;
    }
    return {};
}
} // namespace

std::string NazwaZapisuImportu(const std::string& plik) {
    // Only the last extension goes: "a.b.gpx" gives "a.b.trs".
    return dysk::Tekst(dysk::Sciezka(plik).stem()) + ".trs";
}

void ImportTrasy::ImportujMnClick() {
    // The import takes the download's place: an unsaved download is offered for saving first,
    // and given up only once an import replaces it.
    if (pliki_.ZapytajOZapisTrasy() != Odpowiedz::Nie)
        return;
    // The default extension: the first format's first pattern without its "*.".
    OpisDialoguPliku opis{
        TytulImportu, FiltrWszystkichImportow(), FormatyImportu.front().Wzorce.front() + 2, {}};
    for (const OpisImportu& f : FormatyImportu)
        opis.InneFiltry.push_back(FiltrImportu(f));
    opis.InneFiltry.emplace_back("Wszystkie pliki (*)|*");
    const auto plik = k_.Okno.WybierzPlikDoOdczytu(opis);
    if (!plik)
        return;
    Importuj(*plik);
}

bool ImportTrasy::Importuj(const std::string& plik) {
    StanTrasy& t = k_.Trasa;
    const StrefaCzasu strefa = UstawieniaProgramu(k_).StrefaUstawien();
    const std::string tymczasowy = t.KatalogRoboczy + teksty::PlikImportu;
    const std::string dane = t.KatalogRoboczy + teksty::PlikDane;

    t.Doczytywanie = false;
    k_.Okno.KursorZajety(true);
    // The window's timers run while the pass takes input: the end of an earlier message must not
    // clear the operation's text.
    k_.Timery.PasStanuTimer.Stop();
    przerwany_ = false;
    wToku_ = true;
    PostepOkna postep(k_, Kontrolka::PrzerwijImportBtn, przerwany_);
    const WynikImportu w = ImportujTrase(plik, tymczasowy, strefa, ImportowanieDanych, postep);
    wToku_ = false;
    k_.Okno.UstawPanel(PanelKomunikatu, w.Blad == BladImportu::Przerwany ? ImportPrzerwany : "");
    k_.Okno.PokazPostep(false);
    k_.Okno.KursorZajety(false);
    std::error_code przeniesienie;
    if (w.Blad == BladImportu::Brak)
        std::filesystem::rename(dysk::Sciezka(tymczasowy), dysk::Sciezka(dane), przeniesienie);
    if (w.Blad != BladImportu::Brak || przeniesienie) {
        std::error_code e;
        std::filesystem::remove(dysk::Sciezka(tymczasowy), e);
        if (const std::string tekst = OpisBledu(w, plik); !tekst.empty())
            k_.Okno.Komunikat(teksty::TytulUwaga, tekst, Ikona::Blad, Przyciski::OK);
        else if (przeniesienie)
            k_.BladDostepu(przeniesienie.value());
        if (w.Blad == BladImportu::Przerwany)
            k_.Timery.PasStanuTimer.Start();
        t.Doczytywanie = true;
        return false;
    }

    // The new route, as the end of a download shows it; the one it replaced is gone.
    pliki_.PorzucNiezapisanaTrase();
    t.PlikDanych = dane;
    t.DaneFiltrowane = false;
    t.NazwaTrasy.clear();
    t.NazwaNiezapisanej = NazwaZapisuImportu(plik);
    t.ImportZPliku = plik;
    t.NazwaZapisu = t.NazwaNiezapisanej;
    t.IloscPozycji = static_cast<std::int32_t>(w.Zapisane);
    t.TrasaNiezapisana = true;
    t.BrakTrasy = false;
    t.BrakWyniku = false;
    k_.Okno.UstawPanel(PanelFiltra, {});
    k_.Okno.UstawTytul(teksty::TytulAplikacji);
    widok_.CzyscTabele();
    (void)widok_.PokazPierwszaStrone();
    k_.Okno.UstawTytulTrasy(teksty::TytulTrasy(static_cast<std::int64_t>(w.Zapisane)));
    UstawPolecenia(k_, Zestaw::WidokTrasy, true);
    k_.UstawRaport(t.IloscPozycji >= 2);
    k_.Okno.UstawPanel(PanelKomunikatu, ImportZakonczony);
    k_.Timery.PasStanuTimer.Start();
    t.Doczytywanie = true;
    if (const std::string pominiete = OpisPominietych(w, strefa); !pominiete.empty())
        k_.Okno.Komunikat(teksty::TytulAplikacji, pominiete, Ikona::Informacja, Przyciski::OK);
    return true;
}

void ImportTrasy::PrzerwijImportBtnClick() {
    if (wToku_)
        przerwany_ = true;
}

} // namespace trasograf
