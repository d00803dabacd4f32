/*
 * Builds a dialog of fixed size with a caption and a value per report row, and fills it on demand.
 * The constructor creates the labels once; Wypelnij later replaces the values by position and
 * stores the whole report as text for the copy button. Pokaz fills first, then runs the dialog
 * modally until it is closed.
 */
#include "ui/OknoRaportuOdczytu.h"

#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trasograf {

TRaportOdczytuFrm::TRaportOdczytuFrm(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName(QStringLiteral("RaportOdczytuFrm"));
    setWindowTitle(QStringLiteral("Raport odczytu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* siatka = new QGridLayout(panel);
    siatka->setHorizontalSpacing(10);
    siatka->setVerticalSpacing(4);
    // The rows are known before any download: an empty report gives their captions.
    const std::vector<WierszRaportu> wiersze = WierszeRaportu(RaportOdczytu{});
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        auto* podpis = new QLabel(QString::fromStdString(wiersze[i].Opis), panel);
        podpis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* wartosc = new QLabel(panel);
        wartosc->setObjectName(QStringLiteral("WartoscLbl%1").arg(i));
        QFont pogrubiona = wartosc->font();
        pogrubiona.setBold(true);
        wartosc->setFont(pogrubiona);
        wartosc->setStyleSheet(QStringLiteral("color: navy;"));
        // Lets the user select a single value with the mouse, apart from copying the whole report.
        wartosc->setTextInteractionFlags(Qt::TextSelectableByMouse);
        siatka->addWidget(podpis, static_cast<int>(i), 0);
        siatka->addWidget(wartosc, static_cast<int>(i), 1);
        // The panel owns the labels; the vectors only point to them, with the same index as the
        // report row.
        podpisy_.push_back(podpis);
        wartosci_.push_back(wartosc);
    }
    siatka->setColumnMinimumWidth(1, 260);

    kopiujBtn_ = new QPushButton(QStringLiteral("&Kopiuj"), this);
    kopiujBtn_->setObjectName(QStringLiteral("KopiujBtn"));
    // Buttons in a QDialog are auto-default unless told otherwise; this keeps Enter on the closing
    // button even when Kopiuj has the focus.
    kopiujBtn_->setAutoDefault(false);
    // The text is read at the moment of the click, so the latest fill is what gets copied.
    connect(kopiujBtn_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(tekst_); });
    auto* zamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    zamknij->setObjectName(QStringLiteral("ZamknijBtn"));
    zamknij->setDefault(true);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton* b : {kopiujBtn_, zamknij})
        b->setFixedSize(75, 25);

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(kopiujBtn_);
    przyciski->addWidget(zamknij);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 8);
    uklad->addWidget(panel);
    uklad->addLayout(przyciski);
    // As large as the rows need, and no larger.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
}

void TRaportOdczytuFrm::Wypelnij(const RaportOdczytu& raport) {
    const std::vector<WierszRaportu> wiersze = WierszeRaportu(raport);
    // Relies on WierszeRaportu keeping its row order for every report. Rows beyond the labels
    // built are skipped, and labels beyond the rows keep their former text.
    for (std::size_t i = 0; i < wiersze.size() && i < wartosci_.size(); ++i)
        wartosci_[i]->setText(QString::fromStdString(wiersze[i].Wartosc));
    tekst_ = QString::fromStdString(TekstRaportu(raport));
}

void TRaportOdczytuFrm::Pokaz(const RaportOdczytu& raport) {
    Wypelnij(raport);
    exec();
}

} // namespace trasograf
