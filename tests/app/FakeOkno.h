/*
 * Runs the main window's logic against objects that record its calls and answer from values a test
 * prepares. Srodowisko owns one set of these fakes, builds Logika over them and runs FormCreate,
 * so a test starts from the state after startup. It then queues answers or sets callbacks, calls a
 * handler of Logika and reads the public fields to see what happened. Nothing here waits or fires
 * by itself: time, timer events and user actions come from the test.
 */
#pragma once
// Recording fakes of the window, timers, port, settings file and clock, for driving the
// program's behaviour in tests without Qt.

#include "DostepTestowy.h"
#include "app/LogikaGlowna.h"
#include "app/interfejsy/IOkno.h"
#include "app/interfejsy/IPlikUstawien.h"
#include "app/interfejsy/IPort.h"
#include "app/interfejsy/Zegary.h"
#include "app/stan/TabelaPolecen.h"
#include "route/StrefaWarszawy.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trasograf::testy {

struct ZapisanyKomunikat {
    std::string Tytul, Tekst;
    Ikona Ikona_;
    Przyciski Przyciski_;
    Odpowiedz Domyslna;
};

class FakeOkno : public IOkno {
public:
    // All false at first, so a control reads as disabled until the logic enables it.
    std::array<bool, LiczbaKontrolek> Dostepnosc{};
    std::string Tytul, TytulTrasy;
    std::array<std::string, 4> Panele;
    int OdswiezeniaPaska = 0;
    bool PostepWidoczny = false;
    int PostepWartosc = 0;
    int ZmianyPostepu = 0;
    std::map<Etykieta, std::string> Etykiety;
    int Wskaznik = 0;
    std::string PodpowiedzWskaznika;
    bool Zajety = false;
    int Sygnaly = 0;
    std::vector<ZapisanyKomunikat> Komunikaty;
    std::deque<Odpowiedz> Odpowiedzi; // answers for the next message boxes
    // What happens while a message box is open (the user waits, the device keeps sending).
    std::function<void()> PodczasKomunikatu;
    std::deque<std::optional<std::string>> Pliki; // answers for the next file dialogs
    std::vector<OpisDialoguPliku> DialogiPlikow;
    int Filtr = 0; // the filter the next file dialogs report as chosen
    std::int64_t Wiersze = 2;
    // Sparse, keyed by row and column; a cell without an entry reads as empty text.
    std::map<std::pair<std::int64_t, int>, std::string> Komorki;
    std::int64_t Gora = 1;
    bool OpcjePolaczenia = false;
    std::int64_t Zaznaczony = 0;       // the row ZaznaczWiersz selected last
    std::vector<std::string> Ostatnie; // the recent list as the menu shows it
    static constexpr std::int64_t WidoczneWiersze = 25;

    bool Wlaczona(Kontrolka k) const { return Dostepnosc[static_cast<std::size_t>(k)]; }
    // Both controls of a command have the given state.
    bool Polecenie(trasograf::Polecenie p, bool stan) const {
        const WierszPolecenia& w = Wiersz(p);
        // A command without a button is judged by its Pozycja alone.
        return Wlaczona(w.Pozycja) == stan && (!w.Przycisk || Wlaczona(w.Przycisk->Id) == stan);
    }
    std::string OstatniKomunikat() const {
        return Komunikaty.empty() ? "" : Komunikaty.back().Tekst;
    }

