/*
 * Implements the timer and clock interfaces over Qt. The timer repeats from Start to Stop, and its
 * callback needs a running event loop.
 */
#pragma once
// A one-interval timer of the main window over QTimer.

#include "app/interfejsy/Zegary.h"
#include "platform/StrefaSystemu.h"

#include <QTimer>

#include <functional>

namespace trasograf {

class TimerQt : public ITimer {
public:
    TimerQt(int interwalMs, std::function<void()> obsluga) {
        timer_.setInterval(interwalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        // Called unchecked, so the callback must not be empty.
        QObject::connect(&timer_, &QTimer::timeout, [f = std::move(obsluga)] { f(); });
    }
    // On a running timer this begins the interval anew.
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    bool Aktywny() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class ZegarSystemowy : public IZegar {
public:
    double Teraz() const override;
    std::int64_t TerazUtc() const override;
    const IZasadyStrefy& StrefaSystemu() const override { return strefa_; }

private:
    // Qualified because the bare name here means the method above.
    trasograf::StrefaSystemu strefa_;
};

} // namespace trasograf
