/*
 * Hands each database the password question before it replaces, and so destroys, the one held
 * until then.
 */
#include "platform/BazaProgramu.h"

namespace trasograf {

BazaProgramu::BazaProgramu(std::unique_ptr<BazaSql> baza, PytanieOHaslo pytanie)
    : pytanie_(std::move(pytanie)) {
    Zmien(std::move(baza));
}

void BazaProgramu::Zmien(std::unique_ptr<BazaSql> baza) {
    baza->UstawPytanieOHaslo(pytanie_);
    baza_ = std::move(baza);
}

} // namespace trasograf
