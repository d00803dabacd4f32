#pragma once
// The dialog TUstawFrm "Ustawienia": port, logging interval, UTC offset and fuel values.

#include "app/IOkno.h"
#include "app/IOknoUstawien.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trasograf {

class TUstawFrm : public QDialog, public IOknoUstawien {
    Q_OBJECT

public:
    explicit TUstawFrm(QWidget* rodzic = nullptr);

    // IOknoUstawien
    bool Pokaz(Ustawienia& ustawienia) override;

    // The device path of COMn, shown for the selected port below the settings.
    void UstawSciezkiPortow(std::function<std::string(int)> sciezka);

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
    QLineEdit* NormZuzPaliwaEdt() const { return normZuzPaliwaEdt_; }
    QLineEdit* CenaPaliwaEdt() const { return cenaPaliwaEdt_; }
    QPushButton* OKBtn() const { return okBtn_; }
    QPushButton* AnulujBtn() const { return anulujBtn_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void PokazMapowanie();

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
    std::function<std::string(int)> sciezkaPortu_;
};

} // namespace trasograf
