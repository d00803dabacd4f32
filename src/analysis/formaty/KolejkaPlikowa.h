#pragma once
// A first-in first-out queue of plain values that keeps a few thousand in memory and the rest
// in an unnamed temporary file, so that pairing two long lists of a track (every time, then
// every position) does not hold a whole route in memory.

#include "route/PlikSystemowy.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <vector>

namespace trasograf {

template <class T> class KolejkaPlikowa {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    KolejkaPlikowa() = default;
    ~KolejkaPlikowa() {
        if (plik_ >= 0)
            (void)dysk::Zamknij(plik_);
    }
    KolejkaPlikowa(const KolejkaPlikowa&) = delete;
    KolejkaPlikowa& operator=(const KolejkaPlikowa&) = delete;

    // False when the temporary file cannot be created or written (the value is lost).
    [[nodiscard]] bool Dodaj(const T& v) {
        if (wPliku_ == 0 && tyl_.empty() && przod_.size() < Porcja) {
            przod_.push_back(v);
            return true;
        }
        tyl_.push_back(v);
        return tyl_.size() < Porcja || Zrzuc();
    }
    bool Pusta() const { return przod_.empty() && wPliku_ == 0 && tyl_.empty(); }
    std::size_t Rozmiar() const { return przod_.size() + wPliku_ + tyl_.size(); }
    // The oldest value; false when the queue is empty or the file cannot be read.
    [[nodiscard]] bool Zdejmij(T& v) {
        if (przod_.empty() && !Uzupelnij())
            return false;
        v = przod_.front();
        przod_.pop_front();
        return true;
    }
    void Wyczysc() {
        przod_.clear();
        tyl_.clear();
        wPliku_ = 0;
        odczyt_ = zapis_ = 0;
    }

private:
    static constexpr std::size_t Porcja = 4096;

    bool Zrzuc() {
        if (plik_ < 0 && (plik_ = dysk::OtworzTymczasowy()) < 0)
            return false;
        const std::size_t bajty = tyl_.size() * sizeof(T);
        const bool dobrze = dysk::Przesun(plik_, Bajt(zapis_)) &&
                            dysk::PiszWszystko(plik_, tyl_.data(), bajty) == bajty;
        if (dobrze) {
            zapis_ += tyl_.size();
            wPliku_ += tyl_.size();
        }
        tyl_.clear();
        return dobrze;
    }
    bool Uzupelnij() {
        if (wPliku_ == 0) {
            przod_.assign(tyl_.begin(), tyl_.end());
            tyl_.clear();
            return !przod_.empty();
        }
        const std::size_t n = wPliku_ < Porcja ? wPliku_ : Porcja;
        std::vector<T> porcja(n);
        if (!dysk::Przesun(plik_, Bajt(odczyt_)) ||
            dysk::CzytajWszystko(plik_, porcja.data(), n * sizeof(T)) != n * sizeof(T))
            return false;
        odczyt_ += n;
        wPliku_ -= n;
        if (wPliku_ == 0)
            odczyt_ = zapis_ = 0; // the file is empty again: start it over
        przod_.assign(porcja.begin(), porcja.end());
        return true;
    }

    std::deque<T> przod_; // the oldest values
    std::vector<T> tyl_;  // the newest values, written to the file when Porcja of them gather
    static std::int64_t Bajt(std::size_t wartosc) {
        return static_cast<std::int64_t>(wartosc) * static_cast<std::int64_t>(sizeof(T));
    }

    int plik_ = -1;
    std::size_t wPliku_ = 0;             // values in the file, between odczyt_ and zapis_
    std::size_t odczyt_ = 0, zapis_ = 0; // in values
};

} // namespace trasograf
