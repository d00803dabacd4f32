/*
 * Lays out the search dialog, passes its clicks and field exits to DialogFiltru and lets that
 * class read and set the controls. While the window is built, each control is stored in kontrolki_
 * under its KontrolkaFiltru value, and the later methods find it by that value, so building must
 * come before connecting. Podlacz supplies the DialogFiltru; until then the buttons do nothing.
 * Leaving a field has its text checked there, and a failed check also cancels the mouse click that
 * moved the focus, by a flag that one branch of the event filter sets and another reads.
 */
#include "ui/FiltrDan.h"

#include "app/DialogFiltru.h"
#include "app/LogikaGlowna.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace trasograf {

using K = KontrolkaFiltru;

namespace {
constexpr int WciecieGrupy = 20;   // a group's controls stand under its radio button
constexpr int WciecieWiersza = 22; // a row's fields stand under its check box

// A small wall calendar: the glyph of the calendar buttons.
QIcon IkonaKalendarza() {
    QPixmap obraz(16, 16);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    // Without smoothing, the one-pixel lines stay sharp at this size.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(70, 70, 70));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
    p.setPen(QColor(90, 90, 90));
    // The steps give y = 8, 10, 12 and x = 3, 6, 9, 12: three rows of four dots for the days.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.drawPoint(x, y);
    p.setPen(QColor(40, 40, 40));
    p.drawLine(4, 1, 4, 3);
    p.drawLine(11, 1, 11, 3);
    return QIcon(obraz);
}

QFrame* Linia(QWidget* rodzic) {
    auto* linia = new QFrame(rodzic);
    linia->setFrameShape(QFrame::HLine);
    linia->setFrameShadow(QFrame::Sunken);
    return linia;
}

// The layout has no parent yet; the addLayout call that takes it in also takes ownership.
QHBoxLayout* Wiersz(int wciecie) {
    auto* wiersz = new QHBoxLayout;
    wiersz->setContentsMargins(wciecie, 0, 0, 0);
    wiersz->setSpacing(4);
    return wiersz;
}

// The result serves as the control's object name and as the stem of its arrow buttons' names, by
// which StrzalkaGora and StrzalkaDol find them. With no default case, a compiler that checks enum
// switches can point out a control that was left out.
const char* NazwaKontrolki(K k) {
    switch (k) {
    case K::WszystkoRBtn:
        return "WszystkoRBtn";
    case K::FiltrRBtn:
        return "FiltrRBtn";
    case K::WdniachCBox:
        return "WdniachCBox";
    case K::Label1:
        return "Label1";
    case K::OdDniaEdt:
        return "OdDniaEdt";
    case K::OdDniaBtn:
        return "OdDniaBtn";
    case K::OdDniaGodzEdt:
        return "OdDniaGodzEdt";
    case K::Label2:
        return "Label2";
    case K::DoDniaEdt:
        return "DoDniaEdt";
    case K::DoDniaBtn:
        return "DoDniaBtn";
    case K::DoDniaGodzEdt:
        return "DoDniaGodzEdt";
    case K::WgodzCBox:
        return "WgodzCBox";
    case K::Label8:
        return "Label8";
    case K::OdGodzEdt:
        return "OdGodzEdt";
    case K::Label9:
        return "Label9";
    case K::DoGodzEdt:
        return "DoGodzEdt";
    case K::DlaVCBox:
        return "DlaVCBox";
    case K::Label5:
        return "Label5";
    case K::OdVEdt:
        return "OdVEdt";
    case K::SpinBtnOdV:
        return "SpinBtnOdV";
    case K::Label4:
        return "Label4";
    case K::DoVEdt:
        return "DoVEdt";
    case K::SpinBtnDoV:
        return "SpinBtnDoV";
    case K::Label3:
        return "Label3";
    case K::PowerOnFiltrBtn:
        return "PowerOnFiltrBtn";
    case K::WdniachPONCBox:
        return "WdniachPONCBox";
    case K::Label6:
        return "Label6";
    case K::OdDniaPONEdt:
        return "OdDniaPONEdt";
    case K::OdDniaPONBtn:
        return "OdDniaPONBtn";
    case K::Label7:
        return "Label7";
    case K::DoDniaPONEdt:
        return "DoDniaPONEdt";
    case K::DoDniaPONBtn:
        return "DoDniaPONBtn";
    case K::OKBtn:
        return "OKBtn";
    case K::AnulujBtn:
        return "AnulujBtn";
    }
    return "";
}
} // namespace

