#pragma once
// A record file: a plain sequence of 45-byte TPozycja records, read and written through a
// buffer of our own so that sequential access runs at disk speed and a seek inside the
// buffer costs no system call.

#include "route/PlikSystemowy.h"
#include "route/TPozycja.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace trasograf {

// 0 is success; 100 to 106 and the negative codes are ours; anything else is the OS error code.
using KodIO = int;
inline constexpr KodIO IO_OK = 0;
inline constexpr KodIO IO_BladOdczytu = 100;
inline constexpr KodIO IO_BladZapisu = 101;
inline constexpr KodIO IO_BrakNazwy = 102;
inline constexpr KodIO IO_NieOtwarty = 103;
inline constexpr KodIO IO_NieDoOdczytu = 104;
inline constexpr KodIO IO_NieDoZapisu = 105;
inline constexpr KodIO IO_BladFormatu = 106;
// Outside both ranges: the path names a FIFO, a device, a socket or a folder, not a file.
inline constexpr KodIO IO_NieZwyklyPlik = -2;

// One record's 45 bytes in word-sized moves: left to itself the compiler copies them with
// rep movsb, whose start-up cost is most of a pass's time per record.
inline void KopiujPozycje(void* cel, const void* zrodlo) {
    auto* c = static_cast<char*>(cel);
    const auto* z = static_cast<const char*>(zrodlo);
    std::memcpy(c, z, 16);
    std::memcpy(c + 16, z + 16, 16);
    std::memcpy(c + 32, z + 32, 8);
    std::memcpy(c + 40, z + 40, 4);
    c[44] = z[44];
    static_assert(RozmiarPozycji == 45);
}

// dysk::Otworz, which never waits, with the file's state: a FIFO or a socket (also a FIFO
// without a reader) is refused with IO_NieZwyklyPlik instead of blocking the window until a
// peer appears. A device still opens, as /dev/full does for a full disk. New files get mode
// 0644.
[[nodiscard]] KodIO OtworzBezCzekania(const std::string& sciezka, dysk::Dostep dostep, int& fd,
                                      dysk::Stan& st);

class PlikRekordow {
public:
    PlikRekordow() = default;
    ~PlikRekordow();
    PlikRekordow(const PlikRekordow&) = delete;
    PlikRekordow& operator=(const PlikRekordow&) = delete;

    // Both opens go through OtworzBezCzekania.
    // Creates the file or truncates it, open for writing.
    [[nodiscard]] KodIO Utworz(const std::string& sciezka);
    // As Utworz, but an existing file is written over in place and cut to what was written
    // when it is closed, which spares the file system freeing and reallocating every block of
    // a large file. The file looks as Utworz leaves it only once closed: not for a file that
    // is being read at the same time.
    [[nodiscard]] KodIO Nadpisz(const std::string& sciezka);
    // Opens an existing file for reading only (a read-only medium still opens).
    [[nodiscard]] KodIO Otworz(const std::string& sciezka);
    // Whole records in the open file (a trailing partial record does not count).
    [[nodiscard]] KodIO Ilosc(std::int64_t& ilosc);
    // A read-mode seek only moves the cursor (the buffer decides on read), so the pair
    // Szukaj + Czytaj of the next record costs no call into the library.
    [[nodiscard]] KodIO Szukaj(std::int64_t indeks) {
        if (tryb_ == Tryb::Odczyt && indeks >= 0) {
            pozycja_ = indeks;
            return IO_OK;
        }
        return SzukajInaczej(indeks);
    }
    // A record inside the buffer is copied here, without a call into the library.
    [[nodiscard]] KodIO Czytaj(TPozycja& pozycja) {
        if (tryb_ == Tryb::Odczyt && pozycja_ >= poczatekBufora_ &&
            pozycja_ < poczatekBufora_ + static_cast<std::int64_t>(rekordowWBuforze_)) {
            KopiujPozycje(&pozycja, Dane() + static_cast<std::size_t>(pozycja_ - poczatekBufora_) *
                                                 RozmiarPozycji);
            ++pozycja_;
            return IO_OK;
        }
        return CzytajZPliku(pozycja);
    }
    // Record `indeks` (from 0): Szukaj then Czytaj, as every pass over a route reads.
    [[nodiscard]] KodIO CzytajRekord(std::int64_t indeks, TPozycja& pozycja) {
        const KodIO kod = Szukaj(indeks);
        return kod != IO_OK ? kod : Czytaj(pozycja);
    }
    // A record that fits in the buffer is only copied there.
    [[nodiscard]] KodIO Zapisz(const TPozycja& pozycja) {
        if (tryb_ == Tryb::Zapis && rekordowWBuforze_ > 0 && rekordowWBuforze_ < RekordowBufora) {
            KopiujPozycje(Dane() + rekordowWBuforze_ * RozmiarPozycji, &pozycja);
            ++rekordowWBuforze_;
            ++pozycja_;
            return IO_OK;
        }
        return ZapiszDoBufora(pozycja);
    }
    [[nodiscard]] KodIO Zamknij();
    // Hands the records written so far to the system, so that they outlive the program;
    // with naDysk also waits until they are on the disk, so that they outlive the machine.
    // Records the system refuses stay buffered, as if Utrwal had not been called.
    [[nodiscard]] KodIO Utrwal(bool naDysk);

    bool Otwarty() const { return deskryptor_ >= 0; }
    std::int64_t Pozycja() const { return pozycja_; }

    static bool Istnieje(const std::string& sciezka);
    // IO_NieZwyklyPlik when the path (its links followed) names something other than a
    // regular file; IO_OK otherwise, a missing file included: opening it tells the rest.
    [[nodiscard]] static KodIO SprawdzZwykly(const std::string& sciezka);
    [[nodiscard]] static KodIO Usun(const std::string& sciezka);

private:
    enum class Tryb { Zamkniety, Odczyt, Zapis };

    KodIO Utworz(const std::string& sciezka, bool wMiejscu);
    KodIO SzukajInaczej(std::int64_t indeks);
    KodIO ZapiszDoBufora(const TPozycja& pozycja);
    KodIO CzytajZPliku(TPozycja& pozycja);
    KodIO Przytnij();
    void Zapisano(std::size_t bajtow) {
        const std::int64_t koniec = poczatekBufora_ * static_cast<std::int64_t>(RozmiarPozycji) +
                                    static_cast<std::int64_t>(bajtow);
        if (koniec > koniecBajtow_)
            koniecBajtow_ = koniec;
    }
    std::optional<std::size_t> PiszBufor();
    KodIO Oproznij();
    void ZamknijCicho();

    int deskryptor_ = -1;
    Tryb tryb_ = Tryb::Zamkniety;
    std::int64_t pozycja_ = 0;        // current record index
    std::int64_t poczatekBufora_ = 0; // record index of the buffer's first record
    std::size_t rekordowWBuforze_ = 0;
    bool przytnij_ = false;         // written in place: cut to koniecBajtow_ when closed
    std::int64_t koniecBajtow_ = 0; // end of the bytes written so far
    // 1456 records, about 64 KiB: large enough for disk-speed reads, small enough to stay in
    // cache.
    static constexpr std::size_t RekordowBufora = 1456;
    static constexpr std::size_t BajtowBufora = RekordowBufora * RozmiarPozycji;
    // Cache-line aligned: read() into a buffer at a 16-byte offset ran five times slower here.
    struct alignas(64) Bufor {
        char Bajty[BajtowBufora];
    };
    std::unique_ptr<Bufor> bufor_;
    char* Dane() { return bufor_->Bajty; }
};

} // namespace trasograf
