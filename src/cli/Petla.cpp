/*
 * Nests an event loop that ends once a condition, rechecked after events, holds or the time limit
 * passes.
 */
#include "cli/Petla.h"

namespace trasograf::cli {

bool Petla::Czekaj(std::function<bool()> gotowe, int limitMs) {
    if (gotowe())
        return true;
    gotowe_ = std::move(gotowe);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [this] { petla_.quit(); });
    if (limitMs > 0)
        limit.start(limitMs);
    czeka_ = true;
    petla_.exec();
    czeka_ = false;
    // Asked again after the loop, since the limit may have ended it.
    const bool wynik = gotowe_();
    gotowe_ = nullptr;
    return wynik;
}

void Petla::PoZdarzeniu() {
    if (czeka_ && gotowe_ && gotowe_())
        petla_.quit();
}

} // namespace trasograf::cli
