/*
 * Lays out the whole dialog at fixed pixel positions in its constructor: a sunken panel with the
 * icon, the program's name and its version, and under it one button that accepts. Each widget has
 * the dialog or the panel as its parent and goes with it.
 */
#include "ui/About.h"

#include "app/obliczenia/Argumenty.h"
#include "ui/Glify.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace trasograf {

TAboutBox::TAboutBox(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programie ..."));
    // CustomizeWindowHint drops the default title bar buttons, so only the title is left; OK or
    // Escape ends the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(315, 119);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 299, 70);
    auto* obraz = new QLabel(panel);
    obraz->setGeometry(10, 14, 41, 41);
    obraz->setPixmap(IkonaProgramu().pixmap(41, 41));
    auto* nazwa = new QLabel(
        QStringLiteral("Program obsługi satelitarnego rejestratora trasy pojazdu"), panel);
    nazwa->setObjectName(QStringLiteral("NazwaLbl"));
    nazwa->setGeometry(58, 4, 232, 44);
    nazwa->setWordWrap(true);
    nazwa->setAlignment(Qt::AlignCenter);
    QFont pogrubiona = nazwa->font();
    pogrubiona.setBold(true);
    nazwa->setFont(pogrubiona);
    auto* wersja =
        new QLabel(QStringLiteral("Wersja %1").arg(QString::fromStdString(Wersja())), panel);
    wersja->setObjectName(QStringLiteral("WersjaLbl"));
    wersja->setGeometry(58, 48, 232, 16);
    wersja->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // Centred: (315 - 75) / 2 = 120; 8 pixels stay free above and below.
    ok->setGeometry(120, 86, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace trasograf
