#pragma once
// The about box "O programie ...".

#include <QDialog>

namespace trasograf {

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* rodzic = nullptr);
};

} // namespace trasograf
