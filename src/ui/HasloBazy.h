#pragma once
// The small dialog that asks for a database server's password when the server wants one and
// libpq's files give none. What is typed is handed to the connection and kept in memory only.

#include "platform/BazaSql.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace trasograf {

class THasloBazyFrm : public QDialog {
    Q_OBJECT

public:
    // `ponownie`: the server refused the password given before.
    THasloBazyFrm(const SerwerBazy& serwer, bool ponownie, QWidget* rodzic = nullptr);

    QLabel* PytanieLbl() const { return pytanie_; }
    QLineEdit* HasloEdt() const { return haslo_; }
    QPushButton* OKBtn() const { return ok_; }
    QPushButton* AnulujBtn() const { return anuluj_; }

private:
    QLabel* pytanie_ = nullptr;
    QLineEdit* haslo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* anuluj_ = nullptr;
};

// Asks with THasloBazyFrm over `rodzic`; none when cancelled.
PytanieOHaslo PytanieOknem(QWidget* rodzic);

} // namespace trasograf
