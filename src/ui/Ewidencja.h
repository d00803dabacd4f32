#pragma once
// The window TEwidencjaFrm "Ewidencja przebiegu pojazdu": the vehicle, the period, the trips
// of the period with their purpose, driver and private mark, the totals and the exports. Its
// rules live in EwidencjaPrzebiegu; the widgets forward their events.

#include "app/interfejsy/IOknoPrzejazdow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace trasograf {

class EwidencjaPrzebiegu;

class TEwidencjaFrm : public QDialog, public IOknoEwidencji {
    Q_OBJECT

public:
    explicit TEwidencjaFrm(QWidget* rodzic = nullptr);
    ~TEwidencjaFrm() override;

    void Podlacz(EwidencjaPrzebiegu& ewidencja) { ewidencja_ = &ewidencja; }

    QComboBox* Pojazd() const { return pojazd_; }
    QLineEdit* MarkaModel() const { return markaModel_; }
    QLineEdit* Kierowca() const { return kierowca_; }
    QLineEdit* StanLicznika() const { return licznik_; }
    QDateEdit* Od() const { return od_; }
    QDateEdit* Do() const { return do_; }
    QTableWidget* Tabela() const { return tabela_; }
    QLabel* Razem() const { return razem_; }
    QLabel* UwagaLicznika() const { return licznikUwaga_; }
    // The form as the fields show it.
    FormularzEwidencji Formularz() const;

    // IOknoEwidencji
    void Pokaz(const std::vector<std::string>& pojazdy,
               const FormularzEwidencji& formularz) override;
    bool Otwarte() const override { return isVisible(); }
    void Zamknij() override { close(); }
    void UstawPojazdy(const std::vector<std::string>& pojazdy) override;
    void UstawFormularz(const FormularzEwidencji& formularz) override;
    void UstawPozycje(const std::vector<PozycjaEwidencji>& pozycje,
                      const std::string& razem) override;

private:
    void Zmieniono();
    void ZmienionoWpis(int wiersz);

    EwidencjaPrzebiegu* ewidencja_ = nullptr;
    QComboBox* pojazd_;
    QLineEdit* markaModel_;
    QLineEdit* kierowca_;
    QLineEdit* licznik_;
    QDateEdit* od_;
    QDateEdit* do_;
    QTableWidget* tabela_;
    QLabel* razem_;
    QLabel* licznikUwaga_; // why a character typed in the odometer was refused
    bool wypelnianie_ = false;
};

} // namespace trasograf