TFiltrFrm::TFiltrFrm(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName(QStringLiteral("FiltrFrm"));
    setWindowTitle(QStringLiteral("Wyszukiwanie określonych danych"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The order matters: Polacz looks up controls that Zbuduj creates, and layout() is null until
    // Zbuduj has set one.
    Zbuduj();
    Polacz();
    // The window follows the size its layout asks for, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Registers a control under its value, which is also its index in kontrolki_, and returns it with
// its own type so that the caller can go on setting it up. The event filter goes on every control:
// fields need it for their exit check, the others so that a click on them can be cancelled.
template <class T> T* TFiltrFrm::Dodaj(K k, T* widzet) {
    widzet->setObjectName(QString::fromLatin1(NazwaKontrolki(k)));
    kontrolki_[static_cast<std::size_t>(k)] = widzet;
    widzet->installEventFilter(this);
    return widzet;
}

void TFiltrFrm::Zbuduj() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* grupy = new QVBoxLayout(panel);
    grupy->setContentsMargins(10, 8, 12, 10);
    grupy->setSpacing(5);

    // The widths are measured on sample texts in the dialog's font, so the application font has to
    // be set before the dialog is created. The date and time samples are one digit longer than
    // dd/MM/yyyy and hh:mm:ss, which leaves some slack.
    const int szerDaty = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12;
    const int szerCzasu = fontMetrics().horizontalAdvance(QStringLiteral("00:00:000")) + 12;
    const int szerPredkosci = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12;
    const int szerEtykiety = fontMetrics().horizontalAdvance(QStringLiteral("Od:")) + 4;

    // Labels that open a row share one width so that the fields below each other line up. Those
    // inside a row, "do" and "km/h", keep their natural width; the fixed one is measured for
    // "Od:".
    const auto etykieta = [&](K k, const char* tekst, bool wyrownana = true) {
        auto* l = Dodaj(k, new QLabel(QString::fromUtf8(tekst), panel));
        if (wyrownana)
            l->setFixedWidth(szerEtykiety);
        return l;
    };
    const auto pole = [&](K k, int szerokosc) {
        auto* e = Dodaj(k, new QLineEdit(panel));
        e->setFixedWidth(szerokosc);
        e->setAlignment(Qt::AlignCenter);
        // This is QLineEdit's own default limit, so a text longer than the visible width can still
        // be entered and reaches the check.
        e->setMaxLength(32767);
        return e;
    };
    const auto kalendarz = [&](K k) {
        auto* b = Dodaj(k, new QToolButton(panel));
        b->setIcon(IkonaKalendarza());
        b->setToolTip(QStringLiteral("Pokaż kalendarz"));
        // Tab skips the button, but a click on it takes the focus, which makes the field being
        // left run its check first.
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    // The pair is registered as one control, so enabling or disabling the container does the same
    // to both arrows. The arrows themselves are not in kontrolki_.
    const auto strzalki = [&](K k) {
        auto* spin = Dodaj(k, new QWidget(panel));
        auto* uklad = new QVBoxLayout(spin);
        uklad->setContentsMargins(0, 0, 0, 0);
        uklad->setSpacing(0);
        for (auto [strzalka, nazwa] : {std::pair{Qt::UpArrow, "Gora"}, {Qt::DownArrow, "Dol"}}) {
            auto* b = new QToolButton(spin);
            b->setObjectName(QString::fromLatin1(NazwaKontrolki(k)) + QString::fromLatin1(nazwa));
            b->setArrowType(strzalka);
            b->setFixedSize(16, 11);
            b->setFocusPolicy(Qt::ClickFocus);
            // A press on an arrow goes to the arrow and not to its container, so the filter set by
            // Dodaj would not see it.
            b->installEventFilter(this);
            uklad->addWidget(b);
        }
        return spin;
    };
    const auto radio = [&](K k, const char* tekst) {
        auto* wiersz = Wiersz(0);
        wiersz->addWidget(Dodaj(k, new QRadioButton(QString::fromUtf8(tekst), panel)));
        wiersz->addStretch();
        return wiersz;
    };
    const auto pudelko = [&](K k, const char* tekst) {
        auto* c = Dodaj(k, new QCheckBox(QString::fromUtf8(tekst), panel));
        return c;
    };

    // Show all.
    grupy->addLayout(radio(K::WszystkoRBtn, "Pokaż wszystkie dane"));
    grupy->addSpacing(2);
    grupy->addWidget(Linia(panel));

    // Range by days, daily hours and speed.
    grupy->addLayout(radio(K::FiltrRBtn, "Pokaż położenie pojazdu z przedziału:"));
    {
        auto* w = Wiersz(WciecieGrupy);
        w->addWidget(pudelko(K::WdniachCBox, "W dniach:"));
        w->addStretch();
        grupy->addLayout(w);
        // The "Od" and "Do" rows differ only in their controls and caption; each has a date, a
        // calendar button and a time.
        for (auto [lbl, txt, edt, btn, godz] :
             {std::tuple{K::Label1, "Od:", K::OdDniaEdt, K::OdDniaBtn, K::OdDniaGodzEdt},
              std::tuple{K::Label2, "Do:", K::DoDniaEdt, K::DoDniaBtn, K::DoDniaGodzEdt}}) {
            auto* r = Wiersz(WciecieGrupy + WciecieWiersza);
            r->addWidget(etykieta(lbl, txt));
            r->addWidget(pole(edt, szerDaty));
            r->addWidget(kalendarz(btn));
            r->addSpacing(6);
            r->addWidget(pole(godz, szerCzasu));
            r->addStretch();
            grupy->addLayout(r);
        }
    }
    {
        auto* w = Wiersz(WciecieGrupy);
        w->addWidget(pudelko(K::WgodzCBox, "W godzinach (każdego dnia):"));
        w->addStretch();
        grupy->addLayout(w);
        auto* r = Wiersz(WciecieGrupy + WciecieWiersza);
        r->addWidget(etykieta(K::Label8, "Od:"));
        r->addWidget(pole(K::OdGodzEdt, szerCzasu));
        r->addSpacing(10);
        r->addWidget(etykieta(K::Label9, "Do:"));
        r->addWidget(pole(K::DoGodzEdt, szerCzasu));
        r->addStretch();
        grupy->addLayout(r);
    }
    {
        auto* w = Wiersz(WciecieGrupy);
        w->addWidget(pudelko(K::DlaVCBox, "Dla prędkości pojazdu:"));
        w->addStretch();
        grupy->addLayout(w);
        auto* r = Wiersz(WciecieGrupy + WciecieWiersza);
        r->addWidget(etykieta(K::Label5, "Od:"));
        r->addWidget(pole(K::OdVEdt, szerPredkosci));
        r->addWidget(strzalki(K::SpinBtnOdV));
        r->addSpacing(6);
        r->addWidget(etykieta(K::Label4, "do", false));
        r->addSpacing(2);
        r->addWidget(pole(K::DoVEdt, szerPredkosci));
        r->addWidget(strzalki(K::SpinBtnDoV));
        r->addSpacing(2);
        r->addWidget(etykieta(K::Label3, "km/h", false));
        r->addStretch();
        grupy->addLayout(r);
    }
    grupy->addSpacing(2);
    grupy->addWidget(Linia(panel));

    // Recording moments.
    grupy->addLayout(
        radio(K::PowerOnFiltrBtn, "Pokaż momenty rozpoczęcia oraz zakończenia rejestracji:"));
    {
        auto* w = Wiersz(WciecieGrupy);
        w->addWidget(pudelko(K::WdniachPONCBox, "W dniach:"));
        w->addStretch();
        grupy->addLayout(w);
        auto* r = Wiersz(WciecieGrupy + WciecieWiersza);
        r->addWidget(etykieta(K::Label6, "Od:"));
        r->addWidget(pole(K::OdDniaPONEdt, szerDaty));
        r->addWidget(kalendarz(K::OdDniaPONBtn));
        r->addSpacing(10);
        r->addWidget(etykieta(K::Label7, "Do:"));
        r->addWidget(pole(K::DoDniaPONEdt, szerDaty));
        r->addWidget(kalendarz(K::DoDniaPONBtn));
        r->addStretch();
        grupy->addLayout(r);
    }

    // Checking one of the three modes clears the others. The cast holds because all three were
    // created by radio().
    auto* tryby = new QButtonGroup(this);
    for (K k : {K::WszystkoRBtn, K::FiltrRBtn, K::PowerOnFiltrBtn})
        tryby->addButton(static_cast<QRadioButton*>(Kontrolka(k)));

    auto* przyciski = new QVBoxLayout;
    przyciski->setSpacing(6);
    auto* ok = Dodaj(K::OKBtn, new QPushButton(QStringLiteral("&OK"), this));
    // Return in a field presses OK. Anuluj gives up autoDefault below, so it does not become the
    // default button when it gets the focus.
    ok->setDefault(true);
    auto* anuluj = Dodaj(K::AnulujBtn, new QPushButton(QStringLiteral("&Anuluj"), this));
    anuluj->setAutoDefault(false);
    for (QPushButton* b : {ok, anuluj}) {
        b->setMinimumWidth(80);
        przyciski->addWidget(b);
    }
    przyciski->addStretch();

    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(8, 8, 8, 8);
    glowny->setSpacing(8);
    glowny->addWidget(panel);
    glowny->addLayout(przyciski);
}

// Connects clicked and not toggled: clicked comes from the user, while a state set by
// UstawZaznaczenie does not raise it, so the rules can set check boxes without calling their own
// handlers again.
void TFiltrFrm::Polacz() {
    // Every value passed here must belong to a button, as the cast is not checked. dialog_ is read
    // at the moment of the click, which allows connecting before Podlacz.
    const auto klik = [this](K k, void (DialogFiltru::*obsluga)()) {
        connect(static_cast<QAbstractButton*>(Kontrolka(k)), &QAbstractButton::clicked, this,
                [this, obsluga] {
                    if (dialog_)
                        (dialog_->*obsluga)();
                });
    };
    klik(K::WszystkoRBtn, &DialogFiltru::WszystkoRBtnClick);
    klik(K::FiltrRBtn, &DialogFiltru::FiltrRBtnClick);
    klik(K::PowerOnFiltrBtn, &DialogFiltru::PowerOnFiltrBtnClick);
    klik(K::WdniachCBox, &DialogFiltru::WdniachCBoxClick);
    klik(K::WgodzCBox, &DialogFiltru::WgodzCBoxClick);
    klik(K::DlaVCBox, &DialogFiltru::DlaVCBoxClick);
    klik(K::WdniachPONCBox, &DialogFiltru::WdniachPONCBoxClick);
    klik(K::OdDniaBtn, &DialogFiltru::OdDniaBtnClick);
    klik(K::DoDniaBtn, &DialogFiltru::DoDniaBtnClick);
    klik(K::OdDniaPONBtn, &DialogFiltru::OdDniaPONBtnClick);
    klik(K::DoDniaPONBtn, &DialogFiltru::DoDniaPONBtnClick);
    klik(K::OKBtn, &DialogFiltru::OKBtnClick);
    klik(K::AnulujBtn, &DialogFiltru::AnulujBtnClick);
    // Takes the button itself, since an arrow has no KontrolkaFiltru value of its own.
    const auto strzalka = [this](QAbstractButton* b, void (DialogFiltru::*obsluga)()) {
        connect(b, &QAbstractButton::clicked, this, [this, obsluga] {
            if (dialog_)
                (dialog_->*obsluga)();
        });
    };
    strzalka(StrzalkaGora(K::SpinBtnOdV), &DialogFiltru::SpinBtnOdVUpClick);
    strzalka(StrzalkaDol(K::SpinBtnOdV), &DialogFiltru::SpinBtnOdVDownClick);
    strzalka(StrzalkaGora(K::SpinBtnDoV), &DialogFiltru::SpinBtnDoVUpClick);
    strzalka(StrzalkaDol(K::SpinBtnDoV), &DialogFiltru::SpinBtnDoVDownClick);
}

// Only a pointer is kept, so the DialogFiltru held by logika must outlive its use by this window.
void TFiltrFrm::Podlacz(LogikaGlowna& logika) {
    dialog_ = &logika.Filtr();
    dialog_->FormCreate();
}

// Looks for the name given in strzalki, such as "SpinBtnOdVGora". For a control without arrows the
// result is null.
QAbstractButton* TFiltrFrm::StrzalkaGora(K spin) const {
    return Kontrolka(spin)->findChild<QAbstractButton*>(QString::fromLatin1(NazwaKontrolki(spin)) +
                                                        QStringLiteral("Gora"));
}

QAbstractButton* TFiltrFrm::StrzalkaDol(K spin) const {
    return Kontrolka(spin)->findChild<QAbstractButton*>(QString::fromLatin1(NazwaKontrolki(spin)) +
                                                        QStringLiteral("Dol"));
}

// Null for a control that is not an edit field; Tekst then returns an empty text and UstawTekst
// does nothing.
QLineEdit* TFiltrFrm::Pole(K k) const {
    return qobject_cast<QLineEdit*>(Kontrolka(k));
}

bool TFiltrFrm::PokazModalnie() {
    if (const QScreen* ekran = (parentWidget() ? parentWidget()->screen() : screen())) {
        // The final size has to be known before centring. On a free area of 1920 by 1040 at the
        // origin, the centre is (959, 519); a window of 400 by 300 has its own at (199, 149), so
        // it moves to (760, 370).
        adjustSize();
        move(ekran->availableGeometry().center() - rect().center());
    }
    return exec() == QDialog::Accepted;
}

// Ends the exec in PokazModalnie, which returns the value of ok. done does not call reject, so
// this does not lead back to AnulujBtnClick.
void TFiltrFrm::Zamknij(bool ok) {
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

std::string TFiltrFrm::Tekst(K k) const {
    const QLineEdit* e = Pole(k);
    return e ? e->text().toStdString() : std::string();
}

void TFiltrFrm::UstawTekst(K k, const std::string& tekst) {
    if (QLineEdit* e = Pole(k))
        e->setText(QString::fromStdString(tekst));
}

// Serves check boxes and radio buttons alike; for a label or a field the answer is false.
bool TFiltrFrm::Zaznaczona(K k) const {
    const auto* b = qobject_cast<QAbstractButton*>(Kontrolka(k));
    return b && b->isChecked();
}

// Clearing the checked radio button has no effect, because an exclusive group keeps one checked;
// to change the mode, check another.
void TFiltrFrm::UstawZaznaczenie(K k, bool zaznaczona) {
    if (auto* b = qobject_cast<QAbstractButton*>(Kontrolka(k)))
        b->setChecked(zaznaczona);
}

// Works for labels and arrow pairs too. There is no null check here, in Dostepna or in UstawFokus,
// so Zbuduj must register every value they are called with.
void TFiltrFrm::UstawDostepnosc(K k, bool dostepna) {
    Kontrolka(k)->setEnabled(dostepna);
}

bool TFiltrFrm::Dostepna(K k) const {
    return Kontrolka(k)->isEnabled();
}

// The field that loses the focus sees OtherFocusReason, which the event filter counts as leaving
// it, so its check runs unless one is already running.
void TFiltrFrm::UstawFokus(K k) {
    Kontrolka(k)->setFocus(Qt::OtherFocusReason);
}

// Once connected, this does not close the window by itself; that is left to DialogFiltru, which
// can call Zamknij.
void TFiltrFrm::reject() {
    if (dialog_)
        dialog_->AnulujBtnClick();
    else
        QDialog::reject();
}

void TFiltrFrm::closeEvent(QCloseEvent* zdarzenie) {
    if (dialog_ && !dialog_->FormCloseQuery()) {
        zdarzenie->ignore();
        return;
    }
    zdarzenie->accept();
    // QDialog's own closeEvent would call reject, which is overridden here and would run
    // AnulujBtnClick; done closes the window directly.
    done(QDialog::Rejected);
}

// Handles two linked events: the focus leaving a field, and the mouse press that may have caused
// it. The focus moves before the pressed control gets its press, so the check's result is known in
// time to stop the click.
bool TFiltrFrm::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    switch (zdarzenie->type()) {
    // Nothing is checked for a field that has been disabled or when the window is no longer
    // visible. The event itself is not held back: it still goes on to the field.
    case QEvent::FocusOut: {
        auto* pole = qobject_cast<QLineEdit*>(obiekt);
        const auto powod = static_cast<QFocusEvent*>(zdarzenie)->reason();
        // A message box or another window taking the focus does not leave the field.
        if (!pole || !dialog_ || wKontroli_ || !pole->isEnabled() || !isVisible() ||
            powod == Qt::ActiveWindowFocusReason || powod == Qt::PopupFocusReason)
            break;
        // The position in kontrolki_ is the control's value, so the index found converts straight
        // back to it.
        const auto it = std::find(kontrolki_.begin(), kontrolki_.end(), pole);
        // The check may open a message box or move the focus, which brings further FocusOut
        // events; the flag keeps them from starting a second check inside the first.
        wKontroli_ = true;
        const bool dobra = dialog_->Wyjscie(static_cast<K>(it - kontrolki_.begin()));
        wKontroli_ = false;
        if (!dobra) {
            // Set only after Wyjscie has returned, so the time a message box stays open does not
            // use it up. The zero timer clears it once control is back in the event loop; without
            // that, every later click in the dialog would be swallowed too.
            odrzucKlik_ = true;
            QTimer::singleShot(0, this, [this] { odrzucKlik_ = false; });
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Returning true keeps the press from the control, so the button does not go down and
        // raises no clicked. A double click arrives as its own event type and needs the same
        // treatment.
        if (odrzucKlik_)
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

} // namespace trasograf
