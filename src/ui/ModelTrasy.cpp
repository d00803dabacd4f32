#include "ui/ModelTrasy.h"

#include <algorithm>

namespace trasograf {

int ModelTrasy::LiczbaLinii() const {
    // With 100 rows and 25 visible lines, top row 75 shows rows 75 to 99. With the header alone, 1
    // - 1 gives no lines.
    const qint64 doKonca = wiersze_ - gora_;
    return static_cast<int>(std::clamp<qint64>(doKonca, 0, widoczne_));
}

qint64 ModelTrasy::NajwyzszyGornyWiersz() const {
    return std::max<qint64>(1, wiersze_ - widoczne_);
}

void ModelTrasy::Odswiez(int stareLinie) {
    const int linie = LiczbaLinii();
    // A new line count changes the table's shape, so the view needs a reset; otherwise new texts
    // suffice and the view keeps its selection.
    if (linie != stareLinie) {
        beginResetModel();
        endResetModel();
    } else if (linie > 0) {
        emit dataChanged(index(0, 0), index(linie - 1, Kolumny - 1), {Qt::DisplayRole});
    }
}

void ModelTrasy::UstawLiczbeWierszy(qint64 wiersze) {
    wiersze = std::max<qint64>(wiersze, 1);
    if (wiersze == wiersze_)
        return;
    // Must be taken before the fields change, as LiczbaLinii computes from them.
    const int stare = LiczbaLinii();
    wiersze_ = wiersze;
    // Text of rows cut off is dropped, so they come back empty if the grid grows again.
    std::erase_if(komorki_, [this](const auto& w) { return w.first >= wiersze_; });
    gora_ = std::clamp<qint64>(gora_, 1, NajwyzszyGornyWiersz());
    Odswiez(stare);
    emit GornyWierszZmieniony(gora_);
}

void ModelTrasy::UstawGornyWiersz(qint64 wiersz) {
    wiersz = std::clamp<qint64>(wiersz, 1, NajwyzszyGornyWiersz());
    if (wiersz == gora_)
        return;
    const int stare = LiczbaLinii();
    gora_ = wiersz;
    Odswiez(stare);
    emit GornyWierszZmieniony(gora_);
}

void ModelTrasy::UstawWidoczneWiersze(int wiersze) {
    wiersze = std::max(wiersze, 1);
    if (wiersze == widoczne_)
        return;
    const int stare = LiczbaLinii();
    widoczne_ = wiersze;
    gora_ = std::clamp<qint64>(gora_, 1, NajwyzszyGornyWiersz());
    Odswiez(stare);
    emit GornyWierszZmieniony(gora_);
}

void ModelTrasy::UstawKomorke(qint64 wiersz, int kolumna, const QString& tekst) {
    if (kolumna < 0 || kolumna >= Kolumny)
        return;
    if (wiersz == 0) {
        naglowek_[static_cast<std::size_t>(kolumna)] = tekst;
        emit headerDataChanged(Qt::Horizontal, kolumna, kolumna);
        return;
    }
    // The row count has to be raised before text for new rows arrives, or that text is ignored.
    if (wiersz < 0 || wiersz >= wiersze_)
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
    // A row without text keeps no entry. The erase ends the life of komorka, which must not be
    // used after it.
    if (std::all_of(it->second.begin(), it->second.end(),
                    [](const QString& s) { return s.isEmpty(); }))
        komorki_.erase(it);
    const qint64 linia = wiersz - gora_;
    if (linia >= 0 && linia < LiczbaLinii()) {
        const QModelIndex i = index(static_cast<int>(linia), kolumna);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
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
    return rodzic.isValid() ? 0 : LiczbaLinii();
}

// A table has no child items, hence zero under a valid parent.
int ModelTrasy::columnCount(const QModelIndex& rodzic) const {
    return rodzic.isValid() ? 0 : Kolumny;
}

QVariant ModelTrasy::data(const QModelIndex& indeks, int rola) const {
    if (rola != Qt::DisplayRole || !indeks.isValid())
        return {};
    return Komorka(gora_ + indeks.row(), indeks.column());
}

QVariant ModelTrasy::headerData(int sekcja, Qt::Orientation orientacja, int rola) const {
    if (orientacja == Qt::Horizontal && rola == Qt::DisplayRole && sekcja >= 0 && sekcja < Kolumny)
        return naglowek_[static_cast<std::size_t>(sekcja)];
    return QAbstractTableModel::headerData(sekcja, orientacja, rola);
}

} // namespace trasograf
