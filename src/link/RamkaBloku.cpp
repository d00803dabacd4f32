#include "link/RamkaBloku.h"

#include "link/KontraktRejestratora.h"

#include <cctype>

namespace trasograf {

namespace {
// The held bytes start the reply, letters compared without regard to case.
bool Poczatek(std::string_view bajty, std::string_view odpowiedz) {
    if (bajty.size() > odpowiedz.size())
        return false;
    for (std::size_t i = 0; i < bajty.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(bajty[i])) != odpowiedz[i])
            return false;
    return true;
}
} // namespace

void RamkaBloku::Start(std::uint32_t oczekiwane) {
    oczekiwane_ = oczekiwane;
    reszta_ = oczekiwane % RekordowBloku;
    naBlok_ = RekordowBloku;
    odebrane_ = potwierdzone_ = 0;
    NowyBlok();
}

void RamkaBloku::NowyBlok() {
    bajtyBloku_ = 0;
    indeksBajtu_ = 0;
    suma_ = 0;
    wstrzymane_.clear();
}

OdpowiedzRamki RamkaBloku::OdpowiedzPrzyCiszy() const {
    if (bajtyBloku_ != 0)
        return OdpowiedzRamki::Brak;
    if (wstrzymane_.size() == kontrakt::OK.size() && Poczatek(wstrzymane_, kontrakt::OK))
        return OdpowiedzRamki::OK;
    if (wstrzymane_.size() == kontrakt::Error.size() && Poczatek(wstrzymane_, kontrakt::Error))
        return OdpowiedzRamki::Error;
    return OdpowiedzRamki::Brak;
}

void RamkaBloku::PonowBlok() {
    odebrane_ = potwierdzone_;
    NowyBlok();
}

ZdarzenieRamki RamkaBloku::Bajt(std::uint8_t b) {
    // A reply can only stand where a block could start. There the bytes are held while they
    // may still spell one; any byte after them makes them block data, since the recorder sends
    // nothing after a reply. Whether a whole reply was one is known only at the silence.
    if (bajtyBloku_ == 0) {
        wstrzymane_.push_back(static_cast<char>(b));
        if (Poczatek(wstrzymane_, kontrakt::OK) || Poczatek(wstrzymane_, kontrakt::Error))
            return ZdarzenieRamki::Nic;
        // Fewer bytes than a record: none of them completes a record or a block.
        const std::string bajty = std::move(wstrzymane_);
        wstrzymane_.clear();
        ZdarzenieRamki z = ZdarzenieRamki::Nic;
        for (const char c : bajty)
            z = BajtBloku(static_cast<std::uint8_t>(c));
        return z;
    }
    return BajtBloku(b);
}

ZdarzenieRamki RamkaBloku::BajtBloku(std::uint8_t b) {
    const std::uint32_t e = ++bajtyBloku_;
    const auto bajtyRekordow = static_cast<std::uint32_t>(naBlok_) * BajtowRekordu;
    if (e <= bajtyRekordow) {
        rekord_[static_cast<std::size_t>(indeksBajtu_)] = b;
        ++indeksBajtu_;
        suma_ = static_cast<std::uint16_t>(suma_ + b);
        if (indeksBajtu_ < BajtowRekordu)
            return ZdarzenieRamki::Nic;
        indeksBajtu_ = 0;
        if (odebrane_ >= oczekiwane_)
            return ZdarzenieRamki::Nic;
        ++odebrane_;
        slot_ = static_cast<int>(e / BajtowRekordu);
        // The first record of a short last block: the block holds only the remainder.
        if (oczekiwane_ - reszta_ < odebrane_)
            naBlok_ = static_cast<int>(reszta_);
        return ZdarzenieRamki::Rekord;
    }
    if (e == bajtyRekordow + 1) {
        sumaNiska_ = b;
        return ZdarzenieRamki::Nic;
    }
    const auto suma = static_cast<std::uint16_t>(sumaNiska_ + 256 * b);
    ZdarzenieRamki z = ZdarzenieRamki::BlokDobry;
    if (suma == suma_) {
        potwierdzone_ = odebrane_;
    } else {
        odebrane_ = potwierdzone_; // the block's records are decoded again when it comes back
        z = ZdarzenieRamki::BlokZly;
    }
    NowyBlok();
    return z;
}

} // namespace trasograf
