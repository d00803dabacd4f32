#pragma once
// The route table's model: a row count that spans the whole route, and text only for the
// rows that have been read. Memory grows with the rows filled, never with the route.

#include <QAbstractTableModel>

#include <array>
#include <unordered_map>

namespace trasograf {

class ModelTrasy : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Kolumny = 6;

    using QAbstractTableModel::QAbstractTableModel;

    // Rows as the grid counts them: row 0 is the header, so the model holds wiersze - 1.
    void UstawLiczbeWierszy(qint64 wiersze);
    qint64 LiczbaWierszy() const { return wiersze_ + 1; }
    void UstawKomorke(qint64 wiersz, int kolumna, const QString& tekst);
    QString Komorka(qint64 wiersz, int kolumna) const;
    std::size_t WierszeZTekstem() const { return komorki_.size(); }

    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& indeks, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola) const override;

private:
    qint64 wiersze_ = 1;
    std::array<QString, Kolumny> naglowek_;
    std::unordered_map<qint64, std::array<QString, Kolumny>> komorki_;
};

} // namespace trasograf
