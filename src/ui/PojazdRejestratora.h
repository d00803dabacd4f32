#pragma once
// The dialog TPojazdFrm: which vehicle of the mileage log a route goes under, a new one added
// there by its own button (never a number merely left in the field), and for a recorder's port
// whether the answer stays its default. Its rules live in ArchiwizacjaTras.

#include "app/interfejsy/IOknoPojazdu.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trasograf {

class TPojazdFrm : public QDialog, public IOknoPojazdu {
    Q_OBJECT

public:
    explicit TPojazdFrm(QWidget* rodzic = nullptr);

    std::optional<WyborPojazdu> WybierzPojazd(
        const PytanieOPojazd& pytanie,
        const std::function<std::optional<std::string>(const std::string&)>& dodaj) override;

    // While the question is shown (tests answer it through these).
    QComboBox* Pojazdy() const { return pojazdy_; }
    QLineEdit* Nowy() const { return nowy_; }
    QPushButton* Dodaj() const { return dodaj_; }
    QCheckBox* Zapamietaj() const { return zapamietaj_; }
    QPushButton* Ok() const { return ok_; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void DodajClick();
    void Odswiez();

    QLabel* tekst_;
    QComboBox* pojazdy_;
    QLineEdit* nowy_;
    QPushButton* dodaj_;
    QCheckBox* zapamietaj_;
    QPushButton* ok_ = nullptr;
    std::function<std::optional<std::string>(const std::string&)> dodajPojazd_;
};

} // namespace trasograf
