#pragma once
// The program's dialogs as a command line fills them: the search dialog gets the options
// typed into its fields and its OK pressed, the statistics window keeps the values it would
// show, the settings dialog takes the interval asked for, the trips window keeps its table.

#include "app/interfejsy/IOknoFiltru.h"
#include "app/interfejsy/IOknoPrzejazdow.h"
#include "app/interfejsy/IOknoRaportu.h"
#include "app/interfejsy/IOknoUstawien.h"
#include "cli/OknoTerminala.h"
#include "cli/Parametry.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace trasograf {
class DialogFiltru;
}

namespace trasograf::cli {

class OknoFiltruTerminala : public IOknoFiltru {
public:
    OknoFiltruTerminala(DialogFiltru& dialog, OknoTerminala& okno, PolaWyszukiwania pola)
        : dialog_(dialog), okno_(okno), pola_(std::move(pola)) {}

    // The options as a user would enter them: the mode, the boxes, the texts, each field left
    // in turn (its check runs), then OK. True when the dialog closed with OK; a check that
    // failed has shown its message, naming the option.
    bool PokazModalnie() override;
    void Zamknij(bool ok) override { zamkniety_ = ok; }
    std::string Tekst(KontrolkaFiltru k) const override;
    void UstawTekst(KontrolkaFiltru k, const std::string& tekst) override;
    bool Zaznaczona(KontrolkaFiltru k) const override;
    void UstawZaznaczenie(KontrolkaFiltru k, bool zaznaczona) override;
    void UstawDostepnosc(KontrolkaFiltru, bool) override {}
    bool Dostepna(KontrolkaFiltru) const override { return true; }
    // The field whose check failed: its message is about the option that filled it.
    void UstawFokus(KontrolkaFiltru k) override;
    // The last showing closed with OK.
    bool ZamknietyOK() const { return zamkniety_.value_or(false); }

private:
    // Types the text into the field, for the option named; an absent value keeps the field's.
    void Wpisz(KontrolkaFiltru pole, const std::optional<std::string>& tekst,
               const std::string& opcja);
    void Zaznacz(KontrolkaFiltru pole);

    DialogFiltru& dialog_;
    OknoTerminala& okno_;
    PolaWyszukiwania pola_;
    std::array<std::string, LiczbaKontrolekFiltru> teksty_;
    std::array<bool, LiczbaKontrolekFiltru> zaznaczone_{};
    std::map<KontrolkaFiltru, std::string> opcje_; // field -> the option that filled it
    std::optional<bool> zamkniety_;
};

class OknoRaportuTerminala : public IOknoRaportu {
public:
    // The user's regional digit grouping, as the window takes it.
    std::string SeparatorTysiecy() const override;
    void Pokaz(const TekstyRaportu& teksty) override { teksty_ = teksty; }
    const std::optional<TekstyRaportu>& Teksty() const { return teksty_; }

private:
    std::optional<TekstyRaportu> teksty_;
};

// The trips window keeps the table it would show; nothing is added or edited from a terminal.
class OknoPrzejazdowTerminala : public IOknoPrzejazdow {
public:
    void Pokaz(const TabelaPrzejazdow& tabela) override { tabela_ = tabela; }
    void Odswiez(const TabelaPrzejazdow& tabela) override { tabela_ = tabela; }
    void ZmienPrzejazdy(const TabelaPrzejazdow& tabela) override { tabela_ = tabela; }
    void Zamknij() override {}
    void DoSchowka(const std::string&) override {}
    std::optional<NoweMiejsce> PytajOMiejsce(const PropozycjaMiejsca&) override { return {}; }
    std::optional<std::vector<Miejsce>>
    EdytujMiejsca(const std::vector<Miejsce>&,
                  const std::function<std::string(const std::vector<Miejsce>&)>&) override {
        return {};
    }
    const std::optional<TabelaPrzejazdow>& Tabela() const { return tabela_; }

private:
    std::optional<TabelaPrzejazdow> tabela_;
};

class OknoUstawienTerminala : public IOknoUstawien {
public:
    // okres: the interval list position to confirm; -1 confirms the settings as they are.
    explicit OknoUstawienTerminala(int okres) : okres_(okres) {}
    bool Pokaz(Ustawienia& ustawienia) override;

private:
    int okres_;
};

} // namespace trasograf::cli
