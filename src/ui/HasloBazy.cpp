/*
 * Asks for a database server's password in a small modal dialog and hands the answer back as a
 * value. PytanieOknem returns a function that builds a fresh THasloBazyFrm for each question, runs
 * it and reads the field once it has closed, so each question starts with an empty field.
 */
#include "ui/HasloBazy.h"

#include "platform/LogowanieSerwera.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trasograf {

THasloBazyFrm::THasloBazyFrm(const SerwerBazy& serwer, bool ponownie, QWidget* rodzic)
    : QDialog(rodzic) {
    setObjectName(QStringLiteral("HasloBazyFrm"));
    setWindowTitle(QStringLiteral("Baza danych"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    auto* uklad = new QVBoxLayout(this);
    if (ponownie) {
        auto* odmowa = new QLabel(QString::fromUtf8(HasloOdrzucone), this);
        odmowa->setObjectName(QStringLiteral("OdmowaLbl"));
        odmowa->setStyleSheet(QStringLiteral("color: maroon;"));
        uklad->addWidget(odmowa);
    }
    pytanie_ = new QLabel(QString::fromStdString(TekstPytaniaOHaslo(serwer)), this);
    pytanie_->setObjectName(QStringLiteral("PytanieLbl"));
    uklad->addWidget(pytanie_);
    haslo_ = new QLineEdit(this);
    haslo_->setObjectName(QStringLiteral("HasloEdt"));
    haslo_->setEchoMode(QLineEdit::Password);
    uklad->addWidget(haslo_);
    auto* przyciski = new QDialogButtonBox(this);
    ok_ = przyciski->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    anuluj_ = przyciski->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addWidget(przyciski);
    // The window keeps to the layout's own size, so it grows by itself for a long question or the
    // refusal line and cannot be resized by hand.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    haslo_->setFocus();
}

PytanieOHaslo PytanieOknem(QWidget* rodzic) {
    // The parent is captured as a bare pointer: it must still exist whenever the returned function
    // is called.
    return [rodzic](const SerwerBazy& s, bool ponownie) -> std::optional<std::string> {
        THasloBazyFrm okno(s, ponownie, rodzic);
        // Asked in the midst of a database call: the busy cursor must not hide the pointer.
        const bool zajety = QGuiApplication::overrideCursor() != nullptr;
        if (zajety)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const int wynik = okno.exec();
        // Takes off just the arrow pushed above, so the caller's busy cursor is back for the rest
        // of the call.
        if (zajety)
            QGuiApplication::restoreOverrideCursor();
        // Cancelling gives no value, while OK on an empty field gives an empty string; the caller
        // can tell the two apart.
        if (wynik != QDialog::Accepted)
            return std::nullopt;
        return okno.HasloEdt()->text().toStdString();
    };
}

} // namespace trasograf
