#include "app/Szukanie.h"

namespace trasograf {

void Szukanie::SzukajSBtnClick() {}

} // namespace trasograf
