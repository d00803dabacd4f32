#include "app/Polaczenie.h"

namespace trasograf {

void Polaczenie::PolaczMnClick() {}

void Polaczenie::TimerPytanieTimer() {}

void Polaczenie::TimerPolaczTimer() {}

void Polaczenie::TimerWyswietlTimer() {}

void Polaczenie::Odbierz(std::string_view /*bajty*/) {}

void Polaczenie::PortUtracony() {}

void Polaczenie::ZerwijLacze() {}

} // namespace trasograf
