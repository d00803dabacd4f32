#pragma once
// The main window's timers, as the program's behaviour drives them, and its clock.

#include "route/StrefaCzasu.h"

#include <cstdint>

namespace trasograf {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Start() = 0; // (re)starts the interval from now
    virtual void Stop() = 0;
    virtual bool Aktywny() const = 0;
};

class IZegar {
public:
    virtual ~IZegar() = default;
    virtual double Teraz() const = 0;          // local date and time, days since 30 December 1899
    virtual std::int64_t TerazUtc() const = 0; // seconds since 1 January 1970, UTC
    // The system's time-zone rules, for the offset list's "strefa czasowa systemu".
    virtual const IZasadyStrefy& StrefaSystemu() const = 0;
};

struct Zegary {
    ITimer& TimerWyswietl;  // 5 ms: fills the recorder status panel
    ITimer& TimerPolacz;    // 400 ms: no answer to the first query
    ITimer& TimerPytanie;   // 80 ms: pause before each query or command
    ITimer& PasStanuTimer;  // 2500 ms: clears the status bar message
    ITimer& DataTimeOutTmr; // 1500 ms: download silence
};

inline constexpr int InterwalTimerWyswietl = 5;
inline constexpr int InterwalTimerPolacz = 400;
inline constexpr int InterwalTimerPytanie = 80;
inline constexpr int InterwalPasStanuTimer = 2500;
inline constexpr int InterwalDataTimeOutTmr = 1500;

} // namespace trasograf
