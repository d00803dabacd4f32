#pragma once
// The dialog TUstawFrm "Ustawienia": port, logging interval, UTC offset and fuel values.

#include "app/interfejsy/IListaUrzadzen.h"
#include "app/interfejsy/IOkno.h"
#include "app/interfejsy/IOknoUstawien.h"
#include "app/obliczenia/WyborUrzadzenia.h"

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

    // The checks of the OK button; closes with OK when both fuel values pass.
    void OKBtnClick();

    // Tests answer the check messages through this instead of a message box.
    std::function<void(const std::string& tytul, const std::string& tekst)> PodmianaKomunikatu;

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
    std::function<std::string(int)> sciezkaPortu_;
    const IListaUrzadzen* lista_ = nullptr;
    std::array<std::string, 4> mapowania_{}; // the dialog's copy of Ustawienia::Urzadzenia
    std::vector<PozycjaUrzadzenia> pozycje_;
};

} // namespace trasograf
