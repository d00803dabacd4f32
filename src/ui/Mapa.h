#pragma once
// The map window TMapaFrm: the map (PoleMapy) with the speed chart (PoleWykresu) under it, a
// toolbar and a status bar.

#include "app/interfejsy/IOknoMapy.h"
#include "ui/PoleMapy.h"
#include "ui/PoleWykresu.h"

#include <QWidget>

#include <array>

class QLabel;
class QSplitter;
class QToolButton;

namespace trasograf {

class LogikaGlowna;
class MapaTrasy;

class TMapaFrm : public QWidget, public IOknoMapy {
    Q_OBJECT

public:
    explicit TMapaFrm(QWidget* rodzic = nullptr);

    // Hands the window to the map's behaviour.
    void Podlacz(LogikaGlowna& logika);

    PoleMapy* Mapa() const { return mapa_; }
    PoleWykresu* Wykres() const { return wykres_; }
    QLabel* PanelStanu(int panel) const { return panele_[static_cast<std::size_t>(panel)]; }
    QToolButton* PrzyciskDopasuj() const { return dopasuj_; }

    // IOknoMapy
    void Pokaz(const std::optional<GeometriaOkna>& miejsce) override;
    bool Otwarte() const override { return isVisible(); }
    void Zamknij() override { close(); }
    GeometriaOkna Geometria() const override;
    void UstawTytul(const std::string& tytul) override;
    void UstawPanel(int panel, const std::string& tekst) override;
    void Odswiez() override;
    bool PokazKafelek(const Kafelek& k, const std::string& bajty) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    MapaTrasy* logika_ = nullptr;
    PoleMapy* mapa_;
    PoleWykresu* wykres_;
    QSplitter* podzial_;
    QToolButton* dopasuj_;
    std::array<QLabel*, 3> panele_{};
};

} // namespace trasograf
