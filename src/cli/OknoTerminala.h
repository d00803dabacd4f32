#pragma once
// The main window as a terminal gives it: every message box becomes one line on standard
// error, questions get the answer the command line gave, file dialogs return the names the
// command queued, the download's progress bar is drawn on the terminal, and the commands'
// enabled states and the status panels are remembered, so that a command can read the state
// the window would show; captions and the recorder panel's labels are not needed.

#include "app/interfejsy/IOkno.h"
#include "cli/PasekPostepu.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace trasograf::cli {

// A message box's text in one line: paragraphs and lines joined by a blank.
std::string JednaLinia(const std::string& tekst);

class OknoTerminala : public IOkno {
public:
    explicit OknoTerminala(std::ostream& bledy) : bledy_(bledy) {}

    // What the next messages are about (a port, an option), named before a message that does
    // not name it itself; empty for none.
    void UstawPrzedmiot(std::string przedmiot) { przedmiot_ = std::move(przedmiot); }
    const std::string& Przedmiot() const { return przedmiot_; }
    // The file that a file access message is about.
    void UstawPlik(std::string plik) { plik_ = std::move(plik); }
    // The answer to every question from now on; No unless the command line confirmed.
    void UstawOdpowiedz(Odpowiedz o) { odpowiedz_ = o; }
    // The name the next file dialog returns.
    void PodajPlik(std::string sciezka) { pliki_.push_back(std::move(sciezka)); }
    // A message the command itself gives, in the same form.
    void Napisz(const std::string& tekst, bool blad = true);
    // A better text for a warning while it returns one (the cause of a port that would not
    // open).
    std::function<std::optional<std::string>()> Zamiana;
    // The download's progress bar, with where it reads the positions received and expected;
    // null for none (standard error is no terminal, or no download runs).
    void UstawPasek(PasekPostepu* pasek,
                    std::function<std::pair<std::uint32_t, std::uint32_t>()> liczniki);

    // Warnings and errors shown so far, and whether one was a file access error.
    int LiczbaBledow() const { return liczbaBledow_; }
    bool BylBladPliku() const { return bladPliku_; }

    // IOkno
    void UstawDostepnosc(Kontrolka k, bool dostepna) override;
    bool Dostepna(Kontrolka k) const override;
    void UstawTytul(const std::string&) override {}
    void UstawTytulTrasy(const std::string&) override {}
    void UstawPanel(int panel, const std::string& tekst) override;
    std::string Panel(int panel) const override;
    void OdswiezPasekStanu() override {}
    void PokazPostep(bool widoczny) override;
    void UstawPostep(int procent) override;
    void UstawEtykiete(Etykieta, const std::string&) override {}
    void UstawWskaznik(int) override {}
    void KursorZajety(bool) override {}
    void Sygnal() override {}
    using IOkno::Komunikat;
    Odpowiedz Komunikat(const std::string& tytul, const std::string& tekst, Ikona ikona,
                        Przyciski przyciski, Odpowiedz domyslna) override;
    std::optional<std::string> WybierzPlikDoOdczytu(const OpisDialoguPliku& opis) override;
    std::optional<std::string> WybierzPlikDoZapisu(const OpisDialoguPliku& opis) override;
    void UstawLiczbeWierszy(std::int64_t wiersze) override { wiersze_ = wiersze; }
    std::int64_t LiczbaWierszy() const override { return wiersze_; }
    void UstawKomorke(std::int64_t, int, const std::string&) override {}
    std::string Komorka(std::int64_t, int) const override { return {}; }
    void UstawGornyWiersz(std::int64_t wiersz) override { gora_ = wiersz; }
    std::int64_t GornyWiersz() const override { return gora_; }
    void UstawOpcjeTabeliPolaczenia() override {}

private:
    // One line on standard error, about `przedmiot` unless the text names it itself.
    void Wypisz(const std::string& tekst, const std::string& przedmiot, bool blad);

    std::ostream& bledy_;
    std::string przedmiot_, plik_;
    Odpowiedz odpowiedz_ = Odpowiedz::Nie;
    std::deque<std::string> pliki_;
    int liczbaBledow_ = 0;
    bool bladPliku_ = false;
    std::array<bool, LiczbaKontrolek> dostepne_{};
    std::array<std::string, 4> panele_;
    std::int64_t wiersze_ = 0, gora_ = 1;
    PasekPostepu* pasek_ = nullptr;
    std::function<std::pair<std::uint32_t, std::uint32_t>()> liczniki_;
    bool postepWidoczny_ = false;
};

} // namespace trasograf::cli
