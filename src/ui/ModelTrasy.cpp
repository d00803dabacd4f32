#include "ui/ModelTrasy.h"

#include <limits>

namespace trasograf {

void ModelTrasy::UstawLiczbeWierszy(qint64 wiersze) {
    const qint64 nowe = std::max<qint64>(wiersze - 1, 0);
    if (nowe == wiersze_)
        return;
    beginResetModel();
    wiersze_ = std::min<qint64>(nowe, std::numeric_limits<int>::max());
    std::erase_if(komorki_, [this](const auto& w) { return w.first > wiersze_; });
    endResetModel();
}

void ModelTrasy::UstawKomorke(qint64 wiersz, int kolumna, const QString& tekst) {
    if (kolumna < 0 || kolumna >= Kolumny)
        return;
    if (wiersz == 0) {
        naglowek_[static_cast<std::size_t>(kolumna)] = tekst;
        emit headerDataChanged(Qt::Horizontal, kolumna, kolumna);
        return;
    }
    if (wiersz < 0 || wiersz > wiersze_)
        return;
    auto it = komorki_.find(wiersz);
    if (it == komorki_.end()) {
        if (tekst.isEmpty())
            return;
        it = komorki_.emplace(wiersz, std::array<QString, Kolumny>{}).first;
    }
    QString& komorka = it->second[static_cast<std::size_t>(kolumna)];
    if (komorka == tekst)
        return;
    komorka = tekst;
    const QModelIndex i = index(static_cast<int>(wiersz - 1), kolumna);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

QString ModelTrasy::Komorka(qint64 wiersz, int kolumna) const {
    if (kolumna < 0 || kolumna >= Kolumny)
        return {};
    if (wiersz == 0)
        return naglowek_[static_cast<std::size_t>(kolumna)];
    const auto it = komorki_.find(wiersz);
    return it == komorki_.end() ? QString() : it->second[static_cast<std::size_t>(kolumna)];
}

int ModelTrasy::rowCount(const QModelIndex& rodzic) const {
    return rodzic.isValid() ? 0 : static_cast<int>(wiersze_);
}

int ModelTrasy::columnCount(const QModelIndex& rodzic) const {
    return rodzic.isValid() ? 0 : Kolumny;
}

QVariant ModelTrasy::data(const QModelIndex& indeks, int rola) const {
    if (rola != Qt::DisplayRole || !indeks.isValid())
        return {};
    return Komorka(indeks.row() + 1, indeks.column());
}

QVariant ModelTrasy::headerData(int sekcja, Qt::Orientation orientacja, int rola) const {
    if (orientacja == Qt::Horizontal && rola == Qt::DisplayRole && sekcja >= 0 &&
        sekcja < Kolumny)
        return naglowek_[static_cast<std::size_t>(sekcja)];
    return QAbstractTableModel::headerData(sekcja, orientacja, rola);
}

} // namespace trasograf
