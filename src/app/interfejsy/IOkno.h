#pragma once
// The screen as the program's behaviour sees it: a few primitives of the main window.
// The Qt window implements them with widgets; tests implement them with a recording fake.

#include "app/stan/Kontrolki.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trasograf {

enum class Ikona { Ostrzezenie, Blad, Informacja };
enum class Przyciski { OK, TakNie, TakNieAnuluj };
enum class Odpowiedz { OK, Tak, Nie, Anuluj };

// The button that Return presses when the caller names none: the first one, whatever the
// desktop's button order.
constexpr Odpowiedz PierwszyPrzycisk(Przyciski p) {
    return p == Przyciski::OK ? Odpowiedz::OK : Odpowiedz::Tak;
}

struct OpisDialoguPliku {
    std::string Tytul;
    std::string Filtr;              // "Opis (*.ext)|*.ext"
    std::string Rozszerzenie;       // default extension, without the dot
    std::string Nazwa;              // proposed file name, may be empty
    bool BezTylkoDoOdczytu = false; // a save dialog refuses an existing read-only file
    std::string Katalog{};          // the folder it starts in; empty: the user's documents
    // Further choices after Filtr, each "Opis (*.ext)|*.ext".
    std::vector<std::string> InneFiltry = {};
};

class IOkno {
public:
    virtual ~IOkno() = default;

    // Commands and captions.
    virtual void UstawDostepnosc(Kontrolka k, bool dostepna) = 0;
    virtual bool Dostepna(Kontrolka k) const = 0;
    virtual void UstawTytul(const std::string& tytul) = 0;      // window caption
    virtual void UstawTytulTrasy(const std::string& tytul) = 0; // TrasaPojGrpBox caption
    // The about box; a face without one ignores it.
    virtual void PokazOProgramie() {}
    // The window closes as its close box closes it (which runs LogikaGlowna::FormClose).
    virtual void Zamknij() {}

    // Status bar and progress bar.
    virtual void UstawPanel(int panel, const std::string& tekst) = 0;
    virtual std::string Panel(int panel) const = 0;
    virtual void OdswiezPasekStanu() = 0; // repaint the status bar at once
    virtual void PokazPostep(bool widoczny) = 0;
    virtual void UstawPostep(int procent) = 0; // 0 to 100, repainted at once when it changes
    // A pass that can be stopped gives the window a moment between pieces of its work: it
    // repaints and takes the pass's stop control; any other input waits until the pass ends.
    virtual void ObsluzZdarzenia() {}

    // Recorder status panel.
    virtual void UstawEtykiete(Etykieta e, const std::string& tekst) = 0;
    virtual void UstawWskaznik(int procent) = 0; // free-memory gauge
    // The gauge's hint: free positions and how long they last.
    virtual void UstawPodpowiedzWskaznika(const std::string& tekst) { (void)tekst; }

    // Feedback.
    virtual void KursorZajety(bool zajety) = 0;
    virtual void Sygnal() = 0; // the default beep
    Odpowiedz Komunikat(const std::string& tytul, const std::string& tekst, Ikona ikona,
                        Przyciski przyciski) {
        return Komunikat(tytul, tekst, ikona, przyciski, PierwszyPrzycisk(przyciski));
    }
    // Return presses `domyslna`; so does Escape where there is no Cancel button, so that a
    // question closed without a choice takes the answer its caller made safe.
    virtual Odpowiedz Komunikat(const std::string& tytul, const std::string& tekst, Ikona ikona,
                                Przyciski przyciski, Odpowiedz domyslna) = 0;
    virtual std::optional<std::string> WybierzPlikDoOdczytu(const OpisDialoguPliku& opis) = 0;
    virtual std::optional<std::string> WybierzPlikDoZapisu(const OpisDialoguPliku& opis) = 0;
    // The route files used last, newest first, as the "&Plik" menu lists them.
    virtual void UstawOstatnieTrasy(const std::vector<std::string>& /*sciezki*/) {}
    // The filter chosen in the last file dialog: 0 for Filtr, 1 on for InneFiltry.
    virtual int WybranyFiltr() const { return 0; }

    // Route table: rows counted from 0, row 0 being the header.
    virtual void UstawLiczbeWierszy(std::int64_t wiersze) = 0;
    virtual std::int64_t LiczbaWierszy() const = 0;
    virtual void UstawKomorke(std::int64_t wiersz, int kolumna, const std::string& tekst) = 0;
    virtual std::string Komorka(std::int64_t wiersz, int kolumna) const = 0;
    virtual void UstawGornyWiersz(std::int64_t wiersz) = 0;
    virtual std::int64_t GornyWiersz() const = 0;
    virtual void UstawOpcjeTabeliPolaczenia() = 0; // lines, range selection, column sizing
    // Selects a row and scrolls it into view; a face without a route table ignores it.
    virtual void ZaznaczWiersz(std::int64_t /*wiersz*/) {}
};

} // namespace trasograf
