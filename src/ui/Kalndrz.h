#pragma once
// The dialog TKalendarzFrm "Kalendarz": a month view to pick a day from. Its rules live in
// Kalendarz; the widgets forward their events there.

#include "app/interfejsy/IOknoKalendarza.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace trasograf {

class Kalendarz;
class LogikaGlowna;

class TKalendarzFrm : public QDialog, public IOknoKalendarza {
    Q_OBJECT

public:
    explicit TKalendarzFrm(QWidget* rodzic = nullptr);

    // Hands the dialog to the program's behaviour; it starts on today.
    void Podlacz(LogikaGlowna& logika);

    QToolButton* PorzedMiesBtn() const { return porzedMies_; }
    QToolButton* NastMiesBtn() const { return nastMies_; }
    QLabel* DataLbl() const { return dataLbl_; }
    QTableWidget* Calendar1() const { return siatka_; }
    QPushButton* OKBtn() const { return ok_; }
    QPushButton* AnulujBtn() const { return anuluj_; }
    QPushButton* DzisBtn() const { return dzis_; }

    // IOknoKalendarza
    bool PokazModalnie() override;
    void PokazMiesiac(const std::string& tytul, const SiatkaMiesiaca& dni, int dzien) override;

private:
    void Wybrano(int wiersz, int kolumna);

    QToolButton* porzedMies_ = nullptr;
    QToolButton* nastMies_ = nullptr;
    QLabel* dataLbl_ = nullptr;
    QTableWidget* siatka_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* anuluj_ = nullptr;
    QPushButton* dzis_ = nullptr;
    SiatkaMiesiaca dni_{};
    int dzien_ = 0;
    Kalendarz* kalendarz_ = nullptr;
};

} // namespace trasograf
