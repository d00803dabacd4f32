/*
 * Builds the map window and passes calls between its widgets and MapaTrasy. Podlacz gives the map,
 * the chart and the fit button the same logic object, and that object drives the window back
 * through IOknoMapy: title, status panels, tiles and repaints. Until Podlacz has run, the window
 * can be shown and closed but its fit button does nothing.
 */
#include "ui/Mapa.h"

#include "app/LogikaGlowna.h"
#include "app/MapaTrasy.h"
#include "ui/ElementyMapy.h"
#include "ui/ElementyOkien.h"
#include "ui/Glify.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace trasograf {

using namespace elementy_mapy;

// Qt::Window makes this a top-level window even with a parent. The widgets made here have no
// parent yet; the splitter and the layouts adopt them when they are added, and the window then
// deletes them.
TMapaFrm::TMapaFrm(QWidget* rodzic)
    : QWidget(rodzic, Qt::Window), mapa_(new PoleMapy), wykres_(new PoleWykresu),
      podzial_(new QSplitter(Qt::Vertical)), dopasuj_(new QToolButton) {
    setObjectName(QStringLiteral("MapaFrm"));
    setWindowTitle(QString::fromUtf8(TytulMapy));
    resize(900, 650);
    setMinimumSize(420, 340);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    auto* pasek = new QWidget;
    pasek->setObjectName(QStringLiteral("PasekMapy"));
    auto* ukladPaska = new QHBoxLayout(pasek);
    ukladPaska->setContentsMargins(4, 2, 4, 2);
    dopasuj_->setObjectName(QStringLiteral("DopasujSBtn"));
    dopasuj_->setIcon(IkonaGlifu(Glif::Dopasuj));
    dopasuj_->setIconSize(QSize(18, 18));
    dopasuj_->setAutoRaise(true);
    dopasuj_->setToolTip(QStringLiteral("Dopasuj widok do trasy"));
    ukladPaska->addWidget(dopasuj_);
    ukladPaska->addStretch();
    uklad->addWidget(pasek);

    podzial_->addWidget(mapa_);
    podzial_->addWidget(wykres_);
    // Extra height is shared 3 to 1: of 400 pixels gained, the map takes about 300 and the chart
    // 100.
    podzial_->setStretchFactor(0, 3);
    podzial_->setStretchFactor(1, 1);
    podzial_->setChildrenCollapsible(false);
    uklad->addWidget(podzial_, 1);

    auto* stan = new QStatusBar;
    stan->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel;
        l->setObjectName(QStringLiteral("PanelMapy%1").arg(i));
        // Room for a full coordinate text is kept from the start, so the panel does not change
        // width as the values change.
        if (i == PanelWspolrzednych)
            l->setMinimumWidth(
                fontMetrics().horizontalAdvance(QStringLiteral("00°00'00\"N 000°00'00\"E")) + 12);
        panele_[static_cast<std::size_t>(i)] = l;
        stan->addWidget(l, i == PanelMapy ? 1 : 0);
    }
    uklad->addWidget(stan);
}

// To be called once: a second call would connect the button again and each click would fit the
// view twice. Only a pointer is kept, so the logic must outlive the window's use of it.
void TMapaFrm::Podlacz(LogikaGlowna& logika) {
    logika_ = &logika.Mapa();
    logika_->UstawOkno(this);
    mapa_->Podlacz(logika_);
    wykres_->Podlacz(logika_);
    connect(dopasuj_, &QToolButton::clicked, this, [this] { logika_->Dopasuj(); });
}

void TMapaFrm::Pokaz(const std::optional<GeometriaOkna>& miejsce) {
    if (!isVisible()) {
        // A place on a screen no longer there is not taken.
        const QRect r =
            miejsce ? QRect(miejsce->Lewo, miejsce->Gora, miejsce->Szerokosc, miejsce->Wysokosc)
                    : QRect();
        // Only the centre has to lie on a screen. On a single screen 1920 wide, a window 900 wide
        // saved at x = 1400 has its centre at 1849 and is taken back; at x = 1900 the centre is
        // 2349 and the window is placed afresh.
        if (miejsce && QGuiApplication::screenAt(r.center()))
            setGeometry(r);
        else
            PostawObok(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) // it has no stacking
        raise();
    activateWindow();
    mapa_->setFocus(); // +, − and the arrows act at once, with no Tab first
    // Sent after show(), when the layout has given the map its real size.
    if (logika_)
        logika_->RozmiarMapy(mapa_->width(), mapa_->height());
}

GeometriaOkna TMapaFrm::Geometria() const {
    const QRect g = geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

void TMapaFrm::UstawTytul(const std::string& tytul) {
    setWindowTitle(Tekst(tytul));
}

void TMapaFrm::UstawPanel(int panel, const std::string& tekst) {
    if (panel < 0 || panel > 2)
        return;
    QLabel* l = panele_[static_cast<std::size_t>(panel)];
    if (l->text() != Tekst(tekst))
        l->setText(Tekst(tekst));
}

void TMapaFrm::Odswiez() {
    mapa_->update();
    wykres_->update();
}

bool TMapaFrm::PokazKafelek(const Kafelek& k, const std::string& bajty) {
    return mapa_->DodajKafelek(k, QByteArray::fromStdString(bajty));
}

// Closing only hides the window, so what it holds is emptied here by hand; otherwise the next
// opening would start with the old panel texts.
void TMapaFrm::closeEvent(QCloseEvent* e) {
    if (logika_)
        logika_->OknoZamkniete();
    mapa_->UsunKafelki();
    mapa_->UsunObrazy();
    for (QLabel* l : panele_)
        l->clear();
    e->accept();
}

} // namespace trasograf
