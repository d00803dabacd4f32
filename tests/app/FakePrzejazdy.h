/*
 * Lets a test script the answers of the windows, the database and the PDF writer beforehand, run
 * the program's logic against them, and then read back what reached each interface. Calls that
 * pass data keep copies of it in public fields, while answers and failures come from fields the
 * test sets. The windows only record, and react through PrzyPokazaniu, which may call back into
 * the logic before Pokaz returns. FakeBaza puts one gate, Zapis, in front of the writes it
 * overrides and leaves the storing itself to BazaWPamieci.
 */
#pragma once
// Recording fakes of the trips window, the mileage log window, the database and the PDF
// writer. A window's PrzyPokazaniu runs while it is "shown", as the user's actions would.

#include "app/BazaWPamieci.h"
#include "app/interfejsy/IOknoPrzejazdow.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trasograf::testy {

class FakeOknoPrzejazdow : public IOknoPrzejazdow {
public:
    std::vector<TabelaPrzejazdow> Pokazane;
    std::vector<TabelaPrzejazdow> Odswiezone;
    std::vector<std::string> Schowek;
    std::deque<std::optional<NoweMiejsce>> OdpowiedziMiejsc;
    std::vector<PropozycjaMiejsca> Propozycje;
    std::optional<std::vector<Miejsce>> EdycjaMiejsc; // the list as the user leaves it
    std::vector<Miejsce> MiejscaDoEdycji;
    std::string KomunikatSprawdzenia;
    std::function<void()> PrzyPokazaniu;
    bool Otwarte = false;
    int Zamkniecia = 0;

    // The texts shown last.
    const TabelaPrzejazdow& Biezaca() const {
        // Pokaz empties Odswiezone, so a refresh found here is newer than the latest showing. Some
        // table must have arrived first, because back() on an empty vector is undefined.
        return Odswiezone.empty() ? Pokazane.back() : Odswiezone.back();
    }

    void Pokaz(const TabelaPrzejazdow& t) override {
        Pokazane.push_back(t);
        Odswiezone.clear();
        Otwarte = true;
        // Runs last, so the callback already finds the window open and the new table recorded.
        if (PrzyPokazaniu)
            PrzyPokazaniu();
    }
    void Odswiez(const TabelaPrzejazdow& t) override { Odswiezone.push_back(t); }
    // Shares the list with Odswiez, so Biezaca sees both kinds of update in the order they came.
    void ZmienPrzejazdy(const TabelaPrzejazdow& t) override { Odswiezone.push_back(t); }
    void Zamknij() override {
        Otwarte = false;
        ++Zamkniecia;
    }
    void DoSchowka(const std::string& t) override { Schowek.push_back(t); }
    std::optional<NoweMiejsce> PytajOMiejsce(const PropozycjaMiejsca& p) override {
        Propozycje.push_back(p);
        // An exhausted queue answers like a cancelled dialog; a queued nullopt cancels just one
        // question and lets later answers follow.
        if (OdpowiedziMiejsc.empty())
            return std::nullopt;
        auto o = OdpowiedziMiejsc.front();
        OdpowiedziMiejsc.pop_front();
        return o;
    }
    std::optional<std::vector<Miejsce>>
    EdytujMiejsca(const std::vector<Miejsce>& m,
                  const std::function<std::string(const std::vector<Miejsce>&)>& sprawdz) override {
        // With EdycjaMiejsc set, sprawdz runs once and its text is kept in KomunikatSprawdzenia,
        // an empty one meaning the list is accepted. Without it the dialog counts as cancelled,
        // and the text of an earlier check stays.
        MiejscaDoEdycji = m;
        // A list the check refuses keeps the dialog open, until the user cancels it.
        if (EdycjaMiejsc && !(KomunikatSprawdzenia = sprawdz(*EdycjaMiejsc)).empty())
            return std::nullopt;
        return EdycjaMiejsc;
    }
};

