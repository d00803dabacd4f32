#include "app/UstawieniaProgramu.h"

namespace trasograf {

void UstawieniaProgramu::CzytajUstawienia() {}

void UstawieniaProgramu::ZapiszUstawienia() {}

void UstawieniaProgramu::UstawieniaMnClick() {}

} // namespace trasograf
