#pragma once
// Turns the 16-byte records of a download into TPozycja slots and decides which of them are
// written: local time, km/h, the reference record, the speed check and smoothing.

#include "route/StrefaCzasu.h"
#include "route/TPozycja.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace trasograf {

inline constexpr int BajtowRekordu = 16;
inline constexpr int RekordowBloku = 16;
using RekordSurowy = std::array<std::uint8_t, BajtowRekordu>;

// The local hour for a UTC hour of two digits; the date dd/mm/yy is carried across midnight in
// place. Empty when the date has to be carried and is no calendar date.
std::optional<std::string> KorektaUTC(std::string_view godzina, std::string& data, int offset);

// The local hh:mm:ss of a UTC time of six digits (hhmmss) in the zone; the date dd/mm/yy is
// moved with it in place. Empty when the date or the time is none.
std::optional<std::string> GodzinaLokalna(std::string_view hhmmss, std::string& data,
                                          const StrefaCzasu& strefa);

// dd/mm/yy and hh:mm:ss as a date-time value, the year taken as 20yy (CzytajDateRekordu).
std::optional<double> DataCzasPozycji(const TPozycja& p);

class DekoderRekordu {
public:
    // A new download: empty slots, the next accepted record becomes the reference. Without a
    // zone every record fails for want of a local time.
    void Start(std::optional<StrefaCzasu> strefa);

    // One byte of the record being received, at its place 1 to 16.
    void BajtRekordu(int indeks, std::uint8_t b);
    // The digits of the record so far.
    const std::string& TekstCyfr() const { return cyfry_; }
    // A block starts over: the digits of an unfinished record are dropped.
    void PorzucRekord() { cyfry_.clear(); }

    // Decodes the digit text into slot k (1 to 16); odebrane counts this record too.
    void Dekoduj(int slot, std::uint32_t odebrane);
    // Feeds a whole record and decodes it.
    void Rekord(const RekordSurowy& bajty, int slot, std::uint32_t odebrane);

    // Accepts slots 1 to n of a confirmed block, handing each accepted one to zapisz in order.
    // Stops at the first failed write (bladZapisu set); returns how many were written.
    using Zapis = std::function<bool(const TPozycja&)>;
    std::uint32_t Akceptuj(int n, const Zapis& zapisz, bool& bladZapisu);

    const TPozycja& Slot(int k) const { return sloty_.at(static_cast<std::size_t>(k - 1)); }
    TPozycja& Slot(int k) { return sloty_.at(static_cast<std::size_t>(k - 1)); }
    void OproznijSloty();
    bool Odniesienie() const { return odniesienie_; }
    int PoprzedniaPredkosc() const { return poprzedniaPredkosc_; }

    // Records left out by Akceptuj since Start: a speed out of range, or a record whose
    // date, time or position did not decode.
    std::uint32_t OdrzuconePredkosc() const { return odrzuconePredkosc_; }
    std::uint32_t OdrzuconeNieczytelne() const { return odrzuconeNieczytelne_; }

private:
    std::array<TPozycja, RekordowBloku> sloty_{};
    std::array<bool, RekordowBloku> bezCzasu_{}; // the slot's time could not be made local
    std::optional<StrefaCzasu> strefa_;
    std::string cyfry_;
    char literaSzerokosci_ = 'N';
    char literaDlugosci_ = 'E';
    std::uint8_t wlaczenie_ = 0;

    bool odniesienie_ = false;
    float szerokoscOdniesienia_ = 0, dlugoscOdniesienia_ = 0;
    double czasOdniesienia_ = 0;
    int poprzedniaPredkosc_ = 0;
    std::uint32_t odrzuconePredkosc_ = 0;
    std::uint32_t odrzuconeNieczytelne_ = 0;
};

} // namespace trasograf
