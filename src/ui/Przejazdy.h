#pragma once
// The window TPrzejazdyFrm "Przejazdy": the trips of the view with their totals, a window of
// its own beside the main one that blocks no other, and the two small dialogs for places. Its rules
// live in PrzejazdyTrasy; the widgets forward their events.

#include "app/interfejsy/IOknoPrzejazdow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace trasograf {

class PrzejazdyTrasy;
class TEwidencjaFrm;

class TPrzejazdyFrm : public QDialog, public IOknoPrzejazdow {
    Q_OBJECT

public:
    explicit TPrzejazdyFrm(QWidget* rodzic = nullptr);

    // Hands this window and the log window to the trips' behaviour.
    void Podlacz(PrzejazdyTrasy& przejazdy, TEwidencjaFrm& ewidencja);

    QTableWidget* Tabela() const { return tabela_; }
    QTableWidget* Suma() const { return suma_; }
    QLabel* Uwagi() const { return uwagi_; }
    // The trips in the order the table shows them.
    std::vector<std::size_t> Kolejnosc() const;

    // Tests answer the place dialogs through these instead of the real ones.
    std::function<std::optional<NoweMiejsce>(const PropozycjaMiejsca&)> PodmianaPytaniaOMiejsce;
    std::function<std::optional<std::vector<Miejsce>>(
        const std::vector<Miejsce>&,
        const std::function<std::string(const std::vector<Miejsce>&)>&)>
        PodmianaEdycjiMiejsc;

    // IOknoPrzejazdow
    void Pokaz(const TabelaPrzejazdow& tabela) override;
    void Odswiez(const TabelaPrzejazdow& tabela) override;
    void ZmienPrzejazdy(const TabelaPrzejazdow& tabela) override;
    void Zamknij() override { close(); }
    void DoSchowka(const std::string& tekst) override;
    std::optional<NoweMiejsce> PytajOMiejsce(const PropozycjaMiejsca& propozycja) override;
    std::optional<std::vector<Miejsce>>
    EdytujMiejsca(const std::vector<Miejsce>& miejsca,
                  const std::function<std::string(const std::vector<Miejsce>&)>& sprawdz) override;

private:
    void Wypelnij(const TabelaPrzejazdow& tabela);
    std::optional<std::size_t> Zaznaczony() const;

    PrzejazdyTrasy* przejazdy_ = nullptr;
    QTableWidget* tabela_;
    QTableWidget* suma_;
    QLabel* uwagi_;
    bool wypelnianie_ = false;
};

// "Dodaj miejsce": the name, radius and end of a new place.
class TNoweMiejsceFrm : public QDialog {
    Q_OBJECT

public:
    explicit TNoweMiejsceFrm(const PropozycjaMiejsca& propozycja, QWidget* rodzic = nullptr);
    NoweMiejsce Wynik() const;

private:
    QLineEdit* nazwa_;
    QSpinBox* promien_;
    QRadioButton* koniec_;
};

// "Miejsca": the stored places, their names and radii edited, places removed, new places
// typed in with their position.
class TMiejscaFrm : public QDialog {
    Q_OBJECT

public:
    TMiejscaFrm(const std::vector<Miejsce>& miejsca,
                std::function<std::string(const std::vector<Miejsce>&)> sprawdz,
                QWidget* rodzic = nullptr);
    std::vector<Miejsce> Wynik() const;
    QTableWidget* Tabela() const { return tabela_; }

    void accept() override;

private:
    void Dodaj();

    std::vector<Miejsce> miejsca_;
    std::function<std::string(const std::vector<Miejsce>&)> sprawdz_;
    QTableWidget* tabela_;
};

} // namespace trasograf