    void UstawDostepnosc(Kontrolka k, bool d) override {
        Dostepnosc[static_cast<std::size_t>(k)] = d;
    }
    bool Dostepna(Kontrolka k) const override { return Wlaczona(k); }
    void UstawTytul(const std::string& t) override { Tytul = t; }
    void UstawTytulTrasy(const std::string& t) override { TytulTrasy = t; }
    void UstawPanel(int p, const std::string& t) override {
        // at() throws for a panel outside 0 to 3; a negative number becomes a huge index and
        // throws as well.
        Panele.at(static_cast<std::size_t>(p)) = t;
    }
    std::string Panel(int p) const override { return Panele.at(static_cast<std::size_t>(p)); }
    void OdswiezPasekStanu() override { ++OdswiezeniaPaska; }
    // What the user does while a pass that can be stopped lets the window take input.
    std::function<void()> PodczasPrzebiegu;
    int ObslugiZdarzen = 0;
    void ObsluzZdarzenia() override {
        // Counted before the callback runs, so the callback can act on a chosen call, for example
        // when ObslugiZdarzen reaches 3.
        ++ObslugiZdarzen;
        if (PodczasPrzebiegu)
            PodczasPrzebiegu();
    }
    void PokazPostep(bool w) override { PostepWidoczny = w; }
    void UstawPostep(int p) override {
        // Only real changes count: from the initial 0, the calls 0, 5, 5, 6 give ZmianyPostepu 2.
        if (p != PostepWartosc)
            ++ZmianyPostepu;
        PostepWartosc = p;
    }
    void UstawEtykiete(Etykieta e, const std::string& t) override { Etykiety[e] = t; }
    void UstawWskaznik(int p) override { Wskaznik = p; }
    void UstawPodpowiedzWskaznika(const std::string& t) override { PodpowiedzWskaznika = t; }
    void KursorZajety(bool z) override { Zajety = z; }
    void Sygnal() override { ++Sygnaly; }
    using IOkno::Komunikat;
    Odpowiedz Komunikat(const std::string& tytul, const std::string& tekst, Ikona i, Przyciski p,
                        Odpowiedz domyslna) override {
        // The message is stored before the callback, which can therefore inspect it, and the
        // answer is looked up after it, so the callback may still queue one.
        Komunikaty.push_back({tytul, tekst, i, p, domyslna});
        if (PodczasKomunikatu)
            PodczasKomunikatu();
        // With no answer queued, a plain OK box returns OK and any other set of buttons returns
        // Anuluj; domyslna is recorded but does not affect the result.
        if (Odpowiedzi.empty())
            return p == Przyciski::OK ? Odpowiedz::OK : Odpowiedz::Anuluj;
        const Odpowiedz o = Odpowiedzi.front();
        Odpowiedzi.pop_front();
        return o;
    }
    std::optional<std::string> WybierzPlikDoOdczytu(const OpisDialoguPliku& o) override {
        return NastepnyPlik(o);
    }
    std::optional<std::string> WybierzPlikDoZapisu(const OpisDialoguPliku& o) override {
        return NastepnyPlik(o);
    }
    int WybranyFiltr() const override { return Filtr; }
    void UstawLiczbeWierszy(std::int64_t w) override {
        Wiersze = w;
        // Cells of removed rows are dropped so that they read empty if the table grows again.
        // Going from 5 rows to 2 erases rows 2, 3 and 4; row 0 stays even when w is 0.
        std::erase_if(Komorki,
                      [w](const auto& k) { return k.first.first >= w && k.first.first > 0; });
    }
    std::int64_t LiczbaWierszy() const override { return Wiersze; }
    void UstawKomorke(std::int64_t w, int k, const std::string& t) override {
        if (t.empty())
            Komorki.erase({w, k});
        else
            Komorki[{w, k}] = t;
    }
    std::string Komorka(std::int64_t w, int k) const override {
        const auto it = Komorki.find({w, k});
        return it == Komorki.end() ? "" : it->second;
    }
    void UstawGornyWiersz(std::int64_t w) override { Gora = w; }
    std::int64_t GornyWiersz() const override { return Gora; }
    void UstawOpcjeTabeliPolaczenia() override { OpcjePolaczenia = true; }
    // As the grid does: the row comes into view at the bottom edge when below it.
    void ZaznaczWiersz(std::int64_t w) override {
        Zaznaczony = w;
        // A row above the view becomes the top row, and one already in view leaves Gora alone.
        // With Gora 1, rows 1 to 25 are visible; selecting row 30 sets Gora to 30 - 25 + 1 = 6,
        // which shows rows 6 to 30.
        if (w < Gora)
            Gora = w;
        else if (w >= Gora + WidoczneWiersze)
            Gora = w - WidoczneWiersze + 1;
    }
    void UstawOstatnieTrasy(const std::vector<std::string>& s) override { Ostatnie = s; }

private:
    // Open and save dialogs share one queue, so a test must queue paths in the order the dialogs
    // will appear. A queued nullopt and an empty queue both act as a cancelled dialog.
    std::optional<std::string> NastepnyPlik(const OpisDialoguPliku& o) {
        DialogiPlikow.push_back(o);
        if (Pliki.empty())
            return std::nullopt;
        auto p = Pliki.front();
        Pliki.pop_front();
        return p;
    }
};

// Holds only the running flag and the number of starts. It never calls a handler, so a test must
// call the handler itself to simulate a tick. Starting a running timer counts again.
class FakeTimer : public ITimer {
public:
    bool Dziala = false;
    int Starty = 0;
    void Start() override {
        Dziala = true;
        ++Starty;
    }
    void Stop() override { Dziala = false; }
    bool Aktywny() const override { return Dziala; }
};

class FakePort : public IPort {
public:
    int Nr = 2;
    bool Otwarty_ = false;
    // Index 0 is a filler that lets the port number serve directly as the index.
    std::array<bool, 5> Dostepny = {false, true, true, true, true}; // by port number
    bool DtrDziala = true;
    std::string Wyslane;
    int Otwarcia = 0;
    std::size_t Wolne = 4096;
    BladPortu Przyczyna; // what the port layer would find after a failed opening

