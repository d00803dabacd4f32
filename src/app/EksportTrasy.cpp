#include "app/EksportTrasy.h"

namespace trasograf {

void EksportTrasy::EksportujDaneMnClick() {}

} // namespace trasograf
