#pragma once
// The route table TrasaStrGrid: a table view over the rows from the top row down, with a
// scroll bar of its own that spans the whole route. The view never holds a row per record,
// so a route of millions of records scrolls as fast as one of fifty.

#include <QWidget>

class QScrollBar;
class QTableView;

namespace trasograf {

class ModelTrasy;

class TabelaTrasy : public QWidget {
    Q_OBJECT

public:
    explicit TabelaTrasy(QWidget* rodzic = nullptr);

    ModelTrasy* Model() const { return model_; }
    QTableView* Widok() const { return widok_; }
    QScrollBar* Przewijanie() const { return przewijanie_; }

    void UstawGornyWiersz(qint64 wiersz);
    qint64 GornyWiersz() const;
    // The grid row of the selected line; 0 when none is selected.
    qint64 ZaznaczonyWiersz() const { return zaznaczony_; }
    // Selects a grid row and scrolls to it, as the program does; no ZaznaczenieZmienione.
    void ZaznaczWiersz(qint64 wiersz) { Zaznacz(wiersz); }
    void UstawOpcjePolaczenia();

signals:
    // The top row or the left column changed.
    void GornyLewyZmieniony();
    // The user selected another row, with the mouse or the keys.
    void ZaznaczenieZmienione(qint64 wiersz);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;

private:
    void Rozmiesc();
    void DopasujPrzewijanie();
    void DopasujKolumneLp();
    void PokazZaznaczenie();
    void Zaznacz(qint64 wiersz);
    void ZaznaczKlawiszem(qint64 wiersz);

    ModelTrasy* model_;
    QTableView* widok_;
    QScrollBar* przewijanie_;
    qint64 zaznaczony_ = 0;
    qint64 ostatniLp_ = 0; // the number the L.p. column was last fitted to
    bool synchronizacja_ = false;
};

} // namespace trasograf
