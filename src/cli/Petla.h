#pragma once
// Waiting on the event loop for the program's behaviour to reach a state: every event handed
// to the program (port data, a timer, a signal) is followed by a look at the condition.

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace trasograf::cli {

class Petla {
public:
    // Runs the event loop until `gotowe` holds or `limitMs` passes (0: no limit); false on
    // the limit.
    bool Czekaj(std::function<bool()> gotowe, int limitMs);
    // Called after each event the composition root hands to the program.
    void PoZdarzeniu();

private:
    QEventLoop petla_;
    std::function<bool()> gotowe_;
    bool czeka_ = false;
};

} // namespace trasograf::cli
