#pragma once
// The time zone of the route's local times: a fixed offset of whole hours, or a zone's rules
// (summer time included) applied to each record's own date.

#include <cstdint>
#include <optional>

namespace trasograf {

// The rules of a zone, e.g. the system's: how far local time is ahead of UTC at a moment.
class IZasadyStrefy {
public:
    virtual ~IZasadyStrefy() = default;
    // Seconds local time is ahead of UTC at utc (seconds since 1 January 1970, UTC).
    virtual int PrzesuniecieSekund(std::int64_t utc) const = 0;
};

// A local time turned back to UTC.
struct ChwilaUtc {
    std::int64_t Utc; // seconds since 1 January 1970
    int Przesuniecie; // seconds the local time is ahead of Utc
    bool Dwuznaczna;  // the local time came twice (the autumn change): Utc is the earlier
};

class StrefaCzasu {
public:
    // A fixed offset of whole hours (implicit: an hour count is the common case).
    StrefaCzasu(int godziny = 0) : staleSekundy_(godziny * 3600) {}
    // The zone's rules, which outlive this object.
    explicit StrefaCzasu(const IZasadyStrefy& zasady) : zasady_(&zasady) {}

    // The fixed offset's hours; empty for a zone's rules.
    std::optional<int> StaleGodziny() const {
        return zasady_ ? std::nullopt : std::optional<int>(staleSekundy_ / 3600);
    }
    // Seconds local time is ahead of UTC at the moment utc.
    int PrzesuniecieSekund(std::int64_t utc) const;
    // The moment of a local time (seconds since 1 January 1970 as if it were UTC).
    ChwilaUtc NaUtc(std::int64_t lokalny) const;

private:
    ChwilaUtc NaUtcBezPamieci(std::int64_t lokalny) const;

    int staleSekundy_ = 0;
    const IZasadyStrefy* zasady_ = nullptr;
    // A day whose offset is one all day long, found once for a run of records of that day.
    struct Doba {
        std::int64_t Numer;
        int Przesuniecie;
    };
    mutable std::optional<Doba> dobaUtc_, dobaLokalna_;
};

// Days since 1 January 1970 of a calendar date, and back: the proleptic Gregorian calendar.
std::int64_t DniOdEpoki(int rok, int miesiac, int dzien);
struct DataKalendarza {
    int Rok, Miesiac, Dzien;
};
DataKalendarza DataZDni(std::int64_t dni);
// Floor division of seconds into days.
std::int64_t DobaSekundy(std::int64_t sekundy);

} // namespace trasograf