    void UstawNumer(int n) override { Nr = n; }
    int Numer() const override { return Nr; }
    bool Otworz() override {
        ++Otwarcia;
        // The range test comes first because it guards the array index. A failed attempt also
        // leaves the port closed, even if it was open before.
        Otwarty_ = Nr >= 1 && Nr <= 4 && Dostepny[static_cast<std::size_t>(Nr)];
        return Otwarty_;
    }
    bool PodniesDTR() override { return Otwarty_ && DtrDziala; }
    void Zamknij() override { Otwarty_ = false; }
    bool Otwarty() const override { return Otwarty_; }
    // Sent bytes accumulate until the test clears Wyslane, and Wolne does not shrink with them; a
    // full buffer is simulated by setting Wolne.
    void Wyslij(std::string_view b) override { Wyslane.append(b); }
    std::size_t WolneMiejsce() const override { return Wolne; }
    BladPortu PrzyczynaBledu() const override { return Przyczyna; }
};

class FakePlikUstawien : public IPlikUstawien {
public:
    std::map<std::pair<std::string, std::string>, std::string> Wartosci;
    bool ZapisDziala = true;
    int Zapisy = 0;

    // Does nothing, so values a test put into Wartosci beforehand survive the loading.
    void Wczytaj() override {}
    std::string CzytajTekst(const std::string& s, const std::string& k,
                            const std::string& d) const override {
        const auto it = Wartosci.find({s, k});
        return it == Wartosci.end() ? d : it->second;
    }
    int CzytajLiczbe(const std::string& s, const std::string& k, int d) const override {
        const auto it = Wartosci.find({s, k});
        if (it == Wartosci.end())
            return d;
        try {
            std::size_t n = 0;
            const int v = std::stoi(it->second, &n);
            // The whole text must be a number: "12abc" parses as 12 with n = 2 of 5 characters and
            // gives the default. Text without a leading number, or a value too large for int,
            // makes stoi throw and gives the default too.
            return n == it->second.size() ? v : d;
        } catch (...) {
            return d;
        }
    }
    void PiszTekst(const std::string& s, const std::string& k, const std::string& w) override {
        Wartosci[{s, k}] = w;
    }
    void PiszLiczbe(const std::string& s, const std::string& k, int w) override {
        Wartosci[{s, k}] = std::to_string(w);
    }
    bool Zapisz(std::string& blad) override {
        // Failed attempts are counted as well; the values in Wartosci stay unchanged either way.
        ++Zapisy;
        if (!ZapisDziala)
            blad = "Nie można zapisać pliku Rejestrator.ini";
        return ZapisDziala;
    }
};

class FakeZegar : public IZegar {
public:
    // The two times are independent fields, so a test that moves the clock must change both: one
    // hour is 1/24 here and 3600 in ChwilaUtc.
    double Chwila = 45000.5;             // 15 March 2023, noon
    std::int64_t ChwilaUtc = 1678878000; // the same moment in Warsaw's winter time
    testy::StrefaWarszawy Strefa;
    double Teraz() const override { return Chwila; }
    std::int64_t TerazUtc() const override { return ChwilaUtc; }
    const IZasadyStrefy& StrefaSystemu() const override { return Strefa; }
};

// The whole behaviour of the main window over the fakes, created as at program start.
struct Srodowisko {
    FakeOkno Okno;
    std::array<FakeTimer, 5> Timery;
    FakePort Port;
    FakePlikUstawien Ini;
    FakeZegar Zegar;
    // Declared last because members are built in declaration order and destroyed in reverse: the
    // fakes exist before Logika is constructed and outlive it.
    LogikaGlowna Logika;

    explicit Srodowisko(const std::string& katalogRoboczy)
        : Logika(Okno, Zegary{Timery[0], Timery[1], Timery[2], Timery[3], Timery[4]}, Port, Ini,
                 Zegar) {
        Logika.FormCreate(katalogRoboczy);
    }
    // The indices of these accessors must match the order in which the constructor passes Timery
    // to Zegary.
    FakeTimer& TimerWyswietl() { return Timery[0]; }
    FakeTimer& TimerPolacz() { return Timery[1]; }
    FakeTimer& TimerPytanie() { return Timery[2]; }
    FakeTimer& PasStanuTimer() { return Timery[3]; }
    FakeTimer& DataTimeOutTmr() { return Timery[4]; }
    // A reference to the live state, not a copy, so a value written through it is what the logic
    // works with next.
    Kontekst& K() { return DostepTestowy::K(Logika); }
};

} // namespace trasograf::testy
