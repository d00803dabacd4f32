#pragma once
// The dialog TKalendarzFrm "Kalendarz".

#include <QDialog>

namespace trasograf {

class TKalendarzFrm : public QDialog {
    Q_OBJECT

public:
    explicit TKalendarzFrm(QWidget* rodzic = nullptr);
};

} // namespace trasograf
