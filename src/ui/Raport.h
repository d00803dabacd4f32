#pragma once
// The dialog TRaportFrm "Statystyka trasy".

#include <QDialog>

namespace trasograf {

class TRaportFrm : public QDialog {
    Q_OBJECT

public:
    explicit TRaportFrm(QWidget* rodzic = nullptr);
};

} // namespace trasograf
