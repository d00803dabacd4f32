#pragma once
// The dialog TFiltrFrm "Wyszukiwanie określonych danych": the widgets of the search dialog.
// Its rules live in DialogFiltru; the widgets forward their events there.

#include "app/interfejsy/IOknoFiltru.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QLineEdit;

namespace trasograf {

class DialogFiltru;
class LogikaGlowna;

class TFiltrFrm : public QDialog, public IOknoFiltru {
    Q_OBJECT

public:
    explicit TFiltrFrm(QWidget* rodzic = nullptr);

    // Hands the dialog to the program's behaviour, which sets its starting state.
    void Podlacz(LogikaGlowna& logika);

    QWidget* Kontrolka(KontrolkaFiltru k) const { return kontrolki_[static_cast<std::size_t>(k)]; }
    QAbstractButton* StrzalkaGora(KontrolkaFiltru spin) const;
    QAbstractButton* StrzalkaDol(KontrolkaFiltru spin) const;

    // IOknoFiltru
    bool PokazModalnie() override;
    void Zamknij(bool ok) override;
    std::string Tekst(KontrolkaFiltru k) const override;
    void UstawTekst(KontrolkaFiltru k, const std::string& tekst) override;
    bool Zaznaczona(KontrolkaFiltru k) const override;
    void UstawZaznaczenie(KontrolkaFiltru k, bool zaznaczona) override;
    void UstawDostepnosc(KontrolkaFiltru k, bool dostepna) override;
    bool Dostepna(KontrolkaFiltru k) const override;
    void UstawFokus(KontrolkaFiltru k) override;

public slots:
    void reject() override; // Esc, as Anuluj

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;

private:
    void Zbuduj();
    void Polacz();
    QLineEdit* Pole(KontrolkaFiltru k) const;
    template <class T> T* Dodaj(KontrolkaFiltru k, T* widzet);

    std::array<QWidget*, LiczbaKontrolekFiltru> kontrolki_{};
    DialogFiltru* dialog_ = nullptr;
    bool wKontroli_ = false;  // a field check is running (its message box moves the focus)
    bool odrzucKlik_ = false; // a failed check took the focus back; the click that left it is void
};

} // namespace trasograf
