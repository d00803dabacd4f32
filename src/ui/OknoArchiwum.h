#pragma once
// The window TArchiwumFrm "Archiwum tras": a vehicle, a month's calendar with the days the
// archive holds marked and listed, a span of days and the buttons that open it as the view or
// as its mileage log; a window of its own beside the main one that blocks no other. Its rules
// live in ArchiwumTras; the widgets forward their events.

#include "app/interfejsy/IOknoArchiwum.h"

#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace trasograf {

class ArchiwumTras;

class TArchiwumFrm : public QDialog, public IOknoArchiwum {
    Q_OBJECT

public:
    explicit TArchiwumFrm(QWidget* rodzic = nullptr);
    ~TArchiwumFrm() override;

    void Podlacz(ArchiwumTras& archiwum);

    QComboBox* Pojazd() const { return pojazd_; }
    QCalendarWidget* Kalendarz() const { return kalendarz_; }
    QListWidget* Dni() const { return dni_; }
    QDateEdit* Od() const { return od_; }
    QDateEdit* Do() const { return do_; }
    QLabel* Uwagi() const { return uwagi_; }
    QLabel* Powod() const { return powod_; }
    // The calendar's hint over a day; empty for a day without records.
    QString Podpowiedz(const QDate& dzien) const;

    // IOknoArchiwum
    void Pokaz(const std::vector<std::string>& pojazdy, std::size_t wybrany) override;
    void Zamknij() override { close(); }
    void Niedostepne(const std::string& powod) override;
    void PokazMiesiac(const MiesiacArchiwum& miesiac) override;
    void UstawOkres(TDataCzas od, TDataCzas doDnia) override;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void Dostepne(bool dostepne);
    void ZmienionoOkres();

    ArchiwumTras* archiwum_ = nullptr;
    QLabel* powod_;
    QComboBox* pojazd_;
    QCalendarWidget* kalendarz_;
    QListWidget* dni_;
    QLabel* uwagi_;
    QDateEdit* od_;
    QDateEdit* do_;
    QPushButton* otworz_;
    QPushButton* ewidencja_;
    MiesiacArchiwum miesiac_;
    bool wypelnianie_ = false;
};

} // namespace trasograf
