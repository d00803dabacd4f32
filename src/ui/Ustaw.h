#pragma once
// The dialog TUstawFrm "Ustawienia": port, logging interval, UTC offset, fuel values and the
// database.

#include "app/interfejsy/IListaUrzadzen.h"
#include "app/interfejsy/IOkno.h"
#include "app/interfejsy/IOknoUstawien.h"
#include "app/obliczenia/WyborUrzadzenia.h"
#include "platform/BazaSql.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace trasograf {

class TUstawFrm : public QDialog, public IOknoUstawien {
    Q_OBJECT

public:
    explicit TUstawFrm(QWidget* rodzic = nullptr);

    // IOknoUstawien
    bool Pokaz(Ustawienia& ustawienia) override;

    // What COMn stands for without a mapping, shown for the selected port below the settings.
    void UstawSciezkiPortow(std::function<std::string(int)> sciezka);
    // The devices the "Urządzenie:" list offers; read again while the dialog is shown.
    void UstawListeUrzadzen(const IListaUrzadzen* lista);
    // Reads the devices again; the list changes only when they did.
    void OdswiezUrzadzenia();

    // The controls from the copy, and the copy from the controls.
    void Wczytaj(const Ustawienia& u);
    void Pobierz(Ustawienia& u) const;

    // The checks of the OK button; closes with OK when both fuel values and the database's
    // port pass.
    void OKBtnClick();
    // "Sprawdź połączenie": connects to the server typed and says what happened.
    void SprawdzBtnClick();

    // Tests answer the check messages through this instead of a message box.
    std::function<void(const std::string& tytul, const std::string& tekst)> PodmianaKomunikatu;
    // Asks for the password of the server checked; the password dialog over this one.
    PytanieOHaslo PytanieHasla;

    QRadioButton* COMRdBtn(int n) const { return com_[static_cast<std::size_t>(n - 1)]; }
    QGroupBox* COMGrpBox() const { return comGrpBox_; }
    QComboBox* CzasIntrCCBox() const { return czasIntrCCBox_; }
    QComboBox* OffsetUTCCBox() const { return offsetUTCCBox_; }
    QLabel* Uwaga() const { return uwaga_; }
    QLabel* MapowanieLbl() const { return mapowanie_; }
    QComboBox* UrzadzenieCBox() const { return urzadzenieCBox_; }
    QPushButton* OdswiezBtn() const { return odswiezBtn_; }
    QTimer* TimerUrzadzen() const { return timerUrzadzen_; }
    QLineEdit* NormZuzPaliwaEdt() const { return normZuzPaliwaEdt_; }
    QLineEdit* CenaPaliwaEdt() const { return cenaPaliwaEdt_; }
    QGroupBox* BazaGrpBox() const { return bazaGrpBox_; }
    QRadioButton* SqliteRdBtn() const { return sqliteRdBtn_; }
    QRadioButton* SerwerRdBtn() const { return serwerRdBtn_; }
    QLineEdit* SerwerBazyEdt() const { return serwerBazyEdt_; }
    QLineEdit* PortBazyEdt() const { return portBazyEdt_; }
    QLineEdit* NazwaBazyEdt() const { return nazwaBazyEdt_; }
    QLineEdit* UzytkownikBazyEdt() const { return uzytkownikBazyEdt_; }
    QPushButton* SprawdzBtn() const { return sprawdzBtn_; }
    QPushButton* OKBtn() const { return okBtn_; }
    QPushButton* AnulujBtn() const { return anulujBtn_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FormCreate();
    void PokazMapowanie();
    void PokazUrzadzenie(); // the selected COMn's device in the list
    void UrzadzenieWybrane(int pozycja);
    int WybranyPort() const;
    void ZbudujBaze(int y);
    UstawieniaBazy Baza() const;
    void PokazRodzajBazy(); // the server's fields only for a server
    void Komunikat(const char* tytul, const std::string& tekst, bool blad);

    std::array<QRadioButton*, 4> com_{};
    QGroupBox* comGrpBox_ = nullptr;
    QComboBox* czasIntrCCBox_ = nullptr;
    QComboBox* offsetUTCCBox_ = nullptr;
    QLabel* uwaga_ = nullptr;
    QLabel* mapowanie_ = nullptr;
    QLineEdit* normZuzPaliwaEdt_ = nullptr;
    QLineEdit* cenaPaliwaEdt_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* anulujBtn_ = nullptr;
    QComboBox* urzadzenieCBox_ = nullptr;
    QPushButton* odswiezBtn_ = nullptr;
    QTimer* timerUrzadzen_ = nullptr;
    QGroupBox* bazaGrpBox_ = nullptr;
    QRadioButton* sqliteRdBtn_ = nullptr;
    QRadioButton* serwerRdBtn_ = nullptr;
    QLineEdit* serwerBazyEdt_ = nullptr;
    QLineEdit* portBazyEdt_ = nullptr;
    QLineEdit* nazwaBazyEdt_ = nullptr;
    QLineEdit* uzytkownikBazyEdt_ = nullptr;
    QLabel* serwerLbl_ = nullptr;
    QLabel* portLbl_ = nullptr;
    QLabel* nazwaLbl_ = nullptr;
    QLabel* uzytkownikLbl_ = nullptr;
    QPushButton* sprawdzBtn_ = nullptr;
    std::function<std::string(int)> sciezkaPortu_;
    const IListaUrzadzen* lista_ = nullptr;
    std::array<std::string, 4> mapowania_{}; // the dialog's copy of Ustawienia::Urzadzenia
    std::vector<PozycjaUrzadzenia> pozycje_;
};

} // namespace trasograf
