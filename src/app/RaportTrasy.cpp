#include "app/RaportTrasy.h"

namespace trasograf {

void RaportTrasy::RaportMnClick() {}

} // namespace trasograf