class FakeOknoEwidencji : public IOknoEwidencji {
public:
    std::vector<std::string> Pojazdy;
    FormularzEwidencji Formularz;
    std::vector<PozycjaEwidencji> Pozycje;
    std::string Razem;
    int Pokazania = 0;
    std::function<void()> PrzyPokazaniu;

    bool Otwarta = false;
    int Zamkniecia = 0;

    bool Otwarte() const override { return Otwarta; }
    void Zamknij() override {
        Otwarta = false;
        ++Zamkniecia;
    }
    void Pokaz(const std::vector<std::string>& p, const FormularzEwidencji& f) override {
        ++Pokazania;
        Otwarta = true;
        Pojazdy = p;
        Formularz = f;
        if (PrzyPokazaniu)
            PrzyPokazaniu();
    }
    void UstawPojazdy(const std::vector<std::string>& p) override { Pojazdy = p; }
    void UstawFormularz(const FormularzEwidencji& f) override { Formularz = f; }
    void UstawPozycje(const std::vector<PozycjaEwidencji>& p, const std::string& r) override {
        Pozycje = p;
        Razem = r;
    }
};

// The in-memory database with failures on request; it outlives the windows, as the file does.
class FakeBaza : public BazaWPamieci {
public:
    bool OtwarcieDziala = true;
    bool ZapisDziala = true;
    int ZapisyZajete = 0; // the next writes held off by another program, as a locked file
    int OtwarciaZajete = 0;
    int Otwarcia = 0;
    int Zapisy = 0;
    std::function<void()> PrzyZapisie;

    bool Zajeta() const override { return zajeta_; }

    bool Otworz(std::string& blad) override {
        ++Otwarcia;
        // With OtwarciaZajete at 2, two openings fail as busy and the third goes on to
        // OtwarcieDziala. The flag is set anew on each try, so Zajeta() tells a busy database from
        // a broken one.
        zajeta_ = OtwarciaZajete > 0;
        if (zajeta_) {
            --OtwarciaZajete;
            blad = "baza zajęta";
            return false;
        }
        if (!OtwarcieDziala)
            blad = "plik nie jest bazą danych";
        return OtwarcieDziala;
    }
    bool ZapiszPojazd(Pojazd& p, std::string& blad) override {
        // A refused write stops at &&, so the stored data and the caller's record stay untouched.
        return Zapis(blad) && BazaWPamieci::ZapiszPojazd(p, blad);
    }
    bool ZapiszMiejsce(Miejsce& m, std::string& blad) override {
        return Zapis(blad) && BazaWPamieci::ZapiszMiejsce(m, blad);
    }
    bool ZmienMiejsca(const ZmianyMiejsc& z, std::string& blad) override {
        return Zapis(blad) && BazaWPamieci::ZmienMiejsca(z, blad);
    }
    bool ZapiszAdnotacje(std::int64_t p, const std::string& k, const Adnotacja& a,
                         std::string& blad) override {
        return Zapis(blad) && BazaWPamieci::ZapiszAdnotacje(p, k, a, blad);
    }

private:
    bool Zapis(std::string& blad) {
        ++Zapisy;
        // Called before the failure settings are read, so the hook can still change the outcome of
        // this very write. Zapisy has already counted the attempt, whether or not it succeeds.
        if (PrzyZapisie)
            PrzyZapisie();
        zajeta_ = ZapisyZajete > 0;
        if (zajeta_) {
            --ZapisyZajete;
            blad = "baza zajęta";
            return false;
        }
        if (!ZapisDziala)
            blad = "dysk jest pełny";
        return ZapisDziala;
    }
    bool zajeta_ = false;
};

class FakeDruk : public IDrukEwidencji {
public:
    std::vector<std::pair<TabelaEwidencji, std::string>> Wydruki;
    bool Dziala = true;
    bool ZapiszPdf(const TabelaEwidencji& t, const std::string& plik, std::string& blad) override {
        // Recorded before the result is decided, so a failed print leaves its entry too; no file
        // is written.
        Wydruki.emplace_back(t, plik);
        if (!Dziala)
            blad = "brak miejsca na dysku";
        return Dziala;
    }
};

} // namespace trasograf::testy
