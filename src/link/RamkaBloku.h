#pragma once
// The download's block framer: bytes in, events out. A block is up to 16 records of 16 bytes
// followed by the 16-bit sum of its record bytes, low byte first. Free of I/O, so the same
// engine runs on a port, a recorded file or a test.

#include "link/DekoderRekordu.h"

#include <cstdint>
#include <string>

namespace trasograf {

enum class ZdarzenieRamki : std::uint8_t {
    Nic,       // the byte was taken, nothing complete yet
    Rekord,    // a record is complete: Rekord(), SlotRekordu(), Odebrane()
    BlokDobry, // the check bytes match: answer ACK, accept BlokRekordow() slots
    BlokZly,   // the check bytes do not match: answer NAK; the block's records were rolled back
};

// A reply of the recorder held at the start of a block until the line falls silent.
enum class OdpowiedzRamki : std::uint8_t { Brak, OK, Error };

class RamkaBloku {
public:
    // A new download of `oczekiwane` records.
    void Start(std::uint32_t oczekiwane);
    ZdarzenieRamki Bajt(std::uint8_t b);

    // The line fell silent: the reply held at a block start, if the bytes there spell one whole.
    OdpowiedzRamki OdpowiedzPrzyCiszy() const;
    // Silence: the current block starts over from its first byte, received back to confirmed.
    void PonowBlok();

    const RekordSurowy& Rekord() const { return rekord_; }
    int SlotRekordu() const { return slot_; }
    int BlokRekordow() const { return naBlok_; } // N of the block just checked or running
    std::uint32_t Oczekiwane() const { return oczekiwane_; }
    std::uint32_t Odebrane() const { return odebrane_; }
    std::uint32_t Potwierdzone() const { return potwierdzone_; }
    std::uint16_t SumaBloku() const { return suma_; }
    std::uint32_t BajtyBloku() const { return bajtyBloku_; }
    bool Koniec() const { return odebrane_ == oczekiwane_; }

private:
    ZdarzenieRamki BajtBloku(std::uint8_t b);
    void NowyBlok();

    std::uint32_t oczekiwane_ = 0;
    std::uint32_t reszta_ = 0;
    int naBlok_ = RekordowBloku;
    std::uint32_t bajtyBloku_ = 0;
    int indeksBajtu_ = 0;
    std::uint16_t suma_ = 0;
    std::uint8_t sumaNiska_ = 0;
    std::uint32_t odebrane_ = 0;
    std::uint32_t potwierdzone_ = 0;
    RekordSurowy rekord_{};
    int slot_ = 0;
    // Bytes at a block start that may be the recorder's "OK" or "ERROR" rather than a record.
    std::string wstrzymane_;
};

} // namespace trasograf
