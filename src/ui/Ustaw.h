#pragma once
// The dialog TUstawFrm "Ustawienia".

#include <QDialog>

namespace trasograf {

class TUstawFrm : public QDialog {
    Q_OBJECT

public:
    explicit TUstawFrm(QWidget* rodzic = nullptr);
};

} // namespace trasograf
