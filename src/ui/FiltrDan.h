#pragma once
// The dialog TFiltrFrm "Wyszukiwanie określonych danych".

#include <QDialog>

namespace trasograf {

class TFiltrFrm : public QDialog {
    Q_OBJECT

public:
    explicit TFiltrFrm(QWidget* rodzic = nullptr);
};

} // namespace trasograf
