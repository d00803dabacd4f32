#pragma once
// The dialog TRaportFrm "Statystyka trasy": the route statistics of the current view.

#include "app/interfejsy/IOknoRaportu.h"

#include <QDialog>

class QLabel;

namespace trasograf {

class TRaportFrm : public QDialog, public IOknoRaportu {
    Q_OBJECT

public:
    explicit TRaportFrm(QWidget* rodzic = nullptr);

    // IOknoRaportu
    std::string SeparatorTysiecy() const override;
    void Pokaz(const TekstyRaportu& teksty) override;

    // Fills the value labels without showing the window.
    void Wypelnij(const TekstyRaportu& teksty);

    QLabel* StartRprtLbl = nullptr;
    QLabel* StopRprtLbl = nullptr;
    QLabel* DlugOkresuLbl = nullptr;
    QLabel* DlugTrasyLbl = nullptr;
    QLabel* ZuzPaliwaLbl = nullptr;
    QLabel* KosztPrzejLbl = nullptr;
    QLabel* SrPredkZPostojLbl = nullptr;
    QLabel* MaxPredkLbl = nullptr;
};

} // namespace trasograf
