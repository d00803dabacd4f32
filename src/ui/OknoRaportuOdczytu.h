#pragma once
// The dialog TRaportOdczytuFrm "Raport odczytu": what the last download did.

#include "app/interfejsy/IOknoRaportuOdczytu.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;

namespace trasograf {

class TRaportOdczytuFrm : public QDialog, public IOknoRaportuOdczytu {
    Q_OBJECT

public:
    explicit TRaportOdczytuFrm(QWidget* rodzic = nullptr);

    // IOknoRaportuOdczytu
    void Pokaz(const RaportOdczytu& raport) override;

    // Fills the rows without showing the window.
    void Wypelnij(const RaportOdczytu& raport);

    QLabel* Podpis(int wiersz) const { return podpisy_.at(static_cast<std::size_t>(wiersz)); }
    QLabel* Wartosc(int wiersz) const { return wartosci_.at(static_cast<std::size_t>(wiersz)); }
    int Wiersze() const { return static_cast<int>(wartosci_.size()); }
    QPushButton* KopiujBtn() const { return kopiujBtn_; }
    // The text the copy button puts on the clipboard, as in odczyty.log.
    const QString& Tekst() const { return tekst_; }

private:
    std::vector<QLabel*> podpisy_;
    std::vector<QLabel*> wartosci_;
    QPushButton* kopiujBtn_ = nullptr;
    QString tekst_;
};

} // namespace trasograf
