/*
 * Stands in for the main window on a terminal. Messages from the program and from the commands
 * meet in Wypisz, which hides the progress bar, flattens the text, names its subject and counts
 * errors. File dialogs are answered from a queue filled beforehand, and questions with a preset
 * answer. Control states and panel texts are stored to be read back.
 */
#include "cli/OknoTerminala.h"

#include "app/stan/Teksty.h"

namespace trasograf::cli {

// A run of line ends gives one blank: "a\r\n\r\nb" becomes "a b". Line ends at the start vanish,
// and trailing blanks are cut at the end.
std::string JednaLinia(const std::string& tekst) {
    std::string linia;
    for (char c : tekst) {
        if (c == '\n' || c == '\r') {
            if (!linia.empty() && linia.back() != ' ')
                linia.push_back(' ');
        } else {
            linia.push_back(c);
        }
    }
    while (!linia.empty() && linia.back() == ' ')
        linia.pop_back();
    return linia;
}

void OknoTerminala::UstawPasek(PasekPostepu* pasek,
                               std::function<std::pair<std::uint32_t, std::uint32_t>()> liczniki) {
    if (pasek_ && !pasek)
        pasek_->Ukryj();
    pasek_ = pasek;
    liczniki_ = std::move(liczniki);
}

void OknoTerminala::Napisz(const std::string& tekst, bool blad) {
    Wypisz(tekst, przedmiot_, blad);
}

Odpowiedz OknoTerminala::Komunikat(const std::string&, const std::string& tekst, Ikona ikona,
                                   Przyciski przyciski, Odpowiedz) {
    // A question gets the command line's answer; it is no message of its own.
    if (przyciski != Przyciski::OK)
        return odpowiedz_;
    const bool blad = ikona != Ikona::Informacja;
    // A file access message is known by its opening text; it is named after the file instead of
    // the current subject.
    const bool plikowy = tekst.rfind(teksty::BladDostepu, 0) == 0;
    std::optional<std::string> zamiana;
    if (blad && Zamiana)
        zamiana = Zamiana();
    Wypisz(zamiana.value_or(tekst), plikowy ? plik_ : przedmiot_, blad);
    bladPliku_ = bladPliku_ || (blad && plikowy);
    return Odpowiedz::OK;
}

void OknoTerminala::Wypisz(const std::string& tekst, const std::string& przedmiot, bool blad) {
    if (pasek_)
        pasek_->Ukryj();
    std::string linia = JednaLinia(tekst);
    if (blad && !przedmiot.empty() && linia.find(przedmiot) == std::string::npos)
        linia = przedmiot + ": " + linia;
    bledy_ << "trasograf-cli: " << linia << '\n' << std::flush;
    if (blad)
        ++liczbaBledow_;
}

std::optional<std::string> OknoTerminala::WybierzPlikDoOdczytu(const OpisDialoguPliku&) {
    // An empty queue answers like a cancelled dialog.
    if (pliki_.empty())
        return std::nullopt;
    std::string p = std::move(pliki_.front());
    pliki_.pop_front();
    return p;
}

// Open and save dialogs share one queue, so names must be queued in the order the dialogs will
// come.
std::optional<std::string> OknoTerminala::WybierzPlikDoZapisu(const OpisDialoguPliku& opis) {
    return WybierzPlikDoOdczytu(opis);
}

void OknoTerminala::UstawDostepnosc(Kontrolka k, bool dostepna) {
    dostepne_[static_cast<std::size_t>(k)] = dostepna;
}

bool OknoTerminala::Dostepna(Kontrolka k) const {
    return dostepne_[static_cast<std::size_t>(k)];
}

void OknoTerminala::UstawPanel(int panel, const std::string& tekst) {
    if (panel >= 0 && panel < static_cast<int>(panele_.size()))
        panele_[static_cast<std::size_t>(panel)] = tekst;
}

std::string OknoTerminala::Panel(int panel) const {
    if (panel >= 0 && panel < static_cast<int>(panele_.size()))
        return panele_[static_cast<std::size_t>(panel)];
    return {};
}

void OknoTerminala::PokazPostep(bool widoczny) {
    postepWidoczny_ = widoczny;
    if (pasek_ && !widoczny)
        pasek_->Ukryj();
}

void OknoTerminala::UstawPostep(int) {
    // The percentage is ignored; the bar is drawn from the counters, and only between
    // PokazPostep(true) and PokazPostep(false).
    if (pasek_ && postepWidoczny_ && liczniki_) {
        const auto [odebrane, oczekiwane] = liczniki_();
        pasek_->Pokaz(odebrane, oczekiwane);
    }
}

} // namespace trasograf::cli
