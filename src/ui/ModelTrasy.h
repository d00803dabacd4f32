#pragma once
// The route table's model. The grid spans the whole route (row 0 is the header), but the view
// only ever sees the rows from the top row down that fit on screen, and text is kept only for
// the rows that have been read: memory grows with the rows filled, never with the route.

#include <QAbstractTableModel>

#include <array>
#include <unordered_map>

namespace trasograf {

class ModelTrasy : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Kolumny = 6;

    using QAbstractTableModel::QAbstractTableModel;

    // Rows as the grid counts them, the header row included.
    void UstawLiczbeWierszy(qint64 wiersze);
    qint64 LiczbaWierszy() const { return wiersze_; }
    void UstawKomorke(qint64 wiersz, int kolumna, const QString& tekst);
    QString Komorka(qint64 wiersz, int kolumna) const;
    std::size_t WierszeZTekstem() const { return komorki_.size(); }

    // The grid row shown in the view's first line, and how many lines the view shows.
    void UstawGornyWiersz(qint64 wiersz);
    qint64 GornyWiersz() const { return gora_; }
    void UstawWidoczneWiersze(int wiersze);
    int WidoczneWiersze() const { return widoczne_; }
    // The last top row that still fills the view, as a grid scrolled to its end shows it.
    qint64 NajwyzszyGornyWiersz() const;

    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& indeks, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola) const override;

signals:
    void GornyWierszZmieniony(qint64 wiersz);

private:
    int LiczbaLinii() const;
    void Odswiez(int stareLinie);

    qint64 wiersze_ = 2;
    qint64 gora_ = 1;
    int widoczne_ = 25;
    std::array<QString, Kolumny> naglowek_;
    std::unordered_map<qint64, std::array<QString, Kolumny>> komorki_;
};

} // namespace trasograf
