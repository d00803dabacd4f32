/*
 * Asks which vehicle a route belongs to and returns the answer, or nothing when the question is
 * cancelled. WybierzPojazd refills the widgets, keeps the caller's function for adding a vehicle
 * and then blocks in exec() while the signals do the rest. DodajClick, reached by the button or by
 * Return, passes the typed number to that function and puts the number it returns into the list.
 * Odswiez runs after each change of the field or the selection and decides which buttons are
 * enabled, so the list and the field together are the dialog's state.
 */
#include "ui/PojazdRejestratora.h"

#include "app/interfejsy/IBazaPrzejazdow.h"
#include "ui/ElementyOkien.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trasograf {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

TPojazdFrm::TPojazdFrm(QWidget* rodzic)
    : QDialog(rodzic), tekst_(new QLabel(this)), pojazdy_(new QComboBox(this)),
      nowy_(new QLineEdit(this)), dodaj_(Przycisk("&Dodaj pojazd", "DodajPojazdBtn", this)),
      zapamietaj_(new QCheckBox(QStringLiteral("&Zapamiętaj dla tego portu"), this)) {
    setObjectName(QStringLiteral("PojazdFrm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    tekst_->setObjectName(QStringLiteral("PytanieLbl"));
    tekst_->setWordWrap(true);
    tekst_->setMinimumWidth(360);
    pojazdy_->setObjectName(QStringLiteral("PojazdyCBox"));
    nowy_->setObjectName(QStringLiteral("NowyPojazdEdt"));
    nowy_->setMaxLength(NajdluzszyNumerRejestracyjny);
    nowy_->setPlaceholderText(QStringLiteral("numer rejestracyjny"));
    zapamietaj_->setObjectName(QStringLiteral("ZapamietajCBox"));

    auto* lista = new QLabel(QStringLiteral("&Pojazd:"), this);
    lista->setBuddy(pojazdy_);
    auto* nowyPodpis = new QLabel(QStringLiteral("&Nowy pojazd:"), this);
    nowyPodpis->setBuddy(nowy_);
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(nowyPodpis);
    wiersz->addWidget(nowy_, 1);
    wiersz->addWidget(dodaj_);

    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Set before the signals below are connected, since Odswiez sets this button's state.
    ok_ = przyciski->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("&OK"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(dodaj_, &QPushButton::clicked, this, &TPojazdFrm::DodajClick);
    // A key press in the field passes through eventFilter first, before the line edit or the
    // dialog's default button can act on it.
    nowy_->installEventFilter(this);
    connect(nowy_, &QLineEdit::textChanged, this, &TPojazdFrm::Odswiez);
    connect(pojazdy_, &QComboBox::currentIndexChanged, this, &TPojazdFrm::Odswiez);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(tekst_);
    uklad->addSpacing(6);
    uklad->addWidget(lista);
    uklad->addWidget(pojazdy_);
    uklad->addLayout(wiersz);
    uklad->addWidget(zapamietaj_);
    uklad->addWidget(przyciski);
}

std::optional<WyborPojazdu> TPojazdFrm::WybierzPojazd(
    const PytanieOPojazd& pytanie,
    const std::function<std::optional<std::string>(const std::string&)>& dodaj) {
    setWindowTitle(Q(pytanie.Tytul));
    tekst_->setText(Q(pytanie.Tekst));
    pojazdy_->clear();
    for (const std::string& nr : pytanie.Pojazdy)
        pojazdy_->addItem(Q(nr));
    // An unknown number gives -1 and the first vehicle is taken; with an empty list the index
    // stays -1 and OK stays disabled.
    const int wybrany = pojazdy_->findText(Q(pytanie.Wybrany));
    pojazdy_->setCurrentIndex(wybrany >= 0 ? wybrany : 0);
    nowy_->clear();
    zapamietaj_->setText(QStringLiteral("&Zapamiętaj dla portu ") + Q(pytanie.Port));
    zapamietaj_->setVisible(!pytanie.Port.empty());
    zapamietaj_->setChecked(pytanie.Zapamietaj);
    dodajPojazd_ = dodaj;
    // Called outright, because the signals come only with a change: an empty field cleared again
    // sends none.
    Odswiez();
    // A log without vehicles starts at the new one.
    (pojazdy_->count() == 0 ? static_cast<QWidget*>(nowy_) : pojazdy_)->setFocus();
    adjustSize();
    const bool przyjety = exec() == QDialog::Accepted;
    // Outside a question DodajClick finds no function and does nothing, so nothing the caller's
    // function refers to is used after the return.
    dodajPojazd_ = nullptr;
    if (!przyjety || pojazdy_->currentIndex() < 0)
        return std::nullopt;
    // The hidden box may still be checked, so without a port the answer is false whatever its
    // state.
    return WyborPojazdu{pojazdy_->currentText().toStdString(),
                        !pytanie.Port.empty() && zapamietaj_->isChecked()};
}

// Return in the field adds the number typed, as the button does; it never ends the dialog
// with the vehicle selected above instead.
bool TPojazdFrm::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == nowy_ && zdarzenie->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            // Return comes here even while the button is disabled, so the function may be given an
            // empty text.
            DodajClick();
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TPojazdFrm::DodajClick() {
    if (!dodajPojazd_)
        return;
    // The number returned, not the one typed, goes into the list. Without one the field keeps its
    // text for another try.
    const auto nr = dodajPojazd_(nowy_->text().toStdString());
    if (!nr)
        return;
    int i = pojazdy_->findText(Q(*nr));
    if (i < 0) {
        // In the log's order, by registration number.
        i = 0;
        // Stops at the first number not smaller, comparing UTF-8 bytes: "BC 3" put into "AB 1",
        // "CD 2" passes index 0 and is inserted at 1.
        while (i < pojazdy_->count() && pojazdy_->itemText(i).toStdString() < *nr)
            ++i;
        pojazdy_->insertItem(i, Q(*nr));
    }
    pojazdy_->setCurrentIndex(i);
    // Emptying the field calls Odswiez through textChanged, which enables OK again even if the
    // selected index did not change.
    nowy_->clear();
    pojazdy_->setFocus();
}

// OK takes a vehicle of the list only: a number typed for a new one is added first.
void TPojazdFrm::Odswiez() {
    // Spaces alone count as nothing typed, so they neither enable the add button nor hold OK back.
    const bool wpisany = !nowy_->text().trimmed().isEmpty();
    dodaj_->setEnabled(wpisany);
    if (ok_)
        ok_->setEnabled(pojazdy_->currentIndex() >= 0 && !wpisany);
}

} // namespace trasograf
